/*
 * Brings an existing database up to the tables and columns the program needs. verifica_tabela and
 * verifica_campotabela count matching rows in the engine's system tables and return true when the
 * count is zero, that is, when something is missing. The criar_ and ensure functions create each
 * missing piece with its own executeImmediate and return the DDL they ran, in order.
 * ensureOwnTable also accepts another workstation creating the same table first.
 */
#include "data/schema_extension.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/statement.h"

namespace fin::data {

namespace {

// Each check opens its own Transaction. CAMPO is bound only when a column is given, since the
// table query has no such parameter; COUNT(*) always yields one row, read through its QTDE alias.
int count(Database& db, const QString& sql, const QString& table, const QString& column = {})
{
    Transaction tx(db);
    Statement q(tx, sql);
    q.set(QStringLiteral("TABELA"), table);
    if (!column.isNull())
        q.set(QStringLiteral("CAMPO"), column);
    return q.queryOne()->operator[](QStringLiteral("QTDE")).toInt();
}

} // namespace

bool verifica_tabela(Database& db, const QString& table)
{
    return count(db, QStringLiteral("SELECT COUNT(*) \"QTDE\" FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :TABELA"), table) <= 0;
}

bool verifica_campotabela(Database& db, const QString& table, const QString& column)
{
    return count(db, QStringLiteral("SELECT COUNT(*) \"QTDE\" FROM RDB$RELATION_FIELDS "
                                    "WHERE (RDB$RELATION_NAME = :TABELA) AND (RDB$FIELD_NAME = :CAMPO)"),
                 table, column) <= 0;
}

QStringList criar_tabela_campos(Database& db)
{
    QStringList run;
    auto exec = [&](const QString& sql) {
        db.executeImmediate(sql);
        run << sql;
    };
    const QString table = QStringLiteral("NOMEDATABELA");
    if (verifica_tabela(db, table))
        exec(QStringLiteral("create table NOMEDATABELA(id integer)"));
    if (verifica_campotabela(db, table, QStringLiteral("NOMECAMPO")))
        exec(QStringLiteral("alter table NOMEDATABELA add NOMECAMPO varchar(20)"));
    // Unquoted names are stored in upper case, so the column added as nomecampo2 is found by the
    // check for NOMECAMPO2.
    if (verifica_campotabela(db, table, QStringLiteral("NOMECAMPO2")))
        exec(QStringLiteral("alter table NOMEDATABELA add nomecampo2 varchar(10)"));
    return run;
}

QStringList criar_tabela_config_remessa(Database& db)
{
    QStringList run;
    const QString table = QStringLiteral("CONFIG_REMESSA");
    if (verifica_tabela(db, table)) {
        const QString create = QStringLiteral(
            "create table CONFIG_REMESSA(COD_BANCO integer not null, COD_AGENCIA varchar(11) not null, "
            "COD_CONTA_CORRENTE varchar(20) not null, "
            "constraint PK_CONFIG_REMESSA primary key (COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE))");
        db.executeImmediate(create);
        run << create;
    }
    // Each pair is a column name and its SQL type; missing ones are added in this order, so a
    // table lacking all four gets four ALTER statements.
    const std::pair<const char*, const char*> columns[] = {
        {"COD_TRANSMISSAO", "varchar(20)"},   // Santander's transmission code
        {"STA_MAIUSCULAS", "varchar(1)"},     // 'N': names as stored; otherwise upper case without accents
        {"VARIACAO_CARTEIRA", "varchar(3)"},  // Banco do Brasil
        {"COD_CARTEIRA", "varchar(1)"},       // Santander
    };
    for (const auto& [column, type] : columns)
        if (verifica_campotabela(db, table, QString::fromLatin1(column))) {
            const QString alter = QStringLiteral("alter table CONFIG_REMESSA add %1 %2")
                                      .arg(QString::fromLatin1(column), QString::fromLatin1(type));
            db.executeImmediate(alter);
            run << alter;
        }
    return run;
}

namespace {

// Creates a table of our own when missing; another workstation creating it
// at the same moment is no failure.
QStringList ensureOwnTable(Database& db, const QString& table, const QString& sql)
{
    if (!verifica_tabela(db, table))
        return {};
    try {
        db.executeImmediate(sql);
    } catch (const DbError&) {
        // After a failed create the table is looked up again: if it is still missing the error
        // stands; if it now exists another creator won, and nothing is reported as run.
        if (verifica_tabela(db, table))
            throw;
        return {};
    }
    return {sql};
}

} // namespace

// The primary key on bank and hash refuses a second row for the same file and bank.
QStringList ensureReturnFingerprintTable(Database& db)
{
    // The path and the user are kept in UTF-8: a folder name need not fit the
    // database's own character set.
    const QString sql = QStringLiteral(
        "CREATE TABLE FIN_RETORNO_BAIXADO ("
        "COD_BANCO INTEGER NOT NULL, "
        "DES_HASH CHAR(64) NOT NULL, "
        "NUM_BYTES BIGINT, "
        "DES_ARQUIVO VARCHAR(255) CHARACTER SET UTF8, "
        "DAT_BAIXA TIMESTAMP NOT NULL, "
        "DES_USUARIO VARCHAR(60) CHARACTER SET UTF8, "
        "QTD_BAIXADOS INTEGER, "
        "CONSTRAINT PK_FIN_RETORNO_BAIXADO PRIMARY KEY (COD_BANCO, DES_HASH))");
    return ensureOwnTable(db, kReturnFingerprintTable, sql);
}

// SEQ is the primary key, so each number put in within one transaction needs its own sequence
// value.
QStringList ensureReturnWorkTables(Database& db)
{
    // The numbers a return looks for; NUM has the width of CONTA_RECEBER.COD_NOSSO_NUMERO.
    return ensureOwnTable(db, kReturnNumberTable, QStringLiteral(
        "CREATE GLOBAL TEMPORARY TABLE FIN_RETORNO_NUMERO ("
        "SEQ INTEGER NOT NULL, NUM VARCHAR(20), "
        "CONSTRAINT PK_FIN_RETORNO_NUMERO PRIMARY KEY (SEQ)) "
        "ON COMMIT DELETE ROWS"));
}

} // namespace fin::data
