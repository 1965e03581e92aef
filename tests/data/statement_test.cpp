/*
 * Tests the data layer's Statement, Transaction and row helpers against a fresh empty temporary
 * database per test. Each test starts from table T, created in SetUp with one column for each kind
 * of value bound here. Values are written inside db.inTransaction and read back through readOne,
 * which opens its own Transaction. The tests cover exact NUMERIC rounding, text, date and null
 * round-trips, rollback on scope exit or on an exception, rows-affected counts and typed errors,
 * the server timestamp, connection failures, and the insertRow, updateRows and RowWriter helpers.
 */
#include "data/errors.h"
#include "data/row.h"
#include "data/statement.h"
#include "data/timestamp.h"
#include "tempdb.h"

#include <gtest/gtest.h>

using namespace fin;
using namespace fin::data;
using fin::base::Money;

namespace {

// db is a reference into tmp, and members are initialised in declaration order, so tmp must stay
// declared before db.
struct StatementTest : ::testing::Test {
    test::TempDb tmp{test::TempDb::Content::Empty};
    Database& db = tmp.db();

    void SetUp() override
    {
        db.executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(15,2), "
                                           "S VARCHAR(80), C CHAR(6), D DATE, TS TIMESTAMP, BIG BIGINT)"));
    }

    // Selects one column, aliased R, for the row with the given id. The key "r" is lower case, so
    // the test relies on column lookup in a row ignoring case.
    Value readOne(const QString& column, int id = 1)
    {
        Transaction tx(db);
        Statement q(tx, QStringLiteral("SELECT %1 AS R FROM T WHERE ID = :id").arg(column));
        return q.set(QStringLiteral("id"), id).queryOne()->operator[](QStringLiteral("r"));
    }
};

} // namespace

TEST_F(StatementTest, NumericRoundTripsExactly)
{
    // Each input is read back from NUMERIC(15,2) at two decimals, with halves rounded away from
    // zero: 0.125 gives 0.13, -0.125 gives -0.13 and 1.234 gives 1.23. 9999999999999.99 fills all
    // 15 digits.
    struct Case { const char* in; const char* stored; };
    const Case cases[] = {{"0.57", "0.57"}, {"9999999999999.99", "9999999999999.99"}, {"-0.10", "-0.10"},
                          {"-0.125", "-0.13"}, {"0.125", "0.13"}, {"1.234", "1.23"}};
    int id = 0;
    db.inTransaction([&](Transaction& tx) {
        // Prepared once and rebound on each pass; placeholders are written :ID and :V but set as
        // "id" and "v", so parameter names match without regard to case.
        Statement ins(tx, QStringLiteral("INSERT INTO T (ID, V) VALUES (:ID, :V)"));
        for (const auto& c : cases)
            ins.set(QStringLiteral("id"), ++id).set(QStringLiteral("v"), *Money::parse(c.in)).execute();
    });
    // The counter is reset so the read loop visits ids 1 to 6 in the same order as the inserts.
    id = 0;
    for (const auto& c : cases) {
        const Value v = readOne(QStringLiteral("V"), ++id);
        // The column must come back holding a Money, not a double or a string. ASSERT stops the
        // test before toMoney runs on the wrong type.
        ASSERT_TRUE(std::holds_alternative<Money>(v.variant())) << c.in;
        EXPECT_EQ(v.toMoney().toString(2), c.stored) << c.in;
        EXPECT_EQ(v.toMoney(), *Money::parse(c.stored)) << c.in;
    }
}

TEST_F(StatementTest, TextDatesAndNullsRoundTrip)
{
    const QString text = QStringLiteral("Ação – São João D'Ouro ç é ü €");
    // Dereferenced at the insert; the .123 milliseconds must survive the TIMESTAMP round-trip
    // checked below.
    const auto ts = base::DateTime::parseIso("2026-12-11T08:15:30.123");
    db.inTransaction([&](Transaction& tx) {
        Statement(tx, QStringLiteral("INSERT INTO T (ID, S, C, D, TS, BIG) VALUES (:id, :s, :c, :d, :ts, :big)"))
            .set(QStringLiteral("id"), 1)
            .set(QStringLiteral("S"), text)
            .set(QStringLiteral("c"), QStringLiteral("ab"))
            .set(QStringLiteral("d"), base::Date::fromYmd(2012, 3, 5))
            .set(QStringLiteral("ts"), *ts)
            .set(QStringLiteral("big"), std::int64_t(12345678901LL))
            .execute();
        // Row 2 binds an empty Value and a default Date, and both must read back as null. V is
        // never set for this row.
        Statement(tx, QStringLiteral("INSERT INTO T (ID, S, D) VALUES (2, :s, :d)"))
            .set(QStringLiteral("s"), Value())
            .set(QStringLiteral("d"), base::Date())
            .execute();
    });
    EXPECT_EQ(readOne(QStringLiteral("S")).toString(), text);
    EXPECT_EQ(readOne(QStringLiteral("C")).toString(), QStringLiteral("ab    "));   // CHAR keeps its blanks
    EXPECT_EQ(readOne(QStringLiteral("D")).toDate(), base::Date::fromYmd(2012, 3, 5));
    EXPECT_EQ(readOne(QStringLiteral("TS")).toDateTime(), *ts);
    EXPECT_EQ(readOne(QStringLiteral("BIG")).toInt64(), 12345678901LL);
    EXPECT_TRUE(readOne(QStringLiteral("S"), 2).isNull());
    EXPECT_TRUE(readOne(QStringLiteral("D"), 2).isNull());
    EXPECT_EQ(readOne(QStringLiteral("V"), 2).toMoney(), Money());   // null reads as 0

    // A quote in a value is data, never SQL.
    Transaction tx(db);
    // The quoted text is bound as a parameter, so it is compared literally, matches no row and the
    // count is 0.
    Statement q(tx, QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE S = :s"));
    EXPECT_EQ(q.set(QStringLiteral("s"), QStringLiteral("x' OR '1'='1")).queryOne()->operator[](QStringLiteral("N")).toInt(), 0);
}

TEST_F(StatementTest, TransactionsAreAllOrNothing)
{
    {
        Transaction tx(db);
        Statement(tx, QStringLiteral("INSERT INTO T (ID) VALUES (1)")).execute();
        // Not committed: rolled back when it goes out of scope.
    }
    // inTransaction rolls back and rethrows the lambda's exception, so neither row 1 nor row 2 is
    // left when the count is taken.
    EXPECT_THROW(db.inTransaction([&](Transaction& tx) {
        Statement(tx, QStringLiteral("INSERT INTO T (ID) VALUES (2)")).execute();
        throw std::runtime_error("falha no meio da ação");
    }), std::runtime_error);
    Transaction tx(db);
    EXPECT_EQ(Statement(tx, QStringLiteral("SELECT COUNT(*) AS N FROM T")).queryOne()->operator[](QStringLiteral("N")).toInt(), 0);
}

TEST_F(StatementTest, RowsAffectedAndErrorTypes)
{
    db.inTransaction([&](Transaction& tx) {
        Statement ins(tx, QStringLiteral("INSERT INTO T (ID, V) VALUES (:id, 1)"));
        for (int i = 1; i <= 3; ++i)
            ins.set(QStringLiteral("id"), i).execute();
        // Ids 1 to 3 exist, and ID >= 2 touches rows 2 and 3, so execute returns 2.
        EXPECT_EQ(Statement(tx, QStringLiteral("UPDATE T SET V = 2 WHERE ID >= :id")).set(QStringLiteral("id"), 2).execute(), 2);
    });

    // A duplicate key is its own error type.
    EXPECT_THROW(db.inTransaction([&](Transaction& tx) { Statement(tx, QStringLiteral("INSERT INTO T (ID) VALUES (1)")).execute(); }),
                 UniqueViolationError);

    // Two workstations updating one row: the second gets the conflict type
    // once the first commits, or when its lock wait runs out.
    Database other = tmp.attachAgain();
    Transaction first(db);
    Statement(first, QStringLiteral("UPDATE T SET V = 5 WHERE ID = 1")).execute();
    Transaction second(other);
    // first commits only after this call returns, so the conflict here arises while first still
    // holds its uncommitted update on row 1.
    EXPECT_THROW(Statement(second, QStringLiteral("UPDATE T SET V = 6 WHERE ID = 1")).execute(), LockConflictError);
    first.commit();

    // Engine errors keep their codes and message; unknown names are refused.
    try {
        Transaction tx(db);
        Statement(tx, QStringLiteral("SELECT NOPE FROM T")).query();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.codes().empty());
        EXPECT_TRUE(e.message().contains(QStringLiteral("NOPE")));
    }
    Transaction tx(db);
    Statement q(tx, QStringLiteral("SELECT ID FROM T WHERE ID = :id"));
    // A name that is not in the SQL is refused at set time. An unbound :id is refused when the
    // query runs.
    EXPECT_THROW(q.set(QStringLiteral("other"), 1), DbError);
    EXPECT_THROW(q.query(), DbError);   // :id never given
}

TEST_F(StatementTest, ServerTimestampReadsInTheCallersTransaction)
{
    Transaction tx(db);
    const base::DateTime a = serverTimestamp(tx);
    EXPECT_GE(a.date.year(), 2024);
    Statement(tx, QStringLiteral("INSERT INTO T (ID, TS) VALUES (1, :ts)")).set(QStringLiteral("ts"), a).execute();
    // The row is read back in the same uncommitted transaction, and equality shows TIMESTAMP keeps
    // the value serverTimestamp returned.
    EXPECT_EQ(Statement(tx, QStringLiteral("SELECT TS FROM T WHERE ID = 1")).queryOne()->operator[](QStringLiteral("TS")).toDateTime(), a);
}

TEST(Database, OpeningFailuresAreConnectionErrors)
{
    // Both a path in a folder that does not exist and an empty path must raise ConnectionError
    // rather than another error type.
    ConnectionParams p;
    p.database = QStringLiteral("/nonexistent/folder/x.fdb");
    EXPECT_THROW(Database::attach(p), ConnectionError);
    p.database.clear();
    EXPECT_THROW(Database::attach(p), ConnectionError);
}

TEST_F(StatementTest, RowsDescribedOnceInsertAndUpdateOnlyWhileUnchanged)
{
    db.inTransaction([&](Transaction& tx) {
        EXPECT_EQ(insertRow(tx, "T", {{"ID", 1}, {"V", Money::fromCents(1050)}, {"S", QStringLiteral("D'Ouro")},
                                      {"D", Value::null()}}),
                  1);
    });
    // Writes V only where ID is 1 and S still equals seenS, the value as read, and returns the
    // number of rows written.
    auto update = [&](const Value& seenS) {
        return db.inTransaction([&](Transaction& tx) {
            return updateRows(tx, {"T", {{"V", Money::fromCents(2000)}}, {{"ID", 1}}, {{"S", seenS}}, {"D"}});
        });
    };
    EXPECT_EQ(update(QStringLiteral("outro")), 0);   // changed since it was read: nothing written
    EXPECT_EQ(readOne(QStringLiteral("V")).toMoney(), Money::fromCents(1050));
    EXPECT_EQ(update(QStringLiteral("D'Ouro")), 1);
    EXPECT_EQ(readOne(QStringLiteral("V")).toMoney(), Money::fromCents(2000));
}

TEST_F(StatementTest, RowWriterRunsOnePreparedStatementPerShapeForManyRows)
{
    db.inTransaction([&](Transaction& tx) {
        // The three inserts share one column list; the second and third each put a null in a
        // different column.
        RowWriter w(tx);
        // The same shape with a value, then a null, in the same column.
        EXPECT_EQ(w.insert("T", {{"ID", 1}, {"V", Money::fromCents(100)}, {"S", QStringLiteral("a")}}), 1);
        EXPECT_EQ(w.insert("T", {{"ID", 2}, {"V", Money::fromCents(200)}, {"S", Value::null()}}), 1);
        EXPECT_EQ(w.insert("T", {{"ID", 3}, {"V", Value::null()}, {"S", QStringLiteral("c")}}), 1);
        const auto bump = [&](int id, const Value& seenS) {
            return w.update({"T", {{"V", Money::fromCents(999)}}, {{"ID", id}}, {{"S", seenS}}, {}});
        };
        EXPECT_EQ(bump(1, QStringLiteral("a")), 1);
        EXPECT_EQ(bump(2, Value::null()), 1);             // a null still as read matches
        EXPECT_EQ(bump(3, Value::null()), 0);             // "c" is not null: left alone
        EXPECT_EQ(bump(3, QStringLiteral("x")), 0);
    });
    // Rows 1 and 2 were bumped to 9,99 and row 3 was not, so the count is 2.
    EXPECT_EQ(db.inTransaction([&](Transaction& tx) {
        return Statement(tx, QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE V = 9.99")).queryOne()->at(0).toInt();
    }), 2);
}
