/*
 * Issues stand-alone receipts, loads what the entry window needs and finds the receipt of a cash
 * movement for reissue. IssueReceipt runs validate outside any transaction. Then, inside
 * inNumberedTransaction, it checks that the company and account exist, takes the operation number,
 * and writes the optional cash movement and the RECIBO row under one server-timestamp key. A lock
 * conflict runs the whole lambda again. receiptOfMovement finds a RECIBO through its
 * MOVIMENTO_CAIXA by key, company, text and amount.
 */
#include "finance/receipt/receipt.h"

#include "common/errors.h"
#include "data/database.h"
#include "finance/common/lists.h"
#include "data/row.h"
#include "finance/cashbank/movements.h"
#include "finance/common/input.h"
#include "finance/common/references.h"
#include "finance/movement_key.h"
#include "finance/receipt/operation_number.h"

#include <stdexcept>

namespace fin::finance {

namespace {

using F = ReceiptFields;
using T = ReceiptTexts;

// These are the column widths passed to boundedText. The CPF/CNPJ and the name are trimmed first;
// the receipt text is not, so its leading and trailing spaces count toward the 600.
constexpr int kCpfCnpjWidth = 18;
constexpr int kNomeRazaoWidth = 80;
constexpr int kTextoWidth = 600;

// Holds the input after validation. codConta is set only when a cash movement is asked for, so an
// account typed without one is neither checked nor stored.
struct Checked {
    int codEmp = 0;
    base::Money valor;
    std::optional<int> codConta;
    QString cpfCnpj;
    QString nomeRazao;
    QString texto;
};

// In the order the window asks: amount, account, CPF/CNPJ, name; then what
// the window never checked (company, lengths).
Checked validate(const IssueReceiptInput& in)
{
    Checked c;
    // A blank amount gets the same message as a non-positive one, so the user sees a single rule.
    if (isBlank(in.valor))
        throw common::UserError(T::valueNotPositive, F::vlrRecibo);
    c.valor = parseAmount(in.valor, F::vlrRecibo);
    // For example, the window's starting "0,00" parses to zero and is refused here.
    if (c.valor <= base::Money{})
        throw common::UserError(T::valueNotPositive, F::vlrRecibo);
    if (in.movimentaCaixa && !in.codConta)
        throw common::UserError(T::accountRequired, F::codConta);
    if (in.movimentaCaixa)
        c.codConta = in.codConta;
    if (isBlank(in.cpfCnpj))
        throw common::UserError(T::cpfCnpjRequired, F::cpfCnpj);
    if (isBlank(in.nomeRazao))
        throw common::UserError(T::nameRequired, F::nomeRazao);
    if (isBlank(in.codEmp))
        throw common::UserError(T::companyRequired, F::codEmp);
    c.codEmp = parseCode(in.codEmp, F::codEmp);
    c.cpfCnpj = boundedText(in.cpfCnpj.trimmed(), F::cpfCnpj, kCpfCnpjWidth);
    c.nomeRazao = boundedText(in.nomeRazao.trimmed(), F::nomeRazao, kNomeRazaoWidth);
    c.texto = boundedText(in.texto, F::textoRecibo, kTextoWidth);
    // A missing date is a fault of the caller, not of the user's typing, so it throws
    // std::invalid_argument instead of a UserError with a field.
    if (in.hoje.isNull())
        throw std::invalid_argument("a receipt needs the workstation's date");
    return c;
}

void requireReferences(data::Transaction& tx, const Checked& c)
{
    // This runs inside each attempt of the numbered transaction, so a rerun after a lock conflict
    // checks the references again.
    requireTypedReferences(tx, c.codEmp, {
        {"SELECT 1 FROM EMPRESA WHERE COD_EMP = :CODIGO", c.codEmp, T::unknownCompany, F::codEmp},
        {"SELECT 1 FROM CONTA WHERE COD_CONTA = :CODIGO", c.codConta, T::unknownAccount, F::codConta},
    });
}

} // namespace

int receiptHistory(ReceiptKind kind)
{
    // Pagamento gives 1; Recebimento, the only other kind, gives 3.
    return kind == ReceiptKind::Pagamento ? 1 : 3;
}

ReceiptEntryStart beginReceipt(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        ReceiptEntryStart s;
        s.companies = companyNames(tx);
        // Only non-bank histories (TIP_BANCO 'N') are loaded, ordered by code.
        s.histories = data::Statement(tx, QStringLiteral(
            "SELECT COD_HISTORICO, DES_HISTORICO FROM HISTORICO_FIN WHERE HISTORICO_FIN.TIP_BANCO = 'N' "
            "ORDER BY COD_HISTORICO")).query();
        return s;
    });
}

ReceiptIssued IssueReceipt(data::Database& db, const IssueReceiptInput& in)
{
    const Checked c = validate(in);
    const int history = receiptHistory(in.kind);
    // The complement is computed once, outside the transaction, because every retry reuses it.
    const QString complemento = c.nomeRazao.left(kComplementoWidth);
    // The lambda can run more than once, so everything inside it, including the receipt number, is
    // taken again on each attempt.
    return inNumberedTransaction(db, [&](data::Transaction& tx) {
        requireReferences(tx, c);
        ReceiptIssued out;
        // The number is taken before any row is written. The counter row then stays locked until
        // the transaction ends.
        out.codRecibo = takeOperationNumber(tx);
        out.cashMovement = in.movimentaCaixa;
        out.message = T::registered;
        // The lambda gets a single key and uses it for both rows. The cash movement and the
        // receipt therefore share COD_MOVIMENTO, which receiptOfMovement joins on.
        out.codMovimento = insertWithServerKey(tx, [&](const base::DateTime& key) {
            if (in.movimentaCaixa) {
                CashMovement m;
                m.codEmp = c.codEmp;
                m.codHistorico = history;
                m.complemento = complemento;
                m.valor = c.valor;
                m.data = in.hoje;
                m.codConta = c.codConta;
                m.lancIndividual = QStringLiteral("S");
                m.cpfCnpj = c.cpfCnpj;
                m.nomeRazao = c.nomeRazao;
                m.textoRecibo = c.texto;
                insertCashMovement(tx, m, key);
            }
            // The RECIBO row is always written, with COD_CONTA 0 whatever account the cash
            // movement used.
            data::insertRow(tx, "RECIBO",
                            {{"COD_EMP", c.codEmp},
                             {"COD_MOVIMENTO", key},
                             {"COD_CAIXA", kCodCaixa},
                             {"COD_HISTORICO", history},
                             {"DES_COMPLEMENTO", complemento},
                             {"VLR_MOVIMENTO", c.valor},
                             {"DATA_MOVIMENTO", in.hoje},
                             {"COD_CONTA", 0},
                             {"LANC_INDIVIDUAL", QStringLiteral("S")},
                             {"CPF_CNPJ", c.cpfCnpj},
                             {"NOME_RAZAO", c.nomeRazao},
                             {"TEXTO_RECIBO", c.texto},
                             {"COD_RECIBO", out.codRecibo}});
        });
        return out;
    });
}

std::optional<int> receiptOfMovement(data::Database& db, const base::DateTime& codMovimento)
{
    return db.inTransaction([&](data::Transaction& tx) -> std::optional<int> {
        // Only a receipt whose cash movement this is: a receipt without one
        // shares no key with the cash book.
        const auto row = data::Statement(tx, QStringLiteral(
            "SELECT RECIBO.COD_RECIBO FROM RECIBO JOIN MOVIMENTO_CAIXA "
            "ON (MOVIMENTO_CAIXA.COD_MOVIMENTO = RECIBO.COD_MOVIMENTO AND MOVIMENTO_CAIXA.COD_EMP = RECIBO.COD_EMP "
            "AND MOVIMENTO_CAIXA.TEXTO_RECIBO IS NOT DISTINCT FROM RECIBO.TEXTO_RECIBO "
            "AND MOVIMENTO_CAIXA.VLR_MOVIMENTO = RECIBO.VLR_MOVIMENTO) "
            "WHERE RECIBO.COD_MOVIMENTO = :COD_MOVIMENTO"))
            .set(QStringLiteral("COD_MOVIMENTO"), codMovimento)
            .queryOne();
        if (!row)
            return std::nullopt;
        return row->at(0).toInt();
    });
}

} // namespace fin::finance
