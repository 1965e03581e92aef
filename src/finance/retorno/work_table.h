#pragma once

#include "base/date.h"
#include "base/money.h"

#include <QString>

#include <optional>

namespace fin::finance {

// What a title carries to the engine in a block of many titles
// (data::RowBlock) must travel unchanged; a value that would not keeps its
// title out of the blocks, for the one-by-one path.
namespace work {
// Amounts beyond this do not fit NUMERIC(18,4), the blocks' amounts.
constexpr std::int64_t kMaxRaw = 99'999'999'999'999'999;

// Whether a value travels unchanged: printable ASCII within its width; an
// amount within the tables' columns; a date in years 1 to 9999.
bool fitsText(const QString& s, std::size_t width);
bool fitsText(const std::optional<QString>& s, std::size_t width);
bool fitsMoney(const std::optional<base::Money>& m);
bool fitsDate(const base::Date& d);
} // namespace work

} // namespace fin::finance
