#pragma once

#include "base/date.h"
#include "base/money.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace fin::data {
class Statement;
class Transaction;
}

namespace fin::finance {

// Rows go into a return's temporary tables as fixed-width ASCII records,
// many to one statement: a statement per title is what made a long return
// slow. The block that takes them declares its text without a character set,
// so that the engine cuts it by bytes; a record holds only ASCII, whatever
// the connection's set.
struct WorkField {
    enum Kind {
        Int,     // right-aligned digits
        Date,    // YYYY-MM-DD, blank when null
        Money,   // [-]digits.dddd, blank when null
        Stamp,   // YYYY-MM-DD HH:MM:SS.mmm
        Text,    // a null flag ('0' null, '1' a value), then the value blank-padded to `width`
    };
    const char* column;
    Kind kind;
    std::size_t width = 0;   // of a text's value
};

namespace work {
constexpr std::size_t kIntWidth = 11;
constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kMoneyWidth = 20;
constexpr std::size_t kStampWidth = 23;
// Amounts beyond this do not fit NUMERIC(18,4), the tables' amounts.
constexpr std::int64_t kMaxRaw = 99'999'999'999'999'999;

// Whether a value travels unchanged: printable ASCII within its width; an
// amount within the tables' columns; a date in years 1 to 9999.
bool fitsText(const QString& s, std::size_t width);
bool fitsText(const std::optional<QString>& s, std::size_t width);
bool fitsMoney(const std::optional<base::Money>& m);
bool fitsDate(const base::Date& d);
} // namespace work

// Fills one temporary table: each record is written field by field, in the
// order of the fields given, then ended; the records go to the database in
// batches and the last ones on finish().
class WorkTableFiller {
public:
    WorkTableFiller(data::Transaction& tx, const QString& table, std::span<const WorkField> fields);
    ~WorkTableFiller();

    void integer(std::int64_t v);
    void date(const base::Date& d);
    void money(const std::optional<base::Money>& m);
    void stamp(const base::DateTime& t);
    void text(const std::optional<QString>& s, std::size_t width);
    void endRecord();
    void finish();

private:
    void padLeft(const std::string& v, std::size_t width);

    std::unique_ptr<data::Statement> m_fill;
    std::string m_text;
    std::size_t m_recordWidth = 0;
    std::size_t m_perStatement = 0;
    std::size_t m_pending = 0;
};

} // namespace fin::finance
