// The road of a collected title: entered with the account's next bank title
// number, reported paid in the bank's return, settled; a partial receipt
// made at the counter between the load and the settlement wins.

#include "finance/receivable/actions.h"
#include "finance/receivable/entry.h"
#include "finance/receivable/query.h"
#include "finance/receivable/texts.h"
#include "finance/retorno/texts.h"
#include "retorno_support.h"

#include <algorithm>

using namespace fin;
using namespace fin::test;
using namespace fin::test::retorno;

TEST(ReturnOfEnteredTitles, NumbersGivenAtEntryAreSettledByTheReturn)
{
    ReturnDb rdb;
    ReturnFiles files;
    const finance::ReturnAccount account = rdb.account();
    const base::Date today = Date::fromYmd(2031, 3, 1);

    // Two titles of customer 2 entered on the account: numbers 1 and 2.
    std::vector<std::string> numbers;
    for (const char* doc : {"7001", "7002"}) {
        finance::ReceivableEntryInput in = finance::newReceivableEntry(today);
        in.codEmp = QStringLiteral("1");
        in.codDoc = QString::fromLatin1(doc);
        in.codParc = QStringLiteral("1");
        in.tipPgto = QStringLiteral("1");
        in.codCliente = QStringLiteral("2");
        in.datVencimento = Date::fromYmd(2031, 3, 5);
        in.vlrFatura = QStringLiteral("100,00");
        in.vlrTitulo = QStringLiteral("100,00");
        in.conta = finance::BankAccountKey{account.codEmp, account.codBanco, account.codAgencia, account.codContaCorrente};
        numbers.push_back(finance::RegisterReceivableTitle(rdb.db, in, today).nossoNumero.toStdString());
    }
    ASSERT_EQ(numbers, (std::vector<std::string>{"1", "2"}));

    finance::ReturnTable table(cnab::ReturnLayout::Cnab400);
    finance::loadReturnFile(rdb.db, table, account,
                            files.write(QStringLiteral("CB.RET"), bradescoFile({{.nosso = "1"}, {.nosso = "2"}})));
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table.row(0).RAZAO_CLIENTE, "Padaria D'Ouro Ltda");

    // Meanwhile the customer pays part of the second title at the counter.
    const auto open = finance::searchOpenReceivables(rdb.db, {QStringLiteral("1"), QStringLiteral("2")});
    const auto second = std::find_if(open.titles.begin(), open.titles.end(), [](const auto& t) { return t.codDoc == 7002; });
    ASSERT_NE(second, open.titles.end());
    finance::ReceiptInput partial;
    partial.vlrPago = QStringLiteral("30,00");
    partial.tipoRecebimento = finance::ReceiptType::Parcial;
    partial.dataPagtoParcial = QStringLiteral("02/03/2031");
    partial.codHistorico = QStringLiteral("3");
    partial.complemento = finance::ReceivableTexts::defaultComplement;
    finance::SettleReceivableTitle(rdb.db, *second, partial, today);

    const auto out = finance::settleReturn(rdb.db, table);
    EXPECT_EQ((std::tuple{out.settled, out.skipped}), (std::tuple{1, 1}));
    EXPECT_EQ(out.lines[1].reason, finance::ReturnTexts::reasonChanged);
    // The first no longer shows among the open titles; the second keeps its receipt.
    const auto after = finance::searchOpenReceivables(rdb.db, {QStringLiteral("1"), QStringLiteral("2")});
    std::vector<int> docs;
    for (const auto& t : after.titles)
        docs.push_back(t.codDoc);
    EXPECT_EQ(std::count(docs.begin(), docs.end(), 7001), 0);
    EXPECT_EQ(std::count(docs.begin(), docs.end(), 7002), 1);
    EXPECT_EQ(rdb.titleColumn(7002, "VLR_RECEBIDO").toMoney(), money("30.00"));
}
