// The return table orders its rows in place: every row keeps its own title
// and file however far the ordering moves it.

#include "retorno_support.h"

using namespace fin;
using namespace fin::test;
using namespace fin::test::retorno;
using finance::ReturnTable;

TEST(ReturnTableOrder, RowsKeepTheirTitleAndFileWhereverTheOrderMovesThem)
{
    ReturnDb rdb;
    ReturnFiles files;
    ReturnTable table{cnab::ReturnLayout::Cnab400};
    // Title n carries number n; its row falls due on the given day, so the
    // first file's rows go round two cycles and the second's interleave them.
    const int firstDays[] = {3, 1, 2, 6, 4, 5};
    const int secondDays[] = {7, 0, 5};   // 0: no due date, first of all
    std::vector<Detail> first, second;
    int doc = 0;
    for (const int day : firstDays) {
        ++doc;
        rdb.title({.doc = doc, .nosso = QString::number(doc)});
        first.push_back({.nosso = std::to_string(doc), .vencimento = Date::fromYmd(2031, 3, day)});
    }
    for (const int day : secondDays) {
        ++doc;
        rdb.title({.doc = doc, .nosso = QString::number(doc)});
        second.push_back({.nosso = std::to_string(doc),
                          .vencimento = day ? std::optional(Date::fromYmd(2031, 3, day)) : std::nullopt});
    }
    finance::loadReturnFile(rdb.db, table, rdb.account(), files.write(QStringLiteral("A.RET"), bradescoFile(first)));
    finance::loadReturnFile(rdb.db, table, rdb.account(), files.write(QStringLiteral("B.RET"), bradescoFile(second)));

    std::string order;
    for (int i = 0; i < table.size(); ++i) {
        const int number = std::stoi(table.row(i).titleKey());
        order += std::to_string(number);
        ASSERT_NE(table.title(i), nullptr) << i;
        EXPECT_EQ(table.title(i)->codDoc, number) << i;
        EXPECT_EQ(table.row(i).COD_CLIENTE, table.title(i)->codCliente) << i;
        EXPECT_TRUE(table.file(i).path.endsWith(number <= 6 ? QStringLiteral("A.RET") : QStringLiteral("B.RET"))) << i;
    }
    EXPECT_EQ(order, "823156947");   // 6 and 9 fall due on the same day: read order
}
