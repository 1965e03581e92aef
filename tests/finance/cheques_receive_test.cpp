/*
 * Tests receiving a customer's marked titles with cheques and optional cash. checkChequeReceipt
 * totals titles, cheques and cash and gives the difference. ReceiveTitlesWithCheques settles the
 * titles, writes each filled cheque line to CONTA_CHEQUE_RC, books any cash to MOVIMENTO_CAIXA,
 * and stamps them all with one operation number. Titles are listed before later changes to the
 * stored rows, so such changes make the listed copies stale. Snapshot counts open titles, cheques,
 * cash movements and the counter, so tests can show that a refusal, a stale title or a failing
 * write left everything unchanged. The last test races two connections on that counter.
 */
#include "cheques_support.h"
#include "data/errors.h"
#include "finance/cheque/texts.h"
#include "finance/payable/errors.h"
#include "finance/receipt/operation_number.h"
#include "finance/receipt/receipt.h"
#include "tempdb.h"

#include <chrono>
#include <future>
#include <thread>

using namespace fin;
using namespace fin::test::cheques;
using namespace std::chrono_literals;
using finance::ChequeFields;
using finance::ChequeTexts;
using base::Money;

namespace {

// Customer 1's name in the demo data, used to build the expected cash-book text.
const QString kCustomer = QStringLiteral("Supermercado Bom Preço Ltda");

// Titles are listed at this call, so they must already be inserted and must be changed only
// afterwards to go stale. Cash is typed text, and the date is kToday.
finance::ChequeReceiptInput receiptOf(data::Database& db, std::initializer_list<int> docs,
                                      std::vector<finance::ChequeLine> cheques, const char* cash)
{
    finance::ChequeReceiptInput in;
    for (int doc : docs)
        in.marked.push_back(listed(db, doc));
    in.cheques = std::move(cheques);
    in.vlrDinheiro = QString::fromUtf8(cash);
    in.hoje = kToday;
    return in;
}

// Titles 1 (100,00) and 2 (50,00) of customer 1.
void twoTitles(data::Database& db)
{
    insertTitle(db, {.doc = 1, .value = "100.00"});
    insertTitle(db, {.doc = 2, .value = "50.00"});
}

// Four counts compared before and after a save: open titles (no DAT_PGTO_TOTAL), cheques, cash
// movements and the operation counter.
struct Snapshot {
    int open = 0, cheques = 0, cash = 0, counter = 0;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot(data::Database& db)
{
    return {count(db, "SELECT COUNT(*) FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NULL"),
            count(db, "SELECT COUNT(*) FROM CONTA_CHEQUE_RC"), count(db, "SELECT COUNT(*) FROM MOVIMENTO_CAIXA"),
            counter(db)};
}

} // namespace

TEST(ReceiveWithCheques, TitlesAtFaceValueTheChequesAndTheCashUnderOneOperation)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    twoTitles(db);
    const int before = counter(db);
    const int cashBefore = count(db, "SELECT COUNT(*) FROM MOVIMENTO_CAIXA");
    // One filled line of 120,00 and one default, blank line. 120 in cheques plus 30 in cash covers
    // 100 + 50.
    const auto in = receiptOf(db, {1, 2}, {line("120,00"), {}}, "30,00");

    const auto sums = finance::checkChequeReceipt(in);
    EXPECT_EQ(sums.titulos, Money::fromUnits(150));
    EXPECT_EQ(sums.cheques, Money::fromUnits(120));
    EXPECT_EQ(sums.dinheiro, Money::fromUnits(30));
    // 150 - (120 + 30) = 0, so no difference.
    EXPECT_EQ(sums.diferenca, Money{});

    const auto out = finance::ReceiveTitlesWithCheques(db, in);
    // The operation takes the counter plus one, and the counter is left at that number.
    EXPECT_EQ(out.numOperacao, before + 1);
    EXPECT_EQ(counter(db), before + 1);
    EXPECT_EQ(out.message, QStringLiteral("Títulos baixados com sucesso. Operação nº %1.").arg(before + 1));

    for (const auto& r : query(db, "SELECT COD_DOC, VLR_TITULO, VLR_RECEBIDO, DAT_PGTO_TOTAL, NUM_OPERACAO "
                                   "FROM CONTA_RECEBER WHERE COD_DOC IN (1, 2)")) {
        // Each title is settled for its full face value, dated kToday, and carries the operation
        // number.
        EXPECT_EQ(r[QStringLiteral("VLR_RECEBIDO")].toMoney(), r[QStringLiteral("VLR_TITULO")].toMoney());
        EXPECT_EQ(r[QStringLiteral("DAT_PGTO_TOTAL")].toDate(), kToday);
        EXPECT_EQ(r[QStringLiteral("NUM_OPERACAO")].toInt(), out.numOperacao);
    }
    // No settlement history: the operation number is the link.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM HIST_CONTA_RECEBER"), 0);

    const auto cheques = query(db, "SELECT * FROM CONTA_CHEQUE_RC");
    ASSERT_EQ(cheques.size(), 1u);   // the blank line is no cheque
    const auto& c = cheques.at(0);
    EXPECT_EQ(c[QStringLiteral("STATUS")].toString(), QStringLiteral("Aberto"));
    EXPECT_EQ(c[QStringLiteral("NUM_OPERACAO")].toInt(), out.numOperacao);
    EXPECT_EQ(c[QStringLiteral("COD_EMP")].toInt(), 1);
    EXPECT_EQ(c[QStringLiteral("COD_CLIENTE")].toInt(), 1);
    EXPECT_EQ(c[QStringLiteral("COD_BANCO")].toInt(), 237);
    EXPECT_EQ(c[QStringLiteral("COD_AGENCIA")].toInt(), 512);
    // Bank, agency, number and both dates come from the line() helper, since the input sets none
    // of them.
    EXPECT_EQ(c[QStringLiteral("NUMERO_CHEQUE")].toInt(), 1001);
    EXPECT_EQ(c[QStringLiteral("VLR_CHEQUE")].toMoney(), Money::fromUnits(120));
    EXPECT_EQ(c[QStringLiteral("DAT_CADASTRO")].toDate(), kToday);
    EXPECT_EQ(c[QStringLiteral("DAT_VENCIMENTO")].toDate(), base::Date::fromYmd(2031, 3, 20));
    EXPECT_EQ(c[QStringLiteral("DATA_EMISSAO")].toDate(), base::Date::fromYmd(2031, 3, 14));
    // Columns the line does not fill stay NULL, among them the salesman, original value and
    // clearing date.
    for (const char* empty : {"COD_VENDEDOR", "VLR_ORIGINAL", "DAT_BAIXA", "NOM_EMITENTE", "CPF_CNPJ_EMITENTE"})
        EXPECT_TRUE(c[QString::fromLatin1(empty)].isNull()) << empty;

    ASSERT_EQ(count(db, "SELECT COUNT(*) FROM MOVIMENTO_CAIXA"), cashBefore + 1);
    const auto m = query(db, "SELECT * FROM MOVIMENTO_CAIXA WHERE DATA_MOVIMENTO = :D", {{"D", kToday}}).at(0);
    EXPECT_EQ(m[QStringLiteral("VLR_MOVIMENTO")].toMoney(), Money::fromUnits(30));
    // History code 3, register 1 and company 1 are the values this save writes for the cash
    // movement.
    EXPECT_EQ(m[QStringLiteral("COD_HISTORICO")].toInt(), 3);
    EXPECT_EQ(m[QStringLiteral("COD_CAIXA")].toInt(), 1);
    EXPECT_EQ(m[QStringLiteral("COD_EMP")].toInt(), 1);
    // "Recebimento de Título - " and the customer, within the column's 50 characters.
    EXPECT_EQ(m[QStringLiteral("DES_COMPLEMENTO")].toString(), (QStringLiteral("Recebimento de Título - ") + kCustomer).left(50));
    EXPECT_TRUE(m[QStringLiteral("LANC_INDIVIDUAL")].isNull());
    EXPECT_TRUE(m[QStringLiteral("COD_CONTA")].isNull());
}

TEST(ReceiveWithCheques, NoCashMeansNoCashMovementAndADifferenceIsReported)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    twoTitles(db);
    insertTitle(db, {.doc = 3, .value = "70.00"});
    const int cash = count(db, "SELECT COUNT(*) FROM MOVIMENTO_CAIXA");
    // "0,00" and empty text both mean no cash. The first pass receives title 1, the second title
    // 2.
    for (const char* none : {"0,00", ""}) {
        SCOPED_TRACE(none);
        const int doc = *none ? 1 : 2;
        const auto in = receiptOf(db, {doc}, {line("10,00")}, none);
        const auto sums = finance::checkChequeReceipt(in);
        // Title 1 gives 100 - 10 = 90, title 2 gives 50 - 10 = 40. The save goes ahead with that
        // shortfall.
        EXPECT_EQ(sums.diferenca, doc == 1 ? Money::fromUnits(90) : Money::fromUnits(40));
        finance::ReceiveTitlesWithCheques(db, in);
        // With no cash, no movement is booked on either pass.
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM MOVIMENTO_CAIXA"), cash);
    }
    // Paid more than the title: the title is still settled at its face value.
    const auto in = receiptOf(db, {3}, {line("80,00")}, "");
    const auto sums = finance::checkChequeReceipt(in);
    // 70 - 80 = -10: a negative difference means more was received than the titles owe.
    EXPECT_EQ(sums.diferenca, -Money::fromUnits(10));
    // The question lists each total in reais, the sum received (80 + 0) and the difference.
    EXPECT_EQ(finance::differenceQuestion(sums),
              QStringLiteral("O valor recebido não confere com o valor dos títulos marcados:\n\nTítulos: R$ 70,00\n"
                             "Cheques: R$ 80,00\nDinheiro: R$ 0,00\nTotal recebido: R$ 80,00\nDiferença: R$ -10,00\n\n"
                             "Os títulos serão baixados pelo seu valor integral. Baixar assim mesmo?"));
    finance::ReceiveTitlesWithCheques(db, in);
    // Settled at 70, not at the 80 received.
    EXPECT_EQ(query(db, "SELECT VLR_RECEBIDO FROM CONTA_RECEBER WHERE COD_DOC = 3").at(0).at(0).toMoney(),
              Money::fromUnits(70));
}

TEST(ReceiveWithCheques, RefusesBeforeWritingAnything)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    twoTitles(db);
    const Snapshot before = snapshot(db);
    const auto attempt = [&](const finance::ChequeReceiptInput& in) {
        return refusal([&] { finance::ReceiveTitlesWithCheques(db, in); });
    };
    // No title marked is refused even when a cheque is given.
    EXPECT_EQ(attempt(receiptOf(db, {}, {line("150,00")}, "")).first, ChequeTexts::noTitleMarked);
    // No lines, or only a blank one, is refused as no cheque, though the cash alone would cover
    // the title.
    EXPECT_EQ(attempt(receiptOf(db, {1}, {}, "100,00")).first, ChequeTexts::noCheque);
    EXPECT_EQ(attempt(receiptOf(db, {1}, {finance::ChequeLine{}}, "100,00")).first, ChequeTexts::noCheque);
    // Negative or unparsable cash is refused on the vlrDinheiro field.
    EXPECT_EQ(attempt(receiptOf(db, {1}, {line("100,00")}, "-1,00")),
              std::make_pair(ChequeTexts::cashNegative, ChequeFields::vlrDinheiro));
    EXPECT_EQ(attempt(receiptOf(db, {1}, {line("100,00")}, "dez")),
              std::make_pair(QStringLiteral("Valor inválido: dez"), ChequeFields::vlrDinheiro));
    // None of the refusals wrote anything or took a number.
    EXPECT_EQ(snapshot(db), before);
}

// Each empty field of a line has its own message, in the grid's order, and
// the error names the line so the cursor goes there.
TEST(ReceiveWithCheques, EachFieldOfAChequeLineHasItsMessage)
{
    using Edit = void (*)(finance::ChequeLine&);
    const std::tuple<const char*, Edit, QString, QString> cases[] = {
        {"bank", [](auto& l) { l.codBanco.clear(); }, ChequeTexts::bancoRequired, ChequeFields::codBanco},
        {"agency", [](auto& l) { l.codAgencia = QStringLiteral(" "); }, ChequeTexts::agenciaRequired, ChequeFields::codAgencia},
        {"account", [](auto& l) { l.codConta.clear(); }, ChequeTexts::contaRequired, ChequeFields::codConta},
        {"number", [](auto& l) { l.numeroCheque.clear(); }, ChequeTexts::numeroRequired, ChequeFields::numeroCheque},
        {"due date", [](auto& l) { l.datVencimento = QStringLiteral("  /  /    "); }, ChequeTexts::vencimentoRequired,
         ChequeFields::datVencimento},
        {"issue date", [](auto& l) { l.dataEmissao.clear(); }, ChequeTexts::emissaoRequired, ChequeFields::dataEmissao},
        {"value", [](auto& l) { l.vlrCheque.clear(); }, ChequeTexts::valorRequired, ChequeFields::vlrCheque},
        {"bank before value", [](auto& l) { l.vlrCheque.clear(); l.codBanco.clear(); }, ChequeTexts::bancoRequired,
         ChequeFields::codBanco},
        {"value zero", [](auto& l) { l.vlrCheque = QStringLiteral("0,00"); }, ChequeTexts::valueNotPositive,
         ChequeFields::vlrCheque},
        {"impossible date", [](auto& l) { l.datVencimento = QStringLiteral("31/02/2031"); },
         QStringLiteral("Data inválida: 31/02/2031"), ChequeFields::datVencimento},
        {"account too long", [](auto& l) { l.codConta = QStringLiteral("12345678901"); },
         QStringLiteral("Código inválido: 12345678901"), ChequeFields::codConta},
        {"drawer too long", [](auto& l) { l.nomEmitente = QString(41, u'A'); },
         QStringLiteral("O texto pode ter no máximo 40 caracteres"), ChequeFields::nomEmitente},
    };
    for (const auto& [what, edit, message, field] : cases) {
        SCOPED_TRACE(what);
        auto bad = line("10,00");
        edit(bad);
        try {
            // The line index passed in (1) must come back from e.line().
            finance::checkChequeLine(bad, 1);
            ADD_FAILURE() << "accepted";
        } catch (const finance::ChequeLineError& e) {
            EXPECT_EQ(e.message(), message);
            EXPECT_EQ(e.field(), field);
            EXPECT_EQ(e.line(), 1);
        }
    }
    // The optional drawer fields are accepted, and the checked line keeps the name as typed,
    // accents included.
    finance::ChequeLine full = line("10,00");
    full.cpfCnpjEmitente = QStringLiteral("123.456.789-09");
    full.nomEmitente = QStringLiteral("JOSÉ ANTÔNIO");
    EXPECT_EQ(finance::checkChequeLine(full, 0).nomEmitente, QStringLiteral("JOSÉ ANTÔNIO"));
}

// Another workstation settled or changed one of the titles after they were
// listed: the receipt fails as a whole and says which title it was.
TEST(ReceiveWithCheques, ATitleChangedSinceListedStopsTheWholeReceipt)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    twoTitles(db);
    // Listed before the update below, so title 2's listed copy no longer matches the stored row.
    const auto in = receiptOf(db, {1, 2}, {line("150,00")}, "5,00");
    exec(db, "UPDATE CONTA_RECEBER SET VLR_TITULO = 55 WHERE COD_DOC = 2");
    // Taken after the update, so only the receipt's effects are compared.
    const Snapshot before = snapshot(db);
    try {
        finance::ReceiveTitlesWithCheques(db, in);
        FAIL() << "received over a changed title";
    } catch (const finance::TitleChangedError& e) {
        // The message names the stale title and its installment.
        EXPECT_EQ(e.message(), QStringLiteral("O título 2, parcela 1, foi alterado ou baixado em outra estação depois "
                                              "da pesquisa. Nada foi gravado. Pesquise novamente."));
    }
    // Title 1, updated first, is back as it was; no cheque, no cash, no number.
    EXPECT_EQ(snapshot(db), before);
    // Title 1 was written first in the failed receipt, and its operation number is gone again.
    EXPECT_TRUE(query(db, "SELECT NUM_OPERACAO FROM CONTA_RECEBER WHERE COD_DOC = 1").at(0).at(0).isNull());

    // A title ticked in two lines of the list is received once.
    auto twice = receiptOf(db, {1, 1}, {line("100,00")}, "");
    EXPECT_EQ(finance::checkChequeReceipt(twice).titulos, Money::fromUnits(100));
    finance::ReceiveTitlesWithCheques(db, twice);
    EXPECT_EQ(query(db, "SELECT VLR_RECEBIDO FROM CONTA_RECEBER WHERE COD_DOC = 1").at(0).at(0).toMoney(),
              Money::fromUnits(100));
}

// The last write failing (here the cash book refuses the movement) leaves
// nothing of the receipt, and no operation number taken.
TEST(ReceiveWithCheques, AFailurePartWayLeavesNothing)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    twoTitles(db);
    // A trigger raising an exception on every insert into MOVIMENTO_CAIXA makes the cash movement
    // fail.
    db.executeImmediate(QStringLiteral("CREATE EXCEPTION CAIXA_FECHADO 'caixa fechado'"));
    db.executeImmediate(QStringLiteral("CREATE TRIGGER CAIXA_FECHADO_BI FOR MOVIMENTO_CAIXA BEFORE INSERT AS "
                                       "BEGIN EXCEPTION CAIXA_FECHADO; END"));
    const Snapshot before = snapshot(db);
    // The database error reaches the caller as data::DbError, not as a user refusal.
    EXPECT_THROW(finance::ReceiveTitlesWithCheques(db, receiptOf(db, {1, 2}, {line("120,00")}, "30,00")),
                 data::DbError);
    EXPECT_EQ(snapshot(db), before);
}

// Receipts and receipts with cheques number from one counter; a number is
// consumed only by what was saved.
TEST(ReceiveWithCheques, NumbersAreSharedWithTheReceiptsAndConsecutive)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    insertTitle(db, {.doc = 1, .value = "100.00"});
    insertTitle(db, {.doc = 2, .value = "50.00"});
    // nextOperationNumber only reads; calling it twice returns the same number.
    const int first = finance::nextOperationNumber(db);
    EXPECT_EQ(finance::nextOperationNumber(db), first);   // looking takes nothing

    finance::IssueReceiptInput r;
    r.codEmp = QStringLiteral("1");
    r.cpfCnpj = QStringLiteral("123.456.789-09");
    r.nomeRazao = QStringLiteral("José");
    r.valor = QStringLiteral("10,00");
    r.hoje = kToday;

    // A receipt with cheques, a plain receipt, then another receipt with cheques take first, first
    // + 1 and first + 2. The refused save in between consumes no number.
    EXPECT_EQ(finance::ReceiveTitlesWithCheques(db, receiptOf(db, {1}, {line("100,00")}, "")).numOperacao, first);
    EXPECT_EQ(finance::IssueReceipt(db, r).codRecibo, first + 1);
    // No title is marked, so the save is refused as common::UserError.
    EXPECT_THROW(finance::ReceiveTitlesWithCheques(db, receiptOf(db, {}, {line("1,00")}, "")), common::UserError);
    EXPECT_EQ(finance::ReceiveTitlesWithCheques(db, receiptOf(db, {2}, {line("50,00")}, "")).numOperacao, first + 2);
    EXPECT_EQ(finance::nextOperationNumber(db), first + 3);
}

// Two workstations saving at the same moment: the second waits for the
// counter, loses the race, and saves again with the next number.
TEST(ReceiveWithCheques, TwoWorkstationsNeverShareAnOperationNumber)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    twoTitles(tmp.db());
    // A second connection to the same temporary database, standing in as the other workstation.
    data::Database other = tmp.attachAgain();
    const auto in = receiptOf(tmp.db(), {1, 2}, {line("150,00")}, "");
    int held = 0;
    {
        // The other connection takes the counter inside an open transaction and keeps it until
        // commit.
        data::Transaction holder(other);
        held = finance::takeOperationNumber(holder);
        // The save runs on its own thread and blocks on the held counter.
        auto saving = std::async(std::launch::async, [&] { return finance::ReceiveTitlesWithCheques(tmp.db(), in); });
        // Gives the save time to reach the counter before the holder commits.
        std::this_thread::sleep_for(300ms);
        holder.commit();
        // After the commit the waiting save gets the next number, held + 1.
        EXPECT_EQ(saving.get().numOperacao, held + 1);
    }
    EXPECT_EQ(counter(tmp.db()), held + 1);
    // Exactly one cheque carries the number the waiting save got.
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(*) FROM CONTA_CHEQUE_RC WHERE NUM_OPERACAO = :N", {{"N", held + 1}}), 1);

    // A counter held past the lock wait: the save fails plainly and keeps nothing.
    auto params = tmp.params();
    // A connection that waits at most 2 seconds for a lock.
    params.lockTimeoutSeconds = 2;
    data::Database impatient = data::Database::attach(params);
    insertTitle(tmp.db(), {.doc = 3, .value = "10.00"});
    const auto late = receiptOf(impatient, {3}, {line("10,00")}, "");
    data::Transaction holder(other);
    finance::takeOperationNumber(holder);
    // The held counter outlasts the 2-second wait, so the save is refused with kCounterBusy.
    EXPECT_EQ(refusal([&] { finance::ReceiveTitlesWithCheques(impatient, late); }).first, finance::kCounterBusy);
    holder.rollback();
    // Title 3 is still open: the refused save kept nothing.
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE COD_DOC = 3 AND DAT_PGTO_TOTAL IS NULL"), 1);
}
