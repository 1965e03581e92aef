/*
 * LineCursor hands out the file's lines one at a time and numbers them, and Record reads fixed
 * 1-based, inclusive fields from one line. The number, amount and date readers give nothing for an
 * empty field and throw ReturnFileError through fail otherwise. That error carries the line
 * number, the field name, the positions and the raw field text with control characters escaped.
 * returnPath prepares the file path for DADOS_RETORNO.
 */
#include "cnab/retorno/record.h"

#include "base/cp1252.h"
#include "cnab/auxiliar.h"
#include "cnab/retorno/retorno.h"

namespace fin::cnab {

// Line and field are kept apart from the message, so a caller can point at the bad field without
// parsing the text.
ReturnFileError::ReturnFileError(std::int64_t line, std::string field, const std::string& message)
    : FieldError(message), m_line(line), m_field(std::move(field))
{
}

} // namespace fin::cnab

namespace fin::cnab::detail {

namespace {

// An empty line has no characters to test and so counts as blank.
bool isBlankLine(std::string_view line)
{
    // 0x1A is the end-of-file mark some DOS-era programs still append.
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\x1a')
            return false;
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string positions(int from, int to)
{
    // positions(14, 14) gives "posição 14"; positions(38, 46) gives "posições 38-46".
    return from == to ? "posição " + std::to_string(from)
                      : "posições " + std::to_string(from) + "-" + std::to_string(to);
}

// Control characters shown as \xNN: a NUL would end the message where it is
// shown, and a line break would split it.
std::string escapedControls(std::string text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // A line feed (0x0A) becomes \x0A: high nibble 0, low nibble A. Bytes 0x80 and up pass
        // through, since text() has already made them UTF-8.
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// 80 matches the width of the DADOS_RETORNO column.
constexpr int kPathWidth = 80;

} // namespace

bool LineCursor::nextRaw(std::string_view& line)
{
    // With a source, lines come only from it and m_rest is never read; the error names
    // m_lineNumber + 1 because the counter moves only in next, after a line is returned.
    if (m_source) {
        try {
            return m_source->next(line);
        } catch (const LineTooLong&) {
            refuseLongLine(m_lineNumber + 1);
        }
    }
    if (m_rest.empty())
        return false;
    const std::size_t end = lineEnd(m_rest);
    if (end > kMaxReturnLine)
        refuseLongLine(m_lineNumber + 1);
    line = m_rest.substr(0, end);
    std::size_t skip = end;
    if (skip < m_rest.size()) {
        // CR LF is skipped as two bytes and any other line end as one; a last line without an end
        // has nothing to skip. Example: "AB\r\nCD" gives "AB" (4 bytes skipped), then "CD", then
        // false.
        const bool crlf = m_rest[skip] == '\r' && skip + 1 < m_rest.size() && m_rest[skip + 1] == '\n';
        skip += crlf ? 2 : 1;
    }
    m_rest.remove_prefix(skip);
    return true;
}

bool LineCursor::next(std::string_view& line)
{
    while (nextRaw(line)) {
        // Blank lines are counted too, so error line numbers match the file.
        ++m_lineNumber;
        if (!isBlankLine(line))
            return true;
    }
    return false;
}

bool Record::is(int from, int to, std::string_view code) const
{
    // A width mismatch is a plain no, so is(109, 110, "6") never matches.
    if (static_cast<std::size_t>(to - from + 1) != code.size())
        return false;
    for (int p = from; p <= to; ++p)
        if (at(p) != code[static_cast<std::size_t>(p - from)])
            return false;
    return true;
}

std::string Record::text(int from, int to) const
{
    std::string out;
    const std::size_t width = static_cast<std::size_t>(to - from + 1);
    const std::size_t begin = static_cast<std::size_t>(from - 1);
    // A field that starts past the end of the line reads as empty and is then padded entirely with
    // blanks.
    const std::string_view present = begin < m_line.size() ? m_line.substr(begin, width) : std::string_view();
    bool ascii = true;
    for (char c : present)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Pure ASCII is copied directly; only text holding bytes of 0x80 or above goes through the
    // Windows-1252 conversion.
    out = ascii ? std::string(present) : base::cp1252ToUtf8(present);
    out.append(width - present.size(), ' ');
    return out;
}

// Only leading blanks are allowed: " 0042" gives 42, while "42 " or "-4" fail as "número
// inválido". The long long holds any field of up to 18 digits before the limit check.
std::optional<int> Record::integer(int from, int to, std::string_view field) const
{
    int p = from;
    while (p <= to && at(p) == ' ')
        ++p;
    if (p > to)
        return std::nullopt;
    long long value = 0;
    for (; p <= to; ++p) {
        if (!isDigit(at(p)))
            fail(from, to, field, "número inválido");
        value = value * 10 + (at(p) - '0');
    }
    if (value > 2147483647)
        fail(from, to, field, "número fora do limite");
    return static_cast<int>(value);
}

int Record::requiredInteger(int from, int to, std::string_view field) const
{
    const auto value = integer(from, to, field);
    // An all-blank field becomes an error here instead of an empty value.
    if (!value)
        fail(from, to, field, "campo vazio");
    return *value;
}

std::optional<base::Money> Record::amount(int from, int to, std::string_view field) const
{
    int p = from;
    while (p <= to && at(p) == ' ')
        ++p;
    if (p > to)
        return std::nullopt;
    std::int64_t cents = 0;
    for (; p <= to; ++p) {
        if (!isDigit(at(p)))
            fail(from, to, field, "valor inválido");
        cents = cents * 10 + (at(p) - '0');
    }
    // The digits are whole cents: "000000000012345" gives 12345 cents.
    return base::Money::fromCents(cents);
}

std::optional<base::Date> Record::date6(int from, std::string_view field) const
{
    return date(from, 6, field);
}

std::optional<base::Date> Record::date8(int from, std::string_view field) const
{
    return date(from, 8, field);
}

std::optional<base::Date> Record::date(int from, int width, std::string_view field) const
{
    const int to = from + width - 1;
    std::string digits;
    bool allZeros = true;
    bool allBlanks = true;
    for (int p = from; p <= to; ++p) {
        const char c = at(p);
        allZeros = allZeros && c == '0';
        allBlanks = allBlanks && c == ' ';
        digits += c;
    }
    // Banks write zeros or blanks in the dates they do not fill.
    if (allZeros || allBlanks)
        return std::nullopt;
    for (char c : digits)
        if (!isDigit(c))
            fail(from, to, field, "data inválida");
    // DD/MM/20YY: every year is taken in this century.
    const std::string slashed = width == 6 ? SlashDate6(digits) : SlashDate8(digits);
    const auto two = [&](std::size_t i) { return (slashed[i] - '0') * 10 + (slashed[i + 1] - '0'); };
    // In the DD/MM/20YY form, indexes 0, 3 and 8 hold day, month and two-digit year: "150324"
    // gives 15 March 2024. An impossible day such as "310224" yields a null date and is rejected.
    const base::Date date = base::Date::fromYmd(2000 + two(8), two(3), two(0));
    if (date.isNull())
        fail(from, to, field, "data inválida");
    return date;
}

std::string Record::titleKey(int from, int to, std::string_view field) const
{
    int first = from;
    int last = to;
    while (first <= last && at(first) == ' ')
        ++first;
    while (last >= first && at(last) == ' ')
        --last;
    // Blanks inside the number fail. An all-blank field leaves first past last and gives "".
    for (int p = first; p <= last; ++p)
        if (!isDigit(at(p)))
            fail(from, to, field, "número inválido");
    // At least one digit is kept, so "000" gives "0", as bankTitleKey does.
    while (first < last && at(first) == '0')
        ++first;
    std::string key;
    for (int p = first; p <= last; ++p)
        key += at(p);
    return key;
}

void Record::fail(int from, int to, std::string_view field, std::string_view what) const
{
    // For example: Linha 5, campo IDREG (posição 8): campo vazio " ".
    std::string message = "Linha " + std::to_string(m_lineNumber) + ", campo " + std::string(field) + " ("
        + positions(from, to) + "): " + std::string(what) + " \"" + escapedControls(text(from, to)) + "\"";
    throw ReturnFileError(m_lineNumber, std::string(field), message);
}

std::string returnPath(std::string_view path)
{
    // Only spaces and tabs are trimmed, from both ends, before the cut to 80 characters.
    while (!path.empty() && (path.front() == ' ' || path.front() == '\t'))
        path.remove_prefix(1);
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
        path.remove_suffix(1);
    return cutToWidth(std::string(path), kPathWidth);
}

} // namespace fin::cnab::detail
