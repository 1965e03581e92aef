#pragma once

#include <QString>
#include <QStringList>

namespace fin::data {

class Database;
struct ConnectionParams;

// Splits a script into statements. Statements end with the current
// terminator (";" at first); "SET TERM x ;" changes it, as isql does.
// Comments-only pieces are dropped.
QStringList splitSqlScript(const QString& script);

// The schema scripts compiled into the program, in the order they run.
QStringList schemaScriptNames();
QString schemaScript(const QString& name);

// Creates every table, index and procedure, and the reference rows, on an
// empty database; with `demo`, adds the demonstration company.
void installSchema(Database& db, bool demo);
void installDemoData(Database& db);

// Creates a whole database (schema, reference rows, and with `demo` the
// demonstration company) at params.database. A local file is built under a
// temporary name beside it ("x.fdb.criando.<pid>") and renamed only when
// complete, so an interrupted run leaves nothing at the final path (only its
// temporary piece beside it); an existing file is refused and left alone. A server database ("host:/path") is created in place and dropped
// again when building it fails. Throws DbError (ConnectionError when the
// file cannot be created).
void createDatabaseFile(const ConnectionParams& params, bool demo);

// Whether a database path names a server database ("host:/path") rather
// than a local file.
bool isServerPath(const QString& path);

} // namespace fin::data
