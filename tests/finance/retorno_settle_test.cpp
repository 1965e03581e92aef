// Settling a loaded return: each paid title updated by its identity while
// still as loaded, with its history row, all in one commit; files settled
// once.

#include "common/errors.h"
#include "data/timestamp.h"
#include "finance/retorno/history_keys.h"
#include "finance/retorno/texts.h"
#include "retorno_support.h"

using namespace fin;
using namespace fin::test;
using namespace fin::test::retorno;
using finance::ReturnSettleLine;
using finance::ReturnTable;
using finance::ReturnTexts;
using Result = ReturnSettleLine::Result;

namespace {

// Each test gets a fresh database, its own temporary files and one CNAB400 table that load and
// settle share.
struct ReturnSettleTest : ::testing::Test {
    ReturnDb rdb;
    ReturnFiles files;
    ReturnTable table{cnab::ReturnLayout::Cnab400};

    // The default name is the one the refusal message is expected to quote later.
    QString load(const std::string& bytes, const QString& name = QStringLiteral("CB010301.RET"))
    {
        const QString path = files.write(name, bytes);
        finance::loadReturnFile(rdb.db, table, rdb.account(), path);
        return path;
    }

    // Every settle runs as caixa1, the user the refusal message names.
    finance::ReturnSettleOutcome settle(bool simulate = false)
    {
        return finance::settleReturn(rdb.db, table, {.simulate = simulate, .user = QStringLiteral("caixa1")});
    }

    // Table rows carry the bank title number padded, as "00000000011", and a number may appear
    // under several occurrence codes, so both select the line. When none matches, a failure is
    // recorded and Passed returned so the caller's check still runs.
    Result resultOf(const finance::ReturnSettleOutcome& o, const std::string& nosso, int code = 6)
    {
        for (const auto& l : o.lines)
            if (table.row(l.row).NOSSO_NUMERO == nosso && table.row(l.row).COD_MOT_OCORRENCIA == code)
                return l.result;
        ADD_FAILURE() << nosso << " not listed";
        return Result::Passed;
    }
};

} // namespace

TEST_F(ReturnSettleTest, PaidTitleUpdatedByItsIdentityWithItsOwnHistoryRow)
{
    // The bank echoes a document number that says nothing of the title.
    rdb.title({.emp = 2, .doc = 501, .parc = 3, .cliente = 2, .nosso = QStringLiteral("1234"), .valor = "150.00",
               .vencimento = Date::fromYmd(2031, 2, 28)});
    // The echoed document number is not used for the match: the title is found by its bank title
    // number and updated under its identity 2/501/3/2.
    load(bradescoFile({{.nosso = "1234", .ocorrencia = Date::fromYmd(2031, 3, 10), .valor = "150.00",
                        .pago = "152.35", .juros = "2.35", .numDoc = "NF 77-A"}}));
    const auto out = settle();
    EXPECT_EQ((std::tuple{out.settled, out.skipped, out.notFound}), (std::tuple{1, 0, 0}));
    EXPECT_EQ(out.message, ReturnTexts::settled + QStringLiteral("\n\nBaixados: 1\nIgnorados: 0\nNão encontrados: 0"));

    // The return date comes from the server's clock, not from the payment date in the file, so it
    // is read in a transaction of its own.
    const base::Date serverToday = rdb.db.inTransaction([](data::Transaction& tx) {
        return data::serverTimestamp(tx).date;
    });
    // The amount received is the amount paid, interest included: 150.00 + 2.35 = 152.35.
    EXPECT_EQ(rdb.titleColumn(501, "VLR_RECEBIDO", 3).toMoney(), money("152.35"));
    EXPECT_EQ(rdb.titleColumn(501, "VLR_JURO_RECEBIDO", 3).toMoney(), money("2.35"));
    EXPECT_EQ(rdb.titleColumn(501, "DAT_PGTO_TOTAL", 3).toDate(), Date::fromYmd(2031, 3, 10));
    EXPECT_EQ(rdb.titleColumn(501, "DATA_RETORNO", 3).toDate(), serverToday);
    EXPECT_EQ(rdb.titleColumn(501, "DES_OBS", 3).toString(), QStringLiteral("BAIXADO VIA RETORNO"));

    const data::Rows h = query(rdb.db,
                               "SELECT COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, DAT_VENCIMENTO, DAT_PGTO_TOTAL, "
                               "VLR_TITULO, VLR_RECEBIDO, VLR_JURO_DIARIO, DES_OBS, STA_BAIXA, STA_BX_PARCIAL "
                               "FROM HIST_CONTA_RECEBER");
    ASSERT_EQ(h.size(), 1u);
    const data::Row& r = h[0];
    EXPECT_EQ((std::tuple{r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt()}),
              (std::tuple{2, 501, 3, 2}));
    // The history's due date differs from the title's own 2031-02-28.
    EXPECT_EQ(r.at(4).toDate(), Date::fromYmd(2031, 3, 5));   // as the bank reports it
    EXPECT_EQ(r.at(5).toDate(), Date::fromYmd(2031, 3, 10));
    EXPECT_EQ(r.at(6).toMoney(), money("150.00"));
    EXPECT_EQ(r.at(7).toMoney(), money("152.35"));
    EXPECT_EQ(r.at(8).toMoney(), money("2.35"));
    // The history row takes a longer observation than the title itself.
    EXPECT_EQ(r.at(9).toString(), QStringLiteral("BAIXADO VIA RETORNO BANCARIO"));
    EXPECT_EQ(r.at(10).toString(), QStringLiteral("S"));
    // A settlement by the return is a total one, so the partial flag stays empty.
    EXPECT_TRUE(r.at(11).isNull());
}

TEST_F(ReturnSettleTest, OnlyTheWindowsPaidCodesSettle)
{
    struct Case {
        cnab::ReturnLayout layout;
        int code;
        bool settles;
    };
    using L = cnab::ReturnLayout;
    // Code 6 settles in both layouts; 15 settles only in CNAB400 and 17 only in CNAB240; 2 and 9
    // never settle.
    const Case cases[] = {{L::Cnab400, 6, true},  {L::Cnab400, 15, true},  {L::Cnab400, 17, false},
                          {L::Cnab400, 2, false}, {L::Cnab400, 9, false},  {L::Cnab240, 6, true},
                          {L::Cnab240, 17, true}, {L::Cnab240, 15, false}, {L::Cnab240, 2, false}};
    int doc = 0;
    for (const Case& c : cases) {
        ++doc;
        SCOPED_TRACE(doc);
        const auto nosso = std::to_string(1000 + doc);
        const bool c400 = c.layout == L::Cnab400;
        // CNAB240 rows go to a separate 756 account, and each case gets its own title, number and
        // file name, so no case sees another's rows.
        const auto account = c400 ? rdb.account() : rdb.account(756, QStringLiteral("3069"), QStringLiteral("55555"));
        rdb.title({.doc = doc, .nosso = QString::fromStdString(nosso), .banco = account.codBanco,
                   .agencia = account.codAgencia, .conta = account.codContaCorrente});
        // A fresh table per case keeps earlier rows from being settled again.
        ReturnTable t(c.layout);
        const std::vector<Detail> d = {{.nosso = nosso, .code = c.code}};
        finance::loadReturnFile(rdb.db, t, account,
                                files.write(QString::number(doc), c400 ? bradescoFile(d) : sicoobFile(d)));
        const auto out = finance::settleReturn(rdb.db, t);
        EXPECT_EQ(out.settled, c.settles ? 1 : 0);
        EXPECT_EQ(rdb.titleColumn(doc, "DAT_PGTO_TOTAL").isNull(), !c.settles);
        EXPECT_EQ(out.lines.at(0).result, c.settles ? Result::Settled : Result::Passed);
    }
    // Four cases settle, one history row each.
    EXPECT_EQ(rdb.history(), 4);
}

TEST_F(ReturnSettleTest, AmountOfTheReturnReplacesAPartialReceiptAndZeroStillSettles)
{
    // The 40.00 already received is replaced, not added to: the title ends at 100.00, not 140.00.
    rdb.title({.doc = 1, .nosso = QStringLiteral("11"), .valor = "100.00", .recebido = "40.00"});
    rdb.title({.doc = 2, .nosso = QStringLiteral("22"), .valor = "100.00"});
    // A zero amount still settles, taking the occurrence date as the payment date.
    load(bradescoFile({{.nosso = "11", .pago = "100.00"},
                       {.nosso = "22", .ocorrencia = Date::fromYmd(2031, 3, 12), .pago = "0.00"}}));
    EXPECT_EQ(settle().settled, 2);
    EXPECT_EQ(rdb.titleColumn(1, "VLR_RECEBIDO").toMoney(), money("100.00"));
    EXPECT_EQ(rdb.titleColumn(2, "VLR_RECEBIDO").toMoney(), money("0.00"));
    EXPECT_EQ(rdb.titleColumn(2, "DAT_PGTO_TOTAL").toDate(), Date::fromYmd(2031, 3, 12));
}

TEST_F(ReturnSettleTest, APaidRowWithoutItsPaymentDateIsSkippedNotLeftHalfPaid)
{
    rdb.title({.doc = 1, .nosso = QStringLiteral("11")});
    // An empty occurrence date leaves the title untouched and writes no history.
    load(bradescoFile({{.nosso = "11", .ocorrencia = Date()}}));
    const auto out = settle();
    EXPECT_EQ((std::tuple{out.settled, out.skipped}), (std::tuple{0, 1}));
    EXPECT_EQ(out.lines.at(0).reason, ReturnTexts::reasonNoDate);
    EXPECT_TRUE(rdb.titleColumn(1, "VLR_RECEBIDO").isNull());
    EXPECT_EQ(rdb.history(), 0);
}

TEST_F(ReturnSettleTest, TitlesChangedSinceTheLoadAreSkippedAndReported)
{
    for (int doc = 1; doc <= 6; ++doc)
        rdb.title({.doc = doc, .nosso = QString::number(doc * 11)});
    // Two customers share number 99, so that row cannot pick a title.
    rdb.title({.doc = 7, .cliente = 4, .nosso = QStringLiteral("99")});
    rdb.title({.doc = 8, .cliente = 5, .nosso = QStringLiteral("99")});
    // Ten rows: settled are 11 and 66 with code 6; skipped are 22, 33, 44, 55, 66 with code 15 and
    // 99; 4321 has no title; 11 with code 2 is only passed and counted nowhere.
    load(bradescoFile({{.nosso = "11"}, {.nosso = "22"}, {.nosso = "33"}, {.nosso = "44"}, {.nosso = "55"},
                       {.nosso = "66", .code = 15}, {.nosso = "66"}, {.nosso = "99"}, {.nosso = "4321"},
                       {.nosso = "11", .code = 2}}));
    // Meanwhile, at other workstations:
    exec(rdb.db, "UPDATE CONTA_RECEBER SET VLR_RECEBIDO = 10 WHERE COD_DOC = 2");            // a partial receipt
    // A title settled elsewhere meanwhile must keep that date.
    exec(rdb.db, "UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2031-03-09' WHERE COD_DOC = 3");   // settled
    // A changed title value is enough to count as changed since the load.
    exec(rdb.db, "UPDATE CONTA_RECEBER SET VLR_TITULO = 90 WHERE COD_DOC = 4");               // new value
    // ... and one holds the fifth title without finishing.
    data::Database other = rdb.tmp.attachAgain();
    // A second connection keeps title 5 locked until the rollback below, so settle has to come
    // back reporting it busy while the lock is still held.
    data::Transaction holding(other);
    data::Statement(holding, QStringLiteral("UPDATE CONTA_RECEBER SET DES_OBS = 'EM USO' WHERE COD_DOC = 5")).execute();

    const auto out = settle();
    // The rollback comes only after settle, so the lock lasts through the whole settlement.
    holding.rollback();
    EXPECT_EQ((std::tuple{out.settled, out.skipped, out.notFound}), (std::tuple{2, 6, 1}));
    EXPECT_EQ(resultOf(out, "00000000011"), Result::Settled);
    EXPECT_EQ(resultOf(out, "00000000011", 2), Result::Passed);
    EXPECT_EQ(resultOf(out, "00000000099"), Result::Skipped);
    EXPECT_EQ(resultOf(out, "00000004321"), Result::NotFound);
    // An empty string comes back when no line matches, which fails the comparison.
    const auto reason = [&](const char* nosso, int code = 6) {
        for (const auto& l : out.lines)
            if (table.row(l.row).NOSSO_NUMERO == nosso && table.row(l.row).COD_MOT_OCORRENCIA == code)
                return l.reason;
        return QString();
    };
    EXPECT_EQ(reason("00000000022"), ReturnTexts::reasonChanged);
    EXPECT_EQ(reason("00000000033"), ReturnTexts::reasonChanged);
    EXPECT_EQ(reason("00000000044"), ReturnTexts::reasonChanged);
    EXPECT_EQ(reason("00000000055"), ReturnTexts::reasonBusy);
    EXPECT_EQ(reason("00000000066", 15), ReturnTexts::reasonTwice);   // 06 comes first and settles it
    EXPECT_EQ(reason("00000000099"), ReturnTexts::ambiguous);

    // After the counts, the message lists each skipped title's number with its reason.
    EXPECT_TRUE(out.message.startsWith(ReturnTexts::settled + QStringLiteral("\n\nBaixados: 2\nIgnorados: 6\n"
                                                                             "Não encontrados: 1\n\nTítulos ignorados:")));
    EXPECT_TRUE(out.message.contains(QStringLiteral("00000000055: ") + ReturnTexts::reasonBusy));
    // What others wrote stays theirs; one history row per title settled.
    EXPECT_EQ(rdb.titleColumn(2, "VLR_RECEBIDO").toMoney(), money("10.00"));
    EXPECT_TRUE(rdb.titleColumn(2, "DAT_PGTO_TOTAL").isNull());
    EXPECT_EQ(rdb.titleColumn(3, "DAT_PGTO_TOTAL").toDate(), Date::fromYmd(2031, 3, 9));
    EXPECT_TRUE(rdb.titleColumn(5, "DAT_PGTO_TOTAL").isNull());
    EXPECT_TRUE(rdb.titleColumn(7, "DAT_PGTO_TOTAL").isNull());
    EXPECT_EQ(rdb.history(), 2);
}

TEST_F(ReturnSettleTest, AFileSettledOnceIsRefusedAfterwardsSayingWhen)
{
    rdb.title({.doc = 1, .nosso = QStringLiteral("11")});
    const std::string bytes = bradescoFile({{.nosso = "11"}});
    // Two windows load the same file before either settles.
    ReturnTable second(cnab::ReturnLayout::Cnab400);
    // The copy is loaded under another name before anything is settled, so its load has nothing to
    // refuse.
    finance::loadReturnFile(rdb.db, second, rdb.account(), files.write(QStringLiteral("COPIA.RET"), bytes));
    load(bytes);
    EXPECT_EQ(settle().settled, 1);
    const int history = rdb.history();

    // The refusal must say when, by whom (caixa1) and under which file name the bytes were first
    // settled, even when the refused file has another name.
    const auto refused = [&](const std::function<void()>& action) {
        try {
            action();
            ADD_FAILURE() << "not refused";
        } catch (const common::UserError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Este arquivo de retorno já foi baixado em ")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral(" por caixa1 ")));
            EXPECT_TRUE(e.message().contains(QStringLiteral("CB010301.RET")));
        }
    };
    // The table loaded before the settlement is refused at settle time.
    refused([&] { finance::settleReturn(rdb.db, second); });
    ReturnTable again(cnab::ReturnLayout::Cnab400);
    // A new load of the same bytes is refused before anything is put into the table.
    refused([&] { finance::loadReturnFile(rdb.db, again, rdb.account(), files.write(QStringLiteral("DE NOVO.RET"), bytes)); });
    EXPECT_TRUE(again.isEmpty());
    EXPECT_EQ(rdb.history(), history);
    // One fingerprint row for the file, however many refusals followed.
    EXPECT_EQ(count(rdb.db, "SELECT COUNT(*) FROM FIN_RETORNO_BAIXADO"), 1);

    // Another bank's file with the same bytes is another file.
    ReturnTable itau(cnab::ReturnLayout::Cnab400);
    // The same bytes under an account of bank 341 load without refusal.
    EXPECT_NO_THROW(finance::loadReturnFile(rdb.db, itau, rdb.account(341, QStringLiteral("0730"), QStringLiteral("03511")),
                                            files.write(QStringLiteral("ITAU.RET"), bytes)));
}

TEST_F(ReturnSettleTest, AFileWithoutPaidRowsLeavesNoFingerprint)
{
    rdb.title({.doc = 1, .nosso = QStringLiteral("11")});
    const std::string bytes = bradescoFile({{.nosso = "11", .code = 2}});
    load(bytes);
    const auto out = settle();
    EXPECT_EQ(out.message, ReturnTexts::settled + QStringLiteral("\n\nBaixados: 0\nIgnorados: 0\nNão encontrados: 0"));
    // With nothing paid no fingerprint is written, so the same bytes load again.
    EXPECT_EQ(count(rdb.db, "SELECT COUNT(*) FROM FIN_RETORNO_BAIXADO"), 0);
    ReturnTable again(cnab::ReturnLayout::Cnab400);
    EXPECT_NO_THROW(finance::loadReturnFile(rdb.db, again, rdb.account(), files.write(QStringLiteral("B.RET"), bytes)));
}

TEST_F(ReturnSettleTest, ASimulationCountsAndKeepsNothing)
{
    rdb.title({.doc = 1, .nosso = QStringLiteral("11")});
    load(bradescoFile({{.nosso = "11"}, {.nosso = "12"}}));
    const auto out = settle(true);
    // The simulation counts the unmatched 12 as not found, and writes no title, history or
    // fingerprint, so the real settle afterwards still settles the title.
    EXPECT_EQ((std::tuple{out.settled, out.skipped, out.notFound}), (std::tuple{1, 0, 1}));
    EXPECT_TRUE(rdb.titleColumn(1, "DAT_PGTO_TOTAL").isNull());
    EXPECT_EQ(rdb.history(), 0);
    EXPECT_EQ(count(rdb.db, "SELECT COUNT(*) FROM FIN_RETORNO_BAIXADO"), 0);
    EXPECT_EQ(settle().settled, 1);
}

TEST_F(ReturnSettleTest, HistoryKeysStayDistinctBesideRowsWrittenAtTheSameMoment)
{
    // Rows other actions keyed by the last few milliseconds of the server's clock.
    rdb.db.inTransaction([&](data::Transaction& tx) {
        // Thirty taken keys: now, now - 1 ms, ..., now - 29 ms.
        const std::int64_t now = finance::HistoryKeys::toMs(data::serverTimestamp(tx));
        data::Statement ins(tx, QStringLiteral("INSERT INTO HIST_CONTA_RECEBER (COD_HISTORICO, DES_OBS) VALUES (:K, 'X')"));
        for (int i = 0; i < 30; ++i)
            ins.set(QStringLiteral("K"), finance::HistoryKeys::fromMs(now - i)).execute();
    });
    std::vector<Detail> details;
    for (int doc = 1; doc <= 40; ++doc) {
        rdb.title({.doc = doc, .nosso = QString::number(doc)});
        details.push_back({.nosso = std::to_string(doc)});
    }
    load(bradescoFile(details));
    EXPECT_EQ(settle().settled, 40);
    // 30 rows inserted beforehand plus 40 written by the settle.
    EXPECT_EQ(rdb.history(), 70);
    // Increasing in the order of the list.
    const data::Rows rows = query(rdb.db, "SELECT COD_DOC FROM HIST_CONTA_RECEBER WHERE COD_DOC IS NOT NULL "
                                          "ORDER BY COD_HISTORICO");
    // Ordered by key, the settle's rows give documents 1 to 40 in turn.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].at(0).toInt(), static_cast<int>(i) + 1);
}

TEST(ReturnHistoryKeys, NeverBeforeTheDayStartNorOnAKeyTaken)
{
    test::TempDb tmp(test::TempDb::Content::Schema);
    // Three milliseconds past midnight of 2031-03-10.
    const base::DateTime morning{Date::fromYmd(2031, 3, 10), {0, 0, 0, 3}};
    const std::int64_t at = finance::HistoryKeys::toMs(morning);
    // The key one millisecond after the morning is taken in advance.
    exec(tmp.db(), "INSERT INTO HIST_CONTA_RECEBER (COD_HISTORICO) VALUES (:K)",
         {{"K", finance::HistoryKeys::fromMs(at + 1)}});
    std::vector<std::int64_t> keys = tmp.db().inTransaction([&](data::Transaction& tx) {
        // Six keys are asked around the morning; starting below 00:00:00.000 would cross into the
        // day before, so they begin at at - 3.
        finance::HistoryKeys k(tx, morning, 6);
        std::vector<std::int64_t> out;
        for (int i = 0; i < 6; ++i)
            out.push_back(finance::HistoryKeys::toMs(k.next()));
        out.push_back(finance::HistoryKeys::toMs(k.replacement()));
        return out;
    });
    // 00:00:00.000 to .003, then past the one taken.
    EXPECT_EQ(keys, (std::vector<std::int64_t>{at - 3, at - 2, at - 1, at, at + 2, at + 3, at + 4}));
    // The key built back from at keeps its 3 ms.
    EXPECT_EQ(finance::HistoryKeys::fromMs(at).time.msec, 3);
    // at - 4 already falls on 2031-03-09, so a first key at at - 3 is the earliest of the day.
    EXPECT_EQ(finance::HistoryKeys::fromMs(at - 4).date, Date::fromYmd(2031, 3, 9));
}
