/*
 * Tests that BulkInsert writes rows into table B through the typed column list kColumns and that
 * every value reads back exactly as written. The fixture creates B to match that list, and the
 * static generators give row i its expected values, with nulls, empty text and full-width text at
 * fixed residues of i. The first test fills B with row counts chosen around the statement size
 * that rowsPerStatement reports, then compares each row. The second test checks that bad fields
 * are refused with a message naming the column or the fault.
 */
#include "data/bulk_insert.h"
#include "data/errors.h"
#include "data/row.h"
#include "data/statement.h"
#include "tempdb.h"

#include <gtest/gtest.h>

using namespace fin;
using namespace fin::data;
using fin::base::Money;

namespace {

// The order here is the order the fill chain must call integer, date, money, stamp and text; the
// 12 on S is the limit the refusal cases pass with a 13-character string.
constexpr BulkColumn kColumns[] = {
    {"ID", BulkColumn::Int},
    {"D", BulkColumn::Date},
    {"V", BulkColumn::Money},
    {"TS", BulkColumn::Stamp},
    {"S", BulkColumn::Text, 12},
};

struct BulkInsertTest : ::testing::Test {
    // The fixture is built anew for each TEST_F, so SetUp's CREATE TABLE runs once per test
    // against this fixture's database.
    test::TempDb tmp{test::TempDb::Content::Empty};
    Database& db = tmp.db();

    void SetUp() override
    {
        db.executeImmediate(QStringLiteral(
            "CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, D DATE, V NUMERIC(18,4), TS TIMESTAMP, S VARCHAR(12))"));
    }

    // Row i's values: each kind with its nulls and limits somewhere in the list.
    static base::Date dateOf(int i) { return i % 5 == 0 ? base::Date{} : base::Date::fromDays(20000 + i); }
    // Every seventh row is null; others alternate sign with odd i negative, e.g. i = 3 gives -(3 ×
    // 1000003 + 1234) = -3001243 at scale 4, that is -300.1243.
    static std::optional<Money> moneyOf(int i)
    {
        if (i % 7 == 0)
            return std::nullopt;
        return Money::fromScaled((i % 2 ? -1 : 1) * (static_cast<std::int64_t>(i) * 1'000'003 + 1234), 4);
    }
    // Stamps are never null, so the read-back compares TS directly without a null check; every row
    // falls on the same day and only the time fields vary with i.
    static base::DateTime stampOf(int i) { return {base::Date::fromDays(20000), {i % 24, i % 60, i % 60, i % 1000}}; }
    // The null test comes first, so i = 33 is null rather than empty; i = 11 is the empty,
    // non-null string; i = 1 gives "N1" padded with x to 12 characters, exactly the column limit,
    // and i = 2 gives "N2xx".
    static std::optional<QString> textOf(int i)
    {
        if (i % 3 == 0)
            return std::nullopt;
        if (i % 11 == 0)
            return QString();
        return QStringLiteral("N%1").arg(i).leftJustified(i % 2 ? 12 : 4, u'x');
    }

    // The whole list of rows goes through one BulkInsert, so batches split wherever
    // rowsPerStatement falls; finish comes after the last endRow, including when no row was
    // written.
    int fill(Transaction& tx, int rows)
    {
        BulkInsert b(tx, QStringLiteral("B"), kColumns);
        for (int i = 1; i <= rows; ++i)
            b.integer(i).date(dateOf(i)).money(moneyOf(i)).stamp(stampOf(i)).text(textOf(i)).endRow();
        b.finish();
        return static_cast<int>(b.rowsPerStatement());
    }
};

} // namespace

// Every batch size the last statement can take: none, one, a whole block,
// one past it, and several blocks with a short one at the end.
TEST_F(BulkInsertTest, EveryValueArrivesAsWrittenWhateverTheBatchSizes)
{
    // BulkInsert is built only to read its statement size, with no rows written; the size must
    // exceed 1 for the five row counts below to differ.
    const int perStatement = db.inTransaction([&](Transaction& tx) {
        BulkInsert b(tx, QStringLiteral("B"), kColumns);
        return static_cast<int>(b.rowsPerStatement());
    });
    ASSERT_GT(perStatement, 1);
    // With a statement size of 10, the counts are 0, 1, 10, 11 and 27, leaving a last batch of 0,
    // 1, 10, 1 and 7 rows.
    for (const int rows : {0, 1, perStatement, perStatement + 1, 2 * perStatement + 7}) {
        SCOPED_TRACE(rows);
        // IDs restart at 1 on each round, so the earlier round's rows would clash with the primary
        // key.
        db.executeImmediate(QStringLiteral("DELETE FROM B"));
        db.inTransaction([&](Transaction& tx) { fill(tx, rows); });
        const Rows read = db.inTransaction([](Transaction& tx) {
            return Statement(tx, QStringLiteral("SELECT ID, D, V, TS, S FROM B ORDER BY ID")).query();
        });
        ASSERT_EQ(static_cast<int>(read.size()), rows);
        for (int i = 1; i <= rows; ++i) {
            const Row& r = read[static_cast<std::size_t>(i - 1)];
            ASSERT_EQ(r.at(0).toInt(), i);
            // Nulls are turned back into each generator's null form: a null date becomes Date{},
            // and a null V or S becomes nullopt, so row 11's empty text must not come back as
            // null.
            EXPECT_EQ(r.at(1).isNull() ? base::Date{} : r.at(1).toDate(), dateOf(i)) << i;
            EXPECT_EQ(r.at(2).isNull() ? std::nullopt : std::optional<Money>(r.at(2).toMoney()), moneyOf(i)) << i;
            EXPECT_EQ(r.at(3).toDateTime(), stampOf(i)) << i;
            EXPECT_EQ(r.at(4).isNull() ? std::nullopt : std::optional<QString>(r.at(4).toString()), textOf(i)) << i;
        }
    }
}

// A value its column cannot hold is refused before its batch is sent, naming
// the column; so is a field out of the columns' order or a row left short.
TEST_F(BulkInsertTest, RefusesWhatItsColumnCannotHold)
{
    struct Case {
        const char* what;
        std::function<void(BulkInsert&)> write;
        const char* message;
    };
    // Each case writes after one complete row: the 13-character text exceeds S's 12, "Ação" has
    // non-ASCII letters, 1 << 31 is 2147483648, one past the largest 32-bit integer, money follows
    // integer with date skipped, and endRow follows a single field.
    const Case cases[] = {
        {"text too long", [](BulkInsert& b) { b.integer(1).date({}).money({}).stamp(stampOf(1)).text(QStringLiteral("1234567890123")); },
         "coluna S"},
        {"text not ASCII", [](BulkInsert& b) { b.integer(1).date({}).money({}).stamp(stampOf(1)).text(QStringLiteral("Ação")); },
         "coluna S"},
        {"integer beyond 32 bits", [](BulkInsert& b) { b.integer(std::int64_t{1} << 31); }, "coluna ID"},
        {"out of order", [](BulkInsert& b) { b.integer(1).money({}); }, "fora da ordem"},
        {"row left short", [](BulkInsert& b) { b.integer(1).endRow(); }, "linha incompleta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own transaction and BulkInsert, so the fields left pending by one
        // refusal cannot reach the next case.
        Transaction tx(db);
        BulkInsert b(tx, QStringLiteral("B"), kColumns);
        // A complete valid row is queued first, so the count below shows the refusal also kept an
        // earlier good row from reaching the table.
        b.integer(100).date({}).money({}).stamp(stampOf(1)).text({}).endRow();
        try {
            c.write(b);
            FAIL() << "accepted";
        } catch (const DbError& e) {
            // Only a fragment of the message is matched, so the rest of its wording may change
            // without breaking the test.
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
        }
        // The row before it was never sent.
        EXPECT_EQ(Statement(tx, QStringLiteral("SELECT COUNT(*) FROM B")).queryOne()->at(0).toInt(), 0);
    }
}
