// Two workstations on one title at the same moment. Runs embedded with the
// other tests, and again through a Firebird server with the `server` label.

#include "payable_support.h"

#include "finance/payable/errors.h"
#include "tempdb.h"

#include <barrier>
#include <future>

using namespace fin;
using namespace fin::test::payable;
using finance::PayableTexts;

TEST(PayableConcurrency, TwoWorkstationsSettlingOneTitle)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    data::Database other = tmp.attachAgain();
    // Both searched before either settled.
    const finance::PayableTitle mine = listed(tmp.db(), 10231);
    const finance::PayableTitle theirs = listed(other, 10231);
    const Written before = written(tmp.db());

    std::barrier start(2);
    auto settle = [&](data::Database& db, const finance::PayableTitle& t) -> QString {
        start.arrive_and_wait();
        try {
            return finance::SettlePayableTitle(db, t, settlement("1200"), kToday).message;
        } catch (const finance::TitleChangedError& e) {
            return e.message();
        }
    };
    auto first = std::async(std::launch::async, settle, std::ref(tmp.db()), std::cref(mine));
    auto second = std::async(std::launch::async, settle, std::ref(other), std::cref(theirs));
    const QStringList outcomes{first.get(), second.get()};

    // One settles; the other is told the title changed (or was busy while the
    // first held it), and wrote nothing.
    EXPECT_EQ(outcomes.count(PayableTexts::settled), 1) << outcomes.join(u'|').toStdString();
    EXPECT_EQ(outcomes.count(PayableTexts::titleChanged) + outcomes.count(PayableTexts::titleBusy), 1);
    const Written after = written(tmp.db());
    EXPECT_EQ(after.open, before.open - 1);
    EXPECT_EQ(after.history, before.history + 1);
    EXPECT_EQ(after.cash, before.cash + 1);
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(*) FROM CONTA_PAGAR WHERE COD_DOC = 10231 AND COD_PARC = 1 "
                              "AND DAT_PGTO_TOTAL IS NOT NULL"),
              1);
}
