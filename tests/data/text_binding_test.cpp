// The data layer's last guard on texts: what a parameter cannot hold whole,
// or a character the database cannot store, is refused by name before the
// engine sees it; nothing is cut, wrapped or turned into "?".

#include "data/errors.h"
#include "data/statement.h"
#include "tempdb.h"

#include <gtest/gtest.h>

using namespace fin;
using namespace fin::data;

namespace {

struct TextBinding : ::testing::Test {
    test::TempDb tmp{test::TempDb::Content::Empty};

    void SetUp() override
    {
        tmp.db().executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(80), C CHAR(6))"));
    }

    // Inserts the text into S (or C) of row 1 through `db`; returns what was stored.
    QString store(Database& db, const char* column, const QString& text)
    {
        db.inTransaction([&](Transaction& tx) {
            Statement(tx, QStringLiteral("DELETE FROM T")).execute();
            Statement(tx, QStringLiteral("INSERT INTO T (ID, %1) VALUES (1, :%1)").arg(QLatin1String(column)))
                .set(QLatin1String(column), text)
                .execute();
        });
        Transaction tx(db);
        return Statement(tx, QStringLiteral("SELECT %1 AS R FROM T").arg(QLatin1String(column)))
            .queryOne()
            ->operator[](QStringLiteral("R"))
            .toString();
    }
};

QString repeated(const QString& piece, qsizetype times)
{
    return piece.repeated(times);
}

} // namespace

TEST_F(TextBinding, TextsLongerThanTheirParameterAreRefusedByName)
{
    struct Case {
        const char* what;
        const char* column;
        QString text;
        const char* refusal;   // nullptr: stored as given (trailing blanks aside)
    };
    const Case cases[] = {
        {"exactly the width, in two-byte letters", "S", repeated(QStringLiteral("ç"), 80), nullptr},
        {"blanks past the width are dropped", "S", repeated(QStringLiteral("a"), 80) + QStringLiteral("     "), nullptr},
        {"one character too many", "S", repeated(QStringLiteral("a"), 81), "O texto de S tem 81 caracteres; cabem no máximo 80."},
        {"fixed width", "C", QStringLiteral("ABCDEFG"), "O texto de C tem 7 caracteres; cabem no máximo 6."},
        // Its length would wrap at 65,536 and store the last 10 characters.
        {"past the 16-bit length", "S", repeated(QStringLiteral("b"), 65546), "O texto de S tem 65546 caracteres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.refusal) {
            QString expected = c.text;
            while (expected.size() > 80)
                expected.chop(1);
            EXPECT_EQ(store(tmp.db(), c.column, c.text), expected);
            continue;
        }
        try {
            store(tmp.db(), c.column, c.text);
            ADD_FAILURE() << "stored";
        } catch (const TextValueError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.refusal))) << e.message().toStdString();
            EXPECT_EQ(e.parameter(), QString::fromLatin1(c.column));
        }
    }
    // Nothing of the refused rows reached the table.
    Transaction tx(tmp.db());
    EXPECT_EQ(Statement(tx, QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE S STARTING WITH 'b'")).queryOne()->at(0).toInt(), 0);
}

TEST_F(TextBinding, SearchTextsLongerThanTheColumnAreRefusedNotCut)
{
    store(tmp.db(), "S", QStringLiteral("bbbbb"));
    Transaction tx(tmp.db());
    Statement q(tx, QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE S CONTAINING :BUSCA"));
    // 65,541 characters would have searched for their last 5.
    q.set(QStringLiteral("BUSCA"), repeated(QStringLiteral("b"), 65541));
    EXPECT_THROW(q.query(), TextValueError);
}

// Characters outside Windows-1252 would fail with the engine's English
// transliteration error (UTF8 connection) or be stored as "?" (a legacy
// connection in the database's own single-byte set).
TEST_F(TextBinding, CharactersTheDatabaseCannotStoreAreRefusedNamingTheCharacter)
{
    ConnectionParams legacy = tmp.params();
    legacy.charset = QStringLiteral("WIN1252");
    Database legacyDb = Database::attach(legacy);
    const QString accepted = QStringLiteral("Ação – € “aspas” ÿ");
    for (Database* db : {&tmp.db(), &legacyDb}) {
        SCOPED_TRACE(db == &legacyDb ? "WIN1252 connection" : "UTF8 connection");
        EXPECT_EQ(store(*db, "S", accepted), accepted);
        for (const auto& [text, character] : {std::pair{QStringLiteral("Loja 😀 Ltda"), QStringLiteral("\"😀\" (U+1F600)")},
                                              std::pair{QStringLiteral("北京"), QStringLiteral("\"北\" (U+5317)")}}) {
            try {
                store(*db, "S", text);
                ADD_FAILURE() << "stored " << text.toStdString();
            } catch (const TextValueError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("O texto de S contém o caractere %1, que o banco de dados não aceita.")
                                           .arg(character));
            }
        }
        EXPECT_EQ(store(*db, "S", accepted), accepted);
    }
}
