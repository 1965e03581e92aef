// Loading a return file: the reader of the account's bank, every detail
// matched to its open title on that account, the table in its order.

#include "common/errors.h"
#include "finance/retorno/texts.h"
#include "retorno_support.h"

using namespace fin;
using namespace fin::test;
using namespace fin::test::retorno;
using finance::ReturnLoadOutcome;
using finance::ReturnMatch;
using finance::ReturnTable;
using finance::ReturnTexts;

namespace {

// Tests loadReturnFile on ReturnDb titles: each test writes return bytes through ReturnFiles,
// loads them into a CNAB 400 ReturnTable with the default Bradesco account unless one is given,
// then inspects the outcome, rows, matches and attached titles. The table keeps its contents
// across loads in one test, which the ordering and refusal tests rely on. Cases cover an empty
// file, the matching rules, unknown occurrences, the sort across files, banks without a reader,
// refusals thrown as UserError, and batched matching stopped or finished through the progress
// callback.
struct ReturnLoadTest : ::testing::Test {
    ReturnDb rdb;
    ReturnFiles files;
    ReturnTable table{cnab::ReturnLayout::Cnab400};

    ReturnLoadOutcome load(const std::string& bytes, const QString& name = QStringLiteral("CB010301.RET"),
                           const finance::ReturnAccount* account = nullptr)
    {
        // account() inserts the default account on first use, so it exists before the load looks
        // it up.
        const finance::ReturnAccount a = account ? *account : rdb.account();
        return finance::loadReturnFile(rdb.db, table, a, files.write(name, bytes));
    }

    // The "?" tells an absent customer name apart from an empty one, which the company-2 case
    // expects.
    QString razao(int i) const { return QString::fromStdString(table.row(i).RAZAO_CLIENTE.value_or("?")); }
};

} // namespace

TEST_F(ReturnLoadTest, HeaderAndTrailerOnlyGiveAnEmptyList)
{
    // Header and trailer alone still count as a loaded file: zero details, no rows, yet one file
    // recorded.
    const auto out = load(bradescoFile({}));
    EXPECT_EQ(out.kind, ReturnLoadOutcome::Kind::Loaded);
    EXPECT_EQ(out.details, 0);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.files().size(), 1u);
}

TEST_F(ReturnLoadTest, EachDetailFindsItsOpenTitleOnTheChosenAccountOnly)
{
    // Same bank, different agency and account: titles there must not match details loaded on the
    // default account.
    const auto other = rdb.account(237, QStringLiteral("09999"), QStringLiteral("0011111"));
    rdb.title({.emp = 2, .doc = 501, .parc = 3, .cliente = 2, .nosso = QStringLiteral("1234")});
    rdb.title({.doc = 502, .cliente = 3, .nosso = QStringLiteral("98765432109")});   // beyond 32 bits
    rdb.title({.doc = 509, .cliente = 2, .nosso = QStringLiteral("1234"), .agencia = other.codAgencia,
               .conta = other.codContaCorrente});
    rdb.title({.doc = 503, .nosso = QStringLiteral("555"), .pago = Date::fromYmd(2031, 3, 1)});
    rdb.title({.doc = 504, .nosso = QStringLiteral("666"), .agencia = other.codAgencia, .conta = other.codContaCorrente});
    rdb.title({.doc = 505, .nosso = QStringLiteral("777"), .tipPgto = QStringLiteral("2")});
    rdb.title({.doc = 506, .nosso = QStringLiteral("888"), .cancelado = QStringLiteral("S")});
    rdb.title({.doc = 507, .cliente = 4, .nosso = QStringLiteral("999")});
    rdb.title({.doc = 508, .cliente = 5, .nosso = QStringLiteral("999")});

    struct Case {
        const char* nosso;
        ReturnMatch match;
        int cliente;
        QString razao;
        int doc;
    };
    const QString notFound = ReturnTexts::notFound;
    // The file's zero-padded numbers still find titles stored without zeros, "00000001234" finding
    // "1234"; document 501 is found, not ambiguous, because document 509 with that number is on
    // the other account.
    const Case cases[] = {
        // Customers belong to a company: company 2 has no customer 2.
        {"00000001234", ReturnMatch::Found, 2, QString(), 501},
        {"98765432109", ReturnMatch::Found, 3, QStringLiteral("José Antônio da Conceição"), 502},
        {"00000000555", ReturnMatch::NotFound, 0, notFound, 0},   // settled already
        {"00000000666", ReturnMatch::NotFound, 0, notFound, 0},   // open, but on another account
        {"00000000777", ReturnMatch::NotFound, 0, notFound, 0},   // not a bank collection title
        {"00000000888", ReturnMatch::NotFound, 0, notFound, 0},   // cancelled
        {"00000000999", ReturnMatch::Ambiguous, 0, ReturnTexts::ambiguous, 0},
        {"00000004321", ReturnMatch::NotFound, 0, notFound, 0},
        {"           ", ReturnMatch::NotFound, 0, notFound, 0},
    };
    std::vector<Detail> details;
    for (const Case& c : cases)
        details.push_back({.nosso = c.nosso});
    ASSERT_EQ(load(bradescoFile(details)).details, static_cast<int>(std::size(cases)));

    // One code and one due date: the table keeps the file's order.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].nosso);
        const int row = static_cast<int>(i);
        EXPECT_EQ(table.row(row).NOSSO_NUMERO, cases[i].nosso);
        EXPECT_EQ(table.match(row), cases[i].match);
        EXPECT_EQ(table.row(row).COD_CLIENTE, cases[i].cliente);
        EXPECT_EQ(razao(row), cases[i].razao);
        // Only rows with a title attached have their document checked.
        if (const auto* t = table.title(row)) {
            EXPECT_EQ(t->codDoc, cases[i].doc);
        }
    }
    // The identity of the title, not the document number the bank echoes.
    const auto* t = table.title(0);
    ASSERT_NE(t, nullptr);
    // The document comes from the title (501), not from the "123/1" each detail carries.
    EXPECT_EQ((std::tuple{t->codEmp, t->codDoc, t->codParc, t->codCliente}), (std::tuple{2, 501, 3, 2}));
}

TEST_F(ReturnLoadTest, UnknownOccurrenceListedWithAnEmptyDescription)
{
    // Rows come back sorted by occurrence code, so code 2 is row 0 and the unknown code 99 is row
    // 1.
    load(bradescoFile({{.nosso = "00000000001", .code = 99}, {.nosso = "00000000002", .code = 2}}));
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table.row(0).DESC_OCORRENCIA, "ENTRADA CONFIRMADA");
    EXPECT_EQ(table.row(1).COD_MOT_OCORRENCIA, 99);
    EXPECT_EQ(table.row(1).DESC_OCORRENCIA, "");
}

TEST_F(ReturnLoadTest, TwoFilesOrderedTogetherByOccurrenceAndDueDate)
{
    const auto d = [](int day) { return Date::fromYmd(2031, 3, day); };
    load(bradescoFile({{.nosso = "1", .code = 6, .vencimento = d(20)},
                       {.nosso = "2", .code = 2, .vencimento = d(5)},
                       {.nosso = "3", .code = 6, .vencimento = d(1)}}),
         QStringLiteral("A.RET"));
    load(bradescoFile({{.nosso = "4", .code = 6, .vencimento = d(10)},
                       {.nosso = "5", .code = 2, .vencimento = d(1)},
                       {.nosso = "6", .code = 17, .vencimento = std::nullopt},   // 17: due date from the occurrence
                       {.nosso = "7", .code = 6, .vencimento = d(10)}}),
         QStringLiteral("B.RET"));
    std::string order;
    for (const auto& row : table.rows())
        order += row.NOSSO_NUMERO->back();   // the numbers are 1 to 7
    // Sorted by code, then due date, ties in load order: code 2 gives 5 (day 1) and 2 (day 5);
    // code 6 gives 3 (day 1), 4 and 7 (day 10), 1 (day 20); code 17 gives 6.
    EXPECT_EQ(order, "5234716");
    EXPECT_EQ(table.files().size(), 2u);
    // The most recently loaded file is listed first.
    EXPECT_TRUE(table.file(0).path.endsWith(QStringLiteral("B.RET")));
    EXPECT_TRUE(table.file(1).path.endsWith(QStringLiteral("A.RET")));
}

TEST_F(ReturnLoadTest, BanksWithoutAReaderLeaveTheTableAsItWas)
{
    load(bradescoFile({{.nosso = "1"}}));
    struct Case {
        cnab::ReturnLayout layout;
        int bank;
        ReturnLoadOutcome::Kind kind;
        QString message;
    };
    using K = ReturnLoadOutcome::Kind;
    const Case cases[] = {
        {cnab::ReturnLayout::Cnab400, 756, K::NotImplemented, QStringLiteral("Banco não implementado")},
        {cnab::ReturnLayout::Cnab400, 104, K::NotImplemented, QStringLiteral("Banco não implementado")},
        {cnab::ReturnLayout::Cnab400, 399, K::NoReader, QString()},
        {cnab::ReturnLayout::Cnab240, 237, K::NotImplemented, QStringLiteral("Banco não implementado, para CNAB 240")},
        {cnab::ReturnLayout::Cnab240, 33, K::NotImplemented, QStringLiteral("Banco nao implementado")},
        {cnab::ReturnLayout::Cnab240, 399, K::NoReader, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        // CNAB 400 cases start from a copy of the one-row table; CNAB 240 cases start empty, and
        // neither may change size.
        ReturnTable t(c.layout);
        if (c.layout == cnab::ReturnLayout::Cnab400)
            t = table;
        // Registers an account of the case's bank with the default agency and account, so only the
        // bank varies.
        const auto account = rdb.account(c.bank);
        // The file is not even opened.
        const auto out = finance::loadReturnFile(rdb.db, t, account, QStringLiteral("/nao/existe.ret"));
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(t.size(), c.layout == cnab::ReturnLayout::Cnab400 ? 1 : 0);
    }
}

TEST_F(ReturnLoadTest, RefusedFilesAddNothing)
{
    load(bradescoFile({{.nosso = "1"}}), QStringLiteral("BOM.RET"));
    std::string bad = bradescoFile({{.nosso = "2"}, {.nosso = "3"}});
    // Byte 2·402 starts the second detail's line; +253 is column 254, the first character of its
    // amount paid.
    bad.replace(2 * 402 + 253, 1, "X");   // the second detail's amount paid
    const QString badPath = files.write(QStringLiteral("RUIM.RET"), bad);
    const auto account = rdb.account();

    struct Case {
        QString path;
        std::optional<finance::ReturnAccount> account;
        QString expect;   // a part of the message
        QString field;
    };
    const Case cases[] = {
        {badPath, account, QStringLiteral("Linha 3, campo VALOR_PAGO"), finance::ReturnFields::arquivo},
        {files.dir.filePath(QStringLiteral("FALTA.RET")), account, QStringLiteral("Não foi possível abrir"),
         finance::ReturnFields::arquivo},
        {QStringLiteral("   "), account, ReturnTexts::noFile, finance::ReturnFields::arquivo},
        {files.dir.filePath(QStringLiteral("BOM.RET")), account, QStringLiteral("já está carregado"),
         finance::ReturnFields::arquivo},
        {badPath, std::nullopt, ReturnTexts::noAccount, finance::ReturnFields::conta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect.toStdString());
        try {
            finance::loadReturnFile(rdb.db, table, c.account, c.path);
            ADD_FAILURE() << "loaded";
        } catch (const common::UserError& e) {
            EXPECT_TRUE(e.message().contains(c.expect)) << e.message().toStdString();
            EXPECT_EQ(e.field(), c.field);
        }
        // A refused file adds no row at all, not even its readable first detail, and is not
        // recorded among the files.
        EXPECT_EQ(table.size(), 1);
        EXPECT_EQ(table.files().size(), 1u);
    }
}

TEST_F(ReturnLoadTest, ManyNumbersMatchedInBatchesAndTheLoadCanBeStopped)
{
    // More numbers than one query takes, each on its own title.
    std::vector<Detail> details;
    rdb.db.inTransaction([&](data::Transaction& tx) {
        data::Statement ins(tx, QStringLiteral(
            "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, VLR_TITULO, COD_NOSSO_NUMERO, TIP_PGTO, "
            "COD_BANCO, COD_AGENCIA, COD_CONTA) VALUES (1, :DOC, 1, 1, 10, :NOSSO, '1', 237, '01467', '0019669')"));
        // One prepared statement reused for 620 titles; number i·7 goes on document i, so each
        // match can be checked by arithmetic.
        for (int i = 1; i <= 620; ++i) {
            ins.set(QStringLiteral("DOC"), i).set(QStringLiteral("NOSSO"), QString::number(i * 7)).execute();
            details.push_back({.nosso = digits(i * 7, 11)});
        }
    });
    const std::string bytes = bradescoFile(details);
    const QString path = files.write(QStringLiteral("GRANDE.RET"), bytes);

    std::vector<int> seen;
    // Returning false once progress reaches 50 stops the load, which throws SilentAbort and leaves
    // no rows and no file.
    const auto stopAtMatching = [&](int percent) {
        seen.push_back(percent);
        return percent < 50;
    };
    EXPECT_THROW(finance::loadReturnFile(rdb.db, table, rdb.account(), path, stopAtMatching), common::SilentAbort);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.files().empty());

    seen.clear();
    const auto out = finance::loadReturnFile(rdb.db, table, rdb.account(), path, [&](int p) {
        seen.push_back(p);
        return true;
    });
    EXPECT_EQ(out.found, 620);
    // Progress only rises and ends at 100.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    // Each row's document times 7 equals its number, so results from every batch reached the right
    // detail.
    for (int i = 0; i < table.size(); ++i)
        ASSERT_EQ(table.title(i)->codDoc * 7, std::stoi(table.row(i).titleKey())) << i;
}
