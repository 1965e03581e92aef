/*
 * Tests settling a receivable title with a receipt. It covers the amount checks, partial receipts
 * adding up, the cash and bank movements written, refused input, a stale listing, and a database
 * failure midway. Each test lists a title with listed(), fills a ReceiptInput from receipt(), and
 * calls SettleReceivableTitle with kToday. The key in the result names both the history row and
 * the movement row that the settlement wrote. A written() snapshot taken before each refused call
 * proves that nothing reached the database.
 */
#include "receivable_support.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "data/errors.h"
#include "finance/payable/errors.h"
#include "refusal.h"
#include "tempdb.h"

using namespace fin;
using namespace fin::test::receivable;
using finance::ReceivableFields;
using finance::ReceivableTexts;
using Type = finance::ReceiptType;
using Entry = finance::ReceiptEntry;

namespace {

// Runs a settlement and returns the message and field of its refusal; when it is accepted, the
// settled message is checked and the pair comes back empty, which the amount test relies on.
std::pair<QString, QString> refusal(data::Database& db, const finance::ReceivableTitle& t,
                                    const finance::ReceiptInput& r)
{
    return test::refusal([&] { EXPECT_EQ(finance::SettleReceivableTitle(db, t, r, kToday).message, ReceivableTexts::settled); });
}

data::Row title(data::Database& db, int doc)
{
    return query(db, "SELECT * FROM CONTA_RECEBER WHERE COD_DOC = :DOC", {{"DOC", doc}}).at(0);
}

// The history row written by the settlement whose result carried this key.
data::Row historyAt(data::Database& db, const base::DateTime& key)
{
    return query(db, "SELECT * FROM HIST_CONTA_RECEBER WHERE COD_HISTORICO = :K", {{"K", key}}).at(0);
}

// Name of the demo's customer 1, which the settlement appends to complements and observations.
const QString kCustomer = QStringLiteral("Supermercado Bom Preço Ltda");

} // namespace

TEST(ReceivableReceipt, AmountAgainstTheTitleValueWithTheCheckOnAndOff)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // paid is typed with a decimal comma, check sets verificaValor, and an empty refused means the
    // receipt must go through.
    struct Case {
        const char* paid;
        Type type;
        bool check;
        QString refused;   // empty: accepted
    };
    const Case cases[] = {
        {"99,99", Type::Total, true, ReceivableTexts::belowTitle},
        {"100,00", Type::Total, true, {}},
        {"100,01", Type::Total, true, ReceivableTexts::aboveTitle},
        {"99,99", Type::Total, false, ReceivableTexts::belowTitle},
        {"100,01", Type::Total, false, {}},
        {"150,00", Type::Total, false, {}},
        {"99,99", Type::Parcial, true, {}},
        {"100,00", Type::Parcial, true, {}},
        {"100,01", Type::Parcial, true, ReceivableTexts::aboveTitle},
        {"100,01", Type::Parcial, false, {}},
        {"0,00", Type::Parcial, false, ReceivableTexts::receivedNotPositive},
        {"-5,00", Type::Parcial, false, ReceivableTexts::receivedNotPositive},
    };
    // Each case gets a fresh title, 701 upward, so one case's receipt never affects the next.
    int doc = 700;
    for (const Case& c : cases) {
        insertTitle(tmp.db(), {.doc = ++doc});
        const auto t = listed(tmp.db(), doc);
        auto r = receipt(c.paid, c.type);
        r.verificaValor = c.check;
        const Written before = written(tmp.db());
        const auto [message, field] = refusal(tmp.db(), t, r);
        const std::string what = std::string(c.paid) + (c.type == Type::Total ? " Total" : " Parcial")
            + (c.check ? " check" : " no check");
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(message, c.refused) << what;
            EXPECT_EQ(field, ReceivableFields::vlrPago) << what;
            // A refused receipt, whatever the reason, writes nothing.
            EXPECT_EQ(written(tmp.db()), before) << what;
            continue;
        }
        EXPECT_TRUE(message.isEmpty()) << what << ": " << message.toStdString();
        const auto row = title(tmp.db(), doc);
        // The accepted amount is parsed with parseMoney to compare it with what was stored.
        const base::Money paid = *common::parseMoney(QString::fromUtf8(c.paid));
        EXPECT_EQ(row["VLR_RECEBIDO"].toMoney(), paid) << what;
        // Only a Total fills the full payment date on the title.
        EXPECT_EQ(row["DAT_PGTO_TOTAL"].isNull(), c.type == Type::Parcial) << what;
        // The newest cash movement, with the highest code, must carry the amount received, since
        // receipt() sets no entry type and that is settled as cash.
        EXPECT_EQ(query(tmp.db(), "SELECT VLR_MOVIMENTO FROM MOVIMENTO_CAIXA ORDER BY COD_MOVIMENTO DESC").at(0).at(0)
                      .toMoney(),
                  paid)
            << what;
    }
}

TEST(ReceivableReceipt, PartialReceiptsAddUpAndTheTitleStaysOpen)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 800});
    auto t = listed(tmp.db(), 800);
    // A fresh title shows nothing paid or received and its whole value, 100, to receive.
    EXPECT_EQ(finance::receiptAmountsShown(t).vlrPago, QStringLiteral("0,00"));
    EXPECT_EQ(finance::receiptAmountsShown(t).vlrRecebido, QStringLiteral("0,00"));
    EXPECT_EQ(finance::receiptAmountsShown(t).vlrAReceber, QStringLiteral("100,00"));

    auto first = receipt("40,00", Type::Parcial);
    first.dataPagto.clear();   // the total date is not shown for "Parcial"
    const auto k1 = finance::SettleReceivableTitle(tmp.db(), t, first, kToday).key;
    auto row = title(tmp.db(), 800);
    EXPECT_EQ(row["VLR_RECEBIDO"].toMoney(), base::Money::fromUnits(40));
    // The title's last payment date comes from the partial date set by receipt(), and its full
    // payment date stays null.
    EXPECT_EQ(row["DATA_ULT_PAGTO"].toDate(), base::Date::fromYmd(2031, 3, 11));
    EXPECT_TRUE(row["DAT_PGTO_TOTAL"].isNull());
    const auto h1 = historyAt(tmp.db(), k1);
    EXPECT_EQ(h1["VLR_RECEBIDO"].toMoney(), base::Money::fromUnits(40));
    // The history row stores the partial date in its DAT_PGTO_TOTAL column and sets the partial
    // flag, not the full one.
    EXPECT_EQ(h1["DAT_PGTO_TOTAL"].toDate(), base::Date::fromYmd(2031, 3, 11));
    EXPECT_EQ(h1["STA_BX_PARCIAL"].toString(), QStringLiteral("S"));
    EXPECT_TRUE(h1["STA_BAIXA"].isNull());

    // Listed again: 40 received, 60 to receive.
    t = listed(tmp.db(), 800);
    // After relisting, 40 received leaves 100 - 40 = 60 to receive.
    const auto shown = finance::receiptAmountsShown(t);
    EXPECT_EQ(shown.vlrPago, QStringLiteral("40,00"));
    EXPECT_EQ(shown.vlrRecebido, QStringLiteral("40,00"));
    EXPECT_EQ(shown.vlrAReceber, QStringLiteral("60"));
    auto second = receipt("30,00", Type::Parcial);
    // A later partial date replaces the title's last payment date.
    second.dataPagtoParcial = QStringLiteral("13/03/2031");
    const auto k2 = finance::SettleReceivableTitle(tmp.db(), t, second, kToday).key;
    row = title(tmp.db(), 800);
    // The title holds the running sum, 40 + 30 = 70, while each history row holds only its own
    // receipt.
    EXPECT_EQ(row["VLR_RECEBIDO"].toMoney(), base::Money::fromUnits(70));
    EXPECT_EQ(row["DATA_ULT_PAGTO"].toDate(), base::Date::fromYmd(2031, 3, 13));
    EXPECT_EQ(historyAt(tmp.db(), k2)["VLR_RECEBIDO"].toMoney(), base::Money::fromUnits(30));

    // The rest, in full: the value check compares the whole title, so 30 is
    // refused as "Total" and the title value is what closes it.
    t = listed(tmp.db(), 800);
    // With the check on, a Total of 30 is compared with the title's 100, not with the 30 still
    // open, and refused as below.
    EXPECT_EQ(refusal(tmp.db(), t, receipt("30,00")),
              std::make_pair(ReceivableTexts::belowTitle, ReceivableFields::vlrPago));
    auto rest = receipt("100,00");
    rest.verificaValor = false;
    // With the check off, 100 is accepted as the full receipt: the running sum becomes 70 + 100 =
    // 170, and the full payment date comes from receipt()'s total date.
    const auto k3 = finance::SettleReceivableTitle(tmp.db(), t, rest, kToday).key;
    row = title(tmp.db(), 800);
    EXPECT_EQ(row["VLR_RECEBIDO"].toMoney(), base::Money::fromUnits(170));
    EXPECT_EQ(row["DAT_PGTO_TOTAL"].toDate(), base::Date::fromYmd(2031, 3, 12));
    EXPECT_EQ(row["DATA_ULT_PAGTO"].toDate(), base::Date::fromYmd(2031, 3, 13));   // kept
    EXPECT_EQ(historyAt(tmp.db(), k3)["STA_BAIXA"].toString(), QStringLiteral("S"));
    // The fully paid title is no longer open, so only the demo's titles remain for customer 1.
    EXPECT_EQ(finance::searchOpenReceivables(tmp.db(), {"1", "1"}).titles.size(), 2u);   // the demo's two
}

TEST(ReceivableReceipt, NoEntryTypeIsCashAndTheObservationNamesTheCustomer)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 900, .value = "250.00"});
    const auto t = listed(tmp.db(), 900);
    auto r = receipt("250,00");
    // Interest is given and the fine is cleared.
    r.vlrJuro = QStringLiteral("3,10");
    r.vlrMulta.clear();
    // receipt() leaves the entry type unset, which the settlement takes as a cash receipt.
    ASSERT_FALSE(r.tipoEntrada.has_value());
    const auto out = finance::SettleReceivableTitle(tmp.db(), t, r, kToday);
    EXPECT_EQ(out.message, ReceivableTexts::settled);

    // The default complement joined to the customer name; the movement keeps only its first 50
    // characters, while the observations keep all of it.
    const QString text = ReceivableTexts::defaultComplement + QStringLiteral(" - ") + kCustomer;
    const auto m = query(tmp.db(), "SELECT * FROM MOVIMENTO_CAIXA WHERE COD_MOVIMENTO = :K", {{"K", out.key}}).at(0);
    EXPECT_EQ(m["COD_EMP"].toInt(), 1);
    EXPECT_EQ(m["COD_CAIXA"].toInt(), 1);
    EXPECT_EQ(m["COD_HISTORICO"].toInt(), 3);
    EXPECT_EQ(m["VLR_MOVIMENTO"].toMoney(), base::Money::fromUnits(250));   // interest not added
    EXPECT_EQ(m["DATA_MOVIMENTO"].toDate(), kToday);
    EXPECT_EQ(m["DES_COMPLEMENTO"].toString(), text.left(50));
    EXPECT_TRUE(m["LANC_INDIVIDUAL"].isNull());
    EXPECT_TRUE(m["COD_CONTA"].isNull());
    // A cash receipt writes no bank movement under the same key.
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(*) FROM MOVIMENTO_BANCO WHERE COD_MOVIMENTO = :K", {{"K", out.key}}), 0);

    const auto row = title(tmp.db(), 900);
    EXPECT_EQ(row["DES_OBS"].toString(), text);
    // "3,10" is stored as 310 cents of interest received, and the cleared fine leaves the title's
    // fine null.
    EXPECT_EQ(row["VLR_JURO_RECEBIDO"].toMoney(), base::Money::fromCents(310));
    EXPECT_TRUE(row["VLR_MULTA"].isNull());
    EXPECT_EQ(row["DAT_PGTO_TOTAL"].toDate(), base::Date::fromYmd(2031, 3, 12));
    EXPECT_TRUE(row["DATA_ULT_PAGTO"].isNull());   // hidden for "Total": not written

    const auto h = historyAt(tmp.db(), out.key);
    EXPECT_EQ(h["DES_OBS"].toString(), text);
    // The history writes a zero fine where the title kept null.
    EXPECT_EQ(h["VLR_MULTA"].toMoney(), base::Money{});
    EXPECT_FALSE(h["VLR_MULTA"].isNull());
    // The history copies value, invoice value, daily interest and due date from the title as
    // inserted.
    EXPECT_EQ(h["VLR_TITULO"].toMoney(), base::Money::fromUnits(250));
    EXPECT_EQ(h["VLR_FATURA"].toMoney(), base::Money::fromUnits(500));
    EXPECT_EQ(h["VLR_JURO_DIARIO"].toMoney(), base::Money::fromCents(30));
    EXPECT_EQ(h["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 4, 10));
    // Each of these history columns stays null for a cash Total receipt on a title with no seller,
    // order, load or bank data.
    for (const char* empty : {"COD_VENDEDOR", "COD_PEDIDO", "COD_CARGA", "COD_NOSSO_NUMERO", "COD_COBRADOR",
                              "TIP_PGTO", "COD_USUARIO", "COD_BANCO", "COD_AGENCIA", "COD_CONTA", "STA_BX_PARCIAL",
                              "STA_ALT_VENC", "STA_ABATIMENTO", "STA_INCLUIR", "STA_CANCELA", "STA_SUSPENSO"})
        EXPECT_TRUE(h[QString::fromUtf8(empty)].isNull()) << empty;
}

TEST(ReceivableReceipt, BankEntryAndNoReceiptType)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 950});
    const auto t = listed(tmp.db(), 950);
    auto r = receipt("60,00");
    r.tipoRecebimento.reset();   // neither flag; only the dates typed count
    r.dataPagto.clear();
    // A bank entry with bank, agency and account typed; agency and account are kept as text, so
    // their leading zeros survive.
    r.tipoEntrada = Entry::Banco;
    r.codBanco = QStringLiteral("237");
    r.codAgencia = QStringLiteral("0512");
    r.codContaCorrente = QStringLiteral("0098765");
    r.codHistorico = QStringLiteral("11");
    r.complemento = QStringLiteral("CREDITO EM CONTA");
    const auto out = finance::SettleReceivableTitle(tmp.db(), t, r, kToday);

    // The bank movement uses the result's key, carries the typed history code and the typed
    // complement with the customer name appended, and no cash movement is written.
    const auto m = query(tmp.db(), "SELECT * FROM MOVIMENTO_BANCO WHERE COD_MOVIMENTO = :K", {{"K", out.key}}).at(0);
    EXPECT_EQ(m["COD_BANCO"].toInt(), 237);
    EXPECT_EQ(m["COD_AGENCIA"].toString(), QStringLiteral("0512"));
    EXPECT_EQ(m["COD_CONTA_CORRENTE"].toString(), QStringLiteral("0098765"));
    EXPECT_EQ(m["COD_HISTORICO"].toInt(), 11);
    EXPECT_EQ(m["DES_COMPLEMENTO"].toString(), QStringLiteral("CREDITO EM CONTA - ") + kCustomer);
    EXPECT_EQ(m["VLR_MOVIMENTO"].toMoney(), base::Money::fromUnits(60));
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(*) FROM MOVIMENTO_CAIXA WHERE COD_MOVIMENTO = :K", {{"K", out.key}}), 0);

    const auto h = historyAt(tmp.db(), out.key);
    // With no receipt type, neither the full nor the partial flag is set. Only the partial date
    // from receipt() reaches the title, as its last payment date, while the full date stays null.
    EXPECT_TRUE(h["STA_BAIXA"].isNull());
    EXPECT_TRUE(h["STA_BX_PARCIAL"].isNull());
    EXPECT_TRUE(h["DAT_PGTO_TOTAL"].isNull());
    const auto row = title(tmp.db(), 950);
    EXPECT_TRUE(row["DAT_PGTO_TOTAL"].isNull());
    EXPECT_EQ(row["DATA_ULT_PAGTO"].toDate(), base::Date::fromYmd(2031, 3, 11));
    EXPECT_EQ(row["VLR_RECEBIDO"].toMoney(), base::Money::fromUnits(60));
}

TEST(ReceivableReceipt, BadInputIsRefusedBeforeAnythingIsWritten)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 1000});
    const auto t = listed(tmp.db(), 1000);
    // Turns a receipt into a bank receipt with bank, agency and account typed.
    const auto bank = [](finance::ReceiptInput r) {
        r.tipoEntrada = Entry::Banco;
        r.codBanco = QStringLiteral("237");
        r.codAgencia = QStringLiteral("0512");
        r.codContaCorrente = QStringLiteral("0098765");
        return r;
    };
    // Copies a receipt and applies one edit, so each case starts from receipt() and changes one
    // thing.
    const auto with = [](finance::ReceiptInput r, const std::function<void(finance::ReceiptInput&)>& f) {
        f(r);
        return r;
    };
    // History code 1 is refused as an unknown credit history, so debit histories are not accepted.
    // "1O0" holds a letter O. A bank entry needs all three codes, and an unregistered account is
    // reported on the account field.
    const std::tuple<const char*, finance::ReceiptInput, QString, QString> cases[] = {
        {"no total date", with(receipt("100,00"), [](auto& r) { r.dataPagto = QStringLiteral("  /  /    "); }),
         ReceivableTexts::totalDateRequired, ReceivableFields::dataPagto},
        {"no partial date", with(receipt("10,00", Type::Parcial), [](auto& r) { r.dataPagtoParcial.clear(); }),
         ReceivableTexts::partialDateRequired, ReceivableFields::dataPagtoParcial},
        {"impossible date", with(receipt("100,00"), [](auto& r) { r.dataPagto = QStringLiteral("31/02/2031"); }),
         QStringLiteral("Data inválida: 31/02/2031"), ReceivableFields::dataPagto},
        {"no history code", with(receipt("100,00"), [](auto& r) { r.codHistorico.clear(); }),
         ReceivableTexts::historyRequired, ReceivableFields::codHistorico},
        {"a debit history code", with(receipt("100,00"), [](auto& r) { r.codHistorico = QStringLiteral("1"); }),
         ReceivableTexts::unknownCreditHistory + QStringLiteral("1"), ReceivableFields::codHistorico},
        {"unknown history code", with(receipt("100,00"), [](auto& r) { r.codHistorico = QStringLiteral("77"); }),
         ReceivableTexts::unknownCreditHistory + QStringLiteral("77"), ReceivableFields::codHistorico},
        {"negative fine", with(receipt("100,00"), [](auto& r) { r.vlrMulta = QStringLiteral("-1,00"); }),
         ReceivableTexts::multaNegative, ReceivableFields::vlrMultaBaixa},
        {"amount not a number", with(receipt("100,00"), [](auto& r) { r.vlrPago = QStringLiteral("1O0"); }),
         QStringLiteral("Valor inválido: 1O0"), ReceivableFields::vlrPago},
        {"bank without account", with(bank(receipt("100,00")), [](auto& r) { r.codContaCorrente.clear(); }),
         ReceivableTexts::bankDataRequired, ReceivableFields::codBanco},
        {"bank account unknown", with(bank(receipt("100,00")), [](auto& r) { r.codAgencia = QStringLiteral("4412"); }),
         ReceivableTexts::unknownReceiptAccount, ReceivableFields::codContaCorrente},
        {"complement of 81", with(receipt("100,00"), [](auto& r) { r.complemento = QString(81, u'A'); }),
         QStringLiteral("O texto pode ter no máximo 80 caracteres"), ReceivableFields::complemento},
    };
    for (const auto& [what, in, message, field] : cases) {
        // The snapshot is taken per case, so each refusal alone is shown to write nothing.
        const Written before = written(tmp.db());
        EXPECT_EQ(refusal(tmp.db(), t, in), std::make_pair(message, field)) << what;
        EXPECT_EQ(written(tmp.db()), before) << what;
    }
}

TEST(ReceivableReceipt, ATitleChangedElsewhereSinceTheSearchIsNotTouched)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 1100});
    const auto t = listed(tmp.db(), 1100);

    // Another workstation records 40,00 on it meanwhile.
    data::Database other = tmp.attachAgain();
    finance::SettleReceivableTitle(other, listed(other, 1100), receipt("40,00", Type::Parcial), kToday);
    // The snapshot is taken after the other connection's receipt, so only this connection's
    // attempt is measured.
    const Written before = written(tmp.db());
    try {
        // The listing t still shows nothing received, so it no longer matches the stored row and
        // the receipt is refused.
        finance::SettleReceivableTitle(tmp.db(), t, receipt("40,00", Type::Parcial), kToday);
        ADD_FAILURE() << "a receipt over a stale listing was accepted";
    } catch (const finance::TitleChangedError& e) {
        EXPECT_EQ(e.message(), ReceivableTexts::titleChanged);
    }
    EXPECT_EQ(written(tmp.db()), before);
    // The other workstation's 40 stays the only amount received.
    EXPECT_EQ(title(tmp.db(), 1100)["VLR_RECEBIDO"].toMoney(), base::Money::fromUnits(40));

    // Cancelled since the search: not touched either.
    const auto again = listed(tmp.db(), 1100);
    exec(tmp.db(), "UPDATE CONTA_RECEBER SET STA_CANCELADO = 'S' WHERE COD_DOC = 1100");
    // A cancellation after the listing is refused just like a changed amount.
    EXPECT_THROW(finance::SettleReceivableTitle(tmp.db(), again, receipt("10,00", Type::Parcial), kToday),
                 finance::TitleChangedError);
    EXPECT_EQ(written(tmp.db()), before);
}

TEST(ReceivableReceipt, AFailureWritingTheMovementLeavesNothing)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 1200});
    const auto t = listed(tmp.db(), 1200);
    // A trigger that raises a database exception on every insert into MOVIMENTO_CAIXA, so the
    // settlement fails while writing its cash movement.
    tmp.db().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE 'caixa fechado'"));
    tmp.db().executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_CAIXA_FECHADO FOR MOVIMENTO_CAIXA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    const Written before = written(tmp.db());
    // The database error reaches the caller as DbError, not as a user message.
    EXPECT_THROW(finance::SettleReceivableTitle(tmp.db(), t, receipt("100,00"), kToday), data::DbError);
    // Nothing of the attempt remains: the title has no full payment date and keeps its original
    // observation, so the settlement's writes are undone together.
    EXPECT_EQ(written(tmp.db()), before);
    EXPECT_TRUE(title(tmp.db(), 1200)["DAT_PGTO_TOTAL"].isNull());
    EXPECT_EQ(title(tmp.db(), 1200)["DES_OBS"].toString(), QStringLiteral("OBS DO TITULO"));
}
