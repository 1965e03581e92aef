#pragma once

// Files that appear whole or not at all. A bank file or an export is written
// to a temporary name in its own folder with every write, the flush and the
// sync checked, and only then renamed to its final name; any failure removes
// the temporary file, leaves a file already at the final name as it was, and
// says what failed.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <stdexcept>

namespace fin::common {

class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Writes and publishes at once. `overwrite` false refuses an existing file.
void writeWholeFile(const QString& path, const QByteArray& bytes, bool overwrite);

// For a file whose publication goes with a database commit: write, publish,
// then either keep() after the commit or the destructor (or undo()) takes the
// publication back, restoring the file that was there before.
class PendingFile {
public:
    // Writes the temporary file completely; throws FileWriteError.
    PendingFile(const QString& path, const QByteArray& bytes);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    // Renames the temporary file to the final name; a file already there is
    // kept aside until keep(). `overwrite` false refuses an existing file.
    void publish(bool overwrite);
    // The publication stands: the file set aside is removed.
    void keep();
    // Removes what was published (or written) and restores the earlier file.
    void undo() noexcept;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    QString m_temp;
    QString m_aside;
    bool m_published = false;
    bool m_settled = false;
};

class TempWriter;

// A file too large to hold in memory, written piece by piece: the pieces go
// to a temporary name beside `path` as they come, every write checked, and
// publish() syncs it and gives it its name. Destroyed unpublished (a failure
// halfway), it leaves nothing behind and the earlier file as it was.
class StreamedFile {
public:
    // Throws FileWriteError (no folder, no temporary file).
    explicit StreamedFile(const QString& path);
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;
    ~StreamedFile();

    // Throws FileWriteError.
    void write(const char* data, std::size_t size);
    // The flush, the sync and the size checked, then the rename. `overwrite`
    // false refuses an existing file. Throws FileWriteError.
    void publish(bool overwrite);

private:
    QString m_path;
    std::unique_ptr<TempWriter> m_temp;
    bool m_published = false;
};

} // namespace fin::common
