#pragma once

// How a value is written on a page, in HTML and in CSV: money "1.234,56"
// (CSV without the thousands point, as spreadsheets read it), dates
// dd/mm/aaaa, moments dd/mm/aaaa hh:mm:ss.

#include "data/value.h"

#include <QString>

namespace fin::reports {

enum class Format { Text, Integer, Money, Date, DateTime };

// The format a value's own type suggests (for columns nobody described).
Format naturalFormat(const data::Value& value);

QString displayText(const data::Value& value, Format format);
QString csvText(const data::Value& value, Format format);

// A CSV field: quoted when it holds the separator, a quote or a line break;
// a text a spreadsheet would take for a formula is kept as text.
QString csvField(const QString& text, bool isText);

} // namespace fin::reports
