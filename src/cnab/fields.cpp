/*
 * Formats the fixed-width text records of a CNAB file from a layout of fields. appendRecord walks
 * a Layout's fields in order, fetches each Value from its source with the record's context, and
 * appendValue writes it by the field's kind: blanks, literals, zero-filled numbers, amounts in
 * cents, Windows-1252 texts padded or checked to width, and dates or times as two-digit groups. A
 * field's FieldError is rethrown as RecordFieldError with its name and positions, and the partial
 * record is taken back out of the output. verifyLayout checks a layout's positions and kinds, and
 * the payerDocument functions shape a payer's document number for each layout.
 */
#include "cnab/fields.h"

#include "base/cp1252.h"
#include "cnab/auxiliar.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace fin::cnab {

namespace {

// Eight bytes at a time: most texts are plain ASCII.
bool isAscii(std::string_view text)
{
    // ORing every byte leaves a high bit set in any exactly when some byte is 0x80 or above: "Sao"
    // passes, while a UTF-8 accent brings a lead byte such as 0xC3 and fails.
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        any |= word;
    }
    for (; i < text.size(); ++i)
        any |= static_cast<unsigned char>(text[i]);
    return (any & 0x8080808080808080ULL) == 0;
}

// A control character (a line break typed into an address) would split the
// record, so it goes out as a blank.
char fileByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    // Only 0x00-0x1F and 0x7F become blanks; bytes above 0x7F pass unchanged.
    return b < 0x20 || b == 0x7F ? ' ' : c;
}

// The Windows-1252 bytes of a UTF-8 text, control characters as blanks.
std::string fileText(std::string_view utf8)
{
    // Called from appendRecord for the upper-case form; ASCII text skips the conversion.
    std::string out = isAscii(utf8) ? std::string(utf8) : base::utf8ToCp1252(utf8);
    for (char& c : out)
        c = fileByte(c);
    return out;
}

// The value's characters for the text kinds, before Windows-1252: integers
// in decimal, null as empty. `digits` holds an integer's text.
std::string_view sourceText(const Value& v, char (&digits)[24])
{
    switch (v.type) {
    case Value::Type::Integer: {
        // 24 bytes hold any long long: at most 19 digits and a sign.
        const auto r = std::to_chars(digits, digits + sizeof digits, v.integer);
        return {digits, static_cast<std::size_t>(r.ptr - digits)};
    }
    case Value::Type::Text:
        return v.textView();
    case Value::Type::None:
        return {};
    default:
        // Dates, times and amounts have kinds of their own and never reach a text field.
        throw std::logic_error("campo de texto com valor que não é texto");
    }
}

// The text as the file gets it: Windows-1252 bytes, controls not yet
// blanked. Plain ASCII is used where it lies; anything else is converted
// into a buffer kept from call to call.
std::string_view fileBytes(const Value& v, char (&digits)[24])
{
    const std::string_view s = sourceText(v, digits);
    if (isAscii(s))
        return s;
    // Valid until the next call: the caller copies it out at once.
    thread_local std::string scratch;
    // Portuguese accents are two-byte sequences for U+00A0-U+00FF, which
    // are their own Windows-1252 bytes; anything else takes the full
    // conversion.
    scratch.resize(s.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            scratch[n++] = s[i];
            continue;
        }
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
        // The fast path decodes two-byte sequences whose lead is 0xC3, or 0xC2 with a continuation
        // of 0xA0 or more: 0xC3 0xA3 gives (0x03 << 6) | 0x23 = 0xE3. A missing or bad
        // continuation, any longer sequence, or 0xC2 before 0x80-0x9F sends the whole string
        // through base::utf8ToCp1252 instead, discarding the partial result.
        if ((next & 0xC0) != 0x80 || !(b == 0xC3 || (b == 0xC2 && next >= 0xA0))) {
            scratch = base::utf8ToCp1252(s);
            return scratch;
        }
        scratch[n++] = static_cast<char>(((b & 0x1F) << 6) | (next & 0x3F));
        ++i;
    }
    scratch.resize(n);
    return scratch;
}

// Appends `text` with its control characters blanked, then blanks up to
// `width` characters in all.
void appendPadded(std::string& out, std::string_view text, std::size_t width)
{
    // Requires text.size() <= width; every caller truncates or checks the length first.
    const std::size_t at = out.size();
    out.append(width, ' ');
    char* p = out.data() + at;
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = fileByte(text[i]);
}

std::string quoted(const Value& v)
{
    // Integers are shown in decimal, everything else through textView(), before any conversion.
    return "\"" + (v.type == Value::Type::Integer ? std::to_string(v.integer) : std::string(v.textView())) + "\"";
}

void appendZeroFilled(std::string& out, long long n, int width)
{
    // 42 in width 5 gives "00042"; 123456 in width 5 is refused as six digits; negatives are
    // refused before formatting.
    if (n < 0)
        throw FieldError("o valor " + std::to_string(n) + " é negativo");
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    const auto size = static_cast<std::size_t>(r.ptr - buf);
    const std::string_view digits(buf, size);
    if (static_cast<int>(size) > width)
        throw FieldError("\"" + std::string(digits) + "\" tem " + std::to_string(size)
                         + " dígitos e o campo tem " + std::to_string(width));
    out.append(static_cast<std::size_t>(width) - size, '0');
    out += digits;
}

void appendTwo(std::string& out, int n)
{
    // Only the last two digits of n are written, so callers split a year into n / 100 and n % 100:
    // 2031 gives "20" and "31".
    out += static_cast<char>('0' + n / 10 % 10);
    out += static_cast<char>('0' + n % 10);
}

const base::Date& requiredDate(const Value& v)
{
    // Value::of stores a null date as None, so it fails here too.
    if (v.type != Value::Type::Date || v.date.isNull())
        throw FieldError("data não informada");
    return v.date;
}

// One Windows-1252 byte in upper case without its accent; what has no
// plain form becomes a blank.
char plainUpper(unsigned char b)
{
    if (b < 0x80)
        return static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
    // Caught before the shift below, since 0xFF - 0x20 = 0xDF would map to 'S'.
    if (b == 0xFF || b == 0x9F || b == 0xDD || b == 0xFD)
        return 'Y';
    // 0xE3 - 0x20 = 0xC3, which falls in 0xC0-0xC6 and becomes 'A'.
    if (b >= 0xE0 && b != 0xF7)
        b = static_cast<unsigned char>(b - 0x20);   // the small accented letters
    if (b >= 0xC0 && b <= 0xC6)
        return 'A';
    if (b >= 0xC8 && b <= 0xCB)
        return 'E';
    if (b >= 0xCC && b <= 0xCF)
        return 'I';
    if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8)
        return 'O';
    if (b >= 0xD9 && b <= 0xDC)
        return 'U';
    switch (b) {
    case 0xC7: return 'C';
    case 0xD0: return 'D';
    case 0xD1: return 'N';
    case 0xDF: case 0x8A: case 0x9A: return 'S';
    case 0x8E: case 0x9E: return 'Z';
    case 0x8C: case 0x9C: case 0xBA: case 0xB0: return 'O';
    case 0xAA: return 'A';
    case 0x83: return 'F';
    case 0xB9: return '1';
    case 0xB2: return '2';
    case 0xB3: return '3';
    case 0x82: case 0x91: case 0x92: case 0xB4: return '\'';
    case 0x84: case 0x93: case 0x94: return '"';
    case 0x96: case 0x97: case 0xAD: return '-';
    case 0x85: return '.';
    default: return ' ';
    }
}

} // namespace

Value Value::of(long long n)
{
    Value v;
    v.type = Type::Integer;
    v.integer = n;
    return v;
}

Value Value::of(std::string text)
{
    Value v;
    v.type = Type::Text;
    v.text = std::move(text);
    return v;
}

Value Value::ref(std::string_view text)
{
    Value v;
    v.type = Type::Text;
    // Only a view is kept: the text must outlive the Value.
    v.borrowed = text;
    v.isBorrowed = true;
    return v;
}

Value Value::of(base::Date d)
{
    Value v;
    // A null date becomes None, so requiredDate and the text kinds treat it as absent.
    v.type = d.isNull() ? Type::None : Type::Date;
    v.date = d;
    return v;
}

Value Value::of(base::TimeOfDay t)
{
    Value v;
    v.type = Type::Time;
    v.time = t;
    return v;
}

Value Value::of(base::Money m)
{
    Value v;
    v.type = Type::Amount;
    v.amount = m;
    return v;
}

// Composed without record and title; placed() adds them.
RecordFieldError::RecordFieldError(std::string field, int first, int last, std::string reason)
    : FieldError(compose({}, {}, field, first, last, reason))
    , m_field(std::move(field))
    , m_first(first)
    , m_last(last)
    , m_reason(std::move(reason))
{
}

RecordFieldError RecordFieldError::placed(std::string record, std::string title) const
{
    // Copies the error and rewrites only its FieldError part, so field, positions and reason carry
    // over unchanged.
    RecordFieldError e = *this;
    static_cast<FieldError&>(e) = FieldError(compose(record, title, m_field, m_first, m_last, m_reason));
    e.m_record = std::move(record);
    e.m_title = std::move(title);
    return e;
}

std::string RecordFieldError::compose(const std::string& record, const std::string& title,
                                      const std::string& field, int first, int last,
                                      const std::string& reason)
{
    std::string s = "Remessa não gerada: ";
    if (!title.empty())
        s += "título " + title + ", ";
    if (!record.empty())
        s += "registro " + record + ", ";
    s += "campo " + field;
    // first 5 and last 5 give "(posição 5)"; 5 and 9 give "(posições 5-9)".
    s += first == last ? " (posição " + std::to_string(first) + ")"
                       : " (posições " + std::to_string(first) + "-" + std::to_string(last) + ")";
    return s + ": " + reason;
}

long long wholeNumber(std::string_view text)
{
    const std::string_view t = Trimmed(text);
    if (t.empty())
        throw FieldError("valor vazio não é um número inteiro");
    // At most 18 digits keeps n * 10 + digit below the long long maximum of about 9.2e18; signs,
    // points and inner blanks are refused below.
    if (t.size() > 18)
        throw FieldError("\"" + std::string(text) + "\" é longo demais para um número");
    long long n = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            throw FieldError("\"" + std::string(text) + "\" não é um número inteiro");
        n = n * 10 + (c - '0');
    }
    return n;
}

long long amountInCents(base::Money amount)
{
    return amount.centsHalfEven();
}

void appendValue(std::string& out, Kind kind, int width, const Value& v)
{
    switch (kind) {
    // L and S are normally written by appendRecord before a value is fetched.
    case Kind::L:
    case Kind::S:
        out.append(static_cast<std::size_t>(width), ' ');
        return;
    case Kind::Z:
        // A Z field takes an integer or a text of digits, which wholeNumber checks.
        if (v.type == Value::Type::Integer)
            appendZeroFilled(out, v.integer, width);
        else if (v.type == Value::Type::Text || v.type == Value::Type::None)
            appendZeroFilled(out, wholeNumber(v.textView()), width);
        else
            throw std::logic_error("campo Z com valor que não é número");
        return;
    case Kind::V:
        if (v.type != Value::Type::Amount)
            throw FieldError("valor não informado");
        // The amount's cents, rounded half-even, zero-filled: 12.34 in width 13 gives
        // "0000000001234".
        appendZeroFilled(out, amountInCents(v.amount), width);
        return;
    case Kind::T: {
        char digits[24];
        const std::string_view s = fileBytes(v, digits);
        // T truncates to width bytes; after conversion each character is one byte, so no character
        // is cut in half.
        appendPadded(out, s.substr(0, static_cast<std::size_t>(width)), static_cast<std::size_t>(width));
        return;
    }
    case Kind::P: {
        char digits[24];
        const std::string_view s = fileBytes(v, digits);
        if (static_cast<int>(s.size()) > width)
            throw FieldError(quoted(v) + " tem " + std::to_string(s.size())
                             + " caracteres e o campo tem " + std::to_string(width));
        appendPadded(out, s, static_cast<std::size_t>(width));
        return;
    }
    case Kind::R: {
        char digits[24];
        const std::string_view s = fileBytes(v, digits);
        // R needs exactly width bytes, neither padded nor cut.
        if (static_cast<int>(s.size()) != width)
            throw FieldError(quoted(v) + " tem " + std::to_string(s.size())
                             + " caracteres e o campo exige " + std::to_string(width));
        appendPadded(out, s, s.size());
        return;
    }
    case Kind::D6:
    case Kind::D8: {
        const base::Date& d = requiredDate(v);
        // D6 writes DDMMYY; D8 adds the century before the two-digit year, giving DDMMYYYY.
        appendTwo(out, d.day());
        appendTwo(out, d.month());
        if (kind == Kind::D8)
            appendTwo(out, d.year() / 100);
        appendTwo(out, d.year() % 100);
        if (width != (kind == Kind::D8 ? 8 : 6))
            throw std::logic_error("campo de data com largura errada");
        return;
    }
    case Kind::H6:
        if (v.type != Value::Type::Time || width != 6)
            throw std::logic_error("campo de hora sem hora");
        // Written as HHMMSS.
        appendTwo(out, v.time.hour);
        appendTwo(out, v.time.minute);
        appendTwo(out, v.time.second);
        return;
    }
}

void verifyLayout(const Layout& layout)
{
    const std::string name(layout.name);
    // Positions are 1-based and must tile the record: fields 1-1, 2-9 and 10-400 pass for length
    // 400, while a gap or overlap makes f.first differ from next.
    int next = 1;
    for (const Field& f : layout.fields) {
        const std::string where = name + ", posições " + std::to_string(f.first) + "-" + std::to_string(f.last);
        if (f.first != next || f.last < f.first)
            throw std::logic_error("leiaute " + where + ": posições não contíguas");
        if (f.kind == Kind::L && static_cast<int>(f.literal.size()) != f.width())
            throw std::logic_error("leiaute " + where + ": literal com largura errada");
        if (f.kind != Kind::L && f.kind != Kind::S && f.source.get == nullptr)
            throw std::logic_error("leiaute " + where + ": campo sem origem");
        if ((f.kind == Kind::D6 || f.kind == Kind::H6) && f.width() != 6)
            throw std::logic_error("leiaute " + where + ": campo de data/hora com largura errada");
        if (f.kind == Kind::D8 && f.width() != 8)
            throw std::logic_error("leiaute " + where + ": campo de data com largura errada");
        next = f.last + 1;
    }
    if (next != layout.length + 1)
        throw std::logic_error("leiaute " + name + ": termina na posição " + std::to_string(next - 1)
                               + " em vez de " + std::to_string(layout.length));
}

std::string PlainUpperCase(std::string_view cp1252)
{
    std::string out(cp1252);
    // Byte by byte through plainUpper, so the length never changes.
    for (char& ch : out)
        ch = plainUpper(static_cast<unsigned char>(ch));
    return out;
}

void appendRecord(std::string& out, const Layout& layout, const RecordContext& context, TextForm texts)
{
    const std::size_t start = out.size();
    for (const Field& f : layout.fields) {
        if (f.kind == Kind::L) {
            out += f.literal;
            continue;
        }
        if (f.kind == Kind::S) {
            out.append(static_cast<std::size_t>(f.width()), ' ');
            continue;
        }
        try {
            Value v = f.source.get(context);
            // The text goes to Windows-1252, is upper-cased without accents, and comes back as
            // UTF-8 because appendValue converts texts itself; clearing isBorrowed makes the Value
            // hold its own text rather than a view.
            if (texts == TextForm::PlainUpperCase && f.kind == Kind::T && v.type == Value::Type::Text) {
                v.text = base::cp1252ToUtf8(PlainUpperCase(fileText(v.textView())));
                v.isBorrowed = false;
            }
            appendValue(out, f.kind, f.width(), v);
        } catch (const RecordFieldError&) {
            // On any error the partial record is cut off, so out never ends in half a record.
            out.resize(start);
            throw;
        } catch (const FieldError& e) {
            out.resize(start);
            throw RecordFieldError(std::string(f.source.name), f.first, f.last, e.what());
        }
    }
    // Catches a layout whose widths do not add up to its length.
    if (out.size() - start != static_cast<std::size_t>(layout.length))
        throw std::logic_error("registro " + std::string(layout.name) + " com tamanho errado");
}

namespace {

PayerDocument classify(std::string_view cpfCnpj, const char* cpfType, const char* cnpjType)
{
    std::string d = DigitsOnly(cpfCnpj);
    // Exactly 11 characters from DigitsOnly count as CPF; any other count, 14 or not, is typed as
    // CNPJ.
    const bool cpf = d.size() == 11;
    return {cpf ? cpfType : cnpjType, std::move(d)};
}

} // namespace

PayerDocument payerDocument400(std::string_view cpfCnpj)
{
    PayerDocument doc = classify(cpfCnpj, "01", "02");
    // Three zeros make an 11-digit CPF 14 characters long; the CNPJ form is left as it is.
    if (doc.type == "01")
        doc.number.insert(0, "000");
    return doc;
}

PayerDocument payerDocument240(std::string_view cpfCnpj)
{
    PayerDocument doc = classify(cpfCnpj, "1", "2");
    // Four zeros for a CPF and one for a CNPJ: 11 and 14 digits both become 15.
    doc.number.insert(0, doc.type == "1" ? "0000" : "0");
    return doc;
}

PayerDocument payerDocumentCaixa400(std::string_view cpfCnpj)
{
    // The document number is kept unpadded.
    return classify(cpfCnpj, "01", "02");
}

} // namespace fin::cnab
