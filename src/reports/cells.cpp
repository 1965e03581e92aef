/*
 * Turns data values into page text and CSV fields. naturalFormat picks a format from the value's
 * stored type. displayText and csvText share one formatter that differs only in its money pattern,
 * grouped for pages and plain for CSV. csvField then quotes and guards that text for a CSV line.
 */
#include "reports/cells.h"

#include "common/brformat.h"

namespace fin::reports {

// Both integer widths map to Integer, and any type not tested below falls back to Text.
Format naturalFormat(const data::Value& value)
{
    const auto& v = value.variant();
    if (std::holds_alternative<base::Money>(v))
        return Format::Money;
    if (std::holds_alternative<std::int32_t>(v) || std::holds_alternative<std::int64_t>(v))
        return Format::Integer;
    if (std::holds_alternative<base::Date>(v))
        return Format::Date;
    if (std::holds_alternative<base::DateTime>(v))
        return Format::DateTime;
    return Format::Text;
}

namespace {

QString moment(const base::DateTime& dt)
{
    return common::formatDate(dt.date) + u' ' + QString::fromStdString(dt.time.toHHMMSS());
}

QString formatted(const data::Value& value, Format format, const QString& moneyPattern)
{
    // A null value gives an empty cell, whatever the format.
    if (value.isNull())
        return {};
    const auto& v = value.variant();
    switch (format) {
    case Format::Money:
        return common::formatMoney(value.toMoney(), moneyPattern);
    case Format::Date:
        // A Date column fed a moment keeps only its date. A DateTime column fed a plain date shows
        // just the date, with no time.
        return std::holds_alternative<base::DateTime>(v) ? common::formatDate(value.toDateTime().date)
                                                          : common::formatDate(value.toDate());
    case Format::DateTime:
        return std::holds_alternative<base::Date>(v) ? common::formatDate(value.toDate()) : moment(value.toDateTime());
    case Format::Integer:
    case Format::Text:
        break;
    }
    // Integer and Text columns still format by the stored type, so a money value in a Text column
    // shows as money.
    if (std::holds_alternative<base::Money>(v))
        return common::formatMoney(value.toMoney(), moneyPattern);
    if (std::holds_alternative<base::Date>(v))
        return common::formatDate(value.toDate());
    if (std::holds_alternative<base::DateTime>(v))
        return moment(value.toDateTime());
    // CHAR columns arrive padded.
    return value.toString().trimmed();
}

} // namespace

QString displayText(const data::Value& value, Format format)
{
    return formatted(value, format, common::kMoneyGrouped);
}

QString csvText(const data::Value& value, Format format)
{
    return formatted(value, format, common::kMoneyPlain);
}

QString csvField(const QString& text, bool isText)
{
    QString t = text;
    // Only text cells get the guard: "=SUM(A1)" becomes "'=SUM(A1)", while a money cell "-10,00"
    // keeps its leading minus.
    if (isText && !t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front()))
        t.prepend(u'\'');
    if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r'))
        return u'"' + t.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return t;
}

} // namespace fin::reports
