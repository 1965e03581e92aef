#pragma once

#include "base/date.h"
#include "base/money.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace fin::data {

class Transaction;

// A field that each row of a block carries.
struct BlockField {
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

// The same statements run for many rows, many rows to a statement: a block
// whose parameters are the rows' fields, each written straight into the
// engine's message in its own type. A statement per row is what made a long
// list slow, and text the engine has to cut and convert was the next cost.
//
// `perRow` is the PSQL run for each row, where `{NAME}` stands for the row's
// field NAME; it may set RESULT, a digit (0 before each row), which
// results() hands back. `contextsPerRow` is the number of tables its
// statements name (the engine allows 256 in one block).
//
// Each row is written field by field in the fields' order and then ended; the
// rows go to the engine in batches, the last ones on finish(). A value that
// does not fit its field throws before anything of its batch is sent (the
// block is not to be used after that). A batch
// that fails is undone whole (the engine's statement-level undo) and its
// error thrown from endRow() or finish(); its rows get no result, and the
// block goes on with the rows written after it.
class RowBlock {
public:
    RowBlock(Transaction& tx, std::span<const BlockField> fields, const QString& perRow, int contextsPerRow = 1);
    RowBlock(const RowBlock&) = delete;
    RowBlock& operator=(const RowBlock&) = delete;
    ~RowBlock();

    RowBlock& integer(std::int64_t v);
    RowBlock& date(const base::Date& d);
    RowBlock& money(const std::optional<base::Money>& m);
    RowBlock& stamp(const base::DateTime& t);
    RowBlock& text(const std::optional<QString>& s);
    void endRow();
    void finish();

    // For each row sent so far, in order, RESULT after it ran; nothing for
    // the rows of a batch that failed.
    const std::vector<std::optional<int>>& results() const;
    // Rows one statement carries (the last batch may carry fewer).
    std::size_t rowsPerStatement() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Rows into one table: a block whose rows are inserts of `columns`.
std::unique_ptr<RowBlock> bulkInsert(Transaction& tx, const QString& table, std::span<const BlockField> columns);

} // namespace fin::data
