#pragma once

// Rows described once: a statement is built from one list of columns and
// their values, so a table's columns are never named three times, and a
// column name can only be a literal of this program (no typed text becomes SQL).

#include "data/value.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace fin::data {

class Statement;
class Transaction;

// A table or column name written in the program's source.
class Name {
public:
    template <std::size_t N>
    consteval Name(const char (&literal)[N]) : m_text(literal)
    {
    }
    QString text() const { return QString::fromLatin1(m_text); }

private:
    const char* m_text;
};

struct ColumnValue {
    Name column;
    Value value;
};
using ColumnValues = std::vector<ColumnValue>;

// INSERT INTO table (columns) VALUES (their values, bound). Returns the rows inserted.
std::int64_t insertRow(Transaction& tx, Name table, const ColumnValues& values);

// UPDATE table SET `set` WHERE every `key` column equals its value, every
// `unchanged` column still holds its value (nulls compare equal: the row is
// still as it was read) and every `isNull` column is null. Returns the rows
// updated.
struct RowUpdate {
    Name table;
    ColumnValues set;
    ColumnValues key;
    ColumnValues unchanged;
    std::vector<Name> isNull;
};
std::int64_t updateRows(Transaction& tx, const RowUpdate& update);

// insertRow and updateRows for a run of many rows in one transaction: each
// statement is prepared once, on first use, and run again for every later
// row of the same shape (same columns), so a batch pays for its rows only.
class RowWriter {
public:
    explicit RowWriter(Transaction& tx);
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;
    ~RowWriter();

    std::int64_t insert(Name table, const ColumnValues& values);
    std::int64_t update(const RowUpdate& update);

private:
    Statement& prepared(const QString& sql);

    Transaction& m_tx;
    std::map<QString, std::unique_ptr<Statement>> m_statements;
};

} // namespace fin::data
