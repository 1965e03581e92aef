/*
 * Parses a remittance described in JSON and hands its header and then each title to callbacks,
 * reading the input from a byte callback chunk by chunk. JsonStream turns one reusable buffer into
 * tokens, refilling it on demand and tracking the absolute offset and line for error messages.
 * readScalar turns one value into a Scalar, and FlatObject reads an object of scalars against a
 * fixed KeySet, reusing its storage between objects. readCompany, readSettings and TitleReader
 * convert those scalars into typed fields, and readHeaderKey gathers the top-level keys into
 * HeaderState. readRemittanceInput drives them all, so that the header callback runs once before
 * any title; titles read before the header is complete are copied and held until it is.
 */
#include "cli/remessa_input.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fin::cli {

namespace {

using cnab::CompanyRow;
using cnab::RemittanceTitle;

// Every rejection ends here as an InputError whose message is "where: what", so each caller
// chooses the location prefix.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw InputError(where + ": " + what);
}

// Where a value sits ("titulos[3]" and "COD_DOC"), put into words only when
// a message needs it: most values are read without one.
struct Where {
    // Held by reference, so the string must outlive the Where; callers pass members, parameters or
    // function-local statics.
    const std::string& object;
    const char* key;
    operator std::string() const { return object + "." + key; }
};

[[noreturn]] void fail(const Where& where, const std::string& what)
{
    fail(std::string(where), what);
}

// ---- Bytes and tokens -----------------------------------------------------

// The bytes that end a plain run inside a string: the closing quote, an
// escape, a control character.
constexpr std::array<bool, 256> kStopsText = [] {
    std::array<bool, 256> t{};
    // Bytes 0x00-0x1F stop a run; bytes 0x80 and up do not, so UTF-8 sequences are copied through
    // unchecked.
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<std::size_t>(c)] = true;
    t['"'] = true;
    t['\\'] = true;
    return t;
}();

// Reads JSON tokens through one buffer of kChunk bytes in which m_pos..m_end is the unread part;
// refill replaces it only once it is used up, so a token may straddle two chunks and each reader
// method copes with that. Callers peek and then call the method for what comes next; only peek
// skips white space.
class JsonStream {
public:
    JsonStream(const ReadBytes& read, const std::string& name)
        : m_read(read)
        , m_name(name)
        , m_buffer(kChunk, '\0')
    {
    }

    // The next character that is not white space, not consumed; -1 at the end.
    int peek()
    {
        // Refills as needed, so leading white space may span chunks; m_line counts only the
        // newlines skipped here, since a raw newline inside a string is refused.
        for (;;) {
            if (m_pos == m_end && !refill())
                return -1;
            const char c = m_buffer[m_pos];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++m_pos;
            } else if (c == '\n') {
                ++m_pos;
                ++m_line;
            } else {
                return static_cast<unsigned char>(c);
            }
        }
    }

    void expect(char wanted, const char* what)
    {
        // peek comes first so the wanted character may follow white space; on a mismatch nothing
        // is consumed before the error.
        if (peek() != static_cast<unsigned char>(wanted))
            syntax(std::string("esperado ") + what);
        ++m_pos;
    }

    // Consumes `c` when it is next.
    bool accept(char c)
    {
        if (peek() != static_cast<unsigned char>(c))
            return false;
        ++m_pos;
        return true;
    }

    // Consumes the string "`key`" when it is next, written without escapes
    // and whole in the buffer: object keys are matched where they lie. False
    // leaves everything as it was, for string().
    bool acceptKey(std::string_view key)
    {
        // The size check keeps the comparison inside the buffer: the quote, the key and the
        // closing quote must all be unread bytes, so a key split across two chunks falls back to
        // string().
        if (peek() != '"' || m_end - m_pos < key.size() + 2)
            return false;
        const char* p = m_buffer.data() + m_pos + 1;
        // Requiring the closing quote right after the key rules out longer keys that begin with
        // it: for COD_DOC, the text "COD_DOCX" has 'X' at p[7] and is refused.
        if (p[key.size()] != '"' || !sameBytes(p, key))
            return false;
        m_pos += key.size() + 2;
        return true;
    }

    // A string, its opening quote next. Escapes decoded to UTF-8.
    void string(std::string& out)
    {
        // Cleared first so callers may reuse one string across reads.
        out.clear();
        expect('"', "um texto entre aspas");
        for (;;) {
            if (m_pos == m_end && !refill())
                syntax("texto sem aspas de fechamento");
            // Copy the plain run at once: up to the closing quote, an escape
            // or a control character, whichever comes first.
            const char* begin = m_buffer.data() + m_pos;
            const std::size_t avail = m_end - m_pos;
            std::size_t n = 0;
            while (n < avail && !kStopsText[static_cast<unsigned char>(begin[n])])
                ++n;
            append(out, begin, n);
            m_pos += n;
            // The run reached the end of the chunk without a stop byte: refill and keep appending
            // to the same string.
            if (m_pos == m_end)
                continue;
            const char c = m_buffer[m_pos++];
            if (c == '"')
                return;
            // Any stop byte that is neither a quote nor a backslash is a raw control character.
            if (c != '\\')
                syntax("caractere de controle dentro de um texto");
            escape(out);
        }
    }

    // A number's text as written ("-12", "1234.56", "1e300").
    void number(std::string& out)
    {
        out.clear();
        for (;;) {
            if (m_pos == m_end && !refill())
                break;
            const char* begin = m_buffer.data() + m_pos;
            std::size_t n = 0;
            // Only bytes that may appear in a number are gathered; their order is not checked
            // here, so "1-2" passes and is left to the field conversions.
            while (m_pos + n < m_end && isNumberByte(begin[n]))
                ++n;
            // The 64-byte cap counts across chunks; m_pos is moved to the 65th byte of the number
            // so the reported position is that byte.
            if (out.size() + n > 64) {
                m_pos += 64 - out.size();
                syntax("número longo demais");
            }
            out.append(begin, n);
            m_pos += n;
            // A non-number byte lies in the buffer, so the number is over; otherwise it may go on
            // in the next chunk.
            if (m_pos < m_end)
                break;
        }
        // Also reached for a value that starts with no known token, such as a stray character or
        // the end of input.
        if (out.empty())
            syntax("valor inválido");
    }

    // Matches byte by byte with no white space skipping, refilling between bytes if needed;
    // readScalar has peeked at the first letter without consuming it.
    void literal(const char* word)
    {
        for (const char* p = word; *p; ++p) {
            if (m_pos == m_end && !refill())
                syntax("valor inválido");
            if (m_buffer[m_pos] != *p)
                syntax("valor inválido");
            ++m_pos;
        }
    }

    [[noreturn]] void syntax(const std::string& what) const
    {
        // The position is 1-based over the whole input: m_consumed counts the bytes of earlier
        // chunks, so byte 10 of the third 64 KiB chunk is reported as 131072 + 9 + 1 = 131082.
        fail(m_name, "JSON inválido na posição " + std::to_string(m_consumed + m_pos + 1) + " (linha "
                         + std::to_string(m_line) + "): " + what);
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;

    // Keys are short: compared inline, eight bytes at a time.
    static bool sameBytes(const char* p, std::string_view key)
    {
        std::size_t i = 0;
        // Two 8-byte words compare equal exactly when their bytes do, so byte order does not
        // matter; the tail is compared byte by byte.
        for (; i + 8 <= key.size(); i += 8) {
            std::uint64_t a;
            std::uint64_t b;
            std::memcpy(&a, p + i, 8);
            std::memcpy(&b, key.data() + i, 8);
            if (a != b)
                return false;
        }
        for (; i < key.size(); ++i)
            if (p[i] != key[i])
                return false;
        return true;
    }

    static bool isNumberByte(char c)
    {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }

    bool refill()
    {
        // Once the callback has returned 0 it is not called again.
        if (m_eof)
            return false;
        // m_end is the size of the chunk just finished, so m_consumed stays the offset of the
        // buffer's first byte.
        m_consumed += m_end;
        m_pos = 0;
        m_end = m_read(m_buffer.data(), m_buffer.size());
        if (m_end == 0) {
            m_eof = true;
            return false;
        }
        // Checked after each read against all bytes so far, so the input is refused as soon as it
        // passes kMaxRemittanceInput, even in the middle of a token.
        if (m_consumed + m_end > kMaxRemittanceInput)
            fail(m_name, "a entrada passa do limite de " + std::to_string(kMaxRemittanceInput >> 30)
                             + " GiB; divida os títulos em remessas menores");
        return true;
    }

    void append(std::string& out, const char* p, std::size_t n)
    {
        // Every decoded string, plain runs and escapes alike, is held to kMaxJsonText bytes.
        if (out.size() + n > kMaxJsonText)
            syntax("texto com mais de " + std::to_string(kMaxJsonText) + " bytes");
        out.append(p, n);
    }

    int nextRaw()
    {
        // Used only inside strings and escapes, so running out here means an unterminated text; no
        // white space is skipped.
        if (m_pos == m_end && !refill())
            syntax("texto sem aspas de fechamento");
        return static_cast<unsigned char>(m_buffer[m_pos++]);
    }

    unsigned hex4()
    {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = nextRaw();
            // Each hex digit adds four bits: "00e9" gives 0x00E9.
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                syntax("escape \\u inválido");
        }
        return v;
    }

    void escape(std::string& out)
    {
        const int c = nextRaw();
        char simple = 0;
        switch (c) {
        case '"': simple = '"'; break;
        case '\\': simple = '\\'; break;
        case '/': simple = '/'; break;
        case 'b': simple = '\b'; break;
        case 'f': simple = '\f'; break;
        case 'n': simple = '\n'; break;
        case 'r': simple = '\r'; break;
        case 't': simple = '\t'; break;
        case 'u': break;
        default: syntax("escape inválido");
        }
        if (simple) {
            append(out, &simple, 1);
            return;
        }
        unsigned cp = hex4();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (nextRaw() != '\\' || nextRaw() != 'u')
                syntax("par substituto incompleto");
            const unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                syntax("par substituto incompleto");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            // A low surrogate with no high one before it is refused.
            syntax("par substituto incompleto");
        }
        char utf8[4];
        std::size_t n = 0;
        // The number of bytes follows the code point's range: 0xE9 becomes 0xC3 0xA9, and 0x1F600
        // takes four bytes.
        if (cp < 0x80) {
            utf8[n++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            utf8[n++] = static_cast<char>(0xC0 | (cp >> 6));
            utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            utf8[n++] = static_cast<char>(0xE0 | (cp >> 12));
            utf8[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8[n++] = static_cast<char>(0xF0 | (cp >> 18));
            utf8[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            utf8[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        append(out, utf8, n);
    }

    // Both references must outlive the stream; readRemittanceInput keeps both alive for the whole
    // read.
    const ReadBytes& m_read;
    const std::string& m_name;
    std::string m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    // Bytes of all earlier chunks; m_consumed + m_pos is the absolute offset.
    std::uint64_t m_consumed = 0;
    std::uint64_t m_line = 1;
    bool m_eof = false;
};

// One value of a flat object, as written.
struct Scalar {
    // Nested marks an object or list whose opening bracket was peeked but not consumed; every
    // caller refuses it at once.
    enum class Kind { Null, String, Number, Bool, Nested };
    Kind kind = Kind::Null;
    std::string text;   // the string, or the number's text
    // Meaningful only when kind is Bool.
    bool flag = false;
};

// Dispatches on the first non-blank byte without consuming it. text is rewritten only for String
// and Number, so other kinds leave old text in place, and readers check kind first.
void readScalar(JsonStream& in, Scalar& v)
{
    switch (in.peek()) {
    case '"':
        v.kind = Scalar::Kind::String;
        in.string(v.text);
        return;
    case 't':
        in.literal("true");
        v.kind = Scalar::Kind::Bool;
        v.flag = true;
        return;
    case 'f':
        in.literal("false");
        v.kind = Scalar::Kind::Bool;
        v.flag = false;
        return;
    case 'n':
        in.literal("null");
        v.kind = Scalar::Kind::Null;
        return;
    case '{':
    case '[':
        v.kind = Scalar::Kind::Nested;
        return;
    // Anything else is read as a number; a stray character yields an empty number and "valor
    // inválido".
    default:
        v.kind = Scalar::Kind::Number;
        in.number(v.text);
    }
}

// ---- Values for fields ----------------------------------------------------

std::optional<long long> integerOf(const Scalar& v, const Where& where)
{
    // Null means absent; FlatObject::at's nullptr is turned into a Null Scalar by orNull before it
    // gets here.
    if (v.kind == Scalar::Kind::Null)
        return std::nullopt;
    const std::string& t = v.text;
    long long n = 0;
    if (v.kind == Scalar::Kind::Number) {
        // Only JSON numbers are integers: a quoted "123" is refused. from_chars must consume the
        // whole text, so "12.5" (stops at '.') and "+5" (not parsed) fail as "esperado um número
        // inteiro", while "99999999999999999999" fails as out of range.
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (ec == std::errc::result_out_of_range)
            fail(where, "número fora do limite: " + t);
        if (ec == std::errc() && end == t.data() + t.size())
            return n;
    }
    fail(where, "esperado um número inteiro");
}

long long requiredInteger(const Scalar* v, const Where& where)
{
    // An absent key (nullptr) and null both end in "valor obrigatório"; a wrong type fails inside
    // integerOf first.
    const auto n = v ? integerOf(*v, where) : std::nullopt;
    if (!n)
        fail(where, "valor obrigatório");
    return *n;
}

// A text is a JSON string: a number would be taken at a precision nobody
// chose (1e300 became "-92233720368").
std::optional<std::string> textOf(const Scalar& v, const Where& where)
{
    if (v.kind == Scalar::Kind::Null)
        return std::nullopt;
    if (v.kind != Scalar::Kind::String)
        fail(where, "esperado um texto entre aspas");
    return v.text;
}

std::optional<base::Date> dateOf(const Scalar& v, const Where& where)
{
    if (v.kind == Scalar::Kind::Null)
        return std::nullopt;
    // A number or bool never reaches parseIso; its nullopt becomes the error below.
    const auto d = v.kind == Scalar::Kind::String ? base::Date::parseIso(v.text) : std::nullopt;
    if (!d)
        fail(where, "esperada uma data \"AAAA-MM-DD\"");
    return d;
}

// Amounts are decimal strings ("1234.56"); a JSON number is read from its
// text, never through a double.
std::optional<base::Money> amountOf(const Scalar& v, const Where& where)
{
    if (v.kind == Scalar::Kind::Null)
        return std::nullopt;
    // Both quoted strings and bare numbers are passed to base::Money::parse as their text; bools
    // and nested values are refused.
    const bool textual = v.kind == Scalar::Kind::String || v.kind == Scalar::Kind::Number;
    const auto m = textual ? base::Money::parse(v.text) : std::nullopt;
    if (!m)
        fail(where, "esperado um valor decimal como \"1234.56\"");
    return m;
}

bool boolOf(const Scalar& v, const Where& where, bool byDefault)
{
    // byDefault applies to absent and null alike; callers pass false for STA_MAIUSCULAS and true
    // for Marcado.
    if (v.kind == Scalar::Kind::Null)
        return byDefault;
    if (v.kind != Scalar::Kind::Bool)
        fail(where, "esperado true ou false");
    return v.flag;
}

// ---- Flat objects ---------------------------------------------------------

// The keys an object may have, looked up once per key read.
class KeySet {
public:
    // Each key's index is its position in the list. The string_views point at the passed strings,
    // so these must live as long as the KeySet; every caller passes literals or a static array.
    explicit KeySet(std::initializer_list<const char*> keys)
    {
        int i = 0;
        for (const char* k : keys) {
            m_index.emplace(k, i++);
            m_names.emplace_back(k);
        }
        m_count = i;
    }
    std::string_view name(int i) const { return m_names[static_cast<std::size_t>(i)]; }
    int find(const std::string& key) const
    {
        const auto it = m_index.find(key);
        // -1 marks an unknown key.
        return it == m_index.end() ? -1 : it->second;
    }
    int count() const { return m_count; }

private:
    std::unordered_map<std::string_view, int> m_index;
    std::vector<std::string_view> m_names;
    int m_count = 0;
};

// Reads an object whose values are all scalars into `values` (by the key's
// index; absent keys stay null). Unknown or repeated keys are refused.
class FlatObject {
public:
    // m_values and m_seen are sized once to the key count; the Scalars are reused from object to
    // object, and so are their text buffers.
    explicit FlatObject(const KeySet& keys)
        : m_keys(keys)
        , m_values(static_cast<std::size_t>(keys.count()))
        , m_seen(static_cast<std::size_t>(keys.count()), 0)
    {
    }

    void read(JsonStream& in, const std::string& where)
    {
        // Only m_seen is reset: values from an earlier object stay in m_values, and at() hides
        // them.
        std::fill(m_seen.begin(), m_seen.end(), 0);
        in.expect('{', "um objeto");
        // "{}" leaves every key absent.
        if (in.accept('}'))
            return;
        std::size_t position = 0;
        do {
            // Producers write every object's keys in one order: the key at
            // this position last time is tried first, where it lies.
            int i = -1;
            std::string_view key;
            if (position < m_order.size() && in.acceptKey(m_keys.name(m_order[position]))) {
                i = m_order[position];
                key = m_keys.name(i);
            } else {
                in.string(m_key);
                key = m_key;
                i = m_keys.find(m_key);
                // On a miss the learned slot is overwritten: if the first object had COD_CLIENTE
                // at position 0 and the next starts with COD_DOC, acceptKey fails, string()
                // decodes the key, and m_order[0] becomes tCOD_DOC for later objects. Unknown keys
                // leave m_order untouched.
                if (i >= 0) {
                    if (position < m_order.size())
                        m_order[position] = i;
                    else
                        m_order.push_back(i);
                }
            }
            ++position;
            if (i < 0)
                fail(where, "chave desconhecida \"" + std::string(key) + "\"");
            // Both paths mark the same slot, so a key written once plainly and once with escapes
            // still counts as repeated.
            if (m_seen[static_cast<std::size_t>(i)])
                fail(where, "chave repetida \"" + std::string(key) + "\"");
            m_seen[static_cast<std::size_t>(i)] = 1;
            in.expect(':', "':'");
            Scalar& v = m_values[static_cast<std::size_t>(i)];
            readScalar(in, v);
            // Refused before its bracket is consumed, so the error is thrown with the stream still
            // at '{' or '['.
            if (v.kind == Scalar::Kind::Nested)
                fail(where + "." + std::string(key), "esperado um valor simples, não um objeto ou lista");
        } while (in.accept(','));
        in.expect('}', "',' ou '}'");
    }

    // The value of key `i`, or nullptr when absent.
    const Scalar* at(int i) const
    {
        // m_seen decides presence: an explicit null is present as a Null Scalar, while an omitted
        // key gives nullptr.
        return m_seen[static_cast<std::size_t>(i)] ? &m_values[static_cast<std::size_t>(i)] : nullptr;
    }

private:
    const KeySet& m_keys;
    std::vector<Scalar> m_values;
    std::vector<char> m_seen;   // not vector<bool>: read and set for every key
    std::vector<int> m_order;
    std::string m_key;
};

const Scalar& orNull(const Scalar* v)
{
    // A default Scalar, whose kind is Null, so converters treat absent and null alike.
    static const Scalar null;
    return v ? *v : null;
}

// ---- The company ----------------------------------------------------------

enum CompanyKey { cNome, cCnpj, cBanco, cAgencia, cConta, cDigAgencia, cDigConta, cConvenio };
// Listed in CompanyKey order, so each enum value is its name's index both here and in the KeySet
// built from it.
constexpr const char* kCompanyNames[] = {"NOM_RAZAO_SOCIAL", "COD_CNPJ", "COD_BANCO", "COD_AGENCIA",
                                         "COD_CONTA_CORRENTE", "DIGITO_AGENCIA", "DIGITO_CONTA_CORRENTE", "CONVENIO"};

CompanyRow readCompany(JsonStream& in)
{
    static const KeySet keys{kCompanyNames[0], kCompanyNames[1], kCompanyNames[2], kCompanyNames[3],
                             kCompanyNames[4], kCompanyNames[5], kCompanyNames[6], kCompanyNames[7]};
    FlatObject o(keys);
    // Every company field is optional here; COD_BANCO absent or null becomes 0 and each text must
    // be a JSON string.
    o.read(in, "empresa");
    auto at = [&](int key) -> const Scalar& { return orNull(o.at(key)); };
    // static so each Where's reference outlives the call.
    static const std::string kEmpresa = "empresa";
    auto name = [](int key) { return Where{kEmpresa, kCompanyNames[key]}; };
    CompanyRow c;
    c.nomRazaoSocial = textOf(at(cNome), name(cNome));
    c.codCnpj = textOf(at(cCnpj), name(cCnpj));
    c.codBanco = integerOf(at(cBanco), name(cBanco)).value_or(0);
    c.codAgencia = textOf(at(cAgencia), name(cAgencia));
    c.codContaCorrente = textOf(at(cConta), name(cConta));
    c.digitoAgencia = textOf(at(cDigAgencia), name(cDigAgencia));
    c.digitoContaCorrente = textOf(at(cDigConta), name(cDigConta));
    c.convenio = textOf(at(cConvenio), name(cConvenio));
    return c;
}

// ---- The account's collection settings -----------------------------------

cnab::CollectionSettings readSettings(JsonStream& in)
{
    // The indices 0-3 passed to o.at below follow this list's order.
    static const KeySet keys{"COD_TRANSMISSAO", "STA_MAIUSCULAS", "VARIACAO_CARTEIRA", "COD_CARTEIRA"};
    static const std::string kConta = "conta";
    FlatObject o(keys);
    o.read(in, kConta);
    cnab::CollectionSettings s;
    // COD_TRANSMISSAO absent or null keeps transmissionCode as CollectionSettings sets it by
    // default.
    if (const auto code = textOf(orNull(o.at(0)), Where{kConta, "COD_TRANSMISSAO"}))
        s.transmissionCode = *code;
    s.plainText = boolOf(orNull(o.at(1)), Where{kConta, "STA_MAIUSCULAS"}, false);
    s.bbVariation = textOf(orNull(o.at(2)), Where{kConta, "VARIACAO_CARTEIRA"});
    s.santanderPortfolio = textOf(orNull(o.at(3)), Where{kConta, "COD_CARTEIRA"});
    return s;
}

// ---- A title --------------------------------------------------------------

#define FIN_TITLE_KEYS(X) \
    X(COD_CLIENTE) X(COD_DOC) X(COD_PARC) X(COD_NOSSO_NUMERO) X(COD_BANCO) X(COD_AGENCIA) X(COD_CONTA) \
    X(DAT_CADASTRO) X(DAT_VENCIMENTO) X(VLR_TITULO) X(VLR_JURO_DIARIO) X(DATA_ENVIO_REMESSA) \
    X(DIGITO_CONTA_CORRENTE) X(CARTEIRA) X(DIGITO_AGENCIA) X(CONVENIO) X(COD_REMESSA) X(COD_CEDENTE) \
    X(DIGITO_CEDENTE) X(COD_CNPJ_CIC) X(NOM_RAZAO_SOCIAL) X(DES_ENDERECO) X(DES_CEP) X(DES_E_MAIL) \
    X(DES_BAIRRO) X(DES_NOME) X(COD_UF) X(PDESC) X(COD_INSTRUCAO_PROTESTO) X(NUM_DIAS_PROTESTO) X(Marcado)

// Expanded from the same list as titleKeys(), so tCOD_CLIENTE is 0, tCOD_DOC is 1 and so on,
// matching the KeySet's indices; a new key goes into FIN_TITLE_KEYS and needs its own line in
// TitleReader::read.
enum TitleKey {
#define FIN_ENUM(name) t##name,
    FIN_TITLE_KEYS(FIN_ENUM)
#undef FIN_ENUM
};

const KeySet& titleKeys()
{
#define FIN_NAME(name) #name,
    // A function-local static, built on first use and shared by every TitleReader.
    static const KeySet k{FIN_TITLE_KEYS(FIN_NAME)};
#undef FIN_NAME
    return k;
}

class TitleReader {
public:
    TitleReader()
        : m_object(titleKeys())
    {
    }

    // The title lasts until the next read: its texts are written over in
    // place, without new memory for each title.
    const RemittanceTitle& read(JsonStream& in, std::uint64_t index)
    {
        // Set before reading because FlatObject::read and every Where from at() refer to m_where;
        // index is the title's 0-based count across the whole input.
        m_where = "titulos[" + std::to_string(index) + "]";
        m_object.read(in, m_where);
        RemittanceTitle& t = m_title;
        // COD_CLIENTE, COD_DOC and COD_PARC must be present and non-null; every other field may be
        // missing.
        t.codCliente = requiredInteger(m_object.at(tCOD_CLIENTE), at("COD_CLIENTE"));
        t.codDoc = requiredInteger(m_object.at(tCOD_DOC), at("COD_DOC"));
        t.codParc = requiredInteger(m_object.at(tCOD_PARC), at("COD_PARC"));
        setText(t.codNossoNumero, tCOD_NOSSO_NUMERO, "COD_NOSSO_NUMERO");
        // COD_BANCO absent or null becomes 0, while COD_REMESSA below stays an empty optional.
        t.codBanco = integerOf(value(tCOD_BANCO), at("COD_BANCO")).value_or(0);
        setText(t.codAgencia, tCOD_AGENCIA, "COD_AGENCIA");
        setText(t.codConta, tCOD_CONTA, "COD_CONTA");
        t.datCadastro = dateOf(value(tDAT_CADASTRO), at("DAT_CADASTRO"));
        t.datVencimento = dateOf(value(tDAT_VENCIMENTO), at("DAT_VENCIMENTO"));
        t.vlrTitulo = amountOf(value(tVLR_TITULO), at("VLR_TITULO"));
        t.vlrJuroDiario = amountOf(value(tVLR_JURO_DIARIO), at("VLR_JURO_DIARIO"));
        t.dataEnvioRemessa = dateOf(value(tDATA_ENVIO_REMESSA), at("DATA_ENVIO_REMESSA"));
        setText(t.digitoContaCorrente, tDIGITO_CONTA_CORRENTE, "DIGITO_CONTA_CORRENTE");
        setText(t.carteira, tCARTEIRA, "CARTEIRA");
        setText(t.digitoAgencia, tDIGITO_AGENCIA, "DIGITO_AGENCIA");
        setText(t.convenio, tCONVENIO, "CONVENIO");
        t.codRemessa = integerOf(value(tCOD_REMESSA), at("COD_REMESSA"));
        setText(t.codCedente, tCOD_CEDENTE, "COD_CEDENTE");
        setText(t.digitoCedente, tDIGITO_CEDENTE, "DIGITO_CEDENTE");
        setText(t.codCnpjCic, tCOD_CNPJ_CIC, "COD_CNPJ_CIC");
        setText(t.nomRazaoSocial, tNOM_RAZAO_SOCIAL, "NOM_RAZAO_SOCIAL");
        setText(t.desEndereco, tDES_ENDERECO, "DES_ENDERECO");
        setText(t.desCep, tDES_CEP, "DES_CEP");
        setText(t.desEMail, tDES_E_MAIL, "DES_E_MAIL");
        setText(t.desBairro, tDES_BAIRRO, "DES_BAIRRO");
        setText(t.desNome, tDES_NOME, "DES_NOME");
        setText(t.codUf, tCOD_UF, "COD_UF");
        // The list computes these as 0 when the customer or account has none.
        t.pdesc = amountOf(value(tPDESC), at("PDESC")).value_or(base::Money());
        t.codInstrucaoProtesto = integerOf(value(tCOD_INSTRUCAO_PROTESTO), at("COD_INSTRUCAO_PROTESTO")).value_or(0);
        t.numDiasProtesto = integerOf(value(tNUM_DIAS_PROTESTO), at("NUM_DIAS_PROTESTO")).value_or(0);
        // Marcado absent or null counts as true.
        t.marcado = boolOf(value(tMarcado), at("Marcado"), true);
        return t;
    }

private:
    const Scalar& value(int key) const { return orNull(m_object.at(key)); }
    Where at(const char* key) const { return {m_where, key}; }
    // Absent and null both reset the field; otherwise assign reuses the string's capacity from the
    // last title, and emplace is used only when the field was empty.
    void setText(std::optional<std::string>& field, int key, const char* name) const
    {
        const Scalar* v = m_object.at(key);
        if (!v || v->kind == Scalar::Kind::Null) {
            field.reset();
            return;
        }
        if (v->kind != Scalar::Kind::String)
            fail(at(name), "esperado um texto entre aspas");
        if (field)
            field->assign(v->text);
        else
            field.emplace(v->text);
    }

    FlatObject m_object;
    RemittanceTitle m_title;
    std::string m_where;
};

// ---- The document ---------------------------------------------------------

struct HeaderState {
    std::optional<base::Date> today;
    std::optional<base::DateTime> now;
    std::optional<CompanyRow> company;
    std::optional<cnab::CollectionSettings> settings;
    // Kept apart from now because "agora": null leaves now empty yet must still make a second
    // "agora" a repeat.
    bool nowSeen = false;
    // Set once the header callback has run; from then on titles go straight to their callback.
    bool given = false;

    // Only hoje and empresa are required; make fills in now and settings.
    bool complete() const { return today && company; }

    RemittanceHeader make(const std::string& name) const
    {
        if (!today)
            fail(name + ".hoje", "valor obrigatório");
        if (!company)
            fail(name + ".empresa", "valor obrigatório");
        RemittanceHeader h;
        h.today = *today;
        // Without "agora", now is today at a default-constructed time of day.
        h.now = now.value_or(base::DateTime{*today, {}});
        h.company = *company;
        h.settings = settings.value_or(cnab::CollectionSettings{});
        return h;
    }
};

// Reads the value of one top-level key other than "titulos" into h, refusing repeats and unknown
// keys. Once the header is given, today and company are already set, so "hoje" and "empresa" fall
// into the repeat checks below.
void readHeaderKey(JsonStream& in, const std::string& key, const std::string& name, HeaderState& h)
{
    // The titles already went out with the header as it was.
    if (h.given && (key == "agora" || key == "conta"))
        fail(name + "." + key, "deve vir antes de \"titulos\"");
    Scalar v;
    if (key == "conta") {
        if (h.settings)
            fail(name, "chave repetida \"conta\"");
        // "conta": null counts as present with default settings, so a second "conta" is still a
        // repeat.
        if (in.peek() == 'n') {
            in.literal("null");
            h.settings = cnab::CollectionSettings{};
            return;
        }
        if (in.peek() != '{')
            fail(name + ".conta", "esperado um objeto");
        h.settings = readSettings(in);
        return;
    }
    if (key == "empresa") {
        if (h.company)
            fail(name, "chave repetida \"empresa\"");
        if (in.peek() != '{')
            fail(name + ".empresa", "esperado um objeto");
        h.company = readCompany(in);
        return;
    }
    // Only scalar keys remain; an unknown key's value is read before the key is refused.
    readScalar(in, v);
    if (key == "hoje") {
        if (h.today)
            fail(name, "chave repetida \"hoje\"");
        h.today = dateOf(v, Where{name, "hoje"});
        // hoje cannot be null.
        if (!h.today)
            fail(name + ".hoje", "valor obrigatório");
    } else if (key == "agora") {
        if (h.nowSeen)
            fail(name, "chave repetida \"agora\"");
        h.nowSeen = true;
        if (v.kind != Scalar::Kind::Null) {
            h.now = v.kind == Scalar::Kind::String ? base::DateTime::parseIso(v.text) : std::nullopt;
            if (!h.now)
                fail(name + ".agora", "esperado um momento \"AAAA-MM-DDTHH:MM:SS\"");
        }
    } else {
        fail(name, "chave desconhecida \"" + key + "\"");
    }
}

} // namespace

// Reads one top-level object whose keys may come in any order, then either nothing more or, when
// that object had no "titulos", a stream of title objects.
void readRemittanceInput(const ReadBytes& read, const std::string& name,
                         const std::function<void(const RemittanceHeader&)>& header,
                         const std::function<void(const cnab::RemittanceTitle&)>& title)
{
    JsonStream in(read, name);
    // One TitleReader serves the whole input, and count numbers titles across both forms.
    TitleReader titles;
    HeaderState h;
    std::uint64_t count = 0;
    // Titles that came before the header was complete wait for it (a
    // producer that writes "titulos" first costs memory, nothing else).
    std::vector<RemittanceTitle> waiting;
    // TitleReader reuses its title's storage, so push_back keeps a copy of each waiting title.
    auto give = [&](const RemittanceTitle& t) {
        if (h.given)
            title(t);
        else
            waiting.push_back(t);
    };
    // h.make throws when hoje or empresa is missing, before the header callback runs; waiting
    // titles then go out in input order and the vector's memory is released.
    auto giveHeader = [&] {
        header(h.make(name));
        h.given = true;
        for (const RemittanceTitle& t : waiting)
            title(t);
        waiting.clear();
        waiting.shrink_to_fit();
    };

    // The first byte is checked before expect so empty input or a stray value gets this message.
    if (in.peek() != '{')
        in.syntax("esperado um objeto JSON");
    in.expect('{', "um objeto");
    bool hasTitles = false;
    std::string key;
    if (!in.accept('}')) {
        do {
            // Top-level keys are always decoded with string(), never matched in place.
            in.string(key);
            in.expect(':', "':'");
            if (key == "titulos") {
                if (hasTitles)
                    fail(name, "chave repetida \"titulos\"");
                hasTitles = true;
                if (in.peek() != '[')
                    fail(name + ".titulos", "esperada uma lista");
                in.expect('[', "'['");
                // Given here only when complete; otherwise the titles wait and keys after the list
                // may still complete the header.
                if (h.complete())
                    giveHeader();
                if (!in.accept(']')) {
                    do {
                        if (in.peek() != '{')
                            fail("titulos[" + std::to_string(count) + "]", "esperado um objeto");
                        give(titles.read(in, count++));
                    } while (in.accept(','));
                    in.expect(']', "',' ou ']'");
                }
            } else {
                readHeaderKey(in, key, name, h);
            }
        } while (in.accept(','));
        in.expect('}', "',' ou '}'");
    }
    // Given here when there were no titles, an empty list, or a header completed after the list;
    // it throws if still incomplete.
    if (!h.given)
        giveHeader();
    if (hasTitles) {
        // After the one-document form only white space may follow.
        if (in.peek() != -1)
            in.syntax("conteúdo depois do fim do documento");
        return;
    }
    // JSON lines: one title object after another.
    while (in.peek() != -1) {
        // The header has been given by now, so these titles go straight to the callback; objects
        // are separated only by white space, so a comma between them is refused here.
        if (in.peek() != '{')
            fail("titulos[" + std::to_string(count) + "]", "esperado um objeto");
        title(titles.read(in, count++));
    }
}

} // namespace fin::cli
