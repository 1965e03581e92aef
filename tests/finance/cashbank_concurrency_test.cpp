#include "cashbank_support.h"
#include "common/errors.h"
#include "data/errors.h"
#include "finance/cashbank/record.h"
#include "tempdb.h"

#include <gtest/gtest.h>

#include "common/brformat.h"

#include <algorithm>
#include <barrier>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using namespace fin;
using namespace std::chrono_literals;
using base::Money;
using data::Transaction;
using finance::Book;

// Also run through a Firebird server with the `server` label.

// Every window refreshes the day's balance row when it opens and after each
// movement: two workstations doing so at once must both go on.
TEST(BookConcurrency, AnotherWorkstationRefreshingTheBalanceIsWaitedFor)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    data::Database other = tmp.attachAgain();
    const base::Date today = test::serverToday(tmp.db());
    // Ten reais into the cash book today.
    const auto tenReais = [&] {
        finance::CashMovementInput in;
        in.empresa = QStringLiteral("1");
        in.valor = QStringLiteral("10,00");
        in.codHistorico = QStringLiteral("2");
        in.codConta = 1;
        in.hoje = today;
        return in;
    };

    {
        SCOPED_TRACE("first opening of the day: both insert the day's row");
        Transaction holder(other);
        finance::refreshOpeningBalance(holder, Book::Cash);
        auto opening = std::async(std::launch::async, [&] { return finance::loadCashDay(tmp.db()); });
        std::this_thread::sleep_for(300ms);
        holder.commit();
        EXPECT_EQ(opening.get().saldoInicial, Money::fromUnits(500));
    }
    {
        SCOPED_TRACE("a movement saved while the row is being updated elsewhere");
        Transaction holder(other);
        finance::refreshOpeningBalance(holder, Book::Cash);
        const finance::CashMovementInput in = tenReais();
        auto saving = std::async(std::launch::async, [&] { return finance::RecordCashMovement(tmp.db(), in); });
        std::this_thread::sleep_for(300ms);
        holder.commit();
        const auto out = saving.get();
        EXPECT_TRUE(out.listado);
        EXPECT_EQ(out.dia.totais.saldoAtualText, QStringLiteral("R$ 510,00"));
    }
    // A lock never released: the wait is bounded and the action fails, both
    // on the day's existing row (cash) and on one still being inserted (bank),
    // saying what the clerk can do rather than the engine's duplicate key.
    const int before = test::countOf(tmp.db(), "MOVIMENTO_CAIXA");
    auto refusal = [](const auto& action) {
        try {
            action();
        } catch (const common::UserError& e) {
            return e.message();
        }
        return QString();
    };
    for (const Book book : {Book::Cash, Book::Bank}) {
        SCOPED_TRACE(book == Book::Cash ? "cash: row updated elsewhere" : "bank: row inserted elsewhere");
        auto load = [&] { return book == Book::Cash ? finance::loadCashDay(tmp.db()) : finance::loadBankDay(tmp.db()); };
        Transaction holder(other);
        finance::refreshOpeningBalance(holder, book);
        EXPECT_EQ(refusal(load), finance::kDiaEmUso);
        if (book == Book::Cash) {
            const finance::CashMovementInput in = tenReais();
            EXPECT_EQ(refusal([&] { finance::RecordCashMovement(tmp.db(), in); }), finance::kDiaEmUso);
            EXPECT_EQ(test::countOf(tmp.db(), "MOVIMENTO_CAIXA"), before);
        }
        holder.rollback();
        EXPECT_EQ(load().saldoInicial, Money::fromUnits(book == Book::Cash ? 500 : 15000));
    }
}

// Two cash windows recording on the same day at once: every movement is
// stored under its own key, or refused with the message that asks to try
// again; none is lost or stored twice, and the day adds up.
TEST(BookConcurrency, TwoWorkstationsRecordingOnOneDay)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    data::Database other = tmp.attachAgain();
    const base::Date today = test::serverToday(tmp.db());
    const int before = test::countOf(tmp.db(), QStringLiteral("MOVIMENTO_CAIXA"));
    const Money openingTotal = finance::loadCashDay(tmp.db()).totais.saldoAtual;
    constexpr int kEach = 8;

    struct Outcome {
        int stored = 0;
        int refused = 0;
        Money amount;
        std::vector<base::DateTime> keys;
    };
    std::barrier start(2);
    auto record = [&](data::Database& db, int cents) {
        Outcome o;
        finance::CashMovementInput in;
        in.empresa = QStringLiteral("1");
        in.valor = common::formatMoney(Money::fromCents(cents), common::kMoneyGrouped);
        in.codHistorico = QStringLiteral("2");   // money in
        in.codConta = 1;
        in.hoje = today;
        start.arrive_and_wait();
        for (int i = 0; i < kEach; ++i) {
            try {
                o.keys.push_back(finance::RecordCashMovement(db, in).codMovimento);
                ++o.stored;
                o.amount += Money::fromCents(cents);
            } catch (const common::UserError& e) {
                EXPECT_EQ(e.message(), finance::kDiaEmUso);
                ++o.refused;
            }
        }
        return o;
    };
    auto mine = std::async(std::launch::async, record, std::ref(tmp.db()), 1000);
    auto theirs = std::async(std::launch::async, record, std::ref(other), 1);
    const Outcome a = mine.get();
    const Outcome b = theirs.get();

    EXPECT_EQ(a.stored + a.refused, kEach);
    EXPECT_EQ(b.stored + b.refused, kEach);
    EXPECT_EQ(test::countOf(tmp.db(), QStringLiteral("MOVIMENTO_CAIXA")), before + a.stored + b.stored);
    std::vector<base::DateTime> keys = a.keys;
    keys.insert(keys.end(), b.keys.begin(), b.keys.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    // Either window, reopened, shows the day with every stored movement.
    const auto day = finance::loadCashDay(other);
    EXPECT_EQ(day.totais.saldoAtual, openingTotal + a.amount + b.amount);
}
