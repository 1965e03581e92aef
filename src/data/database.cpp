/*
 * Opens, holds and ends one engine attachment. create and attach both go through open, which
 * builds the connection parameter buffer, asks the dispatcher to create or attach the file, and
 * wraps the handle in an Impl that also keeps the parameters and the character set id. The
 * Database owns that Impl, and moving it hands the attachment over. The destructor, move
 * assignment and detach all end the attachment through releaseAttachment, which clears the handle,
 * so no path detaches it twice. executeImmediate runs one statement in a Transaction of its own
 * and commits only when the statement succeeded.
 */
#include "data/database.h"

#include "data/fb.h"

namespace fin::data {

using namespace Firebird;

namespace {

// Detaches and forgets the attachment, if there is one; a failed detach
// (the server gone) still gives the handle back and leaves its error in `st`.
void releaseAttachment(Database::Impl* impl, fb::Status& st)
{
    // A null impl (a moved-from Database) or an attachment already cleared makes this a no-op, so
    // calling it twice does nothing.
    if (!impl || !impl->attachment)
        return;
    impl->attachment->detach(&st);
    if (st.failed())
        impl->attachment->release();
    // Cleared whether or not the detach succeeded, so no later call touches the handle again.
    impl->attachment = nullptr;
}

unsigned charsetIdOf(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    // Compared after trimming and upper-casing, so " utf-8 " and an empty name both give the UTF-8
    // id.
    if (n.isEmpty() || n == u"UTF8" || n == u"UTF-8")
        return fb::kCsUtf8;
    if (n == u"NONE")
        return fb::kCsNone;
    if (n == u"WIN1252")
        return fb::kCsWin1252;
    if (n == u"OCTETS")
        return fb::kCsOctets;
    if (n == u"UNICODE_FSS")
        return fb::kCsUnicodeFss;
    // Other single-byte sets are read as Windows-1252, their common superset here.
    return fb::kCsWin1252;
}

QString connectionCharset(const ConnectionParams& p)
{
    // A blank name falls back to UTF8, as in charsetIdOf. Otherwise the engine receives the
    // trimmed, upper-cased name as the connection character set.
    return p.charset.trimmed().isEmpty() ? QStringLiteral("UTF8") : p.charset.trimmed().toUpper();
}

fb::XpbBuilder buildDpb(fb::Status& st, const ConnectionParams& p, bool creating, const QString& defaultCharset)
{
    fb::XpbBuilder dpb(fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
    st.check();
    dpb->insertString(&st, isc_dpb_user_name, p.user.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
    if (!p.role.trimmed().isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, p.role.trimmed().toUtf8().constData());
    dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialect);
    dpb->insertString(&st, isc_dpb_lc_ctype, connectionCharset(p).toUtf8().constData());
    if (creating) {
        // Page size and default character set are sent only when creating; an attach keeps the
        // file's own.
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        dpb->insertString(&st, isc_dpb_set_db_charset, defaultCharset.toUtf8().constData());
    }
    // One check after all the inserts raises whatever error they left in `st`.
    st.check();
    return dpb;
}

std::unique_ptr<Database::Impl> open(const ConnectionParams& p, bool creating, const QString& defaultCharset)
{
    // A blank path is refused before any engine call is made.
    if (p.database.trimmed().isEmpty())
        throw ConnectionError(QStringLiteral("O caminho do banco de dados não foi informado."));
    fb::Status st;
    const fb::XpbBuilder dpb = buildDpb(st, p, creating, defaultCharset);
    const fb::Provider provider(fb::master()->getDispatcher());
    const QByteArray path = p.database.trimmed().toUtf8();
    const unsigned len = dpb->getBufferLength(&st);
    const unsigned char* buf = dpb->getBuffer(&st);
    st.check();
    IAttachment* att = creating ? provider->createDatabase(&st, path.constData(), len, buf)
                                : provider->attachDatabase(&st, path.constData(), len, buf);
    // raise first picks an error class, but that class is dropped here: a lock or unique conflict
    // also becomes a ConnectionError, and only the message, codes and SQLCODE carry over.
    if (st.failed()) {
        try {
            st.raise();
        } catch (const DbError& e) {
            // Any failure to open is a connection failure to the caller.
            throw ConnectionError(e.message(), e.codes(), e.sqlCode());
        }
    }
    auto impl = std::make_unique<Database::Impl>();
    impl->params = p;
    impl->attachment = att;
    // Taken from the raw charset text; charsetIdOf maps a blank one to UTF-8, just as
    // connectionCharset does.
    impl->charsetId = charsetIdOf(p.charset);
    return impl;
}

} // namespace

Database::Database(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

// The moved-from object keeps a null m_impl, which its destructor treats as nothing to detach.
Database::Database(Database&&) noexcept = default;

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        // The current attachment is ended first; replacing m_impl without this would drop its
        // handle without a detach.
        detachQuietly();
        m_impl = std::move(other.m_impl);
    }
    return *this;
}

Database::~Database()
{
    detachQuietly();
}

// A failed detach (the server gone) still gives the handle back; there is
// nobody to tell at destruction or while taking another attachment's place.
void Database::detachQuietly() noexcept
{
    fb::Status st;
    releaseAttachment(m_impl.get(), st);
}

Database Database::create(const ConnectionParams& params, const QString& defaultCharset)
{
    return Database(open(params, true, defaultCharset));
}

Database Database::attach(const ConnectionParams& params)
{
    return Database(open(params, false, {}));
}

void Database::detach()
{
    fb::Status st;
    releaseAttachment(m_impl.get(), st);
    // Unlike detachQuietly, a failed detach is reported here. The handle has already been given
    // back by then, and isAttached is false.
    st.check();
}

bool Database::isAttached() const
{
    return m_impl && m_impl->attachment;
}

const ConnectionParams& Database::params() const
{
    // Requires a Database that has not been moved from, because m_impl is dereferenced without a
    // check.
    return m_impl->params;
}

void Database::executeImmediate(const QString& sql)
{
    if (!isAttached())
        throw ConnectionError(QStringLiteral("Banco de dados não conectado."));
    // If execute fails, check throws before commit is reached, so nothing is committed.
    Transaction tx(*this);
    fb::Status st;
    const QByteArray text = sql.toUtf8();
    // The connection's dialect is used as the statement dialect, and no input or output messages
    // are passed.
    m_impl->attachment->execute(&st, tx.impl().handle, static_cast<unsigned>(text.size()), text.constData(),
                                static_cast<unsigned>(m_impl->params.dialect), nullptr, nullptr, nullptr, nullptr);
    st.check();
    tx.commit();
}

} // namespace fin::data
