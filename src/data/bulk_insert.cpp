/*
 * Inserts many rows into one table through EXECUTE BLOCK statements that each carry a fixed number
 * of rows as typed parameters. Impl sizes the block from a per-row message estimate and the length
 * of the SQL text. It prepares the full-size block once and records where each parameter's value
 * and null flag sit in its message. Each field call writes its value straight into that message at
 * the slot for the current row and column. endRow counts the row and sends the message when the
 * batch is full, and finish sends the remaining rows through a block prepared for their exact
 * count.
 */
#include "data/bulk_insert.h"

#include "data/fb.h"
#include "data/transaction.h"

#include <QStringList>

#include <cstring>
#include <limits>
#include <vector>

namespace fin::data {

using namespace Firebird;

namespace {

// The engine takes a statement of at most 64 KB of text; a block of many
// rows stays well below, and its message (the rows' values) with it.
constexpr std::size_t kMaxSqlBytes = 60000;
// The row count per statement is this budget divided by the estimated bytes of one row's message.
constexpr std::size_t kMaxMessageBytes = 60000;
// Each INSERT is a context of the request, of which the engine allows 256.
constexpr std::size_t kMaxRows = 200;

// The type each block parameter is declared with; prepare() then checks that the engine reports
// the matching code from expectedType.
QString declaredType(const BulkColumn& c)
{
    switch (c.kind) {
    case BulkColumn::Int: return QStringLiteral("INTEGER");
    case BulkColumn::Date: return QStringLiteral("DATE");
    case BulkColumn::Money: return QStringLiteral("NUMERIC(18,4)");
    case BulkColumn::Stamp: return QStringLiteral("TIMESTAMP");
    case BulkColumn::Text: return QStringLiteral("VARCHAR(%1)").arg(c.width);
    }
    return {};
}

// Compared with the engine's type code after its lowest bit, the nullable flag, is cleared.
unsigned expectedType(BulkColumn::Kind k)
{
    switch (k) {
    case BulkColumn::Int: return SQL_LONG;
    case BulkColumn::Date: return SQL_TYPE_DATE;
    case BulkColumn::Money: return SQL_INT64;
    case BulkColumn::Stamp: return SQL_TIMESTAMP;
    case BulkColumn::Text: return SQL_VARYING;
    }
    return 0;
}

// The block for `rows` rows: parameter A<n> is field n % columns of row n / columns.
QString blockSql(const QString& table, std::span<const BulkColumn> columns, std::size_t rows)
{
    QStringList names;
    for (const BulkColumn& c : columns)
        names << QString::fromLatin1(c.name);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(table, names.join(u','));
    QStringList inputs;
    QString body;
    std::size_t n = 0;
    // Two columns (a,b) and two rows give parameters A0..A3 and the body "INSERT INTO T (a,b)
    // VALUES (:A0,:A1);INSERT INTO T (a,b) VALUES (:A2,:A3);", so parameter n is row n / 2, column
    // n % 2.
    for (std::size_t r = 0; r < rows; ++r) {
        body += insert;
        for (std::size_t c = 0; c < columns.size(); ++c, ++n) {
            inputs << QStringLiteral("A%1 %2=?").arg(n).arg(declaredType(columns[c]));
            body += QStringLiteral("%1:A%2").arg(c == 0 ? QString() : QStringLiteral(",")).arg(n);
        }
        body += QStringLiteral(");");
    }
    return QStringLiteral("EXECUTE BLOCK(%1)AS BEGIN %2 END").arg(inputs.join(u','), body);
}

// One parameter's place in a message: value offset, offset of its 2-byte null flag, and value
// length in bytes.
struct Slot {
    unsigned offset;
    unsigned nullOffset;
    unsigned length;
};

} // namespace

struct BulkInsert::Impl {
    Transaction& tx;
    Database::Impl& db;
    QString table;
    std::vector<BulkColumn> columns;
    // Rows per full block. Also the capacity of `buffer`, which holds exactly that many rows.
    std::size_t perStatement = 0;
    fb::StatementHandle full;
    fb::Metadata fullMeta;
    // Slots of the full block in parameter order. Row r, column c is at index r * columns + c.
    std::vector<Slot> places;
    std::vector<unsigned char> buffer;
    std::size_t pending = 0;   // rows written since the last batch went
    std::size_t column = 0;    // the next field's column in the row

    Impl(Transaction& t, const QString& name, std::span<const BulkColumn> cols)
        : tx(t)
        , db(t.database().impl())
        , table(name)
        , columns(cols.begin(), cols.end())
    {
        // Per column, 4 bytes for the null flag and alignment plus the value. A text takes up to 4
        // bytes a character plus its 2-byte length, anything else 8. For Int, Date, Money and
        // Text(40): 12+12+12+166 = 202, and 60000/202 = 297, capped at 200.
        std::size_t rowMessage = 0;
        for (const BulkColumn& c : columns)
            rowMessage += 4 + (c.kind == BulkColumn::Text ? c.width * 4 + 2 : 8);
        perStatement = std::max<std::size_t>(1, std::min(kMaxRows, kMaxMessageBytes / rowMessage));
        // Shrinks the row count until the SQL text fits. If 200 rows made 90000 bytes, the next
        // try is min(199, 200*60000/90000) = 133. At one row it stops even if the text is still
        // too long.
        for (;;) {
            const std::size_t bytes = static_cast<std::size_t>(blockSql(table, columns, perStatement).toUtf8().size());
            if (bytes <= kMaxSqlBytes || perStatement == 1)
                break;
            perStatement = std::max<std::size_t>(1, std::min(perStatement - 1, perStatement * kMaxSqlBytes / bytes));
        }
        prepareFull();
    }

    // Checked before every prepare and execute, so a batch is never sent on a transaction that has
    // already ended.
    ITransaction* tra() const
    {
        if (!tx.isActive())
            throw DbError(QStringLiteral("Transação já encerrada."));
        return tx.impl().handle;
    }

    // Prepares a block for `rows` rows and refuses it unless the engine's parameters match the
    // columns in count, type, money scale -4 and a text length of at least the width. The fields
    // are copied into the message as raw bytes, so any other layout would write wrong values.
    std::pair<fb::StatementHandle, fb::Metadata> prepare(std::size_t rows)
    {
        const QByteArray text = blockSql(table, columns, rows).toUtf8();
        fb::Status st;
        fb::StatementHandle h(db.attachment->prepare(&st, tra(), static_cast<unsigned>(text.size()), text.constData(),
                                                     static_cast<unsigned>(db.params.dialect), 0));
        st.check();
        fb::Metadata meta(h->getInputMetadata(&st));
        st.check();
        const unsigned count = meta->getCount(&st);
        st.check();
        if (count != rows * columns.size())
            throw DbError(QStringLiteral("Inclusão em lote em %1: parâmetros inesperados.").arg(table));
        for (unsigned i = 0; i < count; ++i) {
            const BulkColumn& c = columns[i % columns.size()];
            const unsigned type = meta->getType(&st, i) & ~1u;
            st.check();
            if (type != expectedType(c.kind) || (c.kind == BulkColumn::Money && meta->getScale(&st, i) != -4)
                || (c.kind == BulkColumn::Text && meta->getLength(&st, i) < c.width))
                throw DbError(QStringLiteral("Inclusão em lote em %1: a coluna %2 não tem o tipo esperado.")
                                  .arg(table, QString::fromLatin1(c.name)));
        }
        return {std::move(h), std::move(meta)};
    }

    // The status is checked once after all the calls rather than after each one.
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

    // The buffer is zeroed once and reused for every batch. Each sent row has all its fields
    // written again, because endRow demands every column.
    void prepareFull()
    {
        auto [h, meta] = prepare(perStatement);
        full = std::move(h);
        fullMeta = std::move(meta);
        places = placesOf(fullMeta.get());
        fb::Status st;
        buffer.assign(fullMeta->getMessageLength(&st), 0);
        st.check();
    }

    // Where the next field goes, checking that it is of the column's kind.
    const Slot& next(BulkColumn::Kind kind)
    {
        if (column >= columns.size() || columns[column].kind != kind)
            throw DbError(QStringLiteral("Inclusão em lote em %1: valor fora da ordem das colunas.").arg(table));
        return places[pending * columns.size() + column++];
    }

    // A NULL field only sets its flag to -1 and leaves the value bytes as they were.
    unsigned char* value(const Slot& s, bool isNull)
    {
        const short flag = isNull ? -1 : 0;
        std::memcpy(buffer.data() + s.nullOffset, &flag, sizeof flag);
        return buffer.data() + s.offset;
    }

    // Copies the raw bytes of `v`. T must be the C type of the engine's parameter type, which
    // prepare() has checked.
    template <class T>
    void put(const Slot& s, T v)
    {
        std::memcpy(value(s, false), &v, sizeof v);
    }

    // Names column - 1 because next() has already moved past the field that failed.
    [[noreturn]] void misfit(const QString& what) const
    {
        throw DbError(QStringLiteral("Inclusão em lote em %1: %2 não cabe na coluna %3.")
                          .arg(table, what, QString::fromLatin1(columns[column - 1].name)));
    }

    void send(IStatement* statement, IMessageMetadata* meta, unsigned char* message)
    {
        fb::Status st;
        statement->execute(&st, tra(), meta, message, nullptr, nullptr);
        st.check();
    }

    // Sends nothing when no row is pending. After the send the buffer is reused from row 0.
    void flush()
    {
        if (pending == 0)
            return;
        if (pending == perStatement) {
            send(full.get(), fullMeta.get(), buffer.data());
        } else {
            // The last rows take a block of their own size: each field is
            // moved to its place in that block's message.
            auto [h, meta] = prepare(pending);
            const std::vector<Slot> to = placesOf(meta.get());
            fb::Status st;
            std::vector<unsigned char> message(meta->getMessageLength(&st), 0);
            st.check();
            // Parameter i stands for the same row and column in both blocks, since both number
            // A<n> alike. The value is copied with the full block's length, a text's whole width
            // included.
            for (std::size_t i = 0; i < to.size(); ++i) {
                std::memcpy(message.data() + to[i].nullOffset, buffer.data() + places[i].nullOffset, sizeof(short));
                std::memcpy(message.data() + to[i].offset, buffer.data() + places[i].offset, places[i].length);
            }
            send(h.get(), meta.get(), message.data());
        }
        pending = 0;
    }
};

BulkInsert::BulkInsert(Transaction& tx, const QString& table, std::span<const BulkColumn> columns)
    : m_impl(std::make_unique<Impl>(tx, table, columns))
{
}

BulkInsert::~BulkInsert() = default;

std::size_t BulkInsert::rowsPerStatement() const
{
    return m_impl->perStatement;
}

// The column is INTEGER, so only values within 32 bits fit. Anything else throws before it is
// written, and the batch is not sent.
BulkInsert& BulkInsert::integer(std::int64_t v)
{
    const Slot& s = m_impl->next(BulkColumn::Int);
    if (v < std::numeric_limits<ISC_LONG>::min() || v > std::numeric_limits<ISC_LONG>::max())
        m_impl->misfit(QString::number(v));
    m_impl->put(s, static_cast<ISC_LONG>(v));
    return *this;
}

BulkInsert& BulkInsert::date(const base::Date& d)
{
    const Slot& s = m_impl->next(BulkColumn::Date);
    if (d.isNull())
        m_impl->value(s, true);
    else
        m_impl->put(s, fb::toIscDate(d));
    return *this;
}

// The raw amount goes unchanged into the scale -4 column. No amount is NULL.
BulkInsert& BulkInsert::money(const std::optional<base::Money>& m)
{
    const Slot& s = m_impl->next(BulkColumn::Money);
    if (!m)
        m_impl->value(s, true);
    else
        m_impl->put(s, static_cast<ISC_INT64>(m->raw()));
    return *this;
}

// A timestamp is never NULL.
BulkInsert& BulkInsert::stamp(const base::DateTime& t)
{
    const Slot& s = m_impl->next(BulkColumn::Stamp);
    m_impl->put(s, ISC_TIMESTAMP{fb::toIscDate(t.date), fb::toIscTime(t.time)});
    return *this;
}

// The width is compared with the count of UTF-16 units. Only printable ASCII passes, one byte per
// character, so that count is also the byte length.
BulkInsert& BulkInsert::text(const std::optional<QString>& v)
{
    const Slot& s = m_impl->next(BulkColumn::Text);
    if (!v) {
        m_impl->value(s, true);
        return *this;
    }
    const std::size_t width = m_impl->columns[m_impl->column - 1].width;
    if (static_cast<std::size_t>(v->size()) > width)
        m_impl->misfit(*v);
    unsigned char* p = m_impl->value(s, false);
    // The 2-byte length that comes before a VARCHAR's characters.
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

// A row must have every column. The batch goes when it reaches the full block's size.
void BulkInsert::endRow()
{
    if (m_impl->column != m_impl->columns.size())
        throw DbError(QStringLiteral("Inclusão em lote em %1: linha incompleta.").arg(m_impl->table));
    m_impl->column = 0;
    if (++m_impl->pending == m_impl->perStatement)
        m_impl->flush();
}

// Refuses to send while a row is half written. Then it sends the rows left over, or nothing if
// there are none.
void BulkInsert::finish()
{
    if (m_impl->column != 0)
        throw DbError(QStringLiteral("Inclusão em lote em %1: linha incompleta.").arg(m_impl->table));
    m_impl->flush();
}

} // namespace fin::data
