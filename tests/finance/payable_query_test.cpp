/*
 * Covers the open-payables search and the lookup lists for the entry and query screens.
 * searchOpenPayables takes company, supplier and document-type codes and returns raw rows, typed
 * titles, a message, and the lists needed for settlement; the local refusal helper turns its
 * thrown errors into a comparable Refusal. The tests check input refusals, which titles are listed
 * and in what order, how names are joined per company, and the size and order of the lookup lists
 * over the demo data.
 */
#include "payable_support.h"

#include "common/errors.h"
#include "finance/payable/errors.h"
#include "finance/payable/lists.h"
#include "tempdb.h"

#include <vector>

using namespace fin;
using namespace fin::test::payable;
using finance::PayableFields;
using finance::PayableTexts;

namespace {

// clearsField is true only when an InvalidCodeError was caught. The defaulted == compares all
// three members, so a test fails if only the flag differs.
struct Refusal {
    QString message;
    QString field;
    bool clearsField = false;
    bool operator==(const Refusal&) const = default;
};

Refusal refusal(data::Database& db, const char* emp, const char* forn, const char* tipDoc)
{
    // InvalidCodeError is tried before UserError so that only it sets clearsField. A search that
    // throws neither yields a default Refusal with empty message and field.
    try {
        finance::searchOpenPayables(db, {QString::fromUtf8(emp), QString::fromUtf8(forn), QString::fromUtf8(tipDoc)});
    } catch (const finance::InvalidCodeError& e) {
        return {e.message(), e.field(), true};
    } catch (const common::UserError& e) {
        return {e.message(), e.field()};
    }
    return {};
}

} // namespace

TEST(PayableQuery, SearchMessages)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // Any empty or blank code, whichever of the three it is, gives the same message on codEmp.
    const Refusal empty{PayableTexts::searchFieldsEmpty, PayableFields::codEmp};
    EXPECT_EQ(refusal(tmp.db(), "1", "1", ""), empty);
    EXPECT_EQ(refusal(tmp.db(), "", "1", "2"), empty);
    EXPECT_EQ(refusal(tmp.db(), "1", " ", "2"), empty);
    // The message names the code that is wrong, and that field is emptied.
    EXPECT_EQ(refusal(tmp.db(), "1", " 1x ", "2"),
              (Refusal{QStringLiteral("Código inválido: 1x"), PayableFields::codFornecedor, true}));
    // Codes are trimmed before they appear in the message (' 1x ' is reported as 1x). A word or a
    // decimal such as 2,5 is not a code either, and the message names the field it came from.
    EXPECT_EQ(refusal(tmp.db(), "um", "1", "2"),
              (Refusal{QStringLiteral("Código inválido: um"), PayableFields::codEmp, true}));
    EXPECT_EQ(refusal(tmp.db(), "1", "1", "2,5"),
              (Refusal{QStringLiteral("Código inválido: 2,5"), PayableFields::codTipDoc, true}));

    // Valid codes with no open title return notFound instead of throwing, and then no rows and no
    // settlement lists are loaded.
    const auto none = finance::searchOpenPayables(tmp.db(), {"1", "1", "3"});
    EXPECT_EQ(none.message, PayableTexts::notFound);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_TRUE(none.lists.banks.empty());
}

TEST(PayableQuery, ListsOpenTitlesByDueDateWithTheSettlementLists)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // Supplier 1 with document type 2 has two open rows in the demo data. The list is ordered by
    // due date, so 10231 parcel 1 comes first; each raw row carries 25 columns.
    const auto r = finance::searchOpenPayables(tmp.db(), {"1", "1", "2"});
    EXPECT_TRUE(r.message.isEmpty());
    ASSERT_EQ(r.rows.size(), 2u);
    ASSERT_EQ(r.titles.size(), 2u);
    EXPECT_EQ(r.rows.at(0).size(), 25);
    EXPECT_LT(r.titles[0].datVencimento, r.titles[1].datVencimento);
    const auto& t = r.titles[0];
    EXPECT_EQ(t.codDoc, 10231);
    EXPECT_EQ(t.codParc, 1);
    EXPECT_EQ(t.vlrTitulo, base::Money::fromUnits(1200));
    EXPECT_EQ(t.vlrJuroDiario, base::Money::fromCents(40));
    // An open title has no payment, so vlrPgto holds no value rather than zero.
    EXPECT_FALSE(t.vlrPgto.has_value());
    EXPECT_EQ(t.codComprador, 1);
    EXPECT_EQ(t.desTipDoc, QStringLiteral("DUPLICATA"));
    EXPECT_EQ(t.nomFornecedor, QStringLiteral("Laticínios Vale Verde S.A."));
    EXPECT_EQ(t.nomComprador, QStringLiteral("Renato Siqueira"));
    EXPECT_EQ(t.nomFantasiaEmpresa, QStringLiteral("Horizonte"));
    EXPECT_EQ(r.rows[0][QStringLiteral("DES_OBS")].toString(), QStringLiteral("Leite e derivados"));

    EXPECT_EQ(r.lists.banks.size(), 6u);
    EXPECT_EQ(r.lists.agencies.size(), 6u);
    EXPECT_EQ(r.lists.accounts.size(), 6u);
    // Only debit histories, those with TIP_DEBITO S, are offered for settlement.
    ASSERT_FALSE(r.lists.histories.empty());
    for (const auto& h : r.lists.histories)
        EXPECT_EQ(h[QStringLiteral("TIP_DEBITO")].toString(), QStringLiteral("S"));
}

TEST(PayableQuery, WhichTitlesAreListed)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // Entered without buyer (the demo's freight bill): listed, buyer name empty.
    const auto noBuyer = finance::searchOpenPayables(tmp.db(), {"1", "3", "3"});
    ASSERT_EQ(noBuyer.titles.size(), 1u);
    EXPECT_FALSE(noBuyer.titles[0].codComprador.has_value());
    EXPECT_TRUE(noBuyer.titles[0].nomComprador.isEmpty());
    // A buyer code that names nobody: listed as well.
    insertOpenTitle(tmp.db(), 501, "10");
    exec(tmp.db(), "UPDATE CONTA_PAGAR SET COD_COMPRADOR = 55 WHERE COD_DOC = 501");
    // Settled titles, and titles whose document type or company is missing, are not.
    insertOpenTitle(tmp.db(), 502, "10");
    exec(tmp.db(), "UPDATE CONTA_PAGAR SET DAT_PGTO_TOTAL = DATE '2031-03-01' WHERE COD_DOC = 502");
    // Document 503 gets document type 97 and 504 gets company 8, codes that the existing comment
    // says are missing.
    insertOpenTitle(tmp.db(), 503, "10", 1, 97);
    exec(tmp.db(), "INSERT INTO CONTA_PAGAR (COD_EMP, COD_DOC, COD_PARC, COD_FORNECEDOR, COD_TIP_DOC, VLR_TITULO) "
                   "VALUES (8, 504, 1, 1, 2, 10)");

    QList<int> docs;
    for (const auto& t : finance::searchOpenPayables(tmp.db(), {"1", "1", "2"}).titles)
        docs << t.codDoc;
    EXPECT_TRUE(docs.contains(501));
    EXPECT_FALSE(docs.contains(502));
    // Even when searched by their own codes, the rows with type 97 and company 8 are not listed.
    EXPECT_EQ(finance::searchOpenPayables(tmp.db(), {"1", "1", "97"}).message, PayableTexts::notFound);
    EXPECT_EQ(finance::searchOpenPayables(tmp.db(), {"8", "1", "2"}).message, PayableTexts::notFound);
}

// Suppliers, buyers and document types belong to a company: a second
// company that uses the same codes must neither double the list nor lend its
// names to the first company's titles.
TEST(PayableQuery, ASecondCompanyWithTheSameCodes)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    exec(tmp.db(), "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA, COD_SETOR, COD_CIDADE, DES_UF) "
                   "VALUES (2, 'Horizonte Transportes Ltda', 'Horizonte Transp.', 1, 1, 'GO')");
    exec(tmp.db(), "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (2, 1, 'Posto Rodovia Ltda')");
    exec(tmp.db(), "INSERT INTO COMPRADOR (COD_EMP, COD_COMPRADOR, DES_NOM) VALUES (2, 1, 'Otávio Prado')");
    exec(tmp.db(), "INSERT INTO TIP_DOCUMENTO (COD_EMP, COD_TIP_DOC, DES_TIP_DOC, STA_EMITE_BOLETO) "
                   "VALUES (2, 2, 'BOLETO FROTA', 'N')");
    exec(tmp.db(), "INSERT INTO CONTA_PAGAR (COD_EMP, COD_DOC, COD_PARC, COD_FORNECEDOR, COD_COMPRADOR, COD_TIP_DOC, "
                   "DAT_VENCIMENTO, VLR_TITULO) VALUES (2, 900, 1, 1, 1, 2, DATE '2031-05-02', 75)");

    struct Case {
        const char* emp;
        std::vector<int> docs;
        const char* supplier;
        const char* buyer;
        const char* docType;
    };
    // Company 2 reuses supplier 1, buyer 1 and type 2. If names were looked up without the
    // company, company 1's two parcels of 10231 would be doubled or would take company 2's names.
    const Case cases[] = {
        {"1", {10231, 10231}, "Laticínios Vale Verde S.A.", "Renato Siqueira", "DUPLICATA"},
        {"2", {900}, "Posto Rodovia Ltda", "Otávio Prado", "BOLETO FROTA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emp);
        const auto r = finance::searchOpenPayables(tmp.db(), {QString::fromUtf8(c.emp), "1", "2"});
        std::vector<int> docs;
        for (const auto& t : r.titles) {
            docs.push_back(t.codDoc);
            EXPECT_EQ(t.nomFornecedor, QString::fromUtf8(c.supplier));
            EXPECT_EQ(t.nomComprador, QString::fromUtf8(c.buyer));
            EXPECT_EQ(t.desTipDoc, QString::fromUtf8(c.docType));
        }
        EXPECT_EQ(docs, c.docs);
    }
}

TEST(PayableQuery, LookupLists)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // Over the demo data the entry lists hold one company, four suppliers in non-decreasing
    // NOM_RAZAO_SOCIAL order, two buyers, five document types, and six management accounts that
    // carry their DES_GRUPO column.
    const auto entry = finance::loadPayableEntryLists(tmp.db());
    ASSERT_EQ(entry.companies.size(), 1u);
    EXPECT_EQ(entry.companies[0][QStringLiteral("NOM_RAZAO_SOCIAL")].toString(),
              QStringLiteral("Distribuidora Horizonte Ltda"));
    ASSERT_EQ(entry.suppliers.size(), 4u);
    for (std::size_t i = 1; i < entry.suppliers.size(); ++i)
        EXPECT_LE(entry.suppliers[i - 1][QStringLiteral("NOM_RAZAO_SOCIAL")].toString(),
                  entry.suppliers[i][QStringLiteral("NOM_RAZAO_SOCIAL")].toString());
    ASSERT_EQ(entry.buyers.size(), 2u);
    EXPECT_EQ(entry.buyers[0][QStringLiteral("DES_NOM")].toString(), QStringLiteral("Patrícia Gomes"));
    EXPECT_EQ(entry.documentTypes.size(), 5u);
    EXPECT_EQ(entry.managementAccounts.size(), 6u);
    EXPECT_TRUE(entry.managementAccounts[0].has(QStringLiteral("DES_GRUPO")));

    // The query screen's lists must give the same counts of companies, suppliers and document
    // types.
    const auto top = finance::loadPayableQueryLists(tmp.db());
    EXPECT_EQ(top.companies.size(), 1u);
    EXPECT_EQ(top.suppliers.size(), 4u);
    EXPECT_EQ(top.documentTypes.size(), 5u);
}
