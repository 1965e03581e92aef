#pragma once

// The financial records of a customer and of a supplier: every title of one
// company and party, open, paid and cancelled alike, by due date.

#include "base/date.h"
#include "data/statement.h"

#include <QString>

#include <optional>

namespace fin::data {
class Database;
}

namespace fin::finance {

struct RecordSearchResult {
    data::Rows rows;
    QString message;   // "Título não encontrado !" when nothing was found
};

// "Ficha Financeira Cliente": the customer's receivable titles with their
// seller (when they have one) and company. The search panel's refusals are
// those of the receivable query (empty field; "Código inválido: " + code,
// InvalidCodeError).
RecordSearchResult searchCustomerRecord(data::Database& db, const QString& codEmp, const QString& codCliente);

// A title of the customer record is overdue (painted red) while it is open
// and its due date is before today: a title due today is not late.
bool isOverdue(const data::Row& title, const base::Date& today);

// The cheques received that paid a title: those of its operation number;
// none when the title has no operation.
data::Rows chequesOfOperation(data::Database& db, const std::optional<int>& numOperacao);

// "Ficha Financeiro do Fornecedor": the supplier's payable titles (every
// CONTA_PAGAR column and the supplier's NOM_RAZAO_SOCIAL).
RecordSearchResult searchSupplierRecord(data::Database& db, const QString& codEmp, const QString& codFornecedor);

// "Reclassificar conta gerencial": moves one payable title, named by its
// whole identity (document type included), to another management account.
// The title must still hold the account it was listed with; otherwise
// nothing changes and common::UserError says to search again. An unknown
// account is refused.
struct PayableIdentity {
    int codEmp = 0;
    int codDoc = 0;
    int codParc = 0;
    int codFornecedor = 0;
    int codTipDoc = 0;
};
PayableIdentity payableIdentityOf(const data::Row& supplierRecordRow);
QString ReclassifyPayableAccount(data::Database& db, const PayableIdentity& title,
                                 const std::optional<int>& listedAccount, int codConta);

} // namespace fin::finance
