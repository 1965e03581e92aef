// Settling a return's titles many to a statement: each title settles only
// while still as loaded, whatever its place among the others; a block that
// fails leaves nothing of itself behind and the rest still settle; titles the
// block cannot carry settle one by one beside the others.

#include "data/errors.h"
#include "finance/retorno/settle_batch.h"
#include "finance/retorno/texts.h"
#include "retorno_support.h"

using namespace fin;
using namespace fin::test;
using namespace fin::test::retorno;
using finance::BatchSettler;
using finance::BatchTitle;
using finance::ReturnTable;

namespace {

struct ReturnSettleBatchTest : ::testing::Test {
    ReturnDb rdb;
    ReturnFiles files;
    ReturnTable table{cnab::ReturnLayout::Cnab400};

    // Titles 1..n, numbered 11, 22, ..., each paid by one row of a file.
    void loadTitles(int n)
    {
        std::vector<Detail> details;
        for (int doc = 1; doc <= n; ++doc) {
            rdb.title({.doc = doc, .nosso = QString::number(doc * 11)});
            details.push_back({.nosso = std::to_string(doc * 11)});
        }
        finance::loadReturnFile(rdb.db, table, rdb.account(), files.write(QStringLiteral("CB010301.RET"),
                                                                           bradescoFile(details)));
    }

    // The table's titles in document order, with keys a second apart.
    std::vector<BatchTitle> batch()
    {
        std::vector<BatchTitle> out(static_cast<std::size_t>(table.size()));
        for (int i = 0; i < table.size(); ++i) {
            const finance::MatchedTitle* t = table.title(i);
            BatchTitle& b = out[static_cast<std::size_t>(t->codDoc - 1)];
            b = {t, &table.file(i).account, money("100.00"), money("1.50"), Date::fromYmd(2031, 3, 10),
                 t->datVencimento, t->vlrTitulo,
                 {Date::fromYmd(2031, 3, 11), {.hour = 9, .minute = 0, .second = t->codDoc, .msec = 0}}};
            EXPECT_TRUE(BatchSettler::fits(b));
        }
        return out;
    }
};

} // namespace

TEST_F(ReturnSettleBatchTest, EachTitleSettlesOnlyWhileStillAsLoaded)
{
    loadTitles(8);
    const std::vector<BatchTitle> titles = batch();
    // Changed after the load: a value received, and a title paid meanwhile.
    exec(rdb.db, "UPDATE CONTA_RECEBER SET VLR_RECEBIDO = 10 WHERE COD_DOC IN (1, 3, 4)");
    exec(rdb.db, "UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2031-03-09' WHERE COD_DOC = 5");

    rdb.db.inTransaction([&](data::Transaction& tx) {
        BatchSettler settler(tx, Date::fromYmd(2031, 3, 11));
        const std::vector<std::optional<bool>> expected = {false, true, false, false, false, true, true, true};
        EXPECT_EQ(settler.settle(titles, {}), expected);
    });

    for (int doc = 1; doc <= 8; ++doc) {
        const bool settled = doc == 2 || doc >= 6;
        SCOPED_TRACE(doc);
        EXPECT_EQ(rdb.titleColumn(doc, "DES_OBS").toString(), settled ? QStringLiteral("BAIXADO VIA RETORNO")
                                                                      : QStringLiteral("OBS ANTIGA"));
        if (settled) {
            EXPECT_EQ(rdb.titleColumn(doc, "DAT_PGTO_TOTAL").toDate(), Date::fromYmd(2031, 3, 10));
            EXPECT_EQ(rdb.titleColumn(doc, "DATA_RETORNO").toDate(), Date::fromYmd(2031, 3, 11));
            EXPECT_EQ(rdb.titleColumn(doc, "VLR_JURO_RECEBIDO").toMoney(), money("1.50"));
        }
    }
    // One history row per title settled, under its own identity and key.
    const data::Rows h = query(rdb.db, "SELECT COD_DOC, COD_HISTORICO, VLR_RECEBIDO FROM HIST_CONTA_RECEBER "
                                       "ORDER BY COD_DOC");
    ASSERT_EQ(h.size(), 4u);
    const int docs[] = {2, 6, 7, 8};
    for (std::size_t k = 0; k < h.size(); ++k) {
        EXPECT_EQ(h[k].at(0).toInt(), docs[k]);
        EXPECT_EQ(h[k].at(1).toDateTime().time.second, docs[k]);
        EXPECT_EQ(h[k].at(2).toMoney(), money("100.00"));
    }
}

TEST_F(ReturnSettleBatchTest, ABlockMeetingATakenKeyLeavesNothingAndTheRestStillSettle)
{
    constexpr int kTitles = 60;   // several blocks
    loadTitles(kTitles);
    const std::vector<BatchTitle> titles = batch();
    // Another workstation wrote a history row on the key of the second title.
    exec(rdb.db, "INSERT INTO HIST_CONTA_RECEBER (COD_HISTORICO, COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE) "
                 "VALUES (TIMESTAMP '2031-03-11 09:00:02', 1, 900, 1, 1)");
    std::vector<std::optional<bool>> out;
    rdb.db.inTransaction([&](data::Transaction& tx) {
        BatchSettler settler(tx, Date::fromYmd(2031, 3, 11));
        out = settler.settle(titles, {});
    });
    ASSERT_EQ(out.size(), titles.size());
    // The block of the second title is left undecided, whole; every title after it settled.
    int undecided = 0;
    while (undecided < kTitles && !out[static_cast<std::size_t>(undecided)])
        ++undecided;
    EXPECT_GE(undecided, 2);
    EXPECT_LT(undecided, kTitles);
    for (int i = undecided; i < kTitles; ++i)
        EXPECT_EQ(out[static_cast<std::size_t>(i)], std::optional<bool>(true)) << i;
    for (int doc = 1; doc <= kTitles; ++doc)
        EXPECT_EQ(rdb.titleColumn(doc, "DAT_PGTO_TOTAL").isNull(), doc <= undecided) << doc;
    EXPECT_EQ(count(rdb.db, "SELECT COUNT(*) FROM HIST_CONTA_RECEBER WHERE COD_DOC <> 900"), kTitles - undecided);
}

TEST_F(ReturnSettleBatchTest, TitlesTheTableCannotCarrySettleOneByOneBesideTheOthers)
{
    rdb.title({.doc = 1, .nosso = QStringLiteral("11")});
    rdb.title({.doc = 2, .nosso = QStringLiteral("22"), .cancelado = QStringLiteral("Ñ")});   // not ASCII
    rdb.title({.doc = 3, .nosso = QStringLiteral("33")});
    exec(rdb.db, "UPDATE CONTA_RECEBER SET STA_CANCELADO = NULL WHERE COD_DOC = 3");
    finance::loadReturnFile(rdb.db, table, rdb.account(),
                            files.write(QStringLiteral("CB010301.RET"),
                                        bradescoFile({{.nosso = "11"}, {.nosso = "22"}, {.nosso = "33"}})));
    for (int i = 0; i < table.size(); ++i) {
        const finance::MatchedTitle* t = table.title(i);
        const BatchTitle b{t, &table.file(i).account, {}, {}, Date::fromYmd(2031, 3, 10), t->datVencimento,
                           t->vlrTitulo, {Date::fromYmd(2031, 3, 11), {}}};
        EXPECT_EQ(BatchSettler::fits(b), t->codDoc != 2) << t->codDoc;
    }

    const auto out = finance::settleReturn(rdb.db, table, {.user = QStringLiteral("caixa1")});
    EXPECT_EQ((std::tuple{out.settled, out.skipped, out.notFound}), (std::tuple{3, 0, 0}));
    for (int doc = 1; doc <= 3; ++doc)
        EXPECT_EQ(rdb.titleColumn(doc, "DES_OBS").toString(), QStringLiteral("BAIXADO VIA RETORNO")) << doc;
    EXPECT_EQ(count(rdb.db, "SELECT COUNT(DISTINCT COD_HISTORICO) FROM HIST_CONTA_RECEBER"), 3);
}
