/*
 * Turns window text into codes, amounts, dates and bounded strings, throwing common::UserError
 * with the field name so that nothing is written from a refused input. Each optional variant
 * treats blank as no value and otherwise defers to its required parser. parseSearchCode rethrows
 * as InvalidCodeError.
 */
#include "finance/common/input.h"

#include "base/cp1252.h"
#include "common/brformat.h"
#include "common/errors.h"
#include "finance/payable/errors.h"

#include <QRegularExpression>

namespace fin::finance {

using common::UserError;

bool isBlank(const QString& text)
{
    // An empty date mask reads as "  /  /    ", so slashes and underscores count as blank along
    // with whitespace.
    for (const QChar c : text)
        if (!c.isSpace() && c != u'/' && c != u'_')
            return false;
    return true;
}

int parseCode(const QString& text, const QString& field)
{
    const QString t = text.trimmed();
    // Nine digits at most keeps toInt within int: 999999999 fits, while a tenth digit could
    // overflow. No sign is accepted, so "-5" is refused.
    static const QRegularExpression kDigits(QStringLiteral("^\\d{1,9}$"));
    if (!kDigits.match(t).hasMatch())
        throw UserError(InputTexts::invalidCode + t, field);
    return t.toInt();
}

std::optional<int> parseOptionalCode(const QString& text, const QString& field)
{
    if (isBlank(text))
        return std::nullopt;
    return parseCode(text, field);
}

int parseSearchCode(const QString& text, const QString& field)
{
    try {
        return parseCode(text, field);
    } catch (const UserError& e) {
        // Keeps the message and the field; only the type changes, which lets callers tell a search
        // code apart.
        throw InvalidCodeError(e.message(), e.field());
    }
}

base::Money parseAmount(const QString& text, const QString& field)
{
    const QString t = text.trimmed();
    const auto value = common::parseMoney(t);
    if (!value)
        throw UserError(InputTexts::invalidAmount + t, field);
    // The columns hold cents: a third decimal would be changed by the column.
    if (value->roundedToCents() != *value)
        throw UserError(InputTexts::invalidAmount + t + InputTexts::tooManyDecimals, field);
    // The database does not enforce the precision: a larger value would be stored as typed.
    if (*value > kMaxAmount || *value < -kMaxAmount)
        throw UserError(InputTexts::invalidAmount + t + InputTexts::tooLarge, field);
    return *value;
}

std::optional<base::Money> parseOptionalAmount(const QString& text, const QString& field)
{
    // Blank here means empty after trimming. Unlike with isBlank, a lone "/" is passed on to
    // parsing and refused there.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return parseAmount(text, field);
}

std::optional<base::Money> parseOptionalNonNegativeAmount(const QString& text, const QString& field,
                                                          const QString& message)
{
    const auto value = parseOptionalAmount(text, field);
    // Zero passes; only negative amounts are refused.
    if (value && value->isNegative())
        throw UserError(message, field);
    return value;
}

std::optional<base::Date> parseOptionalDate(const QString& text, const QString& field)
{
    if (isBlank(text))
        return std::nullopt;
    const auto d = common::parseDate(text);
    if (!d)
        throw UserError(InputTexts::invalidDate + text.trimmed(), field);
    return d;
}

QString boundedText(const QString& text, const QString& field, int width)
{
    for (const char32_t cp : text.toUcs4()) {
        // ASCII passes at once. Any other code point is encoded alone and checked against
        // Windows-1252, so "é" passes and an emoji is refused.
        if (cp < 0x80 || base::fitsCp1252(QString::fromUcs4(&cp, 1).toStdString()))
            continue;
        // Prints the code point as at least four uppercase hex digits: 0xE9 gives "U+00E9".
        const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(cp), 4, 16, QLatin1Char('0')).toUpper();
        throw UserError(InputTexts::foreignCharacter.arg(QString::fromUcs4(&cp, 1), code), field);
    }
    // The length check runs after the character check. Every remaining character is in the Basic
    // Multilingual Plane, so size() counts characters, not surrogate halves.
    if (text.size() > width)
        throw UserError(InputTexts::textTooLong.arg(width), field);
    return text;
}

base::Date parseRequiredDate(const QString& text, const QString& field, const QString& message)
{
    const auto date = parseOptionalDate(text, field);
    if (!date)
        throw UserError(message, field);
    return *date;
}

} // namespace fin::finance
