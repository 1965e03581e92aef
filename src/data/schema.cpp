/*
 * Builds databases from SQL scripts compiled into the program's resources. splitSqlScript cuts a
 * script into statements, runScript runs them either each committed on its own or all inside one
 * transaction, and installSchema runs the schema scripts in their listed order. createDatabaseFile
 * builds a local file under a fresh temporary name, flushes it to disk and only then renames it to
 * its final path without replacing anything. A server database is built in place and dropped again
 * when the build fails after the database was created.
 */
#include "data/schema.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/statement.h"

#include "data/fb.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace fin::data {

namespace {

bool onlyComments(const QString& sql)
{
    static const QRegularExpression kComments(QStringLiteral("--[^\\n]*|/\\*.*?\\*/"),
                                              QRegularExpression::DotMatchesEverythingOption);
    QString s = sql;
    s.remove(kComments);
    return s.trimmed().isEmpty();
}

// Any engine error is thrown again with the script name, the engine's message and the first 200
// characters of the failing statement, keeping its codes; in the per-statement mode the statements
// before it stay committed.
void runScript(Database& db, const QString& name, bool oneTransaction)
{
    const QStringList statements = splitSqlScript(schemaScript(name));
    if (!oneTransaction) {
        // DDL must be committed before the next statement can use it.
        for (const QString& sql : statements) {
            try {
                db.executeImmediate(sql);
            } catch (const DbError& e) {
                throw DbError(QStringLiteral("%1: %2\n%3").arg(name, e.message(), sql.left(200)), e.codes(), e.sqlCode());
            }
        }
        return;
    }
    db.inTransaction([&](Transaction& tx) {
        for (const QString& sql : statements) {
            try {
                Statement(tx, sql).execute();
            } catch (const DbError& e) {
                throw DbError(QStringLiteral("%1: %2\n%3").arg(name, e.message(), sql.left(200)), e.codes(), e.sqlCode());
            }
        }
    });
}

} // namespace

QStringList splitSqlScript(const QString& script)
{
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    bool inQuote = false;
    QChar quote;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (inQuote) {
            current += c;
            if (c == quote)
                inQuote = false;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            inQuote = true;
            quote = c;
            current += c;
            continue;
        }
        // A line comment is copied up to, not including, its newline, so a terminator inside it
        // never ends a statement; the newline itself is handled on the next pass.
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            current += script.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // The text at i is compared with the whole current terminator, so multi-character
        // terminators work too. With "SET TERM ^ ;" the piece "SET TERM ^" ends at ";" and makes
        // "^" the terminator, letting a procedure body keep its inner ";"; a later "SET TERM ; ^"
        // ends at "^" and restores ";".
        if (script.mid(i, terminator.size()) == terminator) {
            const QString stmt = current.trimmed();
            current.clear();
            i += terminator.size() - 1;
            static const QRegularExpression kSetTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                     QRegularExpression::CaseInsensitiveOption);
            // The comment lines before SET TERM belong to no statement.
            QString bare = stmt;
            bare.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
            const auto m = kSetTerm.match(bare.trimmed());
            if (m.hasMatch()) {
                terminator = m.captured(1);
                continue;
            }
            // A kept statement still holds its comments; only pieces made of nothing else are
            // dropped.
            if (!onlyComments(stmt))
                out << stmt;
            continue;
        }
        current += c;
    }
    // Text after the last terminator becomes a final statement when it is more than comments.
    if (!onlyComments(current))
        out << current.trimmed();
    return out;
}

QStringList schemaScriptNames()
{
    return {QStringLiteral("01_tables.sql"), QStringLiteral("02_indexes.sql"), QStringLiteral("03_procedures.sql"),
            QStringLiteral("04_reference.sql")};
}

QString schemaScript(const QString& name)
{
    // Scripts are read from the ":/schema/" resource prefix and decoded as UTF-8; a name missing
    // there throws DbError.
    QFile f(QStringLiteral(":/schema/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Script do esquema não encontrado: %1").arg(name));
    return QString::fromUtf8(f.readAll());
}

void installSchema(Database& db, bool demo)
{
    // Only the reference-row script runs inside one transaction; every other script commits
    // statement by statement.
    for (const QString& name : schemaScriptNames())
        runScript(db, name, name == QStringLiteral("04_reference.sql"));
    if (demo)
        installDemoData(db);
}

void installDemoData(Database& db)
{
    runScript(db, QStringLiteral("demo.sql"), true);
}

bool isServerPath(const QString& path)
{
    // Two or more characters other than slashes before a colon: "srv:/db/x.fdb" is a server path,
    // while "C:\x.fdb" (one letter) and "/home/a:b" (starts with a slash) are local files.
    static const QRegularExpression kServer(QStringLiteral("^[^/\\\\]{2,}:"));
    return kServer.match(path.trimmed()).hasMatch();
}

namespace {

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The file on disk before it takes its name: a crash after the rename must
// not find a database whose last pages were still in memory.
void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // errno is read before close, which could change it.
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        throw ConnectionError(QStringLiteral("Não foi possível gravar o banco de dados %1: %2").arg(path, systemError(err)));
    }
    ::close(fd);
}

// Renames without replacing: a file that appeared meanwhile stays as it was.
void renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    // RENAME_NOREPLACE fails with EEXIST when the target exists. The fallback keeps that rule,
    // since link also fails with EEXIST on an existing target; only after linking is the temporary
    // name removed.
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {   // a file system without it: link, then unlink
        if (::link(a.constData(), b.constData()) == 0) {
            ::unlink(a.constData());
            return;
        }
        err = errno;
    }
    if (err == EEXIST)
        throw ConnectionError(QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(to));
    throw ConnectionError(QStringLiteral("Não foi possível criar o banco de dados %1: %2").arg(to, systemError(err)));
}

void buildIn(const ConnectionParams& params, bool demo)
{
    Database db = Database::create(params);
    installSchema(db, demo);
    db.detach();
}

} // namespace

void createDatabaseFile(const ConnectionParams& params, bool demo)
{
    const QString path = params.database.trimmed();
    if (isServerPath(path)) {
        try {
            buildIn(params, demo);
        } catch (const ConnectionError&) {
            throw;   // not created: nothing to drop
        } catch (...) {
            // A database left half-built would look complete to the program.
            try {
                // The drop runs on a new attachment; its own errors are swallowed so the build's
                // exception is the one rethrown, and the attachment is cleared only when the drop
                // succeeded.
                Database db = Database::attach(params);
                fb::Status st;
                db.impl().attachment->dropDatabase(&st);
                if (!st.failed())
                    db.impl().attachment = nullptr;
            } catch (const DbError&) {
            }
            throw;
        }
        return;
    }
    // Checked first so an existing file is refused before anything is built; renameNoReplace still
    // refuses one that appears during the build.
    if (QFileInfo::exists(path))
        throw ConnectionError(QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(path));
    // A name of this run's own. The piece a killed run left is not removed:
    // the engine keeps that run's lock state under the file's identity, and
    // a new file that reused it would wait on a lock nobody will release.
    ConnectionParams partial = params;
    // The first free name wins: "x.fdb.criando.4321", then "x.fdb.criando.4321-1",
    // "x.fdb.criando.4321-2", and so on.
    for (int n = 0;; ++n) {
        partial.database = path + QStringLiteral(".criando.%1%2")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(n ? QStringLiteral("-%1").arg(n) : QString());
        if (!QFileInfo::exists(partial.database))
            break;
    }
    // Any failure, including a rename refused because the final path now exists, removes only the
    // temporary file and rethrows.
    try {
        buildIn(partial, demo);
        syncFile(partial.database);
        renameNoReplace(partial.database, path);
    } catch (...) {
        QFile::remove(partial.database);
        throw;
    }
}

} // namespace fin::data
