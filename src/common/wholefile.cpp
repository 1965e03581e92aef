#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fin::common {

namespace {

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A name beside `path` that does not exist yet.
QString besideName(const QString& path, const char* tag)
{
    QTemporaryFile t(path + QStringLiteral(".") + QString::fromLatin1(tag) + QStringLiteral(".XXXXXX"));
    t.setAutoRemove(false);
    if (!t.open())
        throw FileWriteError(QStringLiteral("Não foi possível criar um arquivo temporário em %1: %2")
                                 .arg(QFileInfo(path).absolutePath(), t.errorString()));
    const QString name = t.fileName();
    t.close();
    return name;
}

// The temporary name is created private (0600); the published file gets the
// mode of the one it replaces, or what a newly created file gets under the
// user's umask, so the bank's transfer program or another workstation sharing
// the folder can read it as before.
mode_t publishedMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

// The temporary file behind a publication: every write, the flush, the sync
// and the final size checked; any failure removes it and says what failed.
class TempWriter {
public:
    TempWriter(const QString& temp, const QString& path)
        : m_file(temp)
        , m_path(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(m_file.errorString());
    }

    QString name() const { return m_file.fileName(); }
    int handle() const { return m_file.handle(); }
    qint64 size() const { return m_size; }

    void write(const char* data, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            const qint64 n = m_file.write(data + done, size - done);
            if (n <= 0)
                fail(m_file.errorString());
            done += n;
        }
        m_size += size;
    }

    void finish()
    {
        // QFile buffers: a full disk shows only at the flush or the sync.
        if (!m_file.flush())
            fail(m_file.errorString());
        if (::fchmod(m_file.handle(), publishedMode(m_path)) != 0)
            fail(systemError(errno));
        if (::fsync(m_file.handle()) != 0)
            fail(systemError(errno));
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fail(m_file.errorString());
        if (QFileInfo(m_file.fileName()).size() != m_size)
            fail(QStringLiteral("o arquivo ficou incompleto"));
    }

    [[noreturn]] void fail(const QString& what)
    {
        m_file.close();
        QFile::remove(m_file.fileName());
        throw FileWriteError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_path, what));
    }

private:
    QFile m_file;
    QString m_path;
    qint64 m_size = 0;
};

namespace {

void requireFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw FileWriteError(QStringLiteral("A pasta %1 não existe").arg(info.absolutePath()));
}

void writeTemp(const QString& temp, const QString& path, const QByteArray& bytes)
{
    TempWriter w(temp, path);
    w.write(bytes.constData(), bytes.size());
    w.finish();
}

} // namespace

PendingFile::PendingFile(const QString& path, const QByteArray& bytes)
    : m_path(path)
{
    requireFolder(path);
    m_temp = besideName(path, "tmp");
    writeTemp(m_temp, path, bytes);
}

PendingFile::~PendingFile()
{
    if (!m_settled)
        undo();
}

void PendingFile::publish(bool overwrite)
{
    if (QFileInfo::exists(m_path)) {
        if (!overwrite)
            throw FileWriteError(QStringLiteral("O arquivo %1 já existe").arg(m_path));
        m_aside = besideName(m_path, "anterior");
        if (!renameOver(m_path, m_aside)) {
            const int err = errno;
            QFile::remove(m_aside);
            m_aside.clear();
            throw FileWriteError(QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(m_path, systemError(err)));
        }
    }
    if (!renameOver(m_temp, m_path)) {
        const int err = errno;
        if (!m_aside.isEmpty() && renameOver(m_aside, m_path))
            m_aside.clear();
        throw FileWriteError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_path, systemError(err)));
    }
    m_published = true;
}

void PendingFile::keep()
{
    m_settled = true;
    if (!m_aside.isEmpty())
        QFile::remove(m_aside);
    m_aside.clear();
}

void PendingFile::undo() noexcept
{
    if (m_settled)
        return;
    if (m_published) {
        QFile::remove(m_path);
        m_published = false;
    } else {
        QFile::remove(m_temp);
    }
    if (!m_aside.isEmpty() && renameOver(m_aside, m_path))
        m_aside.clear();
    m_settled = true;
}

void writeWholeFile(const QString& path, const QByteArray& bytes, bool overwrite)
{
    PendingFile f(path, bytes);
    f.publish(overwrite);
    f.keep();
}

StreamedFile::StreamedFile(const QString& path)
    : m_path(path)
{
    requireFolder(path);
    m_temp = std::make_unique<TempWriter>(besideName(path, "tmp"), path);
}

StreamedFile::~StreamedFile()
{
    if (!m_published)
        QFile::remove(m_temp->name());
}

void StreamedFile::write(const char* data, std::size_t size)
{
    const qint64 at = m_temp->size();
    m_temp->write(data, static_cast<qint64>(size));
#ifdef __linux__
    // The disk starts on each piece while the next is built, so the sync at
    // the end waits for the last pieces rather than the whole file. Only a
    // hint: the sync checks everything.
    ::sync_file_range(m_temp->handle(), at, static_cast<qint64>(size), SYNC_FILE_RANGE_WRITE);
#else
    (void)at;
#endif
}

void StreamedFile::publish(bool overwrite)
{
    m_temp->finish();
    if (!overwrite && QFileInfo::exists(m_path))
        throw FileWriteError(QStringLiteral("O arquivo %1 já existe").arg(m_path));
    // One rename replaces the earlier file at once: it stays whole until then.
    if (!renameOver(m_temp->name(), m_path))
        throw FileWriteError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_path, systemError(errno)));
    m_published = true;
}

} // namespace fin::common
