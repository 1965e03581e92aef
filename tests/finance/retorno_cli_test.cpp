// financeiro-cli baixar-retorno on the configured database: the program
// built beside this test, run against a database of its own; skipped when
// the program is not there.

#include "retorno_support.h"

#include "cli_db.h"

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace fin;
using namespace fin::test;
using namespace fin::test::retorno;

namespace {

namespace fs = std::filesystem;

// Runs the built financeiro-cli's baixar-retorno command as a separate process against a temporary
// database holding one open title for each distinct title key of the Itaú CNAB 400 sample, then
// checks its exit code, its output and the rows it wrote. SetUp registers the account, seeds the
// titles, writes the CLI configuration pointing at that database, sets USER and detaches the
// fixture's own connection; each later check opens a fresh connection through count. TearDown
// removes the configuration again. The three tests cover simulate then settle then a repeated
// file, one skipped title, and the refusals.
struct ReturnCliTest : ::testing::Test {
    ReturnDb rdb;
    QTemporaryDir dir;
    fs::path cli;
    finance::ReturnAccount itau;

    void SetUp() override
    {
        cli = builtCli();
        // GTEST_SKIP returns from SetUp, so nothing is seeded or configured and the test body does
        // not run.
        if (!fs::exists(cli))
            GTEST_SKIP() << "financeiro-cli not built at " << cli;
        // Bank, agency and account must match the "--conta 0730/03511" and "--banco 341" the tests
        // pass; any other account makes the CLI refuse with "Conta corrente não cadastrada".
        itau = rdb.account(341, QStringLiteral("0730"), QStringLiteral("03511"));
        // One title per bank title number of the Itaú sample.
        const auto rows = cnab::chooseReturnReader(341, cnab::ReturnLayout::Cnab400)
                              .readAll(readTextFile(sourceFile("400/341/CNAB400ITAU.RET")).toStdString(), "x");
        // Documents are numbered 1, 2, … in the order keys first appear; the expected line for
        // nosso número 00000011 relies on its title getting document 1.
        int doc = 0;
        // A key can occur on more than one detail of the file; a second title with the same key
        // would make those details ambiguous and skipped, as the second test shows on purpose.
        std::set<std::string> seen;
        for (const auto& row : rows)
            if (seen.insert(row.titleKey()).second)
                rdb.title({.doc = ++doc, .nosso = QString::fromStdString(row.titleKey()), .banco = 341,
                           .agencia = itau.codAgencia, .conta = itau.codContaCorrente});

        // configureCli points the program at this temporary database; an assert failure here ends
        // SetUp before USER is set or the connection is detached.
        ASSERT_TRUE(configureCli(dir, rdb.tmp.path()));
        ::setenv("USER", "agendador", 1);
        // One process at a time opens an embedded database.
        rdb.db.detach();
    }
    void TearDown() override { unconfigureCli(); }

    CliRun run(const QString& arguments) { return runCli(cli, "baixar-retorno", arguments, dir); }

    int count(const char* sql)
    {
        // The fixture's connection was detached in SetUp, so every check attaches again and the
        // connection ends when this call returns.
        data::Database db = rdb.tmp.attachAgain();
        return test::count(db, sql);
    }
};

} // namespace

TEST_F(ReturnCliTest, SimulatesThenSettlesThenRefusesTheSameFile)
{
    const QString args = QStringLiteral("--banco 341 --layout 400 --conta 0730/03511 ") + sourceFile("400/341/CNAB400ITAU.RET");
    // --simular reports what would happen: 51 details would settle and one occurrence is only
    // listed, while the count below proves no title was written.
    CliRun r = run(args + QStringLiteral(" --simular"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(QStringLiteral(": seria baixado — empresa 1, documento ")).size(), 51);
    EXPECT_EQ(lines.filter(QStringLiteral(": só listado (ocorrência que não baixa títulos)")).size(), 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Simulação: nada foi gravado.\nTítulos baixados com sucesso\n\n"
                                              "Baixados: 51\nIgnorados: 0\nNão encontrados: 0\n")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NOT NULL AND COD_BANCO = 341"), 0);

    // The same arguments without --simular settle the 51 titles, write one history row each and
    // record the file once under the USER set in SetUp.
    r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("nosso número 00000011, ocorrência 06 (LIQUIDAÇÃO NORMAL): baixado — "
                                              "empresa 1, documento 1, parcela 1, cliente 1; valor pago 37,90, "
                                              "juros 0,00, pago em 20/05/2013")))
        << r.out.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NOT NULL AND COD_BANCO = 341"), 51);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HIST_CONTA_RECEBER"), 51);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIN_RETORNO_BAIXADO WHERE DES_USUARIO = 'agendador'"), 1);

    // A file already recorded as settled is refused with exit code 1, an empty stdout and no new
    // history.
    r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Este arquivo de retorno já foi baixado em "))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM HIST_CONTA_RECEBER"), 51);
}

TEST_F(ReturnCliTest, SkippedTitlesEndWithTheirOwnExitCode)
{
    // A second open title with the first number of the file: that detail is skipped.
    {
        // The inner block ends this connection before the CLI runs, since only one process at a
        // time may open the embedded database.
        data::Database db = rdb.tmp.attachAgain();
        test::exec(db, "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, VLR_TITULO, COD_NOSSO_NUMERO, "
                       "TIP_PGTO, COD_BANCO, COD_AGENCIA, COD_CONTA) VALUES (1, 999, 1, 5, 40, '11', '1', 341, '0730', '03511')");
    }
    const CliRun r = run(QStringLiteral("--banco 341 --layout 400 --conta 0730/03511 ") + sourceFile("400/341/CNAB400ITAU.RET"));
    // Exit code 4 marks a run that settled the rest but skipped at least one detail: here 50
    // settled and the duplicated number 11 ignored.
    EXPECT_EQ(r.exitCode, 4) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("nosso número 00000011, ocorrência 06 (LIQUIDAÇÃO NORMAL): ignorado "
                                              "(mais de um título com este nosso número)\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Baixados: 50\nIgnorados: 1\nNão encontrados: 0\n\nTítulos ignorados:\n"
                                              "00000011: mais de um título com este nosso número\n")));
}

TEST_F(ReturnCliTest, RefusalsSayWhyAndSettleNothing)
{
    const QString file = sourceFile("400/341/CNAB400ITAU.RET");
    struct Case {
        QString args;
        int exitCode;
        QString err;
    };
    // Exit codes by cause: 1 for an unknown account or a file that cannot be opened, 2 for a bad
    // layout, a malformed account or a missing file argument, 3 for a bank without a reader for
    // the layout.
    const Case cases[] = {
        {QStringLiteral("--banco 341 --layout 400 --conta 0730/99999 ") + file, 1,
         QStringLiteral("Conta corrente não cadastrada: banco 341, agência 0730, conta 99999")},
        {QStringLiteral("--banco 341 --layout 401 --conta 0730/03511 ") + file, 2, QStringLiteral("Leiaute inválido")},
        {QStringLiteral("--banco 341 --layout 400 --conta 073003511 ") + file, 2, QStringLiteral("Conta inválida")},
        {QStringLiteral("--banco 341 --layout 400 --conta 0730/03511"), 2, QStringLiteral("Faltam opções")},
        {QStringLiteral("--banco 341 --layout 240 --conta 0730/03511 ") + file, 3,
         QStringLiteral("Banco não implementado, para CNAB 240")},
        {QStringLiteral("--banco 341 --layout 400 --conta 0730/03511 /nao/existe.ret"), 1,
         QStringLiteral("Não foi possível abrir o arquivo de retorno /nao/existe.ret")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.toStdString());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // startsWith lets the message carry more text after the expected part.
        EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
    }
    // None of the refused runs wrote history.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HIST_CONTA_RECEBER"), 0);
}
