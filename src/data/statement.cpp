/*
 * Runs Firebird statements written with named parameters. The constructor prepares the text once,
 * with :NAME parameters turned into positions; set() stores values by upper-case name; execute(),
 * query() and queryOne() all go through run(). run() builds an input message typed after the
 * stored values rather than the engine's declared types, checking texts first, then either walks a
 * cursor or executes once, decoding each output message into a Row. Every Row of a statement
 * shares one Columns index built at prepare time, so columns are looked up by name,
 * case-insensitively.
 */
#include "data/statement.h"

#include "data/fb.h"
#include "data/sqlparams.h"

#include "base/cp1252.h"

#include <cstring>

namespace fin::data {

using namespace Firebird;

namespace {

using fb::kUnixEpochIscDay;
using fb::kTimeUnitsPerSecond;
using fb::toIscDate;
using fb::toIscTime;

base::TimeOfDay fromIscTime(ISC_TIME t)
{
    base::TimeOfDay out;
    // Engine time counts kTimeUnitsPerSecond units per second; the remainder is divided by 10 to
    // give milliseconds, and the hour is whatever is left of the seconds.
    const unsigned seconds = t / kTimeUnitsPerSecond;
    out.msec = static_cast<int>((t % kTimeUnitsPerSecond) / 10);
    out.second = static_cast<int>(seconds % 60);
    out.minute = static_cast<int>((seconds / 60) % 60);
    out.hour = static_cast<int>(seconds / 3600);
    return out;
}

template <class T>
T readAt(const unsigned char* p)
{
    T v;
    // memcpy reads and writes at message offsets without any alignment or aliasing requirement.
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void writeAt(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// The first character of the text that Windows-1252 lacks, if any.
std::optional<char32_t> firstOutsideCp1252(const QString& text)
{
    // A pure-ASCII text is accepted without converting it to code points.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return std::nullopt;
    for (const char32_t cp : text.toUcs4()) {
        if (cp < 0x80)
            continue;
        // Each non-ASCII code point is tested alone, as UTF-8, and the first one fitsCp1252
        // rejects is returned.
        if (!base::fitsCp1252(QString::fromUcs4(&cp, 1).toStdString()))
            return cp;
    }
    return std::nullopt;
}

qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    // Counts code points: a surrogate pair is one character, so "a" followed by an emoji has size
    // 3 but counts 2.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isLowSurrogate())
            ++n;
    return n;
}

Value scaledNumber(std::int64_t n, int scale)
{
    // A negative scale gives Money with that many decimals: 12345 at scale -2 becomes 123.45; any
    // other scale returns the integer as it is.
    if (scale < 0)
        return base::Money::fromScaled(n, -scale);
    return n;
}

} // namespace

struct Statement::Impl {
    Transaction& tx;
    Database::Impl& db;
    // The statement text with named parameters rewritten, and in positions the parameter name
    // found at each position.
    ParsedSql parsed;
    fb::StatementHandle handle;
    // The input as the engine declares it; buildInput builds its own message and uses this for
    // nulls and text checks.
    fb::Metadata inDesc;
    // The output message as rebuilt by prepareOutput, used by every fetch and by decodeRow.
    fb::Metadata outMeta;
    // Bound values keyed by upper-case parameter name.
    QHash<QString, Value> values;
    // Shared with every Row this statement returns.
    std::shared_ptr<Columns> columns;

    Impl(Transaction& t)
        : tx(t)
        , db(t.database().impl())
    {
    }

    ITransaction* tra() const
    {
        // Checked at every use, so a statement used after its transaction ended throws instead of
        // using the handle.
        if (!tx.isActive())
            throw DbError(QStringLiteral("Transação já encerrada."));
        return tx.impl().handle;
    }

    void prepare(const QString& sql)
    {
        parsed = parseNamedParameters(sql);
        // The text goes to the engine as UTF-8 in the connection's dialect, with the metadata
        // fetched during the prepare.
        const QByteArray text = parsed.sql.toUtf8();
        fb::Status st;
        handle.reset(db.attachment->prepare(&st, tra(), static_cast<unsigned>(text.size()), text.constData(),
                                            static_cast<unsigned>(db.params.dialect), IStatement::PREPARE_PREFETCH_METADATA));
        st.check();
        inDesc.reset(handle->getInputMetadata(&st));
        st.check();
        // The engine's parameter count must equal the named positions found; any other count is
        // refused with the message about unnamed parameters.
        if (inDesc->getCount(&st) != static_cast<unsigned>(parsed.positions.size()))
            throw DbError(QStringLiteral("Parâmetros sem nome não são aceitos: use :NOME."));
        prepareOutput();
    }

    // Output as the engine declares it, except floating point, which arrives as an exact
    // four-decimal number: amounts never pass through a double.
    void prepareOutput()
    {
        fb::Status st;
        const fb::Metadata desc(handle->getOutputMetadata(&st));
        st.check();
        const unsigned count = desc->getCount(&st);
        const fb::MetadataBuilder builder(desc->getBuilder(&st));
        st.check();
        auto cols = std::make_shared<Columns>();
        for (unsigned i = 0; i < count; ++i) {
            const unsigned type = desc->getType(&st, i);
            if (type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_D_FLOAT) {
                // The low bit marks the column nullable; with scale -4, decodeRow turns such a
                // column into Money with four decimals.
                builder->setType(&st, i, SQL_INT64 | 1);
                builder->setLength(&st, i, sizeof(ISC_INT64));
                builder->setScale(&st, i, -4);
            }
            QString name = QString::fromUtf8(desc->getAlias(&st, i));
            if (name.isEmpty())
                name = QString::fromUtf8(desc->getField(&st, i));
            // Lookup keys are upper case while names keep the engine's case; two columns of the
            // same name leave the later one in the index.
            cols->index.insert(name.toUpper(), static_cast<int>(i));
            cols->names << name;
        }
        // One check after the loop covers errors from every call inside it.
        st.check();
        outMeta.reset(builder->getMetadata(&st));
        st.check();
        columns = std::move(cols);
    }

    bool singleByteTexts()
    {
        // Any connection set other than UTF8 and UNICODE_FSS is taken as single-byte. Under those
        // two, the database's default set is asked once, through a nested Statement in the same
        // transaction, and cached on the shared Database::Impl for every later statement.
        if (db.charsetId != fb::kCsUtf8 && db.charsetId != fb::kCsUnicodeFss)
            return true;
        if (!db.singleByteTexts) {
            Statement q(tx, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME AS CS FROM RDB$DATABASE"));
            const QString name = q.queryOne()->operator[](QStringLiteral("CS")).toString().trimmed().toUpper();
            db.singleByteTexts = name != u"UTF8" && name != u"UNICODE_FSS";
        }
        return *db.singleByteTexts;
    }

    // The last guard before the engine. A text its parameter cannot hold
    // whole would otherwise be cut by the 16-bit length of the message or
    // refused with the engine's byte counts, and a character the database's
    // set lacks would become "?" or an English transliteration error.
    void checkText(const QString& text, const QString& name, unsigned i)
    {
        if (singleByteTexts()) {
            // The code point is shown as at least four upper-case hex digits: 0x3A9 prints as
            // 03A9, 0x1F600 as 1F600.
            if (const auto bad = firstOutsideCp1252(text))
                throw TextValueError(QStringLiteral("O texto de %1 contém o caractere \"%2\" (U+%3), que o banco de dados "
                                                    "não aceita.")
                                         .arg(name, QString::fromUcs4(&*bad, 1),
                                              QStringLiteral("%1").arg(static_cast<uint>(*bad), 4, 16, QLatin1Char('0')).toUpper()),
                                     name);
        }
        fb::Status st;
        // The low bit only marks nullability, so it is masked off before comparing types; a text
        // bound to a non-text parameter skips the length check.
        const unsigned type = inDesc->getType(&st, i) & ~1u;
        const unsigned length = inDesc->getLength(&st, i);
        const unsigned charset = inDesc->getCharSet(&st, i);
        st.check();
        if (type != SQL_VARYING && type != SQL_TEXT)
            return;
        // The engine drops trailing blanks that do not fit without a word.
        qsizetype end = text.size();
        // "AB  " bound to a three-character field counts 2 and passes.
        while (end > 0 && text[end - 1] == u' ')
            --end;
        const qsizetype chars = characterCount(QStringView(text).left(end));
        // Capacity is in characters: a declared length of 80 bytes in a set of 4 bytes per
        // character holds 20.
        const unsigned capacity = length / fb::bytesPerChar(charset);
        if (chars > static_cast<qsizetype>(capacity))
            throw TextValueError(QStringLiteral("O texto de %1 tem %2 caracteres; cabem no máximo %3.")
                                     .arg(name)
                                     .arg(chars)
                                     .arg(capacity),
                                 name);
    }

    fb::Metadata buildInput(std::vector<unsigned char>& buffer)
    {
        fb::Status st;
        // The message is described from the bound values, leaving conversion to the declared types
        // to the engine; a name used at two positions is sent twice with the same value.
        const unsigned count = static_cast<unsigned>(parsed.positions.size());
        const fb::MetadataBuilder b(fb::master()->getMetadataBuilder(&st, count));
        st.check();
        std::vector<QByteArray> texts(count);
        for (unsigned i = 0; i < count; ++i) {
            const QString& name = parsed.positions[static_cast<qsizetype>(i)];
            auto it = values.constFind(name);
            // Every position needs a value; a parameter never set throws before anything reaches
            // the engine.
            if (it == values.constEnd())
                throw DbError(QStringLiteral("Parâmetro não informado: %1").arg(name));
            const Value::Variant& v = it->variant();
            if (std::holds_alternative<std::monostate>(v)) {
                // A null keeps the declared type, subtype, length, scale and set, marked nullable.
                b->setType(&st, i, inDesc->getType(&st, i) | 1);
                b->setSubType(&st, i, inDesc->getSubType(&st, i));
                b->setLength(&st, i, inDesc->getLength(&st, i));
                b->setScale(&st, i, inDesc->getScale(&st, i));
                b->setCharSet(&st, i, inDesc->getCharSet(&st, i));
            } else if (std::holds_alternative<std::int32_t>(v)) {
                b->setType(&st, i, SQL_LONG | 1);
                b->setLength(&st, i, sizeof(ISC_LONG));
                b->setScale(&st, i, 0);
            } else if (std::holds_alternative<std::int64_t>(v) || std::holds_alternative<base::Money>(v)) {
                b->setType(&st, i, SQL_INT64 | 1);
                b->setLength(&st, i, sizeof(ISC_INT64));
                // Money goes as its raw integer at scale -4, that is, in ten-thousandths; a plain
                // int64 goes at scale 0.
                b->setScale(&st, i, std::holds_alternative<base::Money>(v) ? -4 : 0);
            } else if (auto s = std::get_if<QString>(&v)) {
                checkText(*s, name, i);
                texts[i] = fb::encodeText(*s, db.charsetId);
                if (static_cast<unsigned long long>(texts[i].size()) > fb::kMaxVaryingBytes)
                    throw TextValueError(QStringLiteral("O texto de %1 tem %2 bytes; cabem no máximo %3.")
                                             .arg(name)
                                             .arg(texts[i].size())
                                             .arg(fb::kMaxVaryingBytes),
                                         name);
                b->setType(&st, i, SQL_VARYING | 1);
                // The length is the encoded byte count, at least 1, in the connection's set.
                b->setLength(&st, i, static_cast<unsigned>(std::max<qsizetype>(1, texts[i].size())));
                b->setCharSet(&st, i, db.charsetId);
            } else if (std::holds_alternative<base::Date>(v)) {
                b->setType(&st, i, SQL_TYPE_DATE | 1);
                b->setLength(&st, i, sizeof(ISC_DATE));
            } else if (std::holds_alternative<base::DateTime>(v)) {
                b->setType(&st, i, SQL_TIMESTAMP | 1);
                b->setLength(&st, i, sizeof(ISC_TIMESTAMP));
            } else {
                // The remaining alternative is sent as a time of day, written in the second pass.
                b->setType(&st, i, SQL_TYPE_TIME | 1);
                b->setLength(&st, i, sizeof(ISC_TIME));
            }
            st.check();
        }
        fb::Metadata meta(b->getMetadata(&st));
        st.check();
        // The zero-filled buffer matches the message built above; each value goes to its offset,
        // and its null indicator is -1 for null, 0 otherwise.
        buffer.assign(meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < count; ++i) {
            unsigned char* p = buffer.data() + meta->getOffset(&st, i);
            const Value::Variant& v = values.constFind(parsed.positions[static_cast<qsizetype>(i)])->variant();
            writeAt<short>(buffer.data() + meta->getNullOffset(&st, i), std::holds_alternative<std::monostate>(v) ? -1 : 0);
            if (auto n = std::get_if<std::int32_t>(&v))
                writeAt<ISC_LONG>(p, *n);
            else if (auto n64 = std::get_if<std::int64_t>(&v))
                writeAt<ISC_INT64>(p, *n64);
            else if (auto m = std::get_if<base::Money>(&v))
                writeAt<ISC_INT64>(p, m->raw());
            else if (std::holds_alternative<QString>(v)) {
                // A VARYING value is a 16-bit length followed by the bytes.
                writeAt<unsigned short>(p, static_cast<unsigned short>(texts[i].size()));
                std::memcpy(p + sizeof(unsigned short), texts[i].constData(), static_cast<std::size_t>(texts[i].size()));
            } else if (auto d = std::get_if<base::Date>(&v))
                writeAt<ISC_DATE>(p, toIscDate(*d));
            else if (auto dt = std::get_if<base::DateTime>(&v))
                writeAt<ISC_TIMESTAMP>(p, ISC_TIMESTAMP{toIscDate(dt->date), toIscTime(dt->time)});
            else if (auto t = std::get_if<base::TimeOfDay>(&v))
                writeAt<ISC_TIME>(p, toIscTime(*t));
        }
        st.check();
        return meta;
    }

    QString readBlob(ISC_QUAD id, unsigned charset)
    {
        fb::Status st;
        fb::Blob blob(db.attachment->openBlob(&st, tra(), &id, 0, nullptr));
        st.check();
        QByteArray bytes;
        char chunk[8192];
        // Segments are appended until getSegment returns anything but OK or SEGMENT; an error then
        // surfaces at the check below.
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                bytes.append(chunk, got);
            else
                break;
        }
        st.check();
        fb::close(blob);
        return fb::decodeText(bytes.constData(), static_cast<unsigned>(bytes.size()), charset);
    }

    Row decodeRow(const std::vector<unsigned char>& buf)
    {
        fb::Status st;
        const unsigned count = outMeta->getCount(&st);
        std::vector<Value> vals;
        vals.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            // A nonzero null indicator gives an empty Value whatever the type.
            if (readAt<short>(buf.data() + outMeta->getNullOffset(&st, i)) != 0) {
                vals.emplace_back();
                continue;
            }
            const unsigned char* p = buf.data() + outMeta->getOffset(&st, i);
            const unsigned type = outMeta->getType(&st, i);
            const int scale = outMeta->getScale(&st, i);
            const unsigned charset = outMeta->getCharSet(&st, i);
            switch (type) {
            case SQL_TEXT: {
                const unsigned len = outMeta->getLength(&st, i);
                QString s = fb::decodeText(reinterpret_cast<const char*>(p), len, charset);
                // Multi-byte sets pad to the byte width: keep the declared character width.
                const unsigned bpc = fb::bytesPerChar(charset);
                // CHAR(3) in UTF8 has 12 bytes: "ab" decodes with its padding to 12 characters and
                // is cut to "ab ".
                if (bpc > 1)
                    s.truncate(len / bpc);
                vals.emplace_back(s);
                break;
            }
            case SQL_VARYING:
                vals.emplace_back(fb::decodeText(reinterpret_cast<const char*>(p) + sizeof(unsigned short),
                                                 readAt<unsigned short>(p), charset));
                break;
            case SQL_SHORT:
                // SHORT and INT64 go through scaledNumber, so at scale 0 they come back as the
                // 64-bit value; only LONG at scale 0 stays 32-bit.
                vals.push_back(scaledNumber(readAt<short>(p), scale));
                break;
            case SQL_LONG:
                vals.push_back(scale < 0 ? scaledNumber(readAt<ISC_LONG>(p), scale) : Value(std::int32_t(readAt<ISC_LONG>(p))));
                break;
            case SQL_INT64:
                vals.push_back(scaledNumber(readAt<ISC_INT64>(p), scale));
                break;
            case SQL_TYPE_DATE:
                // Engine day numbers are shifted by kUnixEpochIscDay before base::Date::fromDays.
                vals.emplace_back(base::Date::fromDays(static_cast<long>(readAt<ISC_DATE>(p)) - kUnixEpochIscDay));
                break;
            case SQL_TIMESTAMP: {
                const auto ts = readAt<ISC_TIMESTAMP>(p);
                vals.emplace_back(base::DateTime{base::Date::fromDays(static_cast<long>(ts.timestamp_date) - kUnixEpochIscDay),
                                                 fromIscTime(ts.timestamp_time)});
                break;
            }
            case SQL_TYPE_TIME:
                vals.emplace_back(fromIscTime(readAt<ISC_TIME>(p)));
                break;
            case SQL_BOOLEAN:
                // Booleans come back as the integer 1 or 0.
                vals.emplace_back(std::int32_t(readAt<FB_BOOLEAN>(p) ? 1 : 0));
                break;
            case SQL_BLOB:
                // Only text blobs (subtype 1) are read, in the column's set; other blobs give an
                // empty string.
                vals.emplace_back(outMeta->getSubType(&st, i) == 1 ? readBlob(readAt<ISC_QUAD>(p), charset) : QString());
                break;
            default:
                // Types not handled here come back as null.
                vals.emplace_back();
                break;
            }
        }
        st.check();
        return Row(columns, std::move(vals));
    }

    Rows run(std::int64_t* affected)
    {
        fb::Status st;
        std::vector<unsigned char> inBuf;
        const fb::Metadata inMeta = buildInput(inBuf);
        std::vector<unsigned char> outBuf(outMeta->getMessageLength(&st), 0);
        Rows rows;
        const unsigned flags = handle->getFlags(&st);
        // A statement with a cursor is fetched to the end; its affected count is the number of
        // rows fetched.
        if (flags & IStatement::FLAG_HAS_CURSOR) {
            fb::Cursor rs(handle->openCursor(&st, tra(), inMeta.get(), inBuf.data(), outMeta.get(), 0));
            st.check();
            while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK)
                rows.push_back(decodeRow(outBuf));
            st.check();
            fb::close(rs);
            if (affected)
                *affected = static_cast<std::int64_t>(rows.size());
            return rows;
        }
        // Without a cursor, an output message (a single-row result) is asked for only when the
        // statement declares output columns; the affected count then comes from the engine.
        const bool hasOutput = outMeta->getCount(&st) > 0;
        handle->execute(&st, tra(), inMeta.get(), inBuf.data(), hasOutput ? outMeta.get() : nullptr,
                        hasOutput ? outBuf.data() : nullptr);
        st.check();
        if (hasOutput)
            rows.push_back(decodeRow(outBuf));
        if (affected) {
            *affected = static_cast<std::int64_t>(handle->getAffectedRecords(&st));
            st.check();
        }
        return rows;
    }
};

Row::Row(std::shared_ptr<const Columns> columns, std::vector<Value> values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
}

const Value& Row::operator[](const QString& name) const
{
    // Names are matched in upper case, so "cs" finds a column CS; an unknown name throws DbError
    // rather than returning a null.
    auto it = m_columns->index.constFind(name.toUpper());
    if (it == m_columns->index.constEnd())
        throw DbError(QStringLiteral("Coluna inexistente no resultado: %1").arg(name));
    return m_values[static_cast<std::size_t>(*it)];
}

bool Row::has(const QString& name) const
{
    return m_columns->index.contains(name.toUpper());
}

Statement::Statement(Transaction& tx, const QString& sql)
    : m_impl(std::make_unique<Impl>(tx))
{
    // Preparing happens here, so a bad statement throws from the constructor.
    m_impl->prepare(sql);
}

Statement::~Statement() = default;

Statement& Statement::set(const QString& name, const Value& value)
{
    const QString key = name.toUpper();
    // Only names that occur in the statement are accepted; setting a name again replaces its
    // value.
    if (!m_impl->parsed.positions.contains(key))
        throw DbError(QStringLiteral("Parâmetro inexistente na instrução: %1").arg(name));
    m_impl->values.insert(key, value);
    return *this;
}

QStringList Statement::parameterNames() const
{
    QStringList names;
    // Each name once, in order of first appearance.
    for (const QString& n : m_impl->parsed.positions)
        if (!names.contains(n))
            names << n;
    return names;
}

std::int64_t Statement::execute()
{
    std::int64_t affected = 0;
    // Rows a cursor returns are fetched and discarded; only their count is kept.
    m_impl->run(&affected);
    return affected;
}

Rows Statement::query()
{
    return m_impl->run(nullptr);
}

std::optional<Row> Statement::queryOne()
{
    // All rows are fetched; the first is returned and the rest dropped, nullopt when there are
    // none.
    Rows rows = m_impl->run(nullptr);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

} // namespace fin::data
