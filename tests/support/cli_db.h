#pragma once

// Running financeiro-cli from a test against a database of the test's own:
// the program built beside the test, its connections file and banks' folders
// under a temporary folder, its output captured.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fin::test {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline QString readTextFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return QString::fromStdString(s.str());
}

// build/tests/<folder>/<test> -> build/src/cli/financeiro-cli (which may not
// have been built).
inline std::filesystem::path builtCli()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "src" / "cli"
        / "financeiro-cli";
}

// The program finds its connections file in the user's configuration folder
// and keeps the banks' folders under its base folder: both go under `dir`,
// the connection naming `database`. False when the file cannot be written.
inline bool configureCli(const QTemporaryDir& dir, const QString& database)
{
    const QString config = dir.filePath(QStringLiteral("config/Financeiro"));
    QDir().mkpath(config);
    QFile ini(QDir(config).filePath(QStringLiteral("dbxconnections.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[KVT]\nDatabase=%1\nUser_Name=SYSDBA\nPassword=pirulitos\nRoleName=\n")
                  .arg(database)
                  .toUtf8());
    ini.close();
    ::setenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit().constData(), 1);
    ::setenv("FINANCEIRO_BASE", dir.filePath(QStringLiteral("base")).toLocal8Bit().constData(), 1);
    return true;
}

inline void unconfigureCli()
{
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("FINANCEIRO_BASE");
}

// `cli command arguments`, its output kept in files under `dir`.
inline CliRun runCli(const std::filesystem::path& cli, const char* command, const QString& arguments,
                     const QTemporaryDir& dir)
{
    const QString out = dir.filePath(QStringLiteral("stdout.txt"));
    const QString err = dir.filePath(QStringLiteral("stderr.txt"));
    const std::string line = cli.string() + " " + command + " " + arguments.toStdString() + " >" + out.toStdString()
        + " 2>" + err.toStdString();
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readTextFile(out), readTextFile(err)};
}

} // namespace fin::test
