#pragma once

// The lists the report parameter windows offer, and the company a report's
// pages are headed with.

#include "data/statement.h"

#include <QString>

namespace fin::data {
class Database;
}

namespace fin::finance {

// The one further choice a report asks for, besides its period.
enum class ReportChoice { None, Bank, Supplier, Customer, Seller, DocumentType, ChequeStatus };

// The rows of a choice's list, each with the columns CODIGO and NOME:
// banks by code, the others by name (document types by description).
data::Rows reportChoiceList(data::Database& db, ReportChoice choice);

// The company printed at the top of every page: the first company's name,
// and its logo file when the company names one.
struct ReportCompany {
    QString name;
    QString logoPath;   // as stored (a suite path, mapped by the caller); may be empty
};
ReportCompany reportCompany(data::Database& db);

} // namespace fin::finance
