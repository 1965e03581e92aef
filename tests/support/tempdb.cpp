#include "tempdb.h"

#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>

namespace fin::test {

namespace {

// The engine's lock files live in a folder of this test process alone: a test
// stopped at its time limit while holding one of the engine's shared locks
// would otherwise leave it taken for every later process on the machine.
struct PrivateLockFolder {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/fin-fblock-XXXXXX")};
    PrivateLockFolder()
    {
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && dir.isValid())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.path() + QStringLiteral("/")));
    }
};
const PrivateLockFolder privateLockFolder;

data::ConnectionParams paramsFor(const QString& path)
{
    data::ConnectionParams p;
    p.database = path;
    p.lockTimeoutSeconds = 2;
    return p;
}

const char* nameOf(TempDb::Content content)
{
    switch (content) {
    case TempDb::Content::Empty: return "empty";
    case TempDb::Content::Schema: return "schema";
    case TempDb::Content::Demo: return "demo";
    }
    return "schema";
}

// The templates this program builds itself, once each, when CTest gave none.
QString ownTemplate(TempDb::Content content)
{
    static QMutex mutex;
    static QTemporaryDir folder;
    static std::map<TempDb::Content, QString> built;
    const QMutexLocker lock(&mutex);
    if (auto it = built.find(content); it != built.end())
        return it->second;
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder for the database templates");
    const QString path = templatePath(folder.path(), content);
    const auto schema = built.find(TempDb::Content::Schema);
    buildTemplate(path, content,
                  content == TempDb::Content::Demo && schema != built.end() ? schema->second : QString());
    return built[content] = path;
}

QString templateFor(TempDb::Content content)
{
    const QString shared = qEnvironmentVariable("FIN_TEST_TEMPLATES");
    if (!shared.isEmpty()) {
        const QString path = templatePath(shared, content);
        if (QFile::exists(path))
            return path;
    }
    return ownTemplate(content);
}

data::Database copyOf(const QString& path, TempDb::Content content)
{
    if (!QFile::copy(templateFor(content), path))
        throw std::runtime_error("could not copy the database template to " + path.toStdString());
    // The copy must be writable even when the template was made read-only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return data::Database::attach(paramsFor(path));
}

} // namespace

QString templatePath(const QString& folder, TempDb::Content content)
{
    return QDir(folder).filePath(QString::fromLatin1(nameOf(content)) + QStringLiteral(".fdb"));
}

void buildTemplate(const QString& path, TempDb::Content content, const QString& schemaTemplate)
{
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    if (content == TempDb::Content::Demo && !schemaTemplate.isEmpty()) {
        if (!QFile::copy(schemaTemplate, building))
            throw std::runtime_error("could not copy " + schemaTemplate.toStdString());
        data::Database db = data::Database::attach(paramsFor(building));
        data::installDemoData(db);
    } else {
        data::Database db = data::Database::create(paramsFor(building));
        if (content != TempDb::Content::Empty)
            data::installSchema(db, content == TempDb::Content::Demo);
    }   // detached: the file is complete
    QFile::remove(path);
    if (!QFile::rename(building, path))
        throw std::runtime_error("could not publish the database template " + path.toStdString());
}

TempDb::TempDb(Content content)
    : m_path(m_dir.filePath(QStringLiteral("test.fdb")))
    , m_db(copyOf(m_path, content))
{
}

data::ConnectionParams TempDb::params() const
{
    return m_db.params();
}

data::Database TempDb::attachAgain() const
{
    return data::Database::attach(params());
}

} // namespace fin::test
