/*
 * Wraps one Firebird transaction on an attached database. The constructor builds a parameter block
 * and starts the transaction on the database's attachment, and the handle in m_impl marks it as
 * open. commit and rollback end it and clear the handle, so a second commit throws while a second
 * rollback does nothing. The destructor rolls back whatever is still open, and isActive reports
 * whether the handle is held.
 */
#include "data/transaction.h"

#include "data/fb.h"

namespace fin::data {

using namespace Firebird;

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_impl(std::make_unique<Impl>())
{
    if (!db.isAttached())
        throw ConnectionError(QStringLiteral("Banco de dados não conectado."));
    fb::Status st;
    const fb::XpbBuilder tpb(fb::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0));
    st.check();
    tpb->insertTag(&st, isc_tpb_write);
    // With rec_version, a read-committed read returns the latest committed version of a row
    // instead of waiting on a newer uncommitted one.
    tpb->insertTag(&st, isc_tpb_read_committed);
    tpb->insertTag(&st, isc_tpb_rec_version);
    const int timeout = db.params().lockTimeoutSeconds;
    // A positive setting waits up to that many seconds on a locked row, e.g. 5 gives a 5-second
    // wait; zero or negative fails at once.
    if (timeout > 0) {
        tpb->insertTag(&st, isc_tpb_wait);
        tpb->insertInt(&st, isc_tpb_lock_timeout, timeout);
    } else {
        tpb->insertTag(&st, isc_tpb_nowait);
    }
    st.check();
    const unsigned length = tpb->getBufferLength(&st);
    const unsigned char* buffer = tpb->getBuffer(&st);
    st.check();
    m_impl->handle = db.impl().attachment->startTransaction(&st, length, buffer);
    st.check();
}

Transaction::~Transaction()
{
    if (m_impl->handle) {
        fb::Status st;
        m_impl->handle->rollback(&st);
        // After a failed rollback the handle is released here; either way it is dropped, so the
        // destructor never throws.
        if (st.failed())
            m_impl->handle->release();
        m_impl->handle = nullptr;
    }
}

void Transaction::commit()
{
    if (!m_impl->handle)
        throw DbError(QStringLiteral("Transação já encerrada."));
    fb::Status st;
    m_impl->handle->commit(&st);
    // The handle is kept on failure, so a failed commit can still be rolled back by rollback() or
    // the destructor.
    if (!st.failed())
        m_impl->handle = nullptr;
    st.check();
}

void Transaction::rollback()
{
    if (!m_impl->handle)
        return;
    fb::Status st;
    m_impl->handle->rollback(&st);
    if (st.failed())
        m_impl->handle->release();
    // Cleared before check() throws, so a failed rollback is never retried on the same handle.
    m_impl->handle = nullptr;
    st.check();
}

bool Transaction::isActive() const
{
    return m_impl->handle != nullptr;
}

} // namespace fin::data
