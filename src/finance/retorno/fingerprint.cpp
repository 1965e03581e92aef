/*
 * Identifies a bank return file by the SHA-256 of its bytes and keeps, in FIN_RETORNO_BAIXADO, a
 * row per bank and fingerprint for each file settled. A caller fingerprints the bytes, looks them
 * up with findSettledFile inside a transaction, and after settling records them with
 * recordSettledFile. alreadySettledMessage turns a found row into the refusal text.
 * ensureFingerprintTable takes the Database, not a Transaction, and runs before the lookups.
 */
#include "finance/retorno/fingerprint.h"

#include "common/brformat.h"
#include "data/database.h"
#include "data/row.h"
#include "data/schema_extension.h"
#include "data/statement.h"
#include "finance/retorno/texts.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace fin::finance {

namespace {

// Lengths recordSettledFile cuts the stored path and user to.
constexpr int kPathWidth = 255;
constexpr int kUserWidth = 60;

} // namespace

QByteArray fileFingerprint(std::string_view bytes)
{
    // The system's library uses the processor's hashing instructions: a
    // long return is hashed in a fraction of the time it takes to read it.
    unsigned char digest[EVP_MAX_MD_SIZE];
    // length receives the digest size, 32 bytes for SHA-256, so toHex yields 64 lowercase hex
    // characters.
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 indisponível");
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex();
}

void ensureFingerprintTable(data::Database& db)
{
    data::ensureReturnFingerprintTable(db);
}

std::optional<SettledFile> findSettledFile(data::Transaction& tx, int codBanco, const QByteArray& sha256)
{
    const auto row = data::Statement(tx, QStringLiteral(
        "SELECT DAT_BAIXA, DES_USUARIO, DES_ARQUIVO FROM FIN_RETORNO_BAIXADO "
        "WHERE COD_BANCO = :BANCO AND DES_HASH = :HASH"))
        .set(QStringLiteral("BANCO"), codBanco)
        .set(QStringLiteral("HASH"), QString::fromLatin1(sha256))
        .queryOne();
    // The bank is part of the lookup, so the same bytes settled under another bank do not match.
    if (!row)
        return std::nullopt;
    return SettledFile{(*row)[QStringLiteral("DAT_BAIXA")].toDateTime(), (*row)[QStringLiteral("DES_USUARIO")].toString(),
                       (*row)[QStringLiteral("DES_ARQUIVO")].toString()};
}

void recordSettledFile(data::Transaction& tx, int codBanco, const QByteArray& sha256, qint64 size,
                       const QString& path, const base::DateTime& when, const QString& user, int settled)
{
    data::insertRow(tx, "FIN_RETORNO_BAIXADO",
                    {{"COD_BANCO", codBanco},
                     {"DES_HASH", QString::fromLatin1(sha256)},
                     {"NUM_BYTES", std::int64_t(size)},
                     // The end of a long path says most about the file.
                     {"DES_ARQUIVO", path.right(kPathWidth)},
                     {"DAT_BAIXA", when},
                     {"DES_USUARIO", user.left(kUserWidth)},
                     {"QTD_BAIXADOS", settled}});
}

QString alreadySettledMessage(const SettledFile& f)
{
    // left(5) keeps hours and minutes of the HH:MM:SS text, e.g. 14:05:33 becomes 14:05.
    const QString when = common::formatDate(f.when.date) + QStringLiteral(" às ")
        + QString::fromStdString(f.when.time.toHHMMSS()).left(5);
    return ReturnTexts::alreadySettled.arg(when, f.user.isEmpty() ? QStringLiteral("?") : f.user, f.path);
}

QString workstationUser()
{
    // The first variable not blank after trimming wins, tried in this order; with none set the
    // result is empty, which alreadySettledMessage shows as "?".
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(name).trimmed();
        if (!v.isEmpty())
            return v;
    }
    return {};
}

} // namespace fin::finance
