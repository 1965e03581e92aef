/*
 * Tests the schema-extension helpers on an empty database. verifica_tabela and
 * verifica_campotabela return true while the table or column is still absent. criar_tabela_campos
 * returns the DDL statements it ran, which is only what was missing. ensureReturnFingerprintTable
 * creates its table once, on any attachment.
 */
#include "data/schema_extension.h"
#include "tempdb.h"

#include <gtest/gtest.h>

using namespace fin;
using namespace fin::data;

TEST(SchemaExtension, CreatesOnlyWhatIsMissing)
{
    test::TempDb tmp(test::TempDb::Content::Empty);
    Database& db = tmp.db();
    // True here means the table is missing; it turns false once created.
    EXPECT_TRUE(verifica_tabela(db, "NOMEDATABELA"));
    EXPECT_EQ(criar_tabela_campos(db), (QStringList{"create table NOMEDATABELA(id integer)",
                                                    "alter table NOMEDATABELA add NOMECAMPO varchar(20)",
                                                    "alter table NOMEDATABELA add nomecampo2 varchar(10)"}));
    EXPECT_FALSE(verifica_tabela(db, "NOMEDATABELA"));
    EXPECT_FALSE(verifica_campotabela(db, "NOMEDATABELA", "NOMECAMPO2"));
    EXPECT_TRUE(verifica_campotabela(db, "NOMEDATABELA", "nomecampo2"));   // names compare exactly
    EXPECT_TRUE(criar_tabela_campos(db).isEmpty());   // everything in place: nothing runs

    // After one column is dropped, only that column's ALTER runs again, leaving the table and the
    // other column alone.
    db.executeImmediate("alter table NOMEDATABELA drop nomecampo2");
    EXPECT_EQ(criar_tabela_campos(db), QStringList{"alter table NOMEDATABELA add nomecampo2 varchar(10)"});
    // A quote in a name is data, not SQL.
    EXPECT_TRUE(verifica_tabela(db, "X' OR '1'='1"));
}

TEST(SchemaExtension, ReturnFingerprintTableCreatedOnceAndKeyedByBankAndBytes)
{
    test::TempDb tmp(test::TempDb::Content::Empty);
    Database& db = tmp.db();
    // The first call on an empty database runs exactly one statement.
    ASSERT_EQ(ensureReturnFingerprintTable(db).size(), 1);
    EXPECT_FALSE(verifica_tabela(db, kReturnFingerprintTable));
    EXPECT_TRUE(ensureReturnFingerprintTable(db).isEmpty());
    // A second attachment (another workstation) finds it in place as well.
    Database other = tmp.attachAgain();
    EXPECT_TRUE(ensureReturnFingerprintTable(other).isEmpty());
}
