/*
 * Tests registering receivable titles. It covers the next bank title number derived from the
 * account's last one, the columns a stored title gets, and the refusals that must leave every
 * table and the account's last number as they were. It also checks that two workstations saving on
 * the same account are serialised through the account row. entry builds a complete input for the
 * demo account, whose last number is 402. refusal runs a registration that is expected to throw
 * and returns its message and field, and setLastNumber, lastNumber and title read and write the
 * rows directly.
 */
#include "receivable_support.h"

#include "common/errors.h"
#include "data/errors.h"
#include "finance/common/input.h"
#include "refusal.h"
#include "tempdb.h"

#include <chrono>
#include <future>
#include <set>
#include <thread>

using namespace fin;
using namespace fin::test::receivable;
using namespace std::chrono_literals;
using finance::ReceivableFields;
using finance::ReceivableTexts;

namespace {

// The Bradesco account of the demo company.
const finance::BankAccountKey kAccount{1, 237, QStringLiteral("0512"), QStringLiteral("0098765")};

// A complete entry for customer 1, seller 1, document type 2, on that account.
finance::ReceivableEntryInput entry(int doc, int parc = 1)
{
    // Starts from newReceivableEntry's defaults for today and fills every field a registration
    // requires. Values are written as a user types them, with a comma for decimals.
    finance::ReceivableEntryInput e = finance::newReceivableEntry(kToday);
    e.codEmp = QStringLiteral("1");
    e.codDoc = QString::number(doc);
    e.codParc = QString::number(parc);
    e.tipPgto = QStringLiteral("2");
    e.codCliente = QStringLiteral("1");
    e.codVendedor = QStringLiteral("1");
    e.datVencimento = kToday.addDays(30);
    e.vlrFatura = QStringLiteral("300,00");
    e.vlrTitulo = QStringLiteral("150,00");
    e.conta = kAccount;
    return e;
}

// If the registration succeeds instead of throwing, its message is still compared with the
// registered text.
std::pair<QString, QString> refusal(data::Database& db, const finance::ReceivableEntryInput& e)
{
    return test::refusal([&] { EXPECT_EQ(finance::RegisterReceivableTitle(db, e, kToday).message, ReceivableTexts::registered); });
}

// Writes the last number straight into CONTA_CORRENTE for every account of that bank. Taking a
// data::Value lets a case store null as well as text.
void setLastNumber(data::Database& db, const data::Value& number, int bank = 237)
{
    exec(db, "UPDATE CONTA_CORRENTE SET COD_NOSSO_NUM = :N WHERE COD_BANCO = :B", {{"N", number}, {"B", bank}});
}

QString lastNumber(data::Database& db, int bank = 237)
{
    return query(db, "SELECT COD_NOSSO_NUM FROM CONTA_CORRENTE WHERE COD_BANCO = :B", {{"B", bank}}).at(0).at(0).toString();
}

data::Row title(data::Database& db, int doc, int parc = 1)
{
    return query(db, "SELECT * FROM CONTA_RECEBER WHERE COD_DOC = :D AND COD_PARC = :P", {{"D", doc}, {"P", parc}}).at(0);
}

} // namespace

TEST(ReceivableEntry, NextNumberIsTheLastPlusOneWithoutLeadingZeros)
{
    // The last number is text: surrounding spaces and leading zeros are dropped, and the sum is
    // carried in decimal digits. That is why 140000000000000300 and twenty nines still get exact
    // successors. Empty, blank, signed, fractional or non-digit text yields no number.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"000123", QStringLiteral("124")},
        {"0", QStringLiteral("1")},
        {"999", QStringLiteral("1000")},
        {" 41 ", QStringLiteral("42")},
        {"140000000000000300", QStringLiteral("140000000000000301")},   // beyond 32 bits
        {"99999999999999999999", QStringLiteral("100000000000000000000")},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12A", std::nullopt},
        {"-3", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& [last, next] : cases)
        EXPECT_EQ(finance::nextBankTitleNumber(QString::fromUtf8(last)), next) << last;
}

TEST(ReceivableEntry, TitleStoredWithTheAccountAndTheNextNumber)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // With 000123 stored, the title gets 124 and the account's last number is rewritten as 124,
    // without the zeros.
    setLastNumber(tmp.db(), QStringLiteral("000123"));
    auto e = entry(9001);
    e.codNotaFiscal = QStringLiteral("7788");
    e.vlrAbatimento = QStringLiteral("5,00");
    e.vlrJuroDiario = QStringLiteral("0,45");
    e.vlrMulta = QStringLiteral("3");
    e.desObs = QStringLiteral("PEDIDO 55");
    const auto out = finance::RegisterReceivableTitle(tmp.db(), e, kToday);
    EXPECT_EQ(out.message, ReceivableTexts::registered);
    EXPECT_EQ(out.nossoNumero, QStringLiteral("124"));
    EXPECT_EQ(lastNumber(tmp.db()), QStringLiteral("124"));

    const auto r = title(tmp.db(), 9001);
    EXPECT_EQ(r["COD_NOSSO_NUMERO"].toString(), QStringLiteral("124"));
    EXPECT_EQ(r["COD_BANCO"].toInt(), 237);
    EXPECT_EQ(r["COD_AGENCIA"].toString(), QStringLiteral("0512"));
    EXPECT_EQ(r["COD_CONTA"].toString(), QStringLiteral("0098765"));
    EXPECT_EQ(r["DIGITO_AGENCIA"].toString(), QStringLiteral("4"));   // the account's own digit
    EXPECT_EQ(r["TIP_PGTO"].toString(), QStringLiteral("2"));
    EXPECT_EQ(r["DAT_CADASTRO"].toDate(), kToday);
    EXPECT_EQ(r["DAT_VENCIMENTO"].toDate(), kToday.addDays(30));
    EXPECT_EQ(r["COD_NOTA_FISCAL"].toInt(), 7788);
    EXPECT_EQ(r["VLR_FATURA"].toMoney(), base::Money::fromUnits(300));
    EXPECT_EQ(r["VLR_TITULO"].toMoney(), base::Money::fromUnits(150));
    EXPECT_EQ(r["VLR_ABATIMENTO"].toMoney(), base::Money::fromUnits(5));
    EXPECT_EQ(r["VLR_JURO_DIARIO"].toMoney(), base::Money::fromCents(45));
    EXPECT_EQ(r["VLR_MULTA"].toMoney(), base::Money::fromUnits(3));
    EXPECT_EQ(r["DES_OBS"].toString(), QStringLiteral("PEDIDO 55"));
    EXPECT_EQ(r["STA_CANCELADO"].toString(), QStringLiteral("N"));
    // Each of these columns stays null on a newly registered title, and the history table gets no
    // row.
    for (const char* empty : {"DAT_PGTO_TOTAL", "VLR_RECEBIDO", "VLR_JURO_RECEBIDO", "DATA_ULT_PAGTO",
                              "DATA_ENVIO_REMESSA", "COD_PEDIDO", "COD_CARGA", "COD_COBRADOR", "COD_USUARIO",
                              "PERC_MULTA", "STA_SUSPENSO", "NUM_OPERACAO"})
        EXPECT_TRUE(r[QString::fromUtf8(empty)].isNull()) << empty;
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(*) FROM HIST_CONTA_RECEBER"), 0);

    // The next title on the same account takes the following number; a title
    // without seller, invoice number or amounts beyond the required is stored too.
    auto second = entry(9001, 2);
    second.codVendedor.clear();
    second.vlrFatura = QStringLiteral("1,00");
    second.vlrTitulo = QStringLiteral("1,00");
    // The same document with parcel 2 is a different title, so it is accepted and takes 125. The
    // empty seller is stored as null, and a value of 1,00 passes where 0,99 and 0,50 are refused
    // below.
    EXPECT_EQ(finance::RegisterReceivableTitle(tmp.db(), second, kToday).nossoNumero, QStringLiteral("125"));
    EXPECT_TRUE(title(tmp.db(), 9001, 2)["COD_VENDEDOR"].isNull());
    EXPECT_EQ(lastNumber(tmp.db()), QStringLiteral("125"));
    // Another account keeps its own sequence.
    auto sicoob = entry(9002);
    sicoob.conta = finance::BankAccountKey{1, 756, QStringLiteral("3069"), QStringLiteral("987654")};
    // The second account has its own stored last number, so it yields 602 while the first account
    // stays at 125.
    EXPECT_EQ(finance::RegisterReceivableTitle(tmp.db(), sicoob, kToday).nossoNumero, QStringLiteral("602"));
}

TEST(ReceivableEntry, RefusedBeforeAnythingIsWritten)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    const QString accountWords = QStringLiteral("conta corrente 0098765 (banco 237, agência 0512)");
    struct Case {
        const char* what;
        std::function<void(finance::ReceivableEntryInput&)> change;
        QString message;
        QString field;
        // Most cases run with 402 stored, the demo value. The last three replace it with null,
        // non-numeric text or twenty nines, so that drawing the number itself fails.
        data::Value lastNumber = QStringLiteral("402");
    };
    // Each case breaks one thing in an otherwise valid entry. The missing-data cases, which cover
    // blank required codes and values below 1,00, all report the company field. The other cases
    // report the field at fault.
    const Case cases[] = {
        {"empty company", [](auto& e) { e.codEmp.clear(); }, ReceivableTexts::missingData, ReceivableFields::codEmp},
        {"empty customer", [](auto& e) { e.codCliente = QStringLiteral("  "); }, ReceivableTexts::missingData,
         ReceivableFields::codEmp},
        {"empty document type", [](auto& e) { e.tipPgto.clear(); }, ReceivableTexts::missingData,
         ReceivableFields::codEmp},
        {"title value 0,50", [](auto& e) { e.vlrTitulo = QStringLiteral("0,50"); }, ReceivableTexts::missingData,
         ReceivableFields::codEmp},
        {"invoice value 0,99", [](auto& e) { e.vlrFatura = QStringLiteral("0,99"); }, ReceivableTexts::missingData,
         ReceivableFields::codEmp},
        {"customer code not a number", [](auto& e) { e.codCliente = QStringLiteral("1a"); },
         QStringLiteral("Código inválido: 1a"), ReceivableFields::codCliente},
        {"document type wider than its column", [](auto& e) { e.tipPgto = QStringLiteral("100"); },
         QStringLiteral("Código inválido: 100"), ReceivableFields::tipPgto},
        {"negative interest", [](auto& e) { e.vlrJuroDiario = QStringLiteral("-0,10"); },
         ReceivableTexts::juroNegative, ReceivableFields::vlrJuroDiario},
        {"observation of 81", [](auto& e) { e.desObs = QString(81, u'X'); },
         finance::InputTexts::textTooLong.arg(80), ReceivableFields::desObs},
        {"no account chosen", [](auto& e) { e.conta.reset(); }, ReceivableTexts::noAccountChosen,
         ReceivableFields::contaCorrente},
        {"unknown customer", [](auto& e) { e.codCliente = QStringLiteral("77"); },
         ReceivableTexts::unknownCustomer + QStringLiteral("77"), ReceivableFields::codCliente},
        {"unknown seller", [](auto& e) { e.codVendedor = QStringLiteral("9"); },
         ReceivableTexts::unknownSeller + QStringLiteral("9"), ReceivableFields::codVendedor},
        {"unknown document type", [](auto& e) { e.tipPgto = QStringLiteral("8"); },
         ReceivableTexts::unknownDocType + QStringLiteral("8"), ReceivableFields::tipPgto},
        {"account gone", [](auto& e) { e.conta->codContaCorrente = QStringLiteral("1"); },
         ReceivableTexts::unknownBankAccount.arg(QStringLiteral("237"), QStringLiteral("0512"), QStringLiteral("1")),
         ReceivableFields::contaCorrente},
        {"empty last number", [](auto&) {}, QString(), ReceivableFields::contaCorrente, data::Value::null()},
        {"last number not a whole number", [](auto&) {}, QString(), ReceivableFields::contaCorrente,
         QStringLiteral("12A")},
        {"next number beyond 20 digits", [](auto&) {},
         ReceivableTexts::numberTooLong.arg(QStringLiteral("237"), QStringLiteral("0512"), QStringLiteral("0098765")),
         ReceivableFields::contaCorrente, QStringLiteral("99999999999999999999")},
    };
    for (const Case& c : cases) {
        // The last number is reset before each case, so a case that consumed a number is caught by
        // the check at the end of the loop.
        setLastNumber(tmp.db(), c.lastNumber);
        auto e = entry(9100);
        c.change(e);
        const Written before = written(tmp.db());
        const auto [message, field] = refusal(tmp.db(), e);
        // An empty expected message marks the null and non-numeric last numbers. For those, the
        // message is checked only for the account's description and for the stored value in double
        // quotes.
        if (c.message.isEmpty()) {
            // The message names the account and shows what it holds.
            EXPECT_TRUE(message.contains(accountWords)) << c.what << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(u'"' + c.lastNumber.toString() + u'"')) << c.what;
        } else {
            EXPECT_EQ(message, c.message) << c.what;
        }
        EXPECT_EQ(field, c.field) << c.what;
        // Unchanged counts from written, together with the unchanged last number, show that the
        // refusal left the database as it was.
        EXPECT_EQ(written(tmp.db()), before) << c.what;
        EXPECT_EQ(lastNumber(tmp.db()), c.lastNumber.toString()) << c.what;
    }
}

TEST(ReceivableEntry, ASecondTitleWithTheSameIdentityIsRefusedAndConsumesNoNumber)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // The demo account holds 402, so the first title takes 403.
    ASSERT_EQ(finance::RegisterReceivableTitle(tmp.db(), entry(9200), kToday).nossoNumero, QStringLiteral("403"));
    auto twin = entry(9200);
    twin.vlrTitulo = QStringLiteral("99,00");   // same identity, other values
    // The same company, document, parcel and customer is a duplicate even with another value. It
    // is refused without drawing a number, so the account stays at 403 and the stored title keeps
    // 150.
    EXPECT_EQ(refusal(tmp.db(), twin), std::make_pair(ReceivableTexts::duplicate, ReceivableFields::codDoc));
    EXPECT_EQ(lastNumber(tmp.db()), QStringLiteral("403"));
    EXPECT_EQ(title(tmp.db(), 9200)["VLR_TITULO"].toMoney(), base::Money::fromUnits(150));
    // Another customer may use the same document and parcel.
    twin.codCliente = QStringLiteral("2");
    // Changing only the customer makes a new identity, which then takes 404.
    EXPECT_EQ(finance::RegisterReceivableTitle(tmp.db(), twin, kToday).nossoNumero, QStringLiteral("404"));
}

TEST(ReceivableEntry, AFailureWhileAdvancingTheAccountLeavesNeitherTitleNorNumber)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // A procedure that does not advance the number: the title must not keep one
    // that the next entry would receive again.
    tmp.db().executeImmediate(QStringLiteral(
        "ALTER PROCEDURE PRC_GERA_NOSSO_NUM (COD_EMP INTEGER, COD_BANCO INTEGER, COD_AGENCIA VARCHAR(11), "
        "COD_CONTA_CORRENTE VARCHAR(20), COD_NOSSO_NUM VARCHAR(20)) AS BEGIN EXIT; END"));
    const Written before = written(tmp.db());
    // The altered procedure returns without touching the number. The save must notice that the
    // number did not advance and refuse, keeping no title and leaving the last number at 402.
    EXPECT_EQ(refusal(tmp.db(), entry(9300)),
              std::make_pair(ReceivableTexts::numberNotAdvanced.arg(QStringLiteral("237"), QStringLiteral("0512"),
                                                                    QStringLiteral("0098765")),
                             ReceivableFields::contaCorrente));
    EXPECT_EQ(written(tmp.db()), before);
    EXPECT_EQ(lastNumber(tmp.db()), QStringLiteral("402"));
}

TEST(ReceivableEntry, AnotherWorkstationSavingOnTheAccountIsWaitedFor)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // A second connection standing for another workstation, which holds the account row inside an
    // open transaction.
    data::Database other = tmp.attachAgain();
    {
        // The other workstation is in the middle of its save: it has taken 403.
        data::Transaction holder(other);
        data::Statement(holder, QStringLiteral("UPDATE CONTA_CORRENTE SET COD_NOSSO_NUM = '403' WHERE COD_BANCO = 237"))
            .execute();
        auto saving = std::async(std::launch::async,
                                 [&] { return finance::RegisterReceivableTitle(tmp.db(), entry(9400), kToday); });
        // The pause lets the save start and wait on the held row. Once the holder commits 403, the
        // save takes 404.
        std::this_thread::sleep_for(400ms);
        holder.commit();
        EXPECT_EQ(saving.get().nossoNumero, QStringLiteral("404"));
    }
    {
        // Its save fails and is rolled back: this one gets the number it left.
        data::Transaction holder(other);
        data::Statement(holder, QStringLiteral("UPDATE CONTA_CORRENTE SET COD_NOSSO_NUM = '405' WHERE COD_BANCO = 237"))
            .execute();
        auto saving = std::async(std::launch::async,
                                 [&] { return finance::RegisterReceivableTitle(tmp.db(), entry(9401), kToday); });
        std::this_thread::sleep_for(400ms);
        // Rolling back restores 404, so the waiting save takes 405, the number the failed save had
        // taken.
        holder.rollback();
        EXPECT_EQ(saving.get().nossoNumero, QStringLiteral("405"));
    }
    // A row held beyond the lock wait: the save gives up and says so; nothing written.
    data::Transaction holder(other);
    // This update changes no number but still locks the row. The holder keeps it past the save's
    // lock wait, so the save is refused with accountBusy and writes nothing.
    data::Statement(holder, QStringLiteral("UPDATE CONTA_CORRENTE SET STA_ATIVO = 'S' WHERE COD_BANCO = 237")).execute();
    const Written before = written(tmp.db());
    EXPECT_EQ(refusal(tmp.db(), entry(9402)),
              std::make_pair(ReceivableTexts::accountBusy, ReceivableFields::contaCorrente));
    holder.rollback();
    EXPECT_EQ(written(tmp.db()), before);
}

TEST(ReceivableEntry, TwoWorkstationsSavingAtOnceGetDistinctConsecutiveNumbers)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    data::Database other = tmp.attachAgain();
    constexpr int kEach = 8;
    // Each thread saves eight titles one after another on its own connection, using document
    // numbers that do not overlap.
    const auto saveMany = [](data::Database& db, int firstDoc) {
        std::vector<QString> numbers;
        for (int i = 0; i < kEach; ++i)
            numbers.push_back(finance::RegisterReceivableTitle(db, entry(firstDoc + i), kToday).nossoNumero);
        return numbers;
    };
    auto a = std::async(std::launch::async, [&] { return saveMany(tmp.db(), 9500); });
    auto b = std::async(std::launch::async, [&] { return saveMany(other, 9600); });
    std::set<int> all;
    for (const QString& n : a.get())
        all.insert(n.toInt());
    for (const QString& n : b.get())
        all.insert(n.toInt());
    // Sixteen distinct numbers from 403 to 418, with 418 stored as the last, mean that no number
    // was shared or skipped.
    ASSERT_EQ(all.size(), std::size_t(2 * kEach));
    EXPECT_EQ(*all.begin(), 403);
    EXPECT_EQ(*all.rbegin(), 402 + 2 * kEach);
    EXPECT_EQ(lastNumber(tmp.db()), QString::number(402 + 2 * kEach));
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(DISTINCT COD_NOSSO_NUMERO) FROM CONTA_RECEBER WHERE COD_DOC >= 9500"),
              2 * kEach);
}

TEST(ReceivableEntry, InterestAndFineSuggestedFromTheTitleValue)
{
    // Interest is 0.3% of the title value a day and the fine is 2%, as in 150,00 giving 0,45 and
    // 3. Interest is rounded to the cent, so 3,675 becomes 3,68 and 0,0015 becomes 0. The fine
    // drops trailing zeros, as in 24,5.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"150,00", "0,45", "3"},
        {"150", "0,45", "3"},
        {"1.225,00", "3,68", "24,5"},   // 3,675 a day: to the cent, so it can be saved
        {"0,50", "0", "0,01"},
    };
    for (const auto& [value, juro, multa] : cases) {
        const auto s = finance::suggestInterestAndFine(QString::fromUtf8(value));
        ASSERT_TRUE(s) << value;
        EXPECT_EQ(s->juroDiario, QString::fromUtf8(juro)) << value;
        EXPECT_EQ(s->multa, QString::fromUtf8(multa)) << value;
    }
    // Text that is not an amount, and empty text, give no suggestion at all.
    EXPECT_FALSE(finance::suggestInterestAndFine(QStringLiteral("abc")));
    EXPECT_FALSE(finance::suggestInterestAndFine(QString()));
}
