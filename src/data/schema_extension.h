#pragma once

#include <QString>
#include <QStringList>

namespace fin::data {

class Database;

// True when the table does NOT exist (names compared exactly: pass them in upper case).
bool verifica_tabela(Database& db, const QString& table);
// True when the column does NOT exist in the table.
bool verifica_campotabela(Database& db, const QString& table, const QString& column);

// Makes sure the table NOMEDATABELA and its two columns exist; each missing
// piece is created by its own committed statement. Returns the statements run.
QStringList criar_tabela_campos(Database& db);

// Makes sure CONFIG_REMESSA, the collection settings of the bank accounts
// (keyed by bank, agency and account), and each of its columns exist; the
// suite's own tables are left as they are. Returns the statements run.
QStringList criar_tabela_config_remessa(Database& db);

// The table of our own where each settled bank return file leaves its
// fingerprint (bank and SHA-256 of its bytes, with when and by whom), so the
// same file is never settled twice. Created when missing, like NOMEDATABELA;
// an existing one is left as it is. Returns the statements run.
inline const QString kReturnFingerprintTable = QStringLiteral("FIN_RETORNO_BAIXADO");
QStringList ensureReturnFingerprintTable(Database& db);

// A temporary table of our own (each transaction sees only its rows, and they
// go at its end) through which a bank return matches its bank title numbers
// a chunk at a time, in a few statements instead of one per title. Created
// when missing, like the fingerprint table. Returns the statements run.
// (Databases used by earlier versions also hold FIN_RETORNO_LOTE, a
// temporary table no longer used: it holds nothing and may stay.)
inline const QString kReturnNumberTable = QStringLiteral("FIN_RETORNO_NUMERO");
QStringList ensureReturnWorkTables(Database& db);

} // namespace fin::data
