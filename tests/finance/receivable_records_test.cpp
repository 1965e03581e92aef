/*
 * Tests the read-only record searches and the one change they feed. It covers a customer's titles,
 * the overdue rule, the cheques of a receipt operation, a supplier's payables with account
 * reclassification, and the search by nosso número. Titles and cheques are inserted into a demo
 * TempDb and a search is run. docsOf turns the result rows into document codes, so order and
 * membership can be compared as whole lists. The reclassification test builds the identity from a
 * searched row with payableIdentityOf. It passes the account that listing showed, which the change
 * compares with the stored one before it writes.
 */
#include "receivable_support.h"

#include "common/errors.h"
#include "finance/payable/errors.h"
#include "finance/receivable/nosso_numero.h"
#include "finance/receivable/records.h"
#include "tempdb.h"

using namespace fin;
using namespace fin::test::receivable;
using finance::ReceivableFields;
using finance::ReceivableTexts;

namespace {

// Document codes of the rows in their returned order, so a whole result can be compared with one
// expected list.
QList<int> docsOf(const data::Rows& rows)
{
    QList<int> out;
    for (const auto& r : rows)
        out << r[QStringLiteral("COD_DOC")].toInt();
    return out;
}

} // namespace

TEST(CustomerRecord, EveryTitleOfTheCustomerByDueDate)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertTitle(tmp.db(), {.doc = 10, .cliente = 3, .vencimento = base::Date::fromYmd(2031, 2, 1)});
    insertTitle(tmp.db(), {.doc = 11, .cliente = 3, .vendedor = std::nullopt, .vencimento = base::Date::fromYmd(2030, 1, 1)});
    insertTitle(tmp.db(), {.doc = 12, .cliente = 3, .vencimento = base::Date::fromYmd(2031, 6, 1)});
    // Title 12 is cancelled and title 13 fully paid with an operation number; the customer record
    // must still list both.
    exec(tmp.db(), "UPDATE CONTA_RECEBER SET STA_CANCELADO = 'S' WHERE COD_DOC = 12");
    insertTitle(tmp.db(), {.doc = 13, .cliente = 3, .vencimento = base::Date::fromYmd(2031, 1, 1)});
    exec(tmp.db(), "UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2031-01-05', NUM_OPERACAO = 7 WHERE COD_DOC = 13");

    // Both codes are passed as typed text: company 1, customer 3.
    const auto r = finance::searchCustomerRecord(tmp.db(), QStringLiteral("1"), QStringLiteral("3"));
    EXPECT_TRUE(r.message.isEmpty());
    const QList<int> docs = docsOf(r.rows);
    // Open, paid and cancelled alike; a title without seller too. The demo's
    // 3003 is due in the server's present, before all of these.
    EXPECT_EQ(docs.mid(1), (QList<int>{11, 13, 10, 12}));
    EXPECT_EQ(docs.front(), 3003);
    // rows[1] is title 11, inserted without seller, so its seller name is null; rows[2] is title
    // 13, whose seller name and operation number come through.
    EXPECT_TRUE(r.rows[1][QStringLiteral("NOM_VENDEDOR")].isNull());
    EXPECT_EQ(r.rows[2][QStringLiteral("NOM_VENDEDOR")].toString(), QStringLiteral("Carlos Eduardo Nunes"));
    EXPECT_EQ(r.rows[2][QStringLiteral("NUM_OPERACAO")].toInt(), 7);

    // An unknown customer is reported by message, with no exception.
    EXPECT_EQ(finance::searchCustomerRecord(tmp.db(), QStringLiteral("1"), QStringLiteral("99")).message,
              ReceivableTexts::notFound);
    // Letters in the customer code raise InvalidCodeError on the customer field; an empty company
    // below raises a plain UserError on the company field instead.
    try {
        finance::searchCustomerRecord(tmp.db(), QStringLiteral("1"), QStringLiteral("abc"));
        ADD_FAILURE() << "an invalid code searched";
    } catch (const finance::InvalidCodeError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Código inválido: abc"));
        EXPECT_EQ(e.field(), ReceivableFields::codCliente);
    }
    try {
        finance::searchCustomerRecord(tmp.db(), QString(), QStringLiteral("3"));
        ADD_FAILURE() << "an empty company searched";
    } catch (const common::UserError& e) {
        EXPECT_EQ(e.message(), ReceivableTexts::searchFieldsEmpty);
        EXPECT_EQ(e.field(), ReceivableFields::codEmp);
    }
}

TEST(CustomerRecord, OverdueMeansOpenAndDueBeforeToday)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // dueOffset moves the due date away from kToday, and paid sets a full payment date before the
    // search runs.
    struct Case {
        int doc;
        int dueOffset;   // days from kToday
        bool paid;
        bool overdue;
    };
    const Case cases[] = {
        {50, -1, false, true},    // due yesterday
        {51, 0, false, false},    // due today: not late yet
        {52, 1, false, false},
        {53, -30, true, false},   // paid, however late
    };
    for (const Case& c : cases) {
        insertTitle(tmp.db(), {.doc = c.doc, .cliente = 4, .vencimento = kToday.addDays(c.dueOffset)});
        if (c.paid)
            exec(tmp.db(), "UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2031-03-01' WHERE COD_DOC = :D",
                 {{"D", c.doc}});
    }
    // isOverdue decides from a row and the given day alone, so each case is looked up by document
    // in the record rows.
    const auto r = finance::searchCustomerRecord(tmp.db(), QStringLiteral("1"), QStringLiteral("4"));
    for (const Case& c : cases) {
        const auto row = std::find_if(r.rows.begin(), r.rows.end(),
                                      [&](const data::Row& x) { return x[QStringLiteral("COD_DOC")].toInt() == c.doc; });
        ASSERT_NE(row, r.rows.end()) << c.doc;
        // Only the unpaid title due before kToday is overdue: due today is not yet late, and a
        // paid title is never overdue however old its due date.
        EXPECT_EQ(finance::isOverdue(*row, kToday), c.overdue) << c.doc;
    }
}

TEST(CustomerRecord, TheChequesThatPaidATitle)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // Inserts a cheque for company 1, agency 10, account 20 and customer 1, tied to the given
    // operation number.
    const auto cheque = [&](int operacao, int banco, int numero) {
        exec(tmp.db(),
             "INSERT INTO CONTA_CHEQUE_RC (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA, COD_CLIENTE, NUMERO_CHEQUE, "
             "NOM_EMITENTE, VLR_CHEQUE, STATUS, NUM_OPERACAO) VALUES (1, :B, 10, 20, 1, :N, 'EMITENTE', 50, 'Aberto', :O)",
             {{"B", banco}, {"N", numero}, {"O", operacao}});
    };
    cheque(7, 341, 2);
    cheque(7, 1, 9);
    cheque(7, 341, 1);
    cheque(8, 1, 5);
    // The cheques of operation 8 and of operation 0 must stay out of the result for 7.
    cheque(0, 1, 6);
    QList<int> numbers;
    for (const auto& r : finance::chequesOfOperation(tmp.db(), 7))
        numbers << r[QStringLiteral("NUMERO_CHEQUE")].toInt();
    EXPECT_EQ(numbers, (QList<int>{9, 1, 2}));   // by bank, agency, account, number
    // With no operation there is nothing to look up, and 0 is treated the same way even though a
    // cheque stored with operation 0 exists.
    EXPECT_TRUE(finance::chequesOfOperation(tmp.db(), std::nullopt).empty());
    EXPECT_TRUE(finance::chequesOfOperation(tmp.db(), 0).empty());   // no operation
}

TEST(SupplierRecord, ReclassificationMovesOnlyTheSelectedTitle)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // Same company, document, parcel and supplier; document types 2 and 3.
    for (const int tipDoc : {2, 3})
        exec(tmp.db(),
             "INSERT INTO CONTA_PAGAR (COD_EMP, COD_DOC, COD_PARC, COD_FORNECEDOR, COD_TIP_DOC, COD_CONTA, DAT_CADASTRO, "
             "DAT_EMISSAO, DAT_VENCIMENTO, VLR_NOTA_FICAL, VLR_TITULO) VALUES (1, 777, 1, 4, :T, 2, DATE '2031-03-01', "
             "DATE '2031-03-01', DATE '2031-04-01', 100, 100)",
             {{"T", tipDoc}});
    // The supplier record lists both rows; the one to move is picked out by document type 3.
    auto r = finance::searchSupplierRecord(tmp.db(), QStringLiteral("1"), QStringLiteral("4"));
    ASSERT_TRUE(r.message.isEmpty());
    EXPECT_EQ(r.rows.front()[QStringLiteral("NOM_RAZAO_SOCIAL")].toString(),
              QStringLiteral("Energia Centro-Oeste Distribuição"));
    const auto selected = std::find_if(r.rows.begin(), r.rows.end(), [](const data::Row& x) {
        return x[QStringLiteral("COD_DOC")].toInt() == 777 && x[QStringLiteral("COD_TIP_DOC")].toInt() == 3;
    });
    ASSERT_NE(selected, r.rows.end());
    // The identity taken from the row must include the document type, since company, document,
    // parcel and supplier alone match both rows.
    const auto id = finance::payableIdentityOf(*selected);
    // The arguments are the identity, the account the listing showed, and the new account; success
    // returns the reclassified message.
    EXPECT_EQ(finance::ReclassifyPayableAccount(tmp.db(), id, 2, 5), ReceivableTexts::reclassified);
    const auto accounts = query(tmp.db(), "SELECT COD_TIP_DOC, COD_CONTA FROM CONTA_PAGAR WHERE COD_DOC = 777 "
                                          "ORDER BY COD_TIP_DOC");
    // Ordered by document type, so index 0 is the untouched type-2 row still on account 2 and
    // index 1 is the moved row on 5.
    EXPECT_EQ(accounts[0].at(1).toInt(), 2);
    EXPECT_EQ(accounts[1].at(1).toInt(), 5);

    // The listing says account 2; it holds 5 now: refused, nothing changed.
    const auto refused = [&](int listedAccount, int account) {
        try {
            finance::ReclassifyPayableAccount(tmp.db(), id, listedAccount, account);
            return QString();
        } catch (const common::UserError& e) {
            return e.message();
        }
    };
    EXPECT_EQ(refused(2, 6), ReceivableTexts::recordChanged);
    // With the listed account right, a new account that does not exist is refused, with its code
    // appended to the message.
    EXPECT_EQ(refused(5, 99), ReceivableTexts::unknownManagementAccount + QStringLiteral("99"));
    // The value read back is that row's account, still 5 after both refusals.
    EXPECT_EQ(count(tmp.db(), "SELECT COD_CONTA FROM CONTA_PAGAR WHERE COD_DOC = 777 AND COD_TIP_DOC = 3"), 5);

    // An unknown supplier yields the not-found message, while a code with a letter throws
    // InvalidCodeError.
    EXPECT_EQ(finance::searchSupplierRecord(tmp.db(), QStringLiteral("1"), QStringLiteral("42")).message,
              ReceivableTexts::notFound);
    EXPECT_THROW(finance::searchSupplierRecord(tmp.db(), QStringLiteral("1"), QStringLiteral("4x")),
                 finance::InvalidCodeError);
}

TEST(NossoNumero, ThePrefixAsTypedAndNothingElse)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // Emptying the table first leaves only these titles, so whole result lists can be compared.
    exec(tmp.db(), "DELETE FROM CONTA_RECEBER");
    // Each title holds a document, a stored nosso número, a payment type and a due date. Titles 6
    // and 7 hold LIKE wildcards, 10 has a leading space and 9 has no number at all.
    const std::tuple<int, const char*, const char*, base::Date> titles[] = {
        {1, "12", "1", base::Date::fromYmd(2031, 5, 1)},
        {2, "120", "1", base::Date::fromYmd(2031, 4, 1)},
        {3, "1234", "1", base::Date::fromYmd(2031, 4, 1)},
        {4, "512", "1", base::Date::fromYmd(2031, 1, 1)},
        {5, "12 ", "1", base::Date::fromYmd(2031, 6, 1)},
        {6, "1%2", "1", base::Date::fromYmd(2031, 6, 1)},
        {7, "1_2", "1", base::Date::fromYmd(2031, 6, 1)},
        {8, "12", "2", base::Date::fromYmd(2031, 6, 1)},   // not bank collection
        {9, nullptr, "1", base::Date::fromYmd(2031, 6, 1)},
        {10, " 12", "1", base::Date::fromYmd(2031, 6, 1)},
    };
    for (const auto& [doc, number, tip, due] : titles)
        exec(tmp.db(),
             "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, DAT_VENCIMENTO, VLR_TITULO, "
             "TIP_PGTO, COD_NOSSO_NUMERO) VALUES (1, :D, 1, 1, :V, 10, :T, :N)",
             {{"D", doc}, {"V", due}, {"T", QString::fromUtf8(tip)},
              {"N", number ? data::Value(QString::fromUtf8(number)) : data::Value::null()}});
    // Title 3 is cancelled and paid, yet it still appears in the "12" results, so this search does
    // not filter on either.
    exec(tmp.db(), "UPDATE CONTA_RECEBER SET STA_CANCELADO = 'S', DAT_PGTO_TOTAL = DATE '2031-01-02' WHERE COD_DOC = 3");

    const std::pair<const char*, QList<int>> cases[] = {
        {"12", {2, 3, 1, 5}},   // 120 and 1234 first, by due date, then document
        {"12 ", {5}},
        {" 12", {10}},
        {"1%", {6}},
        {"1_", {7}},
        {"%", {}},
        {"512", {4}},
        {"", {4, 2, 3, 1, 5, 6, 7, 10}},
        {"123456789012345678901", {}},   // longer than any number stored
    };
    for (const auto& [typed, docs] : cases) {
        const auto r = finance::searchByNossoNumero(tmp.db(), QString::fromUtf8(typed));
        EXPECT_EQ(docsOf(r.rows), docs) << '"' << typed << '"';
        // An empty result carries the nothing-found message, and any other result carries none.
        EXPECT_EQ(r.message, docs.isEmpty() ? ReceivableTexts::nothingFound : QString()) << typed;
    }
    // A found row also carries the customer's code and name.
    const auto row = finance::searchByNossoNumero(tmp.db(), QStringLiteral("512")).rows.at(0);
    EXPECT_EQ(row[QStringLiteral("NOM_RAZAO_SOCIAL")].toString(), QStringLiteral("Supermercado Bom Preço Ltda"));
    EXPECT_EQ(row[QStringLiteral("COD_CLIENTE")].toInt(), 1);
}
