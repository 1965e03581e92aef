/*
 * Tests the open-receivable search and the two title changes, due date and value, against a
 * temporary demo database. Each test builds a fresh TempDb, adds titles with insertTitle, and
 * takes a listed title from listed() before calling a change. A change checks that listed snapshot
 * against the stored row. The search tests cover how typed codes are refused, which titles the
 * listing keeps and in what order, and the pick lists returned with it. The change tests check the
 * title row, the HIST_CONTA_RECEBER row keyed by the returned key, and that refused input leaves
 * every table as it was.
 */
#include "receivable_support.h"

#include "common/errors.h"
#include "finance/payable/errors.h"
#include "refusal.h"
#include "tempdb.h"

using namespace fin;
using namespace fin::test::receivable;
using finance::ReceivableFields;
using finance::ReceivableTexts;

TEST(ReceivableSearch, TheSearchPanelTellsWhatIsWrong)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // One typed company/customer pair with the message and field its refusal must carry;
    // invalidCode tells whether the error must also be an InvalidCodeError rather than a plain
    // UserError.
    struct Case {
        const char* emp;
        const char* cliente;
        QString message;
        QString field;
        bool invalidCode;
    };
    // A blank or space-only code is reported as empty fields on the company field, whichever of
    // the two is blank, while a code with letters is an invalid code on its own field; " 1a "
    // shows the message quotes the code trimmed.
    const Case cases[] = {
        {"", "1", ReceivableTexts::searchFieldsEmpty, ReceivableFields::codEmp, false},
        {"1", " ", ReceivableTexts::searchFieldsEmpty, ReceivableFields::codEmp, false},
        {"1", " 1a ", QStringLiteral("Código inválido: 1a"), ReceivableFields::codCliente, true},
        {"x", "1", QStringLiteral("Código inválido: x"), ReceivableFields::codEmp, true},
    };
    for (const Case& c : cases) {
        try {
            finance::searchOpenReceivables(tmp.db(), {QString::fromUtf8(c.emp), QString::fromUtf8(c.cliente)});
            // Reaching here means the search returned instead of throwing, which no case allows.
            ADD_FAILURE() << c.emp << "/" << c.cliente << " searched";
        } catch (const common::UserError& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(dynamic_cast<const finance::InvalidCodeError*>(&e) != nullptr, c.invalidCode);
        }
    }
    // A well-formed customer with no titles is not an error: the search returns the not-found
    // message and an empty list.
    const auto none = finance::searchOpenReceivables(tmp.db(), {"1", "99"});
    EXPECT_EQ(none.message, ReceivableTexts::notFound);
    EXPECT_TRUE(none.titles.empty());
}

TEST(ReceivableSearch, OpenActiveTitlesByDueDateWithOrWithoutSeller)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 10, .vencimento = base::Date::fromYmd(2031, 5, 1)});
    insertTitle(tmp.db(), {.doc = 11, .vendedor = std::nullopt, .vencimento = base::Date::fromYmd(2031, 1, 2)});
    insertTitle(tmp.db(), {.doc = 12, .vendedor = 55});   // a seller missing from VENDEDOR
    insertTitle(tmp.db(), {.doc = 13});
    // Titles 13, 14 and 15 are each made unlistable in one way: cancelled, fully paid, or pointing
    // at a document type that does not exist.
    exec(tmp.db(), "UPDATE CONTA_RECEBER SET STA_CANCELADO = 'S' WHERE COD_DOC = 13");
    insertTitle(tmp.db(), {.doc = 14});
    exec(tmp.db(), "UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2031-03-01' WHERE COD_DOC = 14");
    insertTitle(tmp.db(), {.doc = 15});
    exec(tmp.db(), "UPDATE CONTA_RECEBER SET TIP_PGTO = '9' WHERE COD_DOC = 15");   // no such document type

    // The padded company code " 1 " is accepted, so codes are trimmed before they are parsed.
    const auto r = finance::searchOpenReceivables(tmp.db(), {" 1 ", "1"});
    EXPECT_TRUE(r.message.isEmpty());
    QList<int> docs;
    for (const auto& t : r.titles)
        docs << t.codDoc;
    // With the demo's 3001/1 and 3001/2, by due date.
    ASSERT_EQ(docs.size(), 5);
    // Title 11 has the earlier due date, so it must come before 10 although it was inserted after
    // it.
    EXPECT_LT(docs.indexOf(11), docs.indexOf(10));
    // Title 12 is listed although its seller is missing, so a missing seller does not drop a
    // title, while a missing document type (title 15) does.
    EXPECT_TRUE(docs.contains(10) && docs.contains(12));
    EXPECT_FALSE(docs.contains(13) || docs.contains(14) || docs.contains(15));
    // Due dates never decrease along the list; titles with equal dates may come in either order.
    for (std::size_t i = 1; i < r.titles.size(); ++i)
        EXPECT_FALSE(r.titles[i].datVencimento < r.titles[i - 1].datVencimento);

    // indexOf gives the position in titles because docs was filled from titles in the same order.
    const auto& noSeller = r.titles[static_cast<std::size_t>(docs.indexOf(11))];
    // A title without seller comes back with no seller code and an empty seller name, yet with
    // customer, document type, company, value and observation all filled.
    EXPECT_FALSE(noSeller.codVendedor.has_value());
    EXPECT_TRUE(noSeller.nomVendedor.isEmpty());
    EXPECT_EQ(noSeller.nomCliente, QStringLiteral("Supermercado Bom Preço Ltda"));
    EXPECT_EQ(noSeller.desTipDoc, QStringLiteral("DUPLICATA"));
    EXPECT_EQ(noSeller.nomFantasiaEmpresa, QStringLiteral("Horizonte"));
    EXPECT_EQ(noSeller.vlrTitulo, base::Money::fromUnits(100));
    EXPECT_EQ(noSeller.desObs, QStringLiteral("OBS DO TITULO"));
    // rows holds one entry per title, parallel to titles.
    EXPECT_EQ(r.rows.size(), r.titles.size());
    // The receipt lists: the credit history codes only, every bank account.
    QStringList histories;
    for (const auto& h : r.lists.histories)
        histories << h[QStringLiteral("COD_HISTORICO")].toString();
    EXPECT_EQ(histories, (QStringList{"2", "3", "10", "11"}));
    EXPECT_EQ(r.lists.accounts.size(), 6u);
    EXPECT_EQ(r.lists.banks.size(), 6u);
}

TEST(ReceivableChanges, DueDateChangeReplacesTheObservationAndKeepsOrderAndLoad)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 20});
    insertTitle(tmp.db(), {.doc = 21, .pedido = 8812, .carga = 44});
    // Title 20 has no order or load and title 21 has both, so the loop checks that the history
    // copies them as stored, null or not.
    for (const int doc : {20, 21}) {
        const auto t = listed(tmp.db(), doc);
        // The new date is typed as day/month/year text, and the observation given replaces the
        // title's observation.
        const auto out = finance::ChangeReceivableDueDate(tmp.db(), t, QStringLiteral("30/04/2031"),
                                                          QStringLiteral("CLIENTE PEDIU PRORROGACAO"));
        EXPECT_EQ(out.message, ReceivableTexts::dueDateChanged);
        const auto row = query(tmp.db(), "SELECT * FROM CONTA_RECEBER WHERE COD_DOC = :D", {{"D", doc}}).at(0);
        EXPECT_EQ(row["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 4, 30));
        EXPECT_EQ(row["DES_OBS"].toString(), QStringLiteral("CLIENTE PEDIU PRORROGACAO"));
        // out.key is the key of the history row this change wrote; STA_ALT_VENC marks it as a due
        // date change and STA_ABATIMENTO stays null.
        const auto h = query(tmp.db(), "SELECT * FROM HIST_CONTA_RECEBER WHERE COD_HISTORICO = :K", {{"K", out.key}}).at(0);
        EXPECT_EQ(h["STA_ALT_VENC"].toString(), QStringLiteral("S"));
        EXPECT_TRUE(h["STA_ABATIMENTO"].isNull());
        EXPECT_EQ(h["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 4, 30));
        EXPECT_EQ(h["DES_OBS"].toString(), QStringLiteral("CLIENTE PEDIU PRORROGACAO"));
        EXPECT_EQ(h["VLR_TITULO"].toMoney(), base::Money::fromUnits(100));
        // The history copies the title's registration date, not the day of the change.
        EXPECT_EQ(h["DAT_CADASTRO"].toDate(), base::Date::fromYmd(2031, 3, 1));
        EXPECT_EQ(h["COD_PEDIDO"].isNull(), doc == 20);
        EXPECT_EQ(h["COD_CARGA"].isNull(), doc == 20);
        if (doc == 21) {
            EXPECT_EQ(h["COD_PEDIDO"].toInt(), 8812);
            EXPECT_EQ(h["COD_CARGA"].toInt(), 44);
        }
    }
}

TEST(ReceivableChanges, ValueChangeIsTheAbatement)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 30});
    const auto t = listed(tmp.db(), 30);
    // The value is typed with a decimal comma, so "85,50" is stored as 8550 cents and becomes the
    // title value itself.
    const auto out = finance::ChangeReceivableValue(tmp.db(), t, QStringLiteral("85,50"), QStringLiteral("DEVOLUCAO"));
    EXPECT_EQ(out.message, ReceivableTexts::valueChanged);
    const auto row = query(tmp.db(), "SELECT * FROM CONTA_RECEBER WHERE COD_DOC = 30").at(0);
    EXPECT_EQ(row["VLR_TITULO"].toMoney(), base::Money::fromCents(8550));
    EXPECT_EQ(row["VLR_ABATIMENTO"].toMoney(), base::Money{});   // was empty: now 0
    // So an empty abatement is written as zero, not left null.
    EXPECT_FALSE(row["VLR_ABATIMENTO"].isNull());
    EXPECT_EQ(row["DES_OBS"].toString(), QStringLiteral("DEVOLUCAO"));
    const auto h = query(tmp.db(), "SELECT * FROM HIST_CONTA_RECEBER WHERE COD_HISTORICO = :K", {{"K", out.key}}).at(0);
    EXPECT_EQ(h["STA_ABATIMENTO"].toString(), QStringLiteral("S"));
    EXPECT_TRUE(h["STA_ALT_VENC"].isNull());
    EXPECT_EQ(h["VLR_TITULO"].toMoney(), base::Money::fromCents(8550));
    // The history keeps the title's unchanged due date from insertTitle.
    EXPECT_EQ(h["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 4, 10));

    // The listing is out of date now: a second change over it is refused.
    EXPECT_THROW(finance::ChangeReceivableValue(tmp.db(), t, QStringLiteral("80,00"), {}), finance::TitleChangedError);
    // The due date change is refused the same way, so both changes compare the listed title with
    // the stored row before writing.
    EXPECT_THROW(finance::ChangeReceivableDueDate(tmp.db(), t, QStringLiteral("01/05/2031"), {}),
                 finance::TitleChangedError);
}

TEST(ReceivableChanges, RefusedInputWritesNothing)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 40});
    const auto t = listed(tmp.db(), 40);
    // Snapshot of what has been written, compared at the end to show that no refused call wrote
    // anything.
    const Written before = written(tmp.db());
    using test::refusal;
    // Each entry holds a label for the failure output, the typed text, and the expected message
    // and field.
    const std::tuple<const char*, QString, QString, QString> values[] = {
        {"zero", QStringLiteral("0,00"), ReceivableTexts::valueNotPositive, ReceivableFields::novoValor},
        {"negative", QStringLiteral("-1,00"), ReceivableTexts::valueNotPositive, ReceivableFields::novoValor},
        {"empty", QString(), ReceivableTexts::valueNotPositive, ReceivableFields::novoValor},
        {"not a number", QStringLiteral("abc"), QStringLiteral("Valor inválido: abc"), ReceivableFields::novoValor},
    };
    for (const auto& [what, text, message, field] : values)
        EXPECT_EQ(refusal([&] { finance::ChangeReceivableValue(tmp.db(), t, text, {}); }),
                  std::make_pair(message, field))
            << what;
    const std::tuple<const char*, QString, QString, QString> dates[] = {
        {"empty", QStringLiteral("  /  /    "), ReceivableTexts::invalidDueDate, ReceivableFields::novoVencimento},
        {"impossible", QStringLiteral("30/02/2031"), QStringLiteral("Data inválida: 30/02/2031"),
         ReceivableFields::novoVencimento},
    };
    for (const auto& [what, text, message, field] : dates)
        EXPECT_EQ(refusal([&] { finance::ChangeReceivableDueDate(tmp.db(), t, text, {}); }),
                  std::make_pair(message, field))
            << what;
    EXPECT_EQ(written(tmp.db()), before);
}
