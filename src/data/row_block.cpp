/*
 * Writes many rows through EXECUTE BLOCK statements. A per-row statement template with {FIELD}
 * placeholders is repeated for as many rows as fit in one block, and each copy is bound to its own
 * parameters A<n>. The caller fills a row field by field in the declared order, then calls endRow.
 * Values go straight into the prepared block's input message, and a full block is sent at once.
 * finish sends the remaining rows through a block prepared for exactly that count. Each row sent
 * adds one entry to results: its RESULT digit, 0 when the template sets none, or nothing when its
 * statement failed.
 */
#include "data/row_block.h"

#include "data/fb.h"
#include "data/transaction.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

namespace fin::data {

using namespace Firebird;

namespace {

// The engine takes at most 64 KB of statement text. Blocks of a dozen rows
// were as fast as blocks of forty (each run copies all its parameters), and a
// smaller one undoes less when a lock stops it.
constexpr std::size_t kMaxSqlBytes = 20000;
// Cap on one block's input message; the per-row size estimate in Impl is divided into it.
constexpr std::size_t kMaxMessageBytes = 60000;
// Each table a statement names is a context of the request, of which the
// engine allows 256 (a few kept for the block itself).
constexpr std::size_t kMaxContexts = 250;

QString declaredType(const BlockField& c)
{
    // Must agree with expectedType, since prepare refuses any parameter described otherwise;
    // NUMERIC(18,4), for instance, must come back as a 64-bit integer of scale -4.
    switch (c.kind) {
    case BlockField::Int: return QStringLiteral("INTEGER");
    case BlockField::Date: return QStringLiteral("DATE");
    case BlockField::Money: return QStringLiteral("NUMERIC(18,4)");
    case BlockField::Stamp: return QStringLiteral("TIMESTAMP");
    case BlockField::Text: return QStringLiteral("VARCHAR(%1)").arg(c.width);
    }
    return {};
}

unsigned expectedType(BlockField::Kind k)
{
    switch (k) {
    case BlockField::Int: return SQL_LONG;
    case BlockField::Date: return SQL_TYPE_DATE;
    case BlockField::Money: return SQL_INT64;
    case BlockField::Stamp: return SQL_TIMESTAMP;
    case BlockField::Text: return SQL_VARYING;
    }
    return 0;
}

// Whether the rows hand back a result.
bool hasResults(const QString& perRow)
{
    // Matches RESULT as a whole word anywhere in the template; the template is then expected to
    // assign it once for each row.
    static const QRegularExpression result(QStringLiteral("\\bRESULT\\b"));
    return perRow.contains(result);
}

// The block for `rows` rows: parameter A<n> is field n % fields of row n / fields.
QString blockSql(std::span<const BlockField> fields, const QString& perRow, std::size_t rows)
{
    // With fields X (Int) and Y (Text, width 5) and two rows, the inputs are A0 INTEGER=?, A1
    // VARCHAR(5)=?, A2 INTEGER=?, A3 VARCHAR(5)=?, and row 1's copy of the template reads :A2 and
    // :A3.
    const bool results = hasResults(perRow);
    QStringList inputs;
    QString body;
    std::size_t n = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        QString statements = perRow;
        for (std::size_t c = 0; c < fields.size(); ++c, ++n) {
            inputs << QStringLiteral("A%1 %2=?").arg(n).arg(declaredType(fields[c]));
            // Every occurrence of {NAME} in this row's copy is replaced, so a field may appear
            // several times in the template.
            statements.replace(QStringLiteral("{%1}").arg(QLatin1String(fields[c].name)), QStringLiteral(":A%1").arg(n));
        }
        if (results)
            body += QStringLiteral("RESULT=0;%1 R=R||RESULT;").arg(statements);
        else
            body += statements;
    }
    if (!results)
        return QStringLiteral("EXECUTE BLOCK(%1)AS BEGIN %2 END").arg(inputs.join(u','), body);
    // R is sized for one character per row. send checks that its length equals the row count and
    // reads each character as a digit.
    return QStringLiteral("EXECUTE BLOCK(%1)RETURNS(R VARCHAR(%2) CHARACTER SET NONE)AS DECLARE RESULT INTEGER;BEGIN R='';%3 SUSPEND;END")
        .arg(inputs.join(u','))
        .arg(rows)
        .arg(body);
}

// Where one parameter lives in a message: its data, its null indicator and the length of its data.
struct Slot {
    unsigned offset;
    unsigned nullOffset;
    unsigned length;
};

} // namespace

struct RowBlock::Impl {
    Transaction& tx;
    Database::Impl& db;
    std::vector<BlockField> fields;
    QString perRow;
    bool withResults;
    std::size_t perStatement = 0;
    fb::StatementHandle full;
    fb::Metadata fullMeta;
    fb::Metadata outMeta;   // of the full block; a shorter one has its own
    std::vector<Slot> places;
    std::vector<unsigned char> buffer;
    std::size_t pending = 0;   // rows written since the last batch went
    std::size_t field = 0;     // the next field of the row
    // One entry per row sent, in the order the rows were written.
    std::vector<std::optional<int>> results;

    Impl(Transaction& t, std::span<const BlockField> f, const QString& statements, int contextsPerRow)
        : tx(t)
        , db(t.database().impl())
        , fields(f.begin(), f.end())
        , perRow(statements)
        , withResults(hasResults(statements))
    {
        // A rough per-row size: 4 bytes of overhead plus 8 for a number, date or timestamp, or 4
        // per character plus 2 for text. Int and Text(10) give 12 + 46 = 58, so 60000 / 58 = 1034
        // rows, and with one context per row the 250-context cap wins.
        std::size_t rowMessage = 0;
        for (const BlockField& c : fields)
            rowMessage += 4 + (c.kind == BlockField::Text ? c.width * 4 + 2 : 8);
        perStatement = std::min(kMaxContexts / static_cast<std::size_t>(std::max(1, contextsPerRow)),
                                kMaxMessageBytes / std::max<std::size_t>(1, rowMessage));
        // Never below one row, even when a single row exceeds either cap.
        perStatement = std::max<std::size_t>(1, perStatement);
        QByteArray text;
        for (;;) {
            text = blockSql(fields, perRow, perStatement).toUtf8();
            const auto bytes = static_cast<std::size_t>(text.size());
            if (bytes <= kMaxSqlBytes || perStatement == 1)
                break;
            // Shrinks in proportion to the overshoot, always by at least one row: 250 rows making
            // 50000 bytes retry with min(249, 250 × 20000 / 50000) = 100.
            perStatement = std::max<std::size_t>(1, std::min(perStatement - 1, perStatement * kMaxSqlBytes / bytes));
        }
        auto [h, in, out] = prepare(perStatement, text);
        full = std::move(h);
        fullMeta = std::move(in);
        outMeta = std::move(out);
        // The full block's layout is kept, and every row is written straight into buffer at these
        // offsets.
        places = placesOf(fullMeta.get());
        fb::Status st;
        buffer.assign(fullMeta->getMessageLength(&st), 0);
        st.check();
    }

    ITransaction* tra() const
    {
        // Checked on every engine call, so writing after the transaction has ended raises a
        // DbError instead of using its handle.
        if (!tx.isActive())
            throw DbError(QStringLiteral("Transação já encerrada."));
        return tx.impl().handle;
    }

    [[noreturn]] void misuse(const QString& what) const
    {
        throw DbError(QStringLiteral("Instrução em lote: %1.").arg(what));
    }

    // The block for `rows` rows, from its text.
    std::tuple<fb::StatementHandle, fb::Metadata, fb::Metadata> prepare(std::size_t rows, const QByteArray& text)
    {
        fb::Status st;
        fb::StatementHandle h(db.attachment->prepare(&st, tra(), static_cast<unsigned>(text.size()), text.constData(),
                                                     static_cast<unsigned>(db.params.dialect), 0));
        st.check();
        fb::Metadata in(h->getInputMetadata(&st));
        st.check();
        fb::Metadata out(h->getOutputMetadata(&st));
        st.check();
        const unsigned count = in->getCount(&st);
        st.check();
        // A template holding parameters of its own changes the count and is refused here.
        if (count != rows * fields.size())
            misuse(QStringLiteral("parâmetros inesperados"));
        for (unsigned i = 0; i < count; ++i) {
            const BlockField& c = fields[i % fields.size()];
            // The low bit only marks the parameter as nullable, so it is cleared before the
            // comparison.
            const unsigned type = in->getType(&st, i) & ~1u;
            st.check();
            if (type != expectedType(c.kind) || (c.kind == BlockField::Money && in->getScale(&st, i) != -4)
                || (c.kind == BlockField::Text && in->getLength(&st, i) < c.width))
                misuse(QStringLiteral("o campo %1 não tem o tipo esperado").arg(QString::fromLatin1(c.name)));
        }
        return {std::move(h), std::move(in), std::move(out)};
    }

    std::vector<Slot> placesOf(IMessageMetadata* meta) const
    {
        fb::Status st;
        const unsigned count = meta->getCount(&st);
        std::vector<Slot> out(count);
        for (unsigned i = 0; i < count; ++i)
            out[i] = {meta->getOffset(&st, i), meta->getNullOffset(&st, i), meta->getLength(&st, i)};
        st.check();
        return out;
    }

    // Where the next field goes, checking that it is of the field's kind.
    const Slot& next(BlockField::Kind kind)
    {
        if (field >= fields.size() || fields[field].kind != kind)
            misuse(QStringLiteral("valor fora da ordem dos campos"));
        // Row r's field c is parameter r × fields + c, the same numbering blockSql gives A<n>.
        // pending stays below perStatement because endRow sends a full block at once.
        return places[pending * fields.size() + field++];
    }

    unsigned char* value(const Slot& s, bool isNull)
    {
        // -1 marks null and 0 a value; for a null, callers leave the data bytes as they are.
        const short flag = isNull ? -1 : 0;
        std::memcpy(buffer.data() + s.nullOffset, &flag, sizeof flag);
        return buffer.data() + s.offset;
    }

    template <class T>
    void put(const Slot& s, T v)
    {
        std::memcpy(value(s, false), &v, sizeof v);
    }

    [[noreturn]] void misfit(const QString& what) const
    {
        // next has already advanced field, so field - 1 is the one that was refused.
        throw DbError(QStringLiteral("Instrução em lote: %1 não cabe no campo %2.")
                          .arg(what, QString::fromLatin1(fields[field - 1].name)));
    }

    void send(IStatement* statement, IMessageMetadata* in, unsigned char* message, IMessageMetadata* out, std::size_t rows)
    {
        fb::Status st;
        // Only a block with results needs an output buffer.
        std::vector<unsigned char> reply(withResults ? out->getMessageLength(&st) : 0);
        st.check();
        if (!withResults) {
            statement->execute(&st, tra(), in, message, nullptr, nullptr);
            st.check();
            // Without RESULT, each row counts as 0.
            results.insert(results.end(), rows, 0);
            return;
        }
        // A block that hands back values is read as a query of one row.
        fb::Cursor cursor(statement->openCursor(&st, tra(), in, message, out, 0));
        st.check();
        // The block suspends once, so a single fetch gives R for all its rows.
        const int fetched = cursor->fetchNext(&st, reply.data());
        st.check();
        fb::close(cursor);
        if (fetched != IStatus::RESULT_OK)
            misuse(QStringLiteral("resultado ausente"));
        const unsigned offset = out->getOffset(&st, 0);
        st.check();
        unsigned short length = 0;
        // A VARCHAR arrives as a 2-byte length followed by its bytes.
        std::memcpy(&length, reply.data() + offset, sizeof length);
        if (length != rows)
            misuse(QStringLiteral("resultado incompleto"));
        const unsigned char* digits = reply.data() + offset + sizeof length;
        for (std::size_t i = 0; i < rows; ++i)
            results.emplace_back(digits[i] - '0');
    }

    void flush()
    {
        if (pending == 0)
            return;
        const std::size_t rows = pending;
        // Cleared before sending, so after a failure the next row starts a new block instead of
        // resending these.
        pending = 0;
        try {
            // Only a full block can use the prepared statement and the buffer as they are.
            if (rows == perStatement) {
                send(full.get(), fullMeta.get(), buffer.data(), outMeta.get(), rows);
                return;
            }
            // The last rows take a block of their own size: each field is
            // moved to its place in that block's message.
            auto [h, in, out] = prepare(rows, blockSql(fields, perRow, rows).toUtf8());
            // The shorter block's parameters are the first rows × fields of the full block, in the
            // same order but at other offsets, so each slot is copied across.
            const std::vector<Slot> to = placesOf(in.get());
            fb::Status st;
            std::vector<unsigned char> message(in->getMessageLength(&st), 0);
            st.check();
            for (std::size_t i = 0; i < to.size(); ++i) {
                std::memcpy(message.data() + to[i].nullOffset, buffer.data() + places[i].nullOffset, sizeof(short));
                std::memcpy(message.data() + to[i].offset, buffer.data() + places[i].offset, places[i].length);
            }
            send(h.get(), in.get(), message.data(), out.get(), rows);
        } catch (const DbError&) {
            // The engine undid the whole statement: none of its rows ran.
            results.insert(results.end(), rows, std::nullopt);
            throw;
        }
    }
};

RowBlock::RowBlock(Transaction& tx, std::span<const BlockField> fields, const QString& perRow, int contextsPerRow)
    : m_impl(std::make_unique<Impl>(tx, fields, perRow, contextsPerRow))
{
}

RowBlock::~RowBlock() = default;

std::size_t RowBlock::rowsPerStatement() const
{
    return m_impl->perStatement;
}

const std::vector<std::optional<int>>& RowBlock::results() const
{
    return m_impl->results;
}

RowBlock& RowBlock::integer(std::int64_t v)
{
    const Slot& s = m_impl->next(BlockField::Int);
    // Only 32-bit values fit: 3000000000 exceeds 2147483647 and is refused.
    if (v < std::numeric_limits<ISC_LONG>::min() || v > std::numeric_limits<ISC_LONG>::max())
        m_impl->misfit(QString::number(v));
    m_impl->put(s, static_cast<ISC_LONG>(v));
    return *this;
}

RowBlock& RowBlock::date(const base::Date& d)
{
    const Slot& s = m_impl->next(BlockField::Date);
    if (d.isNull())
        m_impl->value(s, true);
    else
        m_impl->put(s, fb::toIscDate(d));
    return *this;
}

RowBlock& RowBlock::money(const std::optional<base::Money>& m)
{
    const Slot& s = m_impl->next(BlockField::Money);
    if (!m)
        m_impl->value(s, true);
    else
        m_impl->put(s, static_cast<ISC_INT64>(m->raw()));
    return *this;
}

RowBlock& RowBlock::stamp(const base::DateTime& t)
{
    const Slot& s = m_impl->next(BlockField::Stamp);
    // A timestamp has no null form here; both parts are always written.
    m_impl->put(s, ISC_TIMESTAMP{fb::toIscDate(t.date), fb::toIscTime(t.time)});
    return *this;
}

RowBlock& RowBlock::text(const std::optional<QString>& v)
{
    const Slot& s = m_impl->next(BlockField::Text);
    if (!v) {
        m_impl->value(s, true);
        return *this;
    }
    const std::size_t width = m_impl->fields[m_impl->field - 1].width;
    // Width counts characters. Only one-byte characters pass the loop below, so it is also the
    // byte length.
    if (static_cast<std::size_t>(v->size()) > width)
        m_impl->misfit(*v);
    unsigned char* p = m_impl->value(s, false);
    // The VARCHAR length prefix comes first, then one byte per character.
    const unsigned short length = static_cast<unsigned short>(v->size());
    std::memcpy(p, &length, sizeof length);
    p += sizeof length;
    for (const QChar c : *v) {
        // ASCII is the same bytes in every character set a connection uses.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            m_impl->misfit(*v);
        *p++ = static_cast<unsigned char>(c.unicode());
    }
    return *this;
}

void RowBlock::endRow()
{
    // A row counts only when every field has been given, in order.
    if (m_impl->field != m_impl->fields.size())
        m_impl->misuse(QStringLiteral("linha incompleta"));
    m_impl->field = 0;
    // A full block is sent as soon as its last row ends.
    if (++m_impl->pending == m_impl->perStatement)
        m_impl->flush();
}

void RowBlock::finish()
{
    // A half-written row cannot be sent; when no rows are left over, flush does nothing.
    if (m_impl->field != 0)
        m_impl->misuse(QStringLiteral("linha incompleta"));
    m_impl->flush();
}

std::unique_ptr<RowBlock> bulkInsert(Transaction& tx, const QString& table, std::span<const BlockField> columns)
{
    QStringList names, values;
    for (const BlockField& c : columns) {
        names << QString::fromLatin1(c.name);
        values << QStringLiteral("{%1}").arg(QLatin1String(c.name));
    }
    // This template has no RESULT, so every row sent reports 0.
    return std::make_unique<RowBlock>(
        tx, columns,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(table, names.join(u','), values.join(u',')));
}

} // namespace fin::data
