#pragma once

#include "base/date.h"
#include "base/money.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace fin::data {

class Transaction;

// A column that many rows fill at once.
struct BulkColumn {
    enum Kind {
        Int,     // INTEGER
        Date,    // DATE; a null date is NULL
        Money,   // NUMERIC(18,4); no amount is NULL
        Stamp,   // TIMESTAMP
        Text,    // VARCHAR(width) of printable ASCII; no text is NULL
    };
    const char* name;
    Kind kind;
    std::size_t width = 0;   // of a text, in characters
};

// Rows into one table, many to a statement: a block whose parameters are the
// rows' fields, each written straight into the engine's message in its own
// type. A statement per row is what made a long list slow, and text the
// engine has to cut and convert was the next cost.
//
// Each row is written field by field in the columns' order and then ended;
// the rows reach the table in batches, the last ones on finish(). A value
// that does not fit its column throws before anything of its batch is sent.
class BulkInsert {
public:
    BulkInsert(Transaction& tx, const QString& table, std::span<const BulkColumn> columns);
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;
    ~BulkInsert();

    BulkInsert& integer(std::int64_t v);
    BulkInsert& date(const base::Date& d);
    BulkInsert& money(const std::optional<base::Money>& m);
    BulkInsert& stamp(const base::DateTime& t);
    BulkInsert& text(const std::optional<QString>& s);
    void endRow();
    void finish();

    // Rows one statement carries (the last batch may carry fewer).
    std::size_t rowsPerStatement() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace fin::data
