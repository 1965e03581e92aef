#pragma once

#include "base/date.h"
#include "finance/receivable/title.h"

#include <QString>

#include <optional>

namespace fin::data {
class Database;
}

namespace fin::finance {

// "  Tipo de recebimento  ": "Parcial" or "Total"; no choice sets neither flag.
enum class ReceiptType { Parcial, Total };
// "  Tipo de entrada  ": "Banco" writes a bank movement; "Caixa" or no choice, a cash one.
enum class ReceiptEntry { Banco, Caixa };

// The "Baixar título" page as typed. Amounts are pt-BR texts ("1.234,56"),
// dates "dd/mm/yyyy".
struct ReceiptInput {
    QString vlrMulta;           // the title's fine; empty: stored empty, 0 in the history row
    QString vlrJuro;            // interest received; empty: stored empty
    QString vlrPago;            // the amount received now
    QString dataPagto;          // "Total": the date of the full payment
    QString dataPagtoParcial;   // "Parcial": the date of this partial receipt
    std::optional<ReceiptType> tipoRecebimento;
    std::optional<ReceiptEntry> tipoEntrada;
    QString codBanco;           // these three only for "Banco"
    QString codAgencia;
    QString codContaCorrente;
    QString codHistorico;       // a credit code of HISTORICO_FIN
    QString complemento;        // the window starts it with ReceivableTexts::defaultComplement
    bool verificaValor = true;  // "  Verifica valor pago com valor do título."
};

struct ReceivableActionOutcome {
    QString message;      // the success message; the window then closes the result
    base::DateTime key;   // server timestamp of the history row (and of the movement)
};

// Each action validates everything first (common::UserError with the message
// and the field; nothing written), then in one transaction updates the title
// only if it is still open, active and as listed (else TitleChangedError,
// nothing written: the user searches again), and writes its history row (and
// movement) keyed by one server timestamp. Any database error rolls the whole
// action back. `today` is the workstation's date.

// "&Baixar título": adds this receipt to what the title had received, writes
// the history row of this receipt and a cash or bank movement of its amount.
// The title closes only with a full-payment date.
ReceivableActionOutcome SettleReceivableTitle(data::Database& db, const ReceivableTitle& listed,
                                              const ReceiptInput& in, const base::Date& today);

// "&Alterar vencimento": the new due date ("dd/mm/yyyy") and the reason,
// which also replaces the title's observation.
ReceivableActionOutcome ChangeReceivableDueDate(data::Database& db, const ReceivableTitle& listed,
                                                const QString& novoVencimento, const QString& motivo);

// "Alterar valor" (the abatement): the new title value, a positive pt-BR
// amount, and the reason.
ReceivableActionOutcome ChangeReceivableValue(data::Database& db, const ReceivableTitle& listed,
                                              const QString& novoValor, const QString& motivo);

// What the "Baixar título" page shows when it is entered: the amount field
// ("Valor pago :"), "Valor recebido :" and "Valor à recer ::".
struct ReceiptAmounts {
    QString vlrPago;
    QString vlrRecebido;
    QString vlrAReceber;
};
ReceiptAmounts receiptAmountsShown(const ReceivableTitle& t);

} // namespace fin::finance
