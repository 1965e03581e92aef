/*
 * Tests how receivable titles are listed for a remittance file. LoadRemittanceTitles reads one
 * bank account's titles in an issue-date range under one of three modes. It refuses incomplete or
 * malformed account fields, and it returns every column the CNAB writers need. MarkAllTitles sets,
 * clears or flips the marcado flag of listed titles. Each database test fills a fresh TempDb
 * through the shared store helpers before querying with june(), which asks for June 2012 on agency
 * 1234, account 56789.
 */
#include "remessa_support.h"

#include "common/errors.h"
#include "finance/remessa/texts.h"
#include "tempdb.h"

using namespace fin;
using namespace fin::test::remessa;
using finance::RemittanceListMode;

namespace {

// Collects each listed title's document number in list order, so a whole listing can be checked
// against an expected vector in one assertion.
std::vector<long long> docs(const finance::RemittanceList& list)
{
    std::vector<long long> out;
    for (const auto& t : list.titles)
        out.push_back(t.title.codDoc);
    return out;
}

// Stores eleven variants of the sample title and checks which ones each mode returns. Only
// documents 1, 2 and 5 pass every filter, and document 5 shows that a due date far outside June
// does not keep a title out.
TEST(RemessaList, ModesAndIssueDateRangeBothEndsIncludedDueDatesIgnored)
{
    test::TempDb tmp;
    data::Database& db = tmp.db();
    const cnab::RemittanceInput in = sample(237);
    storeAccountAndPayer(db, 237, in);

    // One stored title: its document number, the three dates that place it relative to June, and
    // an optional SQL update applied after insertion.
    struct Stored {
        int doc;
        base::Date issued;
        base::Date due;
        std::optional<base::Date> sent;
        const char* change;   // what else makes it (not) a title to list
    };
    const auto d = [](int y, int m, int day) { return base::Date::fromYmd(y, m, day); };
    // Documents 1 and 2 sit on the first and last day of the range. Documents 3 and 4 fall just
    // outside it, although both are due in June. Documents 6 to 10 each break one other condition
    // after storing. Document 11 is both sent and paid, so neither Sent nor All lists it.
    const Stored stored[] = {
        {1, d(2012, 6, 1), d(2012, 7, 1), {}, nullptr},              // first day of the range
        {2, d(2012, 6, 30), d(2012, 7, 30), d(2012, 6, 10), nullptr}, // last day, sent before
        {3, d(2012, 5, 31), d(2012, 6, 15), {}, nullptr},             // issued before, due inside
        {4, d(2012, 7, 1), d(2012, 6, 20), {}, nullptr},              // issued after, due inside
        {5, d(2012, 6, 15), d(2013, 1, 15), {}, nullptr},             // due far away
        {6, d(2012, 6, 5), d(2012, 7, 5), {}, "UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2012-06-18' WHERE COD_DOC = 6"},
        {7, d(2012, 6, 5), d(2012, 7, 5), {}, "UPDATE CONTA_RECEBER SET STA_CANCELADO = 'S' WHERE COD_DOC = 7"},
        {8, d(2012, 6, 5), d(2012, 7, 5), {}, "UPDATE CONTA_RECEBER SET TIP_PGTO = '2' WHERE COD_DOC = 8"},
        {9, d(2012, 6, 5), d(2012, 7, 5), {}, "UPDATE CONTA_RECEBER SET COD_NOSSO_NUMERO = NULL WHERE COD_DOC = 9"},
        {10, d(2012, 6, 5), d(2012, 7, 5), {}, "UPDATE CONTA_RECEBER SET COD_CONTA = '56780' WHERE COD_DOC = 10"},
        {11, d(2012, 6, 5), d(2012, 7, 5), d(2012, 6, 6), "UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2012-06-18' WHERE COD_DOC = 11"},
    };
    for (const Stored& s : stored) {
        // Each variant starts as a copy of the sample's first title, so payer, bank and values
        // match the stored account; only the document and dates differ.
        cnab::RemittanceTitle t = in.titles.front();
        t.codDoc = s.doc;
        t.datCadastro = s.issued;
        t.datVencimento = s.due;
        t.dataEnvioRemessa = s.sent;
        storeTitle(db, t);
        // The update runs after storeTitle because storeTitle always writes TIP_PGTO '1', the
        // 1234/56789 account and the sample's nosso número, and never sets the paid or cancelled
        // columns.
        if (s.change)
            exec(db, s.change);
    }

    // Order is by issue date, then document, then parcel. In All, 1 (June 1) and 5 (June 15)
    // therefore come before 2 (June 30).
    const struct {
        RemittanceListMode mode;
        std::vector<long long> expected;   // by issue date, document, parcel
    } cases[] = {
        {RemittanceListMode::ToSend, {1, 5}},
        {RemittanceListMode::Sent, {2}},
        {RemittanceListMode::All, {1, 5, 2}},
    };
    for (const auto& c : cases) {
        const finance::RemittanceList list = finance::LoadRemittanceTitles(db, june(237, c.mode));
        EXPECT_EQ(docs(list), c.expected) << static_cast<int>(c.mode);
        // Every listed title comes back marked, whatever the mode.
        for (const auto& t : list.titles)
            EXPECT_TRUE(t.title.marcado);
        // The list also carries company 1 with the sample's name, and the bank that was asked for.
        EXPECT_EQ(list.codEmp, 1);
        EXPECT_EQ(list.company.nomRazaoSocial, in.company.nomRazaoSocial);
        EXPECT_EQ(list.company.codBanco, 237);
    }
}

// Each case blanks one of bank, agency or account, or gives a bank code that is not a plain
// unsigned number. Every case is refused with the bank code as the field, even when the blank one
// is the agency or account. An agency of only spaces counts as blank, and the message quotes the
// trimmed text (" 2x7 " is reported as 2x7).
TEST(RemessaList, RefusesEmptyFieldsAndABankCodeThatIsNotANumber)
{
    test::TempDb tmp;
    const QString required = finance::RemessaTexts::fieldsRequired;
    const struct {
        const char* banco;
        const char* agencia;
        const char* conta;
        QString message;
    } cases[] = {
        {"", "1234", "56789", required},
        {"237", "  ", "56789", required},
        {"237", "1234", "", required},
        {" 2x7 ", "1234", "56789", QStringLiteral("Código inválido: 2x7")},
        {"-237", "1234", "56789", QStringLiteral("Código inválido: -237")},
    };
    for (const auto& c : cases) {
        finance::RemittanceQuery q = june(237);
        q.codBanco = QString::fromUtf8(c.banco);
        q.codAgencia = QString::fromUtf8(c.agencia);
        q.codConta = QString::fromUtf8(c.conta);
        try {
            finance::LoadRemittanceTitles(tmp.db(), q);
            ADD_FAILURE() << "accepted " << c.banco << "/" << c.agencia << "/" << c.conta;
        } catch (const common::UserError& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.field(), finance::RemessaFields::codBanco);
        }
    }
    // An account nobody has lists nothing.
    EXPECT_TRUE(finance::LoadRemittanceTitles(tmp.db(), june(399)).titles.empty());
}

// Round-trips the sample through the database. The title read back must produce the same CNAB 400
// bytes for bank 341 as the sample given the same updated values, so a column the writer uses but
// the loader misses shows up as a byte difference.
TEST(RemessaList, ReadsEveryColumnTheWritersUse)
{
    test::TempDb tmp;
    const cnab::RemittanceInput in = storeSample(tmp.db(), 341);
    // The payer's discount and e-mail are overwritten, and the account's protest columns, which
    // storeAccount leaves out, are filled in; the e-mail keeps its mixed case.
    exec(tmp.db(), "UPDATE CLIENTE SET PERC_DESC_FINAN = 5, DES_E_MAIL = 'Jose@Exemplo.com'");
    exec(tmp.db(), "UPDATE CONTA_CORRENTE SET COD_INSTRUCAO_PROTESTO = 6, NUM_DIAS_PROTESTO = 5");
    const auto list = finance::LoadRemittanceTitles(tmp.db(), june(341));
    ASSERT_EQ(list.titles.size(), 1u);
    const cnab::RemittanceTitle& t = list.titles[0].title;
    cnab::RemittanceTitle expected = in.titles[0];
    expected.pdesc = base::Money::fromUnits(5);
    expected.desEMail = "Jose@Exemplo.com";
    expected.codInstrucaoProtesto = 6;
    expected.numDiasProtesto = 5;
    expected.codRemessa = 16;   // the account's last number as stored
    // Both inputs share kToday, kNow and the same empty last member, so the two files can differ
    // only through the company and the title.
    const cnab::RemittanceInput read{kToday, kNow, list.company, {t}, {}};
    const cnab::RemittanceInput want{kToday, kNow, in.company, {expected}, {}};
    EXPECT_EQ(cnab::writeRemittance(341, cnab::CnabLayout::Cnab400, read).bytes,
              cnab::writeRemittance(341, cnab::CnabLayout::Cnab400, want).bytes);
    // Direct comparisons make a failure name the field instead of only showing differing bytes.
    EXPECT_EQ(t.pdesc, expected.pdesc);
    EXPECT_EQ(t.codInstrucaoProtesto, 6);
    EXPECT_EQ(t.numDiasProtesto, 5);
    EXPECT_EQ(t.codRemessa, 16);
}

// Starting from marked, unmarked, marked: Mark sets all three, Unmark clears all three, and Invert
// flips each one to give unmarked, marked, unmarked.
TEST(RemessaList, MarkAllTitlesSetsClearsOrInverts)
{
    std::vector<finance::ListedTitle> titles(3);
    const struct {
        finance::MarkMode mode;
        std::vector<bool> after;
    } cases[] = {
        {finance::MarkMode::Mark, {true, true, true}},
        {finance::MarkMode::Unmark, {false, false, false}},
        {finance::MarkMode::Invert, {false, true, false}},
    };
    for (const auto& c : cases) {
        // The pattern is reset before each case because MarkAllTitles changes the vector in place.
        titles[0].title.marcado = true;
        titles[1].title.marcado = false;
        titles[2].title.marcado = true;
        finance::MarkAllTitles(titles, c.mode);
        std::vector<bool> after;
        for (const auto& t : titles)
            after.push_back(t.title.marcado);
        EXPECT_EQ(after, c.after) << static_cast<int>(c.mode);
    }
}

} // namespace
