#pragma once

#include "base/date.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace fin::data {
class Database;
class Transaction;
}

namespace fin::finance {

// A bank return file already settled: when, by whom, from which path.
struct SettledFile {
    base::DateTime when;
    QString user;
    QString path;
};

// The SHA-256 of a file's bytes in lowercase hexadecimal: what identifies it.
QByteArray fileFingerprint(std::string_view bytes);

// Makes sure the fingerprint table exists (its own committed statement).
void ensureFingerprintTable(data::Database& db);

// The settlement that recorded this bank and these bytes, if any.
std::optional<SettledFile> findSettledFile(data::Transaction& tx, int codBanco, const QByteArray& sha256);

// Records the file as settled; a file recorded meanwhile by another
// workstation fails with data::UniqueViolationError.
void recordSettledFile(data::Transaction& tx, int codBanco, const QByteArray& sha256, qint64 size,
                       const QString& path, const base::DateTime& when, const QString& user, int settled);

// The message that refuses a file settled before.
QString alreadySettledMessage(const SettledFile& f);

// The login of whoever runs the program on this workstation.
QString workstationUser();

} // namespace fin::finance
