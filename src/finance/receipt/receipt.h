#pragma once

// Stand-alone receipts ("recibo avulso"): money the company received from a
// customer or supplier, or paid to one, numbered from the operation counter
// and optionally posted to the cash book.

#include "base/date.h"
#include "data/statement.h"

#include <QString>

#include <optional>

namespace fin::data {
class Database;
}

namespace fin::finance {

// "  Tipo  " of the receipt and its history code.
enum class ReceiptKind {
    Recebimento,   // "  Recibo de recebimento": the company received the amount (history 3)
    Pagamento,     // "  Recibo de pagamento": the company paid it (history 1)
};
int receiptHistory(ReceiptKind kind);

struct ReceiptFields {
    static inline const QString codEmp = QStringLiteral("codEmp");
    static inline const QString cpfCnpj = QStringLiteral("cpfCnpj");
    static inline const QString nomeRazao = QStringLiteral("nomeRazao");
    static inline const QString vlrRecibo = QStringLiteral("vlrRecibo");
    static inline const QString textoRecibo = QStringLiteral("textoRecibo");
    static inline const QString codConta = QStringLiteral("codConta");
};

struct ReceiptTexts {
    static inline const QString registered = QStringLiteral("Recibo registrado com sucesso");
    static inline const QString valueNotPositive = QStringLiteral("Valor do movimento tem que ser maior que 0,00");
    static inline const QString accountRequired = QStringLiteral("Código da conta gerencial é obrigatório");
    static inline const QString cpfCnpjRequired = QStringLiteral("Cpf/Cnpj deve ser informado");
    static inline const QString nameRequired = QStringLiteral("Nome ou Razão deve ser informado");
    // Checks of our own.
    static inline const QString companyRequired = QStringLiteral("Código da empresa é obrigatório");
    static inline const QString unknownCompany = QStringLiteral("Empresa não cadastrada: ");
    static inline const QString unknownAccount = QStringLiteral("Conta gerencial não cadastrada: ");
    // %1 the receipt number, %2 what failed.
    static inline const QString notPrinted = QStringLiteral(
        "O recibo nº %1 foi registrado, mas não pôde ser impresso:\n%2");
    static inline const QString reprintFromCashBook =
        QStringLiteral("\nEle pode ser reimpresso pelo Movimento de Caixa (\"&Reemitir Recibo\").");
    static inline const QString noReceiptForMovement =
        QStringLiteral("Este movimento de caixa não tem recibo para reemitir.");
    static inline const QString noMovementChosen =
        QStringLiteral("Escolha na lista o movimento de caixa do recibo a reemitir.");
};

// The report of a new receipt: one copy, or two on one page.
inline const QString kReceiptOneCopy = QStringLiteral("rptRecibo1via");
inline const QString kReceiptTwoCopies = QStringLiteral("rptRecibo");
inline const QString kReceiptReissue = QStringLiteral("rptReemRecibo");
// The picture the receipts print at their top.
inline const QString kReceiptLogo = QStringLiteral("C:\\KVT\\LOGO_EMP.bmp");

// What "&Incluir" loads: the companies and the cash histories (TIP_BANCO 'N').
struct ReceiptEntryStart {
    data::Rows companies;   // COD_EMP, NOM_RAZAO_SOCIAL
    data::Rows histories;   // COD_HISTORICO, DES_HISTORICO
    QString valor = QStringLiteral("0,00");
};
ReceiptEntryStart beginReceipt(data::Database& db);

// The window as typed.
struct IssueReceiptInput {
    QString codEmp;
    QString cpfCnpj;              // stored as typed (up to 18 characters)
    QString nomeRazao;            // up to 80; DES_COMPLEMENTO takes its first 50
    QString valor;                // "150,00"
    QString texto;                // the receipt's text, up to 600
    ReceiptKind kind = ReceiptKind::Recebimento;
    bool movimentaCaixa = false;
    std::optional<int> codConta;  // management account; required with the cash movement
    base::Date hoje;              // DATA_MOVIMENTO
};

struct ReceiptIssued {
    int codRecibo = 0;
    base::DateTime codMovimento;   // the key of the receipt (and of its cash movement)
    bool cashMovement = false;
    QString message;               // "Recibo registrado com sucesso"
};

// "&Salvar". Checks everything first (common::UserError with the message and
// the field; nothing written), then in one transaction takes the receipt
// number from the operation counter, writes the cash movement when asked and
// the RECIBO row, both keyed by one server timestamp. A failure leaves
// nothing, not even a number taken. Printing is the caller's, after this.
ReceiptIssued IssueReceipt(data::Database& db, const IssueReceiptInput& in);

// The receipt issued with a cash movement, for "&Reemitir Recibo"; nothing
// when the movement has none.
std::optional<int> receiptOfMovement(data::Database& db, const base::DateTime& codMovimento);

} // namespace fin::finance
