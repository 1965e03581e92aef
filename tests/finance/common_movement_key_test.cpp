/*
 * Tests insertWithServerKey, which passes a timestamp key to a callback that does the insert and
 * calls it again with another key when the insert collides. A row is first stored at `taken`, and
 * the first callback deliberately reuses that key to force a collision. Twenty more inserts then
 * follow in the same transaction. There must be at least 22 calls, counting the retry, and exactly
 * 22 rows: the first one plus 21 new ones.
 */
#include "data/errors.h"
#include "data/statement.h"
#include "finance/movement_key.h"
#include "tempdb.h"

#include <gtest/gtest.h>

using namespace fin;

TEST(ServerKey, ACollidingKeyIsReadAgainAndNothingIsLost)
{
    test::TempDb tmp(test::TempDb::Content::Empty);
    tmp.db().executeImmediate(QStringLiteral("CREATE TABLE K (K TIMESTAMP NOT NULL PRIMARY KEY, N INTEGER)"));
    const auto taken = *base::DateTime::parseIso("2020-01-01T00:00:00");
    tmp.db().inTransaction([&](data::Transaction& tx) {
        data::Statement(tx, QStringLiteral("INSERT INTO K VALUES (:K, 0)")).set(QStringLiteral("K"), taken).execute();
    });

    int calls = 0;
    std::vector<base::DateTime> keys;
    tmp.db().inTransaction([&](data::Transaction& tx) {
        data::Statement ins(tx, QStringLiteral("INSERT INTO K VALUES (:K, :N)"));
        // The first attempt collides (as when another workstation took the same millisecond).
        keys.push_back(finance::insertWithServerKey(tx, [&](const base::DateTime& k) {
            ++calls;
            // N records the attempt number, so every row written differs from the others.
            ins.set(QStringLiteral("N"), calls).set(QStringLiteral("K"), calls == 1 ? taken : k).execute();
        }));
        // Many rows in a burst all get keys of their own.
        for (int i = 0; i < 20; ++i)
            keys.push_back(finance::insertWithServerKey(tx, [&](const base::DateTime& k) {
                ++calls;
                ins.set(QStringLiteral("N"), calls).set(QStringLiteral("K"), k).execute();
            }));
    });
    // There must be at least 22 calls, not exactly 22, since colliding attempts add calls but no
    // rows.
    EXPECT_GE(calls, 22);
    data::Transaction tx(tmp.db());
    EXPECT_EQ(data::Statement(tx, QStringLiteral("SELECT COUNT(*) FROM K")).queryOne()->at(0).toInt(), 22);
}
