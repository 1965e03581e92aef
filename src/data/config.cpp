/*
 * Works out where the program's settings and database live, and reads the connection settings.
 * Locations collects the program, configuration and data folders; the data folder can be replaced
 * through an environment variable. mapFixedPath moves a Windows drive path under the data folder.
 * readConnectionsFile starts from the built-in connection and overlays the keys of one INI
 * section. ensureDefaultConfiguration returns a file it finds, or else writes a default one and
 * creates the database file if it is missing.
 */
#include "data/config.h"

#include "data/errors.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

namespace fin::data {

namespace {

// Windows INI files: keys and sections in any case, values taken verbatim
// (backslashes included), ';' and '#' start comment lines.
class IniSection {
public:
    // An unreadable file leaves no values. Keys are kept upper-cased so lookups ignore case, and a
    // repeated key keeps its last value. A line without '=' or starting with it is skipped.
    IniSection(const QString& path, const QString& section)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        bool inside = false;
        for (QString line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
                continue;
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                // "[ kvt ]" matches section "KVT". Any other header ends the section, and a later
                // header of the same name opens it again.
                inside = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            if (inside && eq > 0)
                m_values.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1).trimmed());
        }
    }
    bool contains(const char* key) const { return m_values.contains(QString::fromLatin1(key).toUpper()); }
    QString value(const char* key) const { return m_values.value(QString::fromLatin1(key).toUpper()); }
    // An absent or non-numeric value gives nullopt, so the caller keeps its default.
    std::optional<int> number(const char* key) const
    {
        bool ok = false;
        const int n = value(key).toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }

private:
    QHash<QString, QString> m_values;
};

} // namespace

// A non-empty environment value replaces the data folder.
Locations Locations::standard()
{
    Locations l;
    l.programDir = QCoreApplication::applicationDirPath();
    l.configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    l.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (const QByteArray base = qgetenv("FINANCEIRO_BASE"); !base.isEmpty())
        l.dataDir = QString::fromLocal8Bit(base);
    return l;
}

// Only a path starting with a drive letter, a colon and a backslash is moved. "C:\Dados\fin.fdb"
// becomes "Dados/fin.fdb" inside the data folder, and any other path is returned unchanged.
QString mapFixedPath(const QString& path, const Locations& where)
{
    static const QRegularExpression kDrive(QStringLiteral("^[A-Za-z]:\\\\"));
    if (!kDrive.match(path).hasMatch())
        return path;
    QString rest = path.mid(3);
    rest.replace(u'\\', u'/');
    return QDir(where.dataDir).filePath(rest);
}

ConnectionParams builtInConnection(const Locations& where)
{
    ConnectionParams p;
    p.database = mapFixedPath(kBuiltInDatabase, where);
    p.role = QStringLiteral("RoleName");
    p.user = QStringLiteral("SYSDBA");
    p.password = QStringLiteral("pirulitos");
    p.dialect = 3;
    return p;
}

// The program folder is searched before the configuration folder. An empty string means neither
// has the file.
QString locateConnectionsFile(const Locations& where)
{
    for (const QString& dir : {where.programDir, where.configDir}) {
        if (dir.isEmpty())
            continue;
        const QString candidate = QDir(dir).filePath(kConnectionsFileName);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

// A key present but empty still replaces the user, password or role. An empty charset, a
// non-numeric dialect and a negative lock timeout keep the defaults.
ConnectionsFile readConnectionsFile(const QString& path, const Locations& where)
{
    ConnectionsFile out;
    out.main = builtInConnection(where);
    out.schema.user = QStringLiteral("sysdba");
    out.schema.password = QStringLiteral("pirulitos");
    out.schema.role.clear();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return out;
    out.path = path;
    const IniSection ini(path, QStringLiteral("KVT"));
    out.databaseKey = ini.value("Database");
    if (!out.databaseKey.isEmpty())
        out.main.database = mapFixedPath(out.databaseKey, where);
    if (ini.contains("User_Name"))
        out.main.user = ini.value("User_Name");
    if (ini.contains("Password"))
        out.main.password = ini.value("Password");
    if (ini.contains("RoleName"))
        out.main.role = ini.value("RoleName");
    if (!ini.value("ServerCharSet").isEmpty())
        out.main.charset = ini.value("ServerCharSet");
    if (auto d = ini.number("SQLDialect"))
        out.main.dialect = *d;
    if (auto t = ini.number("LockTimeout"); t && *t >= 0)
        out.main.lockTimeoutSeconds = *t;
    out.versionServer = ini.value("VersionServer");

    // The schema connection takes only the path; an absent key leaves it empty.
    out.schema.database = out.databaseKey.isEmpty() ? QString() : mapFixedPath(out.databaseKey, where);
    // The schema connection shares the main connection's charset and lock timeout but keeps its
    // own credentials.
    out.schema.charset = out.main.charset;
    out.schema.lockTimeoutSeconds = out.main.lockTimeoutSeconds;
    return out;
}

// An existing file is returned without being read or changed. The default is written directly
// under its final name in the configuration folder.
QString ensureDefaultConfiguration(const Locations& where)
{
    if (QString found = locateConnectionsFile(where); !found.isEmpty())
        return found;
    QDir().mkpath(where.configDir);
    const QString iniPath = QDir(where.configDir).filePath(kConnectionsFileName);
    const QString dbPath = mapFixedPath(kBuiltInDatabase, where);
    {
        QFile f(iniPath);
        const QByteArray body = QStringLiteral("[KVT]\n"
                                               "Database=%1\n"
                                               "User_Name=SYSDBA\n"
                                               "Password=pirulitos\n"
                                               "RoleName=RoleName\n"
                                               "SQLDialect=3\n"
                                               "ServerCharSet=\n"
                                               "; seconds a write waits for a row another workstation holds\n"
                                               "LockTimeout=10\n"
                                               "; host of the version check (empty: no check)\n"
                                               "VersionServer=\n").arg(dbPath).toUtf8();
        // A full disk shows only at the flush: a cut file would point nowhere.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate) || f.write(body) != body.size()
            || !f.flush()) {
            // The partial file is removed so that the next start does not find a file that points
            // nowhere.
            const QString why = f.errorString();
            f.close();
            QFile::remove(iniPath);
            throw ConnectionError(QStringLiteral("Não foi possível gravar %1: %2").arg(iniPath, why));
        }
    }
    // The database file is created only when none is at the mapped path, with its folder made
    // first.
    if (!QFileInfo::exists(dbPath)) {
        QDir().mkpath(QFileInfo(dbPath).absolutePath());
        ConnectionParams p = builtInConnection(where);
        p.database = dbPath;
        createDatabaseFile(p, true);
    }
    return iniPath;
}

} // namespace fin::data
