/*
 * Tests the checks run on remittance data before a file is written. Most cases start from the
 * sample input for one bank, spoil its first title in a single way, run CheckRemittance and
 * compare the fields it names and whether each one blocks. found reduces the problems to (field,
 * blocking) pairs so the expectations stay short, and problemsText turns them into readable lines
 * for failure messages. Other tests cover a company-level fault that is reported once with row -1,
 * the CPF and CNPJ digit checks, and the full flow where a blocking problem makes generation throw
 * with no file and no stamp while a warning still lets it write.
 */
#include "remessa_support.h"

#include "finance/remessa/check.h"
#include "tempdb.h"

#include <functional>

using namespace fin;
using namespace fin::test::remessa;
using cnab::CnabLayout;

namespace {

using Found = std::vector<std::pair<QString, bool>>;   // field, blocking

// Keeps the check's order, so an expectation also fixes the order in which fields are reported; no
// problems give an empty vector, which is what a clean case expects.
Found found(const std::vector<finance::RemittanceProblem>& problems)
{
    Found out;
    for (const auto& p : problems)
        out.emplace_back(p.campo, p.bloqueia);
    return out;
}

// Goes through problemLine so a failed expectation prints the same text a user would read; an
// empty list gives an empty string.
QString problemsText(const std::vector<finance::RemittanceProblem>& problems)
{
    QStringList lines;
    for (const auto& p : problems)
        lines << finance::problemLine(p);
    return lines.join(u'\n');
}

// The rules depend on bank and layout, so each case names both. For example, bank 104 wants a
// 17-digit number, and bank 341 warns at 31 name characters while bank 237 warns only at 41. A
// false blocking flag marks a warning, such as a cut field, and true marks a refusal.
TEST(RemessaCheck, FindsWhatTheBankWouldRefuseInEachBadTitle)
{
    const QString kNumber = QStringLiteral("Nosso número");
    const QString kDoc = QStringLiteral("CPF/CNPJ");
    const struct {
        const char* what;
        long long bank;
        CnabLayout layout;
        std::function<void(cnab::RemittanceTitle&)> spoil;
        Found expected;
    } cases[] = {
        {"a good title", 237, CnabLayout::Cnab400, [](auto&) {}, {}},
        {"no title number", 237, CnabLayout::Cnab400, [](auto& t) { t.codNossoNumero = " "; }, {{kNumber, true}}},
        {"a title number with a letter", 756, CnabLayout::Cnab240, [](auto& t) { t.codNossoNumero = "12A"; },
         {{kNumber, true}}},
        {"a Caixa number without its 17 digits", 104, CnabLayout::Cnab400, [](auto& t) { t.codNossoNumero = "123"; },
         {{kNumber, true}}},
        {"a Caixa number with a letter", 104, CnabLayout::Cnab240,
         [](auto& t) { t.codNossoNumero = "1400000000000012X"; }, {{kNumber, true}}},
        {"a CPF with wrong check digits", 237, CnabLayout::Cnab400,
         [](auto& t) { t.codCnpjCic = "123.456.789-00"; }, {{kDoc, true}}},
        {"a CNPJ with wrong check digits", 237, CnabLayout::Cnab400,
         [](auto& t) { t.codCnpjCic = "12.345.678/0001-90"; }, {{kDoc, true}}},
        {"a good CNPJ", 237, CnabLayout::Cnab400, [](auto& t) { t.codCnpjCic = "12.345.678/0001-95"; }, {}},
        {"a document of ten digits", 341, CnabLayout::Cnab400, [](auto& t) { t.codCnpjCic = "1234567890"; },
         {{kDoc, true}}},
        {"all the same digit", 341, CnabLayout::Cnab400, [](auto& t) { t.codCnpjCic = "111.111.111-11"; },
         {{kDoc, true}}},
        {"no document", 33, CnabLayout::Cnab400, [](auto& t) { t.codCnpjCic.reset(); }, {{kDoc, true}}},
        {"a CEP of seven digits", 1, CnabLayout::Cnab400, [](auto& t) { t.desCep = "7400-000"; },
         {{QStringLiteral("CEP"), true}}},
        {"a state that is not Brazilian", 756, CnabLayout::Cnab400, [](auto& t) { t.codUf = "XX"; },
         {{QStringLiteral("UF"), true}}},
        {"a state in lower case", 104, CnabLayout::Cnab240, [](auto& t) { t.codUf = "go"; },
         {{QStringLiteral("UF"), true}}},
        {"no due date", 341, CnabLayout::Cnab400, [](auto& t) { t.datVencimento.reset(); },
         {{QStringLiteral("Vencimento"), true}}},
        {"due before its issue", 237, CnabLayout::Cnab400,
         [](auto& t) { t.datVencimento = base::Date::fromYmd(2012, 6, 4); }, {{QStringLiteral("Vencimento"), true}}},
        {"due on its issue day", 237, CnabLayout::Cnab400,
         [](auto& t) { t.datVencimento = base::Date::fromYmd(2012, 6, 5); }, {}},
        {"a value of zero", 237, CnabLayout::Cnab400, [](auto& t) { t.vlrTitulo = base::Money(); },
         {{QStringLiteral("Valor"), true}}},
        {"a name Windows-1252 lacks", 237, CnabLayout::Cnab400, [](auto& t) { t.nomRazaoSocial = "Łukasz Żółw"; },
         {{QStringLiteral("Razão social"), true}}},
        {"no address", 756, CnabLayout::Cnab240, [](auto& t) { t.desEndereco.reset(); },
         {{QStringLiteral("Endereço"), true}}},
        {"a name cut at 40", 237, CnabLayout::Cnab400, [](auto& t) { t.nomRazaoSocial = std::string(41, 'N'); },
         {{QStringLiteral("Razão social"), false}}},
        {"a name of 40 fits", 237, CnabLayout::Cnab400, [](auto& t) { t.nomRazaoSocial = std::string(40, 'N'); }, {}},
        {"Itaú cuts names at 30", 341, CnabLayout::Cnab400,
         [](auto& t) { t.nomRazaoSocial = std::string(31, 'N'); }, {{QStringLiteral("Razão social"), false}}},
        {"an address and a district cut", 756, CnabLayout::Cnab400,
         [](auto& t) {
             // On bank 756 with layout 400, a 38-character address and a 20-character district are
             // both cut, so each gives a non-blocking warning, address first.
             t.desEndereco = std::string(38, 'E');
             t.desBairro = "Jardim das Oliveiras";
         },
         {{QStringLiteral("Endereço"), false}, {QStringLiteral("Bairro"), false}}},
        {"a document and parcel too long for their field", 237, CnabLayout::Cnab400,
         [](auto& t) {
             // Document 123456789 with parcel 12 cannot fit the detail positions 111-120 named in
             // the field, and the check refuses this instead of cutting it.
             t.codDoc = 123456789;
             t.codParc = 12;
         },
         {{QStringLiteral("COD_DOC/COD_PARC (detalhe, posições 111-120)"), true}}},
        {"several faults of one title at once", 104, CnabLayout::Cnab400,
         [](auto& t) {
             // Three faults on one title must all be reported, in number, CEP and value order, not
             // just the first one found.
             t.codNossoNumero = "2";
             t.desCep = "";
             t.vlrTitulo.reset();
         },
         {{kNumber, true}, {QStringLiteral("CEP"), true}, {QStringLiteral("Valor"), true}}},
        {"an unmarked title is not checked", 237, CnabLayout::Cnab400,
         [](auto& t) {
             // An unmarked title is skipped as a whole, so even a missing document gives no
             // problem.
             t.marcado = false;
             t.codCnpjCic.reset();
         },
         {}},
    };
    for (const auto& c : cases) {
        // A fresh sample for each case, so one case's spoil never leaks into the next.
        cnab::RemittanceInput in = sample(c.bank);
        c.spoil(in.titles.front());
        const auto problems = finance::CheckRemittance(c.bank, c.layout, in);
        EXPECT_EQ(found(problems), c.expected) << c.what << "\n" << problemsText(problems).toStdString();
        for (const auto& p : problems) {
            // Row is the index of the spoiled title in in.titles, and titulo is document/parcel,
            // for example "1234/2" for the sample.
            EXPECT_EQ(p.row, 0) << c.what;
            EXPECT_EQ(p.titulo, QStringLiteral("%1/%2").arg(in.titles[0].codDoc).arg(in.titles[0].codParc)) << c.what;
            EXPECT_FALSE(p.problema.isEmpty()) << c.what;
        }
    }
}

// The agency value is a company fault shared by all three titles. The check must report it once
// with row -1, and problemLine must label it with the collection account instead of a title.
TEST(RemessaCheck, AnAccountValueIsNamedOnceForTheAccount)
{
    cnab::RemittanceInput in = sample(341);
    in.company.codAgencia = "12345";   // Itaú's header takes exactly four digits
    // Three copies of the title, so a per-title report would show three problems instead of one.
    in.titles.resize(3, in.titles.front());
    const auto problems = finance::CheckRemittance(341, CnabLayout::Cnab400, in);
    ASSERT_EQ(problems.size(), 1u) << problemsText(problems).toStdString();
    EXPECT_EQ(problems[0].row, -1);
    EXPECT_TRUE(problems[0].campo.startsWith(QStringLiteral("COD_AGENCIA da empresa"))) << problems[0].campo.toStdString();
    EXPECT_TRUE(finance::hasBlockingProblem(problems));
    EXPECT_EQ(finance::problemLine(problems[0]).left(20), QStringLiteral("Conta de cobrança - "));
}

TEST(RemessaCheck, CpfAndCnpjCheckDigits)
{
    // Besides wrong check digits, the tests refuse repeated digits, a wrong length (10 for CPF, 13
    // for CNPJ) and a letter.
    for (const char* good : {"12345678909", "52998224725", "11144477735"})
        EXPECT_TRUE(finance::validCpf(QString::fromLatin1(good))) << good;
    for (const char* bad : {"12345678900", "00000000000", "1234567890", "1234567890a"})
        EXPECT_FALSE(finance::validCpf(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"12345678000195", "11222333000181"})
        EXPECT_TRUE(finance::validCnpj(QString::fromLatin1(good))) << good;
    for (const char* bad : {"12345678000190", "11111111111111", "1122233300018"})
        EXPECT_FALSE(finance::validCnpj(QString::fromLatin1(bad))) << bad;
}

// Uses a stored bank-341 sample. A three-digit CEP blocks, so generation throws RemittanceRefused
// carrying the problems, leaves the base folder empty and leaves the title unstamped ("1234:-").
// After the CEP is fixed and the name lengthened, only a warning is left and one title is written.
TEST(RemessaCheck, ABlockingProblemStopsTheGenerationAWarningDoesNot)
{
    test::TempDb tmp;
    QTemporaryDir base;
    storeSample(tmp.db(), 341);
    exec(tmp.db(), "UPDATE CLIENTE SET DES_CEP = '740'");
    auto list = finance::LoadRemittanceTitles(tmp.db(), june(341));
    try {
        finance::GenerateRemittance(tmp.db(), request(list, base.path()));
        ADD_FAILURE() << "generated with a bad CEP";
    } catch (const finance::RemittanceRefused& e) {
        // The exception carries the same problems the check returns, so a caller can list them
        // without checking again.
        EXPECT_EQ(found(e.problems()), (Found{{QStringLiteral("CEP"), true}}));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Título 1234/2 José da Silva - CEP: deve ter 8 dígitos")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(base.path()).isEmpty());
    EXPECT_EQ(stamps(tmp.db()), QStringList{QStringLiteral("1234:-")});

    exec(tmp.db(), "UPDATE CLIENTE SET DES_CEP = '74000-000', NOM_RAZAO_SOCIAL = :N",
         {{"N", QStringLiteral("José da Silva Comércio de Ferragens")}});   // Itaú keeps 30
    // Listed again so the titles carry the corrected CEP and the longer name instead of the
    // earlier list's values.
    list = finance::LoadRemittanceTitles(tmp.db(), june(341));
    // CheckRemittanceList checks the loaded list itself, against the given date, without going
    // back to the database.
    EXPECT_EQ(found(finance::CheckRemittanceList(list, CnabLayout::Cnab400, kToday)),
              (Found{{QStringLiteral("Razão social"), false}}));
    const auto out = finance::GenerateRemittance(tmp.db(), request(list, base.path()));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->titleCount, 1);
}

} // namespace
