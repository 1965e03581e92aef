// Every report dataset against known rows: which rows, in which order, and
// the sums a report prints from them.

#include "reports_fixture.h"

#include "common/errors.h"
#include "finance/reports/choices.h"
#include "finance/reports/datasets.h"
#include "tempdb.h"
#include "print_qstring.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace fin;
using finance::DatasetId;
using finance::ReportInput;

namespace {

// Dates default to March 2026, where the shared report rows are placed; day(1, 4) is April 1.
base::Date day(int d, int m = 3)
{
    return base::Date::fromYmd(2026, m, d);
}

// A period covering all of March, the base input most cases adjust.
ReportInput march()
{
    ReportInput in;
    in.from = day(1);
    in.to = day(31);
    return in;
}

// One database with the known rows for the whole suite: the datasets only read.
class ReportDatasets : public ::testing::Test {
protected:
    // The database is built once and shared by every test in the suite, so each test's
    // expectations hold only while no test writes rows. It is created with new so it outlives
    // single tests.
    static void SetUpTestSuite()
    {
        s_db = new test::TempDb();
        test::reports::insertReportRows(s_db->db());
    }
    static void TearDownTestSuite()
    {
        // Resetting the pointer after delete keeps a later suite from reaching a freed database.
        delete s_db;
        s_db = nullptr;
    }

    // Every dataset test reads through openDataset on the shared database.
    static data::Rows open(DatasetId id, const ReportInput& in) { return finance::openDataset(s_db->db(), id, in); }

    // "company/document" of every row, in order.
    static QStringList titles(const data::Rows& rows)
    {
        QStringList out;
        for (const data::Row& r : rows)
            out << r[QStringLiteral("COD_EMP")].toString() + u'/' + r[QStringLiteral("COD_DOC")].toString();
        return out;
    }
    // Values of one column in row order, converted to strings, for order-sensitive comparison.
    static QStringList column(const data::Rows& rows, const char* name)
    {
        QStringList out;
        for (const data::Row& r : rows)
            out << r[QString::fromLatin1(name)].toString();
        return out;
    }
    // Adds the column as Money and prints two decimals, so totals compare as exact strings such as
    // 186.50.
    static QString sum(const data::Rows& rows, const char* name)
    {
        base::Money total;
        for (const data::Row& r : rows)
            total += r[QString::fromLatin1(name)].toMoney();
        return QString::fromStdString(total.toString(2));
    }

    static test::TempDb* s_db;
};

test::TempDb* ReportDatasets::s_db = nullptr;

// Open payables are sorted by due date, which is why company 2's document 100 sits between company
// 1's 101 and 102. ContasPagarForn with code 2 keeps only that supplier's title.
TEST_F(ReportDatasets, OpenPayablesByDueDateWithoutBuyerAndPerCompany)
{
    const data::Rows rows = open(DatasetId::ContPagar, march());
    // Paid (103) and April (104) titles are left out; company 2's title
    // carries its own supplier and document type.
    EXPECT_EQ(titles(rows), (QStringList{"1/100", "1/101", "2/100", "1/102"}));
    EXPECT_EQ(column(rows, "NOM_RAZAO_SOCIAL"),
              (QStringList{"Laticínios Vale Verde", "Moinho Goiás", "Fornecedor da Filial", "Laticínios Vale Verde"}));
    EXPECT_EQ(column(rows, "DES_NOM"), (QStringList{"Renato Siqueira", "", "", ""}));
    EXPECT_EQ(column(rows, "DES_TIP_DOC"), (QStringList{"DUPLICATA", "DUPLICATA", "DUPLICATA FILIAL", "DUPLICATA"}));
    EXPECT_EQ(sum(rows, "VLR_TITULO"), "186.50");

    ReportInput forn = march();
    forn.code = 2;
    EXPECT_EQ(titles(open(DatasetId::ContasPagarForn, forn)), (QStringList{"1/101"}));
}

// ContasPagas filtered by bank must match the code exactly. Without a bank, all four March
// settlements appear; bank 33 matches none.
TEST_F(ReportDatasets, PaymentsTakeExactlyTheBankChosen)
{
    struct Case {
        std::optional<int> bank;
        QStringList docs;
    };
    // "1" must not bring 10 or 104; a payment without a bank is bank 0.
    const Case cases[] = {
        {std::nullopt, {"1/103", "1/105", "1/106", "1/108"}},
        {1, {"1/103"}},
        {104, {"1/105"}},
        {10, {"1/108"}},
        {0, {"1/106"}},
        {33, {}},
    };
    for (const Case& c : cases) {
        ReportInput in = march();
        in.bank = c.bank;
        EXPECT_EQ(titles(open(DatasetId::ContasPagas, in)), c.docs) << (c.bank ? *c.bank : -1);
    }
    // By payment date: 108 was settled on the last evening of March but paid in April.
    const data::Rows byDate = open(DatasetId::ContPagDatPag, march());
    // ContPagDatPag leaves out 108, so its 140.00 covers 103, 105 and 106 only; the bank filter
    // applies here as well.
    EXPECT_EQ(titles(byDate), (QStringList{"1/103", "1/105", "1/106"}));
    EXPECT_EQ(sum(byDate, "VLR_PGTO"), "140.00");
    ReportInput bank104 = march();
    bank104.bank = 104;
    EXPECT_EQ(titles(open(DatasetId::ContPagDatPag, bank104)), (QStringList{"1/105"}));
}

// The settlement column carries a time. A range of March 31 alone still finds 108, and a range of
// April 1 alone finds nothing, so only the date part is compared.
TEST_F(ReportDatasets, SettlementMomentComparesTheDateOnly)
{
    ReportInput lastDay = march();
    lastDay.from = day(31);
    EXPECT_EQ(titles(open(DatasetId::ContasPagas, lastDay)), (QStringList{"1/108"}));
    ReportInput firstOfApril;
    firstOfApril.from = firstOfApril.to = day(1, 4);
    EXPECT_TRUE(open(DatasetId::ContasPagas, firstOfApril).empty());
}

// Four titles remain open across both companies. Their values add to 235.00, and VLR_RECEBIDO sums
// to 30.00 over the same rows.
TEST_F(ReportDatasets, OpenReceivables)
{
    const data::Rows rows = open(DatasetId::ContRec, march());
    // 201 is partly received and still open; 202 is cancelled, 203 paid,
    // 206 settled in full for less than its value, 205 due in April.
    EXPECT_EQ(titles(rows), (QStringList{"1/200", "1/201", "2/200", "1/204"}));
    EXPECT_EQ(column(rows, "NOM_RAZAO_SOCIAL"),
              (QStringList{"Supermercado Bom Preço", "Padaria D'Ouro", "Cliente da Filial", "Padaria D'Ouro"}));
    EXPECT_EQ(column(rows, "NOM_VENDEDOR"), (QStringList{"Carlos Nunes", "", "", "Carlos Nunes"}));
    EXPECT_EQ(column(rows, "DES_TIP_DOC"),
              (QStringList{"DUPLICATA", "DUPLICATA", "DUPLICATA FILIAL", QStringLiteral("BOLETO BANCÁRIO")}));
    EXPECT_EQ(sum(rows, "VLR_TITULO"), "235.00");
    EXPECT_EQ(sum(rows, "VLR_RECEBIDO"), "30.00");

    // ContaRecCliente with code 2 and ContaRecVendedor with code 1 narrow the same open titles to
    // one customer or one seller.
    ReportInput customer = march();
    customer.code = 2;
    EXPECT_EQ(titles(open(DatasetId::ContaRecCliente, customer)), (QStringList{"1/201", "1/204"}));
    ReportInput seller = march();
    seller.code = 1;
    EXPECT_EQ(titles(open(DatasetId::ContaRecVendedor, seller)), (QStringList{"1/200", "1/204"}));
}

// These datasets read ReportInput::code as the payment type. In the Clie variants, customer names
// order the rows: Cliente da Filial (2/200), Padaria D'Ouro (1/201), then Supermercado Bom Preço
// (1/200).
TEST_F(ReportDatasets, OpenReceivablesOfAPaymentType)
{
    struct Case {
        DatasetId id;
        int type;
        QStringList docs;
    };
    const Case cases[] = {
        // By entry date, the type read from the invoice: only 200 has one.
        {DatasetId::ContaRecTpDoc, 2, {"1/200"}},
        {DatasetId::ContaRecTpDoc, 1, {}},
        // By entry date, by customer name: 205 was entered in March though due in April.
        {DatasetId::ContaRecTpDocClie, 2, {"2/200", "1/201", "1/200", "1/205"}},
        {DatasetId::ContaRecTpDocVenc, 2, {"1/200", "1/201", "2/200"}},
        {DatasetId::ContaRecTpDocVenc, 1, {"1/204"}},
        {DatasetId::ContaRecTpDocClieVenc, 2, {"2/200", "1/201", "1/200"}},
    };
    for (const Case& c : cases) {
        ReportInput in = march();
        in.code = c.type;
        EXPECT_EQ(titles(open(c.id, in)), c.docs) << finance::datasetName(c.id).toStdString() << ' ' << c.type;
    }
}

// ContasRecebidas lists March receipt events, including a new due date, and their received values
// add to 90.00.
TEST_F(ReportDatasets, ReceivableHistory)
{
    const data::Rows moves = open(DatasetId::ContasRecebidas, march());
    EXPECT_EQ(titles(moves), (QStringList{"1/203", "1/201", "1/200"}));
    EXPECT_EQ(column(moves, "DES_EVENTO"), (QStringList{"Baixa", "Baixa parcial", "Novo vencimento"}));
    EXPECT_EQ(sum(moves, "VLR_RECEBIDO"), "90.00");
    // Settlements by payment date: 206 was recorded in April for a March payment.
    EXPECT_EQ(titles(open(DatasetId::ContRecDatPag, march())), (QStringList{"1/203", "1/206"}));
}

// RelChpgavencer lists the issued cheques due; RelChReceberVencer filters received cheques by
// status text. An empty status matches nothing. A status with quotes finds nothing and never
// appears in the statement's SQL, so the value travels as a bound parameter rather than inside the
// statement text.
TEST_F(ReportDatasets, ChequesByStatus)
{
    EXPECT_EQ(column(open(DatasetId::RelChpgavencer, march()), "NUMERO_CHEQUE"), (QStringList{"850001", "850002"}));
    struct Case {
        QString status;
        QStringList cheques;
    };
    const Case cases[] = {
        {QStringLiteral("Aberto"), {"900002", "900001"}},
        {QStringLiteral("Devolvido"), {"900003"}},
        {QStringLiteral("Compensado"), {"900004"}},
        {QString(), {}},
        {QStringLiteral("Aberto' OR 'a'='a"), {}},
    };
    for (const Case& c : cases) {
        ReportInput in = march();
        in.status = c.status;
        EXPECT_EQ(column(open(DatasetId::RelChReceberVencer, in), "NUMERO_CHEQUE"), c.cheques) << c.status.toStdString();
        if (!c.status.isEmpty()) {
            EXPECT_FALSE(finance::datasetStatement(DatasetId::RelChReceberVencer, in).sql.contains(c.status));
        }
    }
    // Returned cheques also carry the reason for their first return.
    ReportInput returned = march();
    returned.status = QStringLiteral("Devolvido");
    EXPECT_EQ(column(open(DatasetId::RelChReceberVencer, returned), "MOT_PRIMEIRA_DEV"), (QStringList{"Sem fundos"}));
}

// Rows come grouped by account group and then account, which is why 110 precedes 103 and 109; the
// three payments add to 95.00.
TEST_F(ReportDatasets, ManagementResultByGroupThenAccount)
{
    const data::Rows rows = open(DatasetId::RelGerenAnal, march());
    EXPECT_EQ(column(rows, "COD_DOC"), (QStringList{"110", "103", "109"}));
    EXPECT_EQ(column(rows, "DES_CONTA"),
              (QStringList{QStringLiteral("TARIFAS BANCÁRIAS"), "COMPRA DE MERCADORIAS", "FRETES E CARRETOS"}));
    EXPECT_EQ(sum(rows, "VLR_PGTO"), "95.00");
}

// Each cash movement carries a type label. VLR_MOVIM totals 136.00 against 30.00 of debits plus
// 105.00 of credits, so 1.00 of movement sits in neither column.
TEST_F(ReportDatasets, CashAndBankMovementsWithDebitsAndCredits)
{
    const data::Rows cash = open(DatasetId::MovCaixa, march());
    // A movement whose history code does not exist is not in the book.
    EXPECT_EQ(column(cash, "DES_COMPLEMENTO"),
              (QStringList{QStringLiteral("Venda balcão"), "Pagamento frete", "Ajuste", QStringLiteral("Venda fim do mês")}));
    EXPECT_EQ(column(cash, "TIPO_MOVIMENTO"),
              (QStringList{QStringLiteral("Crédito"), QStringLiteral("Débito"), "Inexistente", QStringLiteral("Crédito")}));
    EXPECT_EQ(sum(cash, "VLR_DEBITO"), "30.00");
    EXPECT_EQ(sum(cash, "VLR_CREDITO"), "105.00");
    EXPECT_EQ(sum(cash, "VLR_MOVIM"), "136.00");

    // The bank book holds a deposit and a fee, seen as 1000.00 credit and 12.40 debit.
    const data::Rows bank = open(DatasetId::MovBanco, march());
    EXPECT_EQ(column(bank, "DES_COMPLEMENTO"), (QStringList{QStringLiteral("Depósito"), "Tarifa"}));
    EXPECT_EQ(sum(bank, "VLR_CREDITO"), "1000.00");
    EXPECT_EQ(sum(bank, "VLR_DEBITO"), "12.40");
}

// RelResumoCaixa lists three invoices whose VLR_TOT_NOTA totals 357.50.
TEST_F(ReportDatasets, SalesSummaryLeavesOutReturnedInvoices)
{
    const data::Rows rows = open(DatasetId::RelResumoCaixa, march());
    EXPECT_EQ(column(rows, "COD_NOTA_FISCAL"), (QStringList{"5002", "5001", "5004"}));
    EXPECT_EQ(sum(rows, "VLR_TOT_NOTA"), "357.50");
}

TEST_F(ReportDatasets, ReceiptLinesFollowTheDirection)
{
    // The latest receipt is a payment: the company pays the party.
    const data::Rows latest = open(DatasetId::Recibo, {});
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest[0][QStringLiteral("COD_RECIBO")].toInt(), 8);
    EXPECT_EQ(latest[0][QStringLiteral("NOME_CLIENTE")].toString(),
              "CPF/CNPJ: 12.345.678/0001-90 - Distribuidora Horizonte Ltda");
    EXPECT_EQ(latest[0][QStringLiteral("NOME_EMPRESA")].toString(), "CPF/CNPJ: 98.765.432/0001-10 - Oficina Central Ltda");
    EXPECT_EQ(latest[0][QStringLiteral("VLR_MOVIMENTO")].toMoney(), base::Money::fromCents(123456));

    ReportInput again;
    // ReemRecibo finds a receipt by its movement moment, here March 10 at 14:00, and returns its
    // description text.
    again.movement = base::DateTime{day(10), {14, 0, 0, 0}};
    const data::Rows reissued = open(DatasetId::ReemRecibo, again);
    ASSERT_EQ(reissued.size(), 1u);
    EXPECT_EQ(reissued[0][QStringLiteral("NOME_CLIENTE")].toString(),
              QStringLiteral("CPF/CNPJ: 123.456.789-09 - José Antônio da Conceição"));
    EXPECT_EQ(reissued[0][QStringLiteral("TEXTO_RECIBO")].toString(), "Referente ao aluguel de março");

    // A receipt number selects that receipt instead of the latest.
    ReportInput seven;
    seven.receipt = 7;
    EXPECT_EQ(open(DatasetId::Recibo, seven).at(0)[QStringLiteral("COD_RECIBO")].toInt(), 7);
}

// Opens every dataset id from 0 through RelResumoCaixa with the period start after its end; each
// must return no rows. Code and status are filled so the datasets that require them get a value.
TEST_F(ReportDatasets, ReversedPeriodListsNothing)
{
    ReportInput reversed;
    reversed.from = day(31);
    reversed.to = day(1);
    reversed.code = 1;
    reversed.status = QStringLiteral("Aberto");
    for (int i = 0; i <= static_cast<int>(DatasetId::RelResumoCaixa); ++i) {
        const auto id = static_cast<DatasetId>(i);
        EXPECT_TRUE(open(id, reversed).empty()) << finance::datasetName(id).toStdString();
    }
}

// datasetStatement checks required inputs before any query runs. Each dataset here needs an input
// that march() leaves unset, and each throws a UserError with its own message and field name. An
// input without a period is refused even for ContRec.
TEST_F(ReportDatasets, MissingValuesAreRefusedByName)
{
    struct Case {
        DatasetId id;
        QString message;
        QString field;
    };
    const Case cases[] = {
        {DatasetId::ContasPagarForn, finance::ReportTexts::missingSupplier, "codForn"},
        {DatasetId::ContaRecCliente, finance::ReportTexts::missingCustomer, "codCliente"},
        {DatasetId::ContaRecVendedor, finance::ReportTexts::missingSeller, "codVendedor"},
        {DatasetId::ContaRecTpDocClieVenc, finance::ReportTexts::missingDocumentType, "codTpPgto"},
        {DatasetId::ReemRecibo, finance::ReportTexts::missingMovement, "codMovimento"},
    };
    for (const Case& c : cases) {
        try {
            finance::datasetStatement(c.id, march());
            ADD_FAILURE() << finance::datasetName(c.id).toStdString();
        } catch (const common::UserError& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.field(), c.field);
        }
    }
    EXPECT_THROW(finance::datasetStatement(DatasetId::ContRec, {}), common::UserError);
}

// monthOf returns the first and last day of a date's month. The cases cover mid-month, February 29
// of a leap year, the first of a 28-day February, and December 31.
TEST(ReportMonth, MovementReportsProposeTheWholeMonth)
{
    struct Case {
        base::Date day, first, last;
    };
    const Case cases[] = {
        {day(15), day(1), day(31)},
        {base::Date::fromYmd(2028, 2, 29), base::Date::fromYmd(2028, 2, 1), base::Date::fromYmd(2028, 2, 29)},
        {base::Date::fromYmd(2026, 2, 1), base::Date::fromYmd(2026, 2, 1), base::Date::fromYmd(2026, 2, 28)},
        {base::Date::fromYmd(2026, 12, 31), base::Date::fromYmd(2026, 12, 1), base::Date::fromYmd(2026, 12, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finance::monthOf(c.day), std::make_pair(c.first, c.last)) << c.day.toIso();
}

// Names are matched regardless of case, and an unknown name gives an empty result. Customers come
// back ordered by name. Banks come in numeric order, so 104 follows 33 rather than 1.
TEST_F(ReportDatasets, NamesAndChoiceLists)
{
    EXPECT_EQ(finance::datasetByName(QStringLiteral("SDSCONTPAGAR")), DatasetId::ContPagar);
    EXPECT_EQ(finance::datasetName(DatasetId::ContaRecTpDocClieVenc), "sdsContaRecTpDocClieVenc");
    EXPECT_FALSE(finance::datasetByName(QStringLiteral("sdsnada")));

    const data::Rows customers = finance::reportChoiceList(s_db->db(), finance::ReportChoice::Customer);
    EXPECT_EQ(column(customers, "NOME"),
              (QStringList{"Cliente da Filial", "Padaria D'Ouro", QStringLiteral("Supermercado Bom Preço")}));
    const data::Rows banks = finance::reportChoiceList(s_db->db(), finance::ReportChoice::Bank);
    EXPECT_EQ(column(banks, "CODIGO").mid(0, 3), (QStringList{"1", "33", "104"}));
    EXPECT_EQ(finance::reportCompany(s_db->db()).name, "Distribuidora Horizonte Ltda");
}

} // namespace
