#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

void writeTemp(const QString& temp, const QString& path, const QByteArray& bytes)
{
    QFile f(temp);
    auto fail = [&](const QString& what) {
        f.close();
        QFile::remove(temp);
        throw FileWriteError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, what));
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(f.errorString());
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            fail(f.errorString());
        done += n;
    }
    // QFile buffers: a full disk shows only at the flush or the sync.
    if (!f.flush())
        fail(f.errorString());
    if (::fchmod(f.handle(), publishedMode(path)) != 0)
        fail(systemError(errno));
    if (::fsync(f.handle()) != 0)
        fail(systemError(errno));
    f.close();
    if (f.error() != QFileDevice::NoError)
        fail(f.errorString());
    if (QFileInfo(temp).size() != bytes.size())
        fail(QStringLiteral("o arquivo ficou incompleto"));
}

} // namespace

PendingFile::PendingFile(const QString& path, const QByteArray& bytes)
    : m_path(path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw FileWriteError(QStringLiteral("A pasta %1 não existe").arg(info.absolutePath()));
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

} // namespace fin::common
