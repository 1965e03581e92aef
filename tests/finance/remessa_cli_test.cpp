// financeiro-cli remessa on the configured database: the program built
// beside this test is run against a database of its own; skipped when the
// program is not there.

#include "remessa_support.h"

#include "cli_db.h"
#include "tempdb.h"

#include <QDate>

#include <filesystem>

using namespace fin;
using namespace fin::test::remessa;

namespace {

namespace fs = std::filesystem;

using test::CliRun;

// Stores two bank-237 titles, 1234 and 1235, in a temporary database. It then points the built
// program at that database through a configuration under m_dir and detaches its own connection, so
// the separate process can open the database. TearDown removes the configuration again.
class RemessaCliDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cli = test::builtCli();
        // Without the built program, each test is skipped instead of failed.
        if (!fs::exists(m_cli))
            GTEST_SKIP() << "financeiro-cli not built at " << m_cli;
        storeSample(m_tmp.db(), 237);
        // A copy of the sample title with another document number, so each run has two titles to
        // send.
        cnab::RemittanceTitle second = sample(237).titles.front();
        second.codDoc = 1235;
        storeTitle(m_tmp.db(), second);

        // A failed configuration stops the test here, before any run.
        ASSERT_TRUE(test::configureCli(m_dir, m_tmp.path()));
        // One process at a time opens an embedded database.
        m_tmp.db().detach();
    }
    void TearDown() override { test::unconfigureCli(); }

    CliRun run(const QString& arguments) { return test::runCli(m_cli, "remessa", arguments, m_dir); }

    QStringList stampsNow()
    {
        // Attaches again only for this read, because the fixture's own connection was detached for
        // the program.
        data::Database db = m_tmp.attachAgain();
        return stamps(db);
    }
    void execNow(const char* sql)
    {
        data::Database db = m_tmp.attachAgain();
        exec(db, sql);
    }

    // Today's Bradesco file, as the program names it.
    QString bradescoFile() const
    {
        // Uses the real current date in ddMMyy form, matching a run of the program that is given
        // no date.
        return m_dir.filePath(QStringLiteral("base/Bradesco/CB%1.REM")
                                  .arg(QDate::currentDate().toString(QStringLiteral("ddMMyy"))));
    }

    // Shared options: bank 237, layout 400, agency/account 1234/56789 and a June 2012 period.
    // Tests add listing, overwrite or output options to it.
    static inline const QString kJune =
        QStringLiteral("--banco 237 --layout 400 --conta 1234/56789 --de 01/06/2012 --ate 30/06/2012");

    fs::path m_cli;
    QTemporaryDir m_dir;
    test::TempDb m_tmp;
};

// The first run sends both titles and stamps them. The second finds nothing and still exits 0.
// Once the stamps are moved back, listing the sent titles refuses to replace the file and names
// --sobrescrever; only with that option is the file rewritten and both titles stamped again.
TEST_F(RemessaCliDb, SendsTheListedTitlesAndRefusesToOverwriteUnlessAsked)
{
    const CliRun first = run(kJune);
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The total is two sample titles of R$ 1234,56 each, which gives 2469,12.
    EXPECT_EQ(first.out, QStringLiteral("Remessa gerada com sucesso\nNo diretorio %1\nQuantidade de Titulos: 2\n"
                                        "Valor total da Remessa: R$ 2469,12\n")
                             .arg(bradescoFile()));
    // Four records for two titles.
    EXPECT_EQ(cnab::test::records(fileBytes(bradescoFile())).size(), 4u);
    const QStringList sent = stampsNow();
    EXPECT_FALSE(sent.contains(QStringLiteral("1234:-")));
    EXPECT_FALSE(sent.contains(QStringLiteral("1235:-")));

    // Nothing left to send: said, and no file.
    const CliRun nothing = run(kJune);
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_TRUE(nothing.out.startsWith(QStringLiteral("Títulos não encontrado !"))) << nothing.out.toStdString();

    // The sent titles again: the earlier file is kept unless asked.
    const std::string before = fileBytes(bradescoFile());
    // Backdating the stamps lets the sent listing pick the titles and shows that the refused run
    // did not stamp them again.
    execNow("UPDATE CONTA_RECEBER SET DATA_ENVIO_REMESSA = DATE '2012-06-18'");
    const CliRun again = run(kJune + QStringLiteral(" --listar transmitidos"));
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--sobrescrever"))) << again.err.toStdString();
    EXPECT_EQ(fileBytes(bradescoFile()), before);
    EXPECT_EQ(stampsNow(), (QStringList{QStringLiteral("1234:2012-06-18"), QStringLiteral("1235:2012-06-18")}));

    const CliRun replaced = run(kJune + QStringLiteral(" --listar todos --sobrescrever"));
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    // The replacing run stamps a new date, so the backdated stamp is gone.
    EXPECT_FALSE(stampsNow().contains(QStringLiteral("1234:2012-06-18")));
}

// A three-digit CEP blocks the run: exit code 1, every problem printed, no output folder and no
// stamps. Once the CEP is fixed, the same command writes into the given --saida folder under the
// dated name.
TEST_F(RemessaCliDb, PrintsTheProblemsAndWritesNothingWhileOneBlocks)
{
    execNow("UPDATE CLIENTE SET DES_CEP = '740'");
    const CliRun r = run(kJune + QStringLiteral(" --saida ") + m_dir.filePath(QStringLiteral("saida")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Título 1234/2 José da Silva - CEP: deve ter 8 dígitos (\"740\")")))
        << r.err.toStdString();
    // Both titles share the payer, so the second title is named as well, which shows the run
    // reports every problem and does not stop at the first.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Título 1235/2"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("saida"))));
    EXPECT_EQ(stampsNow(), (QStringList{QStringLiteral("1234:-"), QStringLiteral("1235:-")}));

    execNow("UPDATE CLIENTE SET DES_CEP = '74000-000'");
    const CliRun ok = run(kJune + QStringLiteral(" --saida ") + m_dir.filePath(QStringLiteral("saida")));
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("saida/CB%1.REM")
                                                     .arg(QDate::currentDate().toString(QStringLiteral("ddMMyy"))))));
}

// Badly formed options exit with 2, while an invalid bank code, or a bank and layout without a
// file, exits with 1. After all cases, the base folder was never created and no title was stamped.
TEST_F(RemessaCliDb, BadOptionsAndBanksWithoutAFile)
{
    const struct {
        const char* arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--banco 237 --layout 300 --conta 1234/56789 --de 01/06/2012 --ate 30/06/2012", 2, "Leiaute inválido: 300"},
        {"--banco 237 --layout 400 --conta 56789 --de 01/06/2012 --ate 30/06/2012", 2, "Conta inválida: 56789"},
        {"--banco 237 --layout 400 --conta 1234/56789 --de 31/02/2012 --ate 30/06/2012", 2, "Data inválida: 31/02/2012"},
        {"--banco 237 --layout 400 --conta 1234/56789 --de 01/06/2012", 2, "Faltam opções"},
        {"--banco 237 --layout 400 --conta 1234/56789 --de 01/06/2012 --ate 30/06/2012 --listar alguns", 2,
         "Listagem inválida: alguns"},
        {"--banco 2x7 --layout 400 --conta 1234/56789 --de 01/06/2012 --ate 30/06/2012", 1, "Código inválido: 2x7"},
        {"--banco 237 --layout 240 --conta 1234/56789 --de 01/06/2012 --ate 30/06/2012", 1,
         "Não há remessa CNAB 240 para o banco 237"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(QString::fromUtf8(c.arguments));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << c.arguments << "\n" << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("base"))));
    EXPECT_EQ(stampsNow(), (QStringList{QStringLiteral("1234:-"), QStringLiteral("1235:-")}));
}

} // namespace
