#pragma once

// Private to fin_data: the Firebird OO API and the pieces the layer shares.

#include "data/database.h"
#include "data/errors.h"

#include "base/date.h"

#include <firebird/Interface.h>

#include <QString>

#include <memory>
#include <optional>

namespace fin::data::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// A status vector for one call; check() turns an error into the right DbError.
class Status {
public:
    Status();
    ~Status();
    Firebird::CheckStatusWrapper* operator&() { return &m_wrapper; }
    bool failed() const;
    // Throws when the last call failed; `context` prefixes nothing but is kept
    // for messages of this layer.
    void check();
    [[noreturn]] void raise();

private:
    Firebird::IStatus* m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

// Character set ids of the engine that the layer decodes itself.
constexpr unsigned kCsNone = 0;
constexpr unsigned kCsOctets = 1;
constexpr unsigned kCsUnicodeFss = 3;
constexpr unsigned kCsUtf8 = 4;
constexpr unsigned kCsWin1252 = 53;

// Owners of engine interfaces: whatever leaves a scope early (an exception
// between two calls) still gives its handle back. The closing calls (free,
// close, rollback, detach) release the interface when they succeed; when they
// fail the interface is released all the same.
template <class T>
struct Disposer {
    void operator()(T* p) const noexcept { p->dispose(); }
};
template <class T>
struct Releaser {
    void operator()(T* p) const noexcept { p->release(); }
};
struct StatementFreer {
    void operator()(Firebird::IStatement* p) const noexcept;
};
struct CursorCloser {
    void operator()(Firebird::IResultSet* p) const noexcept;
};
struct BlobCloser {
    void operator()(Firebird::IBlob* p) const noexcept;
};

using XpbBuilder = std::unique_ptr<Firebird::IXpbBuilder, Disposer<Firebird::IXpbBuilder>>;
using Metadata = std::unique_ptr<Firebird::IMessageMetadata, Releaser<Firebird::IMessageMetadata>>;
using MetadataBuilder = std::unique_ptr<Firebird::IMetadataBuilder, Releaser<Firebird::IMetadataBuilder>>;
using Provider = std::unique_ptr<Firebird::IProvider, Releaser<Firebird::IProvider>>;
using StatementHandle = std::unique_ptr<Firebird::IStatement, StatementFreer>;
using Cursor = std::unique_ptr<Firebird::IResultSet, CursorCloser>;
using Blob = std::unique_ptr<Firebird::IBlob, BlobCloser>;

// Closes a cursor or blob now, reporting a failure (the owner is emptied either way).
void close(Cursor& cursor);
void close(Blob& blob);

QByteArray encodeText(const QString& text, unsigned charset);
QString decodeText(const char* data, unsigned length, unsigned charset);
unsigned bytesPerChar(unsigned charset);

// ISC_DATE counts days from 1858-11-17; 1970-01-01 is day 40587.
constexpr long kUnixEpochIscDay = 40587;
constexpr unsigned kTimeUnitsPerSecond = 10000;
ISC_DATE toIscDate(const base::Date& d);
ISC_TIME toIscTime(const base::TimeOfDay& t);

// The longest text a VARCHAR parameter can carry, in bytes.
constexpr unsigned kMaxVaryingBytes = 32765;

} // namespace fin::data::fb

namespace fin::data {

struct Database::Impl {
    ConnectionParams params;
    Firebird::IAttachment* attachment = nullptr;
    unsigned charsetId = fb::kCsUtf8;
    // Whether texts end up in a single-byte (Windows-1252) character set;
    // read from the database on the first text bound.
    std::optional<bool> singleByteTexts;
};

struct Transaction::Impl {
    Firebird::ITransaction* handle = nullptr;
};

} // namespace fin::data
