#pragma once

// Codes typed by hand must name rows that exist: the query windows join them
// by company and code, and a row pointing at nothing would be stored and never
// listed.

#include <QString>

#include <initializer_list>
#include <optional>

namespace fin::data {
class Transaction;
}

namespace fin::finance {

// One typed code and the statement that finds its row. The statement binds
// the code as :CODIGO and, for tables kept per company, the company as :EMP.
struct TypedReference {
    const char* sql;
    std::optional<int> code;   // nothing: not typed, nothing to check
    const QString& message;    // followed by the code
    const QString& field;
};

// Whether the statement finds a row for `code` (and `codEmp`, when it names :EMP).
bool referenceExists(data::Transaction& tx, const char* sql, int codEmp, int code);

// Refuses the first typed code without its row, in the order given, with
// common::UserError(message + code, field).
void requireTypedReferences(data::Transaction& tx, int codEmp, std::initializer_list<TypedReference> refs);

} // namespace fin::finance
