#pragma once

// Receiving several open titles of one customer at once with cheques and
// some cash: the titles are settled at face value, the cheques go to the
// received register and the cash to the cash book, all under one operation
// number, in one transaction.

#include "base/date.h"
#include "base/money.h"
#include "common/errors.h"
#include "finance/receivable/title.h"

#include <QString>

#include <optional>
#include <vector>

namespace fin::data {
class Database;
}

namespace fin::finance {

// One line of the cheque grid, as typed. Dates "dd/mm/yyyy", value "1.234,56".
struct ChequeLine {
    QString codBanco;
    QString codAgencia;
    QString codConta;
    QString numeroCheque;
    QString vlrCheque;
    QString datVencimento;
    QString dataEmissao;
    QString cpfCnpjEmitente;   // optional, up to 18 characters
    QString nomEmitente;       // optional, up to 40
    QString observacao;        // optional, up to 80
    // Nothing typed at all: the empty line a new cheque starts with, not a cheque.
    bool isBlank() const;
};

// A line of the cheque grid that cannot be stored: the message names the
// field (field() is a ChequeFields name) and `line` the line, from 0.
class ChequeLineError : public common::UserError {
public:
    ChequeLineError(const QString& message, const QString& field, int line)
        : UserError(message, field)
        , m_line(line)
    {
    }
    int line() const { return m_line; }

private:
    int m_line;
};

struct CheckedCheque {
    int codBanco = 0;
    int codAgencia = 0;
    int codConta = 0;
    int numeroCheque = 0;
    base::Money valor;
    base::Date datVencimento;
    base::Date dataEmissao;
    QString cpfCnpjEmitente;
    QString nomEmitente;
    QString observacao;
};

// The checks made when a line is stored, in the grid's order: the required
// fields with their own messages ("Cód. Banco é obrigatório" ...), then a
// code, date or amount that does not read, a value not above zero, a text
// too long. Throws ChequeLineError.
CheckedCheque checkChequeLine(const ChequeLine& line, int index);

// What the window shows under the grids, from what is marked and typed; a
// value that does not read counts as zero here.
struct ReceiptSums {
    base::Money titulos;     // the marked titles at face value
    base::Money cheques;
    base::Money dinheiro;
    base::Money recebido;    // cheques plus cash
    base::Money diferenca;   // titles minus what was received
};
ReceiptSums receiptSums(const std::vector<ReceivableTitle>& marked, const std::vector<ChequeLine>& cheques,
                        const QString& vlrDinheiro);

// "&Baixar título" as the window holds it.
struct ChequeReceiptInput {
    std::vector<ReceivableTitle> marked;   // the ticked titles, as listed
    std::vector<ChequeLine> cheques;       // the grid's lines; blank ones are skipped
    QString vlrDinheiro;                   // "Valor Recebido em Dinheiro"; empty reads as 0,00
    base::Date hoje;                       // DAT_PGTO_TOTAL, DAT_CADASTRO and the movement's date
};

// Everything that can be judged before writing: a title marked, at least one
// cheque, every line, the cash amount. Throws common::UserError (a line:
// ChequeLineError). Returns the sums; when `diferenca` is not zero the window
// asks before receiving (differenceQuestion()).
ReceiptSums checkChequeReceipt(const ChequeReceiptInput& in);
QString differenceQuestion(const ReceiptSums& sums);

struct ChequeReceiptOutcome {
    int numOperacao = 0;
    QString message;   // names the operation number
};

// Checks as above, then in one transaction: takes the operation number,
// settles every marked title (NUM_OPERACAO, DAT_PGTO_TOTAL = hoje, VLR_RECEBIDO
// = VLR_TITULO) only if it is still open and as listed, stores the cheques
// ("Aberto", with the operation number, the company and the customer) and,
// when there is cash, a cash movement (history 3). A title changed elsewhere
// fails the whole receipt with TitleChangedError naming it.
ChequeReceiptOutcome ReceiveTitlesWithCheques(data::Database& db, const ChequeReceiptInput& in);

} // namespace fin::finance
