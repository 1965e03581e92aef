#pragma once

// The data behind every printed report: one statement per dataset, its
// values always bound as parameters, run in one read transaction.

#include "base/date.h"
#include "data/statement.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace fin::data {
class Database;
}

namespace fin::finance {

enum class DatasetId {
    ContPagar,              // sdscontpagar: open payables by due date
    ContasPagarForn,        // sdsContasPagarForn: open payables of one supplier
    ContasPagas,            // sdscontaspagas: payments by settlement moment
    ContPagDatPag,          // sdscontpagdatpag: payments by payment date
    RelChpgavencer,         // sdsRelChpgavencer: open cheques issued
    ContRec,                // sdscontrec: open receivables by due date
    ContaRecCliente,        // sdscontareccliente: open receivables of one customer
    ContaRecVendedor,       // sdscontarecvendedor: open receivables of one seller
    ContaRecTpDoc,          // sdsContaRecTpDoc: one payment type, by entry date
    ContaRecTpDocClie,      // sdsContaRecTpDocClie: the same by customer
    ContaRecTpDocVenc,      // sdsContaRecTpDocVenc: one payment type, by due date
    ContaRecTpDocClieVenc,  // sdsContaRecTpDocClieVenc: the same by customer
    ContasRecebidas,        // sdscontasrecebidas: receivable history by movement moment
    ContRecDatPag,          // sdscontrecdatpag: receipts by payment date
    RelChReceberVencer,     // sdsRelChReceberVencer: cheques received of one status
    RelGerenAnal,           // sdsRelGerenAnal: payments by management group and account
    MovCaixa,               // sdsMovCaixa: cash book
    MovBanco,               // sdsMovBanco: bank movements
    RelResumoCaixa,         // sdsRelResumoCaixa: invoices of the period
    Recibo,                 // sdsRecibo: the receipt just issued
    ReemRecibo,             // sdsReemRecibo: the receipt of one cash movement
};

// What a report is asked for. Which members a dataset reads depends on it;
// a dataset refuses a member it needs and did not get.
struct ReportInput {
    base::Date from;                         // first day of the period
    base::Date to;                           // last day (a start after the end lists nothing)
    std::optional<int> bank;                 // the two payment reports; none = every bank
    std::optional<int> code;                 // supplier, customer, seller or payment type
    QString status;                          // cheque status, as typed
    std::optional<base::DateTime> movement;  // the cash movement of a receipt to reissue
    std::optional<int> receipt;              // a receipt number; none = the latest receipt
};

// The statement of a dataset and the values bound to it.
struct DatasetStatement {
    QString sql;
    std::vector<std::pair<QString, data::Value>> params;
};

// The dataset's name as the reports know it ("sdscontpagar").
QString datasetName(DatasetId id);
std::optional<DatasetId> datasetByName(const QString& name);

// The statement for `in`; throws common::UserError when a value the dataset
// needs is missing.
DatasetStatement datasetStatement(DatasetId id, const ReportInput& in);

// Runs the dataset and returns its rows in the report's order.
data::Rows openDataset(data::Database& db, DatasetId id, const ReportInput& in);

// The month of `day`, first and last day: what the cash and bank movement
// reports propose.
std::pair<base::Date, base::Date> monthOf(base::Date day);

// Texts of the refusals, for the windows and the tests.
struct ReportTexts {
    static inline const QString missingSupplier = QStringLiteral("Informe o código do fornecedor.");
    static inline const QString missingCustomer = QStringLiteral("Informe o código do cliente.");
    static inline const QString missingSeller = QStringLiteral("Informe o código do vendedor.");
    static inline const QString missingDocumentType = QStringLiteral("Informe o código do tipo de documento.");
    static inline const QString missingMovement = QStringLiteral("Escolha o movimento do recibo a reemitir.");
    static inline const QString missingPeriod = QStringLiteral("Informe o período do relatório.");
};

} // namespace fin::finance
