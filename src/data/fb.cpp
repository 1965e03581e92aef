/*
 * Wraps the engine's OO API for the rest of the layer. It obtains the master interface once and
 * provides a Status that turns a failed call into the matching DbError subclass. Its deleters give
 * statements, cursors and blobs back even when their closing call fails, and it converts dates,
 * times and texts to the engine's formats. Every call site follows one pattern: pass &st to the
 * API call, then call check() or failed().
 */
#include "data/fb.h"

#include "base/cp1252.h"

#include <ibase.h>

namespace fin::data::fb {

using namespace Firebird;

IMaster* master()
{
    // Obtained once, on first use; the function-local static makes that initialization
    // thread-safe.
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util()
{
    return master()->getUtilInterface();
}

Status::Status()
    : m_status(master()->getStatus())
    , m_wrapper(m_status)
{
}

Status::~Status()
{
    m_status->dispose();
}

bool Status::failed() const
{
    // Only the error state counts; warnings alone do not make a call fail.
    return (m_wrapper.getState() & IStatus::STATE_ERRORS) != 0;
}

void Status::check()
{
    if (failed())
        raise();
}

void Status::raise()
{
    std::vector<long> codes;
    const ISC_STATUS* v = m_wrapper.getErrors();
    // The vector is a list of (kind, value) clusters; gds clusters hold the codes.
    for (const ISC_STATUS* p = v; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_cstring) {
            // A cstring argument takes two slots after its kind (length and pointer), and every
            // other kind takes one.
            p += 2;
            continue;
        }
        if (kind == isc_arg_gds)
            codes.push_back(static_cast<long>(*p));
        ++p;
    }
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, &m_wrapper);
    const QString message = QString::fromUtf8(buffer).trimmed();
    const int sqlCode = static_cast<int>(isc_sqlcode(v));
    // Cleared after its contents are read, so the same Status can be used again once the exception
    // is caught.
    m_wrapper.init();

    auto has = [&](long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
    // Order matters: a vector holding both a lock code and a unique code becomes a
    // LockConflictError. Codes that match none of these lists give a plain DbError.
    if (has(isc_update_conflict) || has(isc_deadlock) || has(isc_lock_conflict) || has(isc_lock_timeout))
        throw LockConflictError(message, codes, sqlCode);
    if (has(isc_unique_key_violation) || has(isc_no_dup))
        throw UniqueViolationError(message, codes, sqlCode);
    if (has(isc_io_error) || has(isc_network_error) || has(isc_unavailable) || has(isc_bad_db_format)
        || has(isc_login) || has(isc_net_connect_err) || has(isc_net_lookup_err))
        throw ConnectionError(message, codes, sqlCode);
    throw DbError(message, codes, sqlCode);
}

void StatementFreer::operator()(IStatement* p) const noexcept
{
    Status st;
    p->free(&st);
    // On success, free releases the interface itself. On failure it is released here, so the
    // handle is not kept.
    if (st.failed())
        p->release();
}

void CursorCloser::operator()(IResultSet* p) const noexcept
{
    Status st;
    p->close(&st);
    if (st.failed())
        p->release();
}

void BlobCloser::operator()(IBlob* p) const noexcept
{
    Status st;
    p->close(&st);
    if (st.failed())
        p->release();
}

namespace {

template <class Owner>
void closeNow(Owner& owner)
{
    if (!owner)
        return;
    Status st;
    // The owner is emptied before the close, so its deleter never closes the same interface a
    // second time.
    auto* p = owner.release();
    p->close(&st);
    if (st.failed()) {
        p->release();
        // Raised only after the release, so the caller gets the error and the interface is still
        // given back.
        st.raise();
    }
}

} // namespace

void close(Cursor& cursor)
{
    closeNow(cursor);
}

void close(Blob& blob)
{
    closeNow(blob);
}

ISC_DATE toIscDate(const base::Date& d)
{
    // Shifts by the epoch offset, so day 0 of the Unix count (1970-01-01) becomes ISC day 40587.
    return static_cast<ISC_DATE>(d.toDays() + kUnixEpochIscDay);
}

ISC_TIME toIscTime(const base::TimeOfDay& t)
{
    // Units are 1/10000 s, so one millisecond is 10: 01:02:03.004 gives 3723 s × 10000 + 40 =
    // 37230040.
    return static_cast<ISC_TIME>(((t.hour * 60 + t.minute) * 60 + t.second) * kTimeUnitsPerSecond + t.msec * 10);
}

unsigned bytesPerChar(unsigned charset)
{
    switch (charset) {
    case kCsUtf8:
        return 4;
    case kCsUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

QByteArray encodeText(const QString& text, unsigned charset)
{
    // The two Unicode sets take UTF-8 bytes and OCTETS keeps one byte per character. NONE, WIN1252
    // and every other id go through Windows-1252.
    if (charset == kCsUtf8 || charset == kCsUnicodeFss)
        return text.toUtf8();
    if (charset == kCsOctets)
        return text.toLatin1();
    return QByteArray::fromStdString(base::utf8ToCp1252(text.toStdString()));
}

QString decodeText(const char* data, unsigned length, unsigned charset)
{
    if (charset == kCsUtf8 || charset == kCsUnicodeFss)
        return QString::fromUtf8(data, static_cast<qsizetype>(length));
    if (charset == kCsOctets)
        return QString::fromLatin1(data, static_cast<qsizetype>(length));
    // Mirrors encodeText, so text written and read under the same id goes through the same
    // conversion both ways.
    return QString::fromStdString(base::cp1252ToUtf8(std::string_view(data, length)));
}

} // namespace fin::data::fb

namespace fin::data {

DbError::DbError(const QString& message, std::vector<long> codes, int sqlCode)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_codes(std::move(codes))
    , m_sqlCode(sqlCode)
{
}

bool DbError::hasCode(long code) const
{
    // Searches every code, not only the primary one.
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

} // namespace fin::data
