#include "tempdb.h"

#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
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

// The server the `server` label runs the concurrency tests through:
// FIN_TEST_SERVER names it ("localhost"), FIN_TEST_SERVER_DIR is the folder
// it keeps its databases in (on this machine), FIN_TEST_SERVER_PASSWORD the
// SYSDBA password. Unset: every database is embedded.
struct Server {
    QString host;
    QString folder;
    QString password;
};

std::optional<Server> testServer()
{
    const QString host = qEnvironmentVariable("FIN_TEST_SERVER");
    if (host.isEmpty())
        return std::nullopt;
    return Server{host, qEnvironmentVariable("FIN_TEST_SERVER_DIR", QStringLiteral("/var/lib/firebird/3.0/data")),
                  qEnvironmentVariable("FIN_TEST_SERVER_PASSWORD", QStringLiteral("pirulitos"))};
}

// A copy of the template in the server's folder, owned like that folder (the
// server runs as its own user), opened through the server.
data::Database serverCopyOf(const Server& server, const QString& path, TempDb::Content content)
{
    if (!QFile::copy(templateFor(content), path))
        throw std::runtime_error("could not copy the database template to " + path.toStdString());
    struct stat folder {};
    if (::stat(QFile::encodeName(server.folder).constData(), &folder) != 0
        || ::chown(QFile::encodeName(path).constData(), folder.st_uid, folder.st_gid) != 0
        || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup))
        throw std::runtime_error("could not give " + path.toStdString() + " to the server's user");
    data::ConnectionParams p = paramsFor(server.host + u':' + path);
    p.password = server.password;
    return data::Database::attach(p);
}

data::Database openCopy(const QString& path, TempDb::Content content)
{
    if (const auto server = testServer())
        return serverCopyOf(*server, path, content);
    return copyOf(path, content);
}

QString databasePath(const QTemporaryDir& dir)
{
    if (const auto server = testServer())
        return QDir(server->folder).filePath(QStringLiteral("fin_teste_%1.fdb")
                                                  .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    return dir.filePath(QStringLiteral("test.fdb"));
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
    : m_path(databasePath(m_dir))
    , m_file{m_path}
    , m_db(openCopy(m_path, content))
{
}

TempDb::File::~File()
{
    // After the database detached (it is destroyed first); the embedded
    // copy goes with its folder anyway.
    QFile::remove(path);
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
