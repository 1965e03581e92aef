#pragma once

#include "base/date.h"
#include "base/money.h"

#include <QString>

#include <optional>

namespace fin::data {
class Database;
}

namespace fin::finance {

// One CONTA_CORRENTE row, by its key: the account a title is collected through.
struct BankAccountKey {
    int codEmp = 0;
    int codBanco = 0;
    QString codAgencia;
    QString codContaCorrente;
};

// What "Cadastro de Título a Receber" holds, as typed. Codes and amounts are
// the texts of their fields (pt-BR amounts: "1.234,56"); the due date comes
// from its picker, the account from the account list.
struct ReceivableEntryInput {
    QString codEmp;
    QString codDoc;
    QString codParc;
    QString tipPgto;          // the document type code ("Cód.Tipo")
    QString codCliente;
    QString codVendedor;      // may stay empty
    base::Date datVencimento;
    QString codNotaFiscal;    // may stay empty
    QString vlrFatura;
    QString vlrAbatimento;    // "Desc. Financeiro"; empty: stored empty
    QString vlrTitulo;
    QString vlrJuroDiario;    // empty: stored empty
    QString vlrMulta;         // empty: stored empty
    QString desObs;           // up to 80 characters
    std::optional<BankAccountKey> conta;   // none chosen: refused
};

// What "&Incluir" starts: a blank title due today, no account chosen.
ReceivableEntryInput newReceivableEntry(const base::Date& today);

struct ReceivableRegistered {
    QString message;       // "Título cadastrado com sucesso ..."
    QString nossoNumero;   // the bank title number the title received
};

// "&Salvar". Checks everything, then in one transaction: takes the account's
// row with a lock (another workstation saving on the same account waits),
// reads its last bank title number, inserts the title with the next one,
// and advances the account through the database procedures. Two
// workstations never receive the same number; a refused or failed save
// leaves neither the title nor the advance. Throws common::UserError
// (message, field) for refused input, an unusable account number or a title
// that already exists; database errors propagate as data::DbError.
ReceivableRegistered RegisterReceivableTitle(data::Database& db, const ReceivableEntryInput& in,
                                             const base::Date& today);

// The number after `last` ("00123" gives "124"), as decimal text without
// leading zeros, of any length; nothing when `last` is empty or not a whole
// number. Blanks around it are ignored.
std::optional<QString> nextBankTitleNumber(const QString& last);

// What leaving "Valor do título" proposes: interest of 0.3 % a day and a fine
// of 2 %, in cents, written without fixed decimals (150 gives "0,45" and "3").
// Nothing when the value does not read as an amount.
struct InterestAndFine {
    QString juroDiario;
    QString multa;
};
std::optional<InterestAndFine> suggestInterestAndFine(const QString& vlrTitulo);

// An amount in cents written as a plain decimal number, without the zeros a
// fixed two decimals would add: "1234,5", "3", "0,45".
QString withoutFixedDecimals(base::Money m);

} // namespace fin::finance
