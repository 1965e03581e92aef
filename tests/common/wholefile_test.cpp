#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace fin::common;

namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

} // namespace

TEST(WholeFile, PublishedWholeOrNotAtAllAndTheEarlierFileComesBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CB1212A.REM"));

    writeWholeFile(path, "primeiro", false);
    EXPECT_EQ(read(path), "primeiro");
    EXPECT_THROW(writeWholeFile(path, "segundo", false), FileWriteError);
    EXPECT_EQ(read(path), "primeiro");

    {
        // Published, then the database refused the stamps: the first file is back.
        PendingFile f(path, "segundo");
        f.publish(true);
        EXPECT_EQ(read(path), "segundo");
    }
    EXPECT_EQ(read(path), "primeiro");

    {
        PendingFile f(path, "terceiro");
        f.publish(true);
        f.keep();
    }
    EXPECT_EQ(read(path), "terceiro");
    // Nothing temporary or set aside is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("CB1212A.REM")});

    EXPECT_THROW(writeWholeFile(dir.filePath(QStringLiteral("falta/X.REM")), "x", true), FileWriteError);
}

TEST(WholeFile, AStreamedFileAppearsOnlyWhenPublished)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CB1212A.REM"));
    writeWholeFile(path, "anterior", false);
    const QStringList onlyTheFile{QStringLiteral("CB1212A.REM")};

    {
        // Abandoned halfway (a refused title, a failed read): nothing changes.
        StreamedFile f(path);
        f.write("meta", 4);
    }
    EXPECT_EQ(read(path), "anterior");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), onlyTheFile);

    {
        StreamedFile f(path);
        f.write("nova", 4);
        EXPECT_THROW(f.publish(false), FileWriteError);
    }
    EXPECT_EQ(read(path), "anterior");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), onlyTheFile);

    {
        StreamedFile f(path);
        f.write("nova ", 5);
        f.write("remessa", 7);
        f.publish(true);
    }
    EXPECT_EQ(read(path), "nova remessa");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), onlyTheFile);

    EXPECT_THROW(StreamedFile(dir.filePath(QStringLiteral("falta/X.REM"))), FileWriteError);
}

// A published file is readable as any file the user creates (not private to
// the temporary name it was written under), and a replaced one keeps its mode.
TEST(WholeFile, PublishedWithTheModeOfAFileTheUserCreates)
{
    QTemporaryDir dir;
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_mode & 07777;
    };
    const mode_t mask = ::umask(022);
    const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
    writeWholeFile(path, "novo", false);
    EXPECT_EQ(modeOf(path), 0644u);

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    writeWholeFile(path, "trocado", true);
    EXPECT_EQ(modeOf(path), 0660u);
    ::umask(mask);
}
