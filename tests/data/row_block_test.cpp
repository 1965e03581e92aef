#include "data/row_block.h"
#include "data/errors.h"
#include "data/row.h"
#include "data/statement.h"
#include "tempdb.h"

#include <gtest/gtest.h>

using namespace fin;
using namespace fin::data;
using fin::base::Money;

namespace {

constexpr BlockField kColumns[] = {
    {"ID", BlockField::Int},
    {"D", BlockField::Date},
    {"V", BlockField::Money},
    {"TS", BlockField::Stamp},
    {"S", BlockField::Text, 12},
};

struct RowBlockTest : ::testing::Test {
    test::TempDb tmp{test::TempDb::Content::Empty};
    Database& db = tmp.db();

    void SetUp() override
    {
        db.executeImmediate(QStringLiteral(
            "CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, D DATE, V NUMERIC(18,4), TS TIMESTAMP, S VARCHAR(12))"));
    }

    // Row i's values: each kind with its nulls and limits somewhere in the list.
    static base::Date dateOf(int i) { return i % 5 == 0 ? base::Date{} : base::Date::fromDays(20000 + i); }
    static std::optional<Money> moneyOf(int i)
    {
        if (i % 7 == 0)
            return std::nullopt;
        return Money::fromScaled((i % 2 ? -1 : 1) * (static_cast<std::int64_t>(i) * 1'000'003 + 1234), 4);
    }
    static base::DateTime stampOf(int i) { return {base::Date::fromDays(20000), {i % 24, i % 60, i % 60, i % 1000}}; }
    static std::optional<QString> textOf(int i)
    {
        if (i % 3 == 0)
            return std::nullopt;
        if (i % 11 == 0)
            return QString();
        return QStringLiteral("N%1").arg(i).leftJustified(i % 2 ? 12 : 4, u'x');
    }

    int fill(Transaction& tx, int rows)
    {
        const auto b = bulkInsert(tx, QStringLiteral("B"), kColumns);
        for (int i = 1; i <= rows; ++i)
            b->integer(i).date(dateOf(i)).money(moneyOf(i)).stamp(stampOf(i)).text(textOf(i)).endRow();
        b->finish();
        return static_cast<int>(b->rowsPerStatement());
    }
};

} // namespace

// Every batch size the last statement can take: none, one, a whole block,
// one past it, and several blocks with a short one at the end.
TEST_F(RowBlockTest, EveryValueArrivesAsWrittenWhateverTheBatchSizes)
{
    const int perStatement = db.inTransaction([&](Transaction& tx) {
        return static_cast<int>(bulkInsert(tx, QStringLiteral("B"), kColumns)->rowsPerStatement());
    });
    ASSERT_GT(perStatement, 1);
    for (const int rows : {0, 1, perStatement, perStatement + 1, 2 * perStatement + 7}) {
        SCOPED_TRACE(rows);
        db.executeImmediate(QStringLiteral("DELETE FROM B"));
        db.inTransaction([&](Transaction& tx) { fill(tx, rows); });
        const Rows read = db.inTransaction([](Transaction& tx) {
            return Statement(tx, QStringLiteral("SELECT ID, D, V, TS, S FROM B ORDER BY ID")).query();
        });
        ASSERT_EQ(static_cast<int>(read.size()), rows);
        for (int i = 1; i <= rows; ++i) {
            const Row& r = read[static_cast<std::size_t>(i - 1)];
            ASSERT_EQ(r.at(0).toInt(), i);
            EXPECT_EQ(r.at(1).isNull() ? base::Date{} : r.at(1).toDate(), dateOf(i)) << i;
            EXPECT_EQ(r.at(2).isNull() ? std::nullopt : std::optional<Money>(r.at(2).toMoney()), moneyOf(i)) << i;
            EXPECT_EQ(r.at(3).toDateTime(), stampOf(i)) << i;
            EXPECT_EQ(r.at(4).isNull() ? std::nullopt : std::optional<QString>(r.at(4).toString()), textOf(i)) << i;
        }
    }
}

// A value its column cannot hold is refused before its batch is sent, naming
// the field; so is a field out of the fields' order or a row left short.
TEST_F(RowBlockTest, RefusesWhatItsColumnCannotHold)
{
    struct Case {
        const char* what;
        std::function<void(RowBlock&)> write;
        const char* message;
    };
    const Case cases[] = {
        {"text too long", [](RowBlock& b) { b.integer(1).date({}).money({}).stamp(stampOf(1)).text(QStringLiteral("1234567890123")); },
         "campo S"},
        {"text not ASCII", [](RowBlock& b) { b.integer(1).date({}).money({}).stamp(stampOf(1)).text(QStringLiteral("Ação")); },
         "campo S"},
        {"integer beyond 32 bits", [](RowBlock& b) { b.integer(std::int64_t{1} << 31); }, "campo ID"},
        {"out of order", [](RowBlock& b) { b.integer(1).money({}); }, "fora da ordem"},
        {"row left short", [](RowBlock& b) { b.integer(1).endRow(); }, "linha incompleta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction tx(db);
        const auto b = bulkInsert(tx, QStringLiteral("B"), kColumns);
        b->integer(100).date({}).money({}).stamp(stampOf(1)).text({}).endRow();
        try {
            c.write(*b);
            FAIL() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
        }
        // The row before it was never sent.
        EXPECT_EQ(Statement(tx, QStringLiteral("SELECT COUNT(*) FROM B")).queryOne()->at(0).toInt(), 0);
    }
}

// Each row's RESULT comes back in order; a batch the engine refuses is undone
// whole, its rows get no result, and the rows after it still run.
TEST_F(RowBlockTest, ResultsComeBackPerRowAndAFailedBatchIsUndoneAlone)
{
    constexpr BlockField fields[] = {{"ID", BlockField::Int}, {"S", BlockField::Text, 12}};
    db.executeImmediate(QStringLiteral("INSERT INTO B (ID, S) VALUES (2, 'antes')"));
    Transaction tx(db);
    // Rows with an even ID update the one stored (RESULT 1 when it is there);
    // odd ones are inserted, and 1 is inserted twice.
    RowBlock block(tx, fields,
                   QStringLiteral("IF (MOD({ID}, 2) = 0) THEN BEGIN UPDATE B SET S = {S} WHERE ID = {ID}; "
                                  "IF (ROW_COUNT = 1) THEN RESULT = 1; END "
                                  "ELSE BEGIN INSERT INTO B (ID, S) VALUES ({ID}, {S}); RESULT = 2; END"),
                   2);
    const int per = static_cast<int>(block.rowsPerStatement());
    ASSERT_GT(per, 2);
    // First batch: 1, 2, 4, then odd IDs; the second batch repeats 1 (a duplicate key).
    std::vector<int> ids = {1, 2, 4};
    for (int i = 0; static_cast<int>(ids.size()) < per; ++i)
        ids.push_back(1001 + 2 * i);
    ids.push_back(1);
    for (int i = 1; static_cast<int>(ids.size()) < 2 * per + 1; ++i)
        ids.push_back(5001 + 2 * i);
    int refused = 0;
    for (const int id : ids) {
        try {
            block.integer(id).text(QStringLiteral("v%1").arg(id)).endRow();
        } catch (const UniqueViolationError&) {
            ++refused;
        }
    }
    block.finish();
    EXPECT_EQ(refused, 1);
    const auto& r = block.results();
    ASSERT_EQ(r.size(), ids.size());
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[1], 1);
    EXPECT_EQ(r[2], 0);   // no row 4 to update
    for (int i = per; i < 2 * per; ++i)
        EXPECT_FALSE(r[static_cast<std::size_t>(i)].has_value()) << i;
    EXPECT_EQ(r.back(), 2);
    // The refused batch left none of its rows; the others are all there.
    const auto count = [&](const QString& where) {
        return Statement(tx, QStringLiteral("SELECT COUNT(*) FROM B WHERE ") + where).queryOne()->at(0).toInt();
    };
    EXPECT_EQ(count(QStringLiteral("ID BETWEEN 5003 AND %1").arg(5001 + 2 * (per - 1))), 0);
    EXPECT_EQ(count(QStringLiteral("ID BETWEEN 1001 AND 4999")), per - 3);
    EXPECT_EQ(count(QStringLiteral("ID = 2 AND S = 'v2'")), 1);
    EXPECT_EQ(count(QStringLiteral("ID = %1").arg(5001 + 2 * per)), 1);
}
