// financeiro-cli remessa: the eight files from the JSON fixtures, and bad
// input refused with a message and no file. Runs the program built beside
// this test; skipped when it is not there.

#include "remessa_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fin::cnab::test {
namespace {

namespace fs = std::filesystem;

// The exit status, which is -1 when the program did not exit normally, plus the captured standard
// output and standard error.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that is missing or cannot be opened gives an empty string.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RemessaCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // build/tests/cnab/<test> -> build/src/cli/financeiro-cli
        m_cli = fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path()
            / "src" / "cli" / "financeiro-cli";
        if (!fs::exists(m_cli))
            GTEST_SKIP() << "financeiro-cli not built at " << m_cli;
        // The process id keeps parallel runs from sharing a folder.
        m_dir = fs::temp_directory_path() / ("remessa_cli_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // m_dir stays empty when SetUp skipped before setting it, so only a folder that was
        // created is removed.
        if (!m_dir.empty())
            fs::remove_all(m_dir);
    }

    CliRun run(const std::string& arguments)
    {
        const fs::path out = m_dir / "stdout.txt";
        const fs::path err = m_dir / "stderr.txt";
        // Both streams go to files in m_dir, which are overwritten on each run and read back after
        // the program ends.
        const std::string command = m_cli.string() + " remessa " + arguments + " >" + out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        // std::system returns a wait status. WEXITSTATUS gives the exit code only after a normal
        // exit, and a program that was killed counts as -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
    }

    static std::string fixture(const std::string& name)
    {
        // FIN_SOURCE_DIR is a macro the build defines, so fixtures are read from the source tree.
        return std::string(FIN_SOURCE_DIR) + "/tests/cnab/data/" + name;
    }

    fs::path m_cli;
    fs::path m_dir;
};

TEST_F(RemessaCli, WritesEachOfTheEightFiles)
{
    // One row per bank and layout, with the expected record count, record length and the total the
    // program prints.
    const struct {
        const char* bank;
        const char* layout;
        const char* fixture;
        std::size_t records;
        std::size_t length;
        const char* total;
    } cases[] = {
        {"341", "400", "remessa_341.json", 5, 400, "1285,06"},   // with one e-mail record
        {"237", "400", "remessa_237.json", 4, 400, "1285,06"},
        {"33", "400", "remessa_033.json", 4, 400, "1285,06"},
        {"1", "400", "remessa_001.json", 4, 400, "1285,06"},
        {"756", "400", "remessa_756.json", 4, 400, "1285,06"},
        {"104", "400", "remessa_104.json", 4, 400, "300,5"},
        {"756", "240", "remessa_756.json", 10, 240, "1285,06"},
        {"104", "240", "remessa_104.json", 10, 240, "300,5"},
    };
    for (const auto& c : cases) {
        // Each case writes its own file, so the 756 and 104 fixtures produce one file per layout.
        const fs::path output = m_dir / (std::string(c.bank) + "_" + c.layout + ".REM");
        const CliRun r = run(std::string("--banco ") + c.bank + " --layout " + c.layout + " --entrada "
                          + fixture(c.fixture) + " --saida " + output.string());
        const std::string what = std::string(c.bank) + "/" + c.layout;
        ASSERT_EQ(r.exitCode, 0) << what << ": " << r.err;
        // Every fixture holds two titles, and the total is printed with a decimal comma exactly as
        // listed, e.g. "300,5" for bank 104.
        EXPECT_EQ(r.out, std::string("Quantidade de Titulos: 2\nValor total da Remessa: R$ ") + c.total + "\n") << what;
        const auto recs = records(readAll(output));
        EXPECT_EQ(recs.size(), c.records) << what;
        // Every record has the layout's fixed width, 400 or 240 characters.
        for (const std::string& rec : recs)
            EXPECT_EQ(rec.size(), c.length) << what;
    }
}

TEST_F(RemessaCli, FileCarriesTheJsonValues)
{
    const fs::path output = m_dir / "itau.txt";
    ASSERT_EQ(run("--banco 341 --layout 400 --entrada " + fixture("remessa_341.json") + " --saida " + output.string()).exitCode, 0);
    const auto recs = records(readAll(output));
    ASSERT_EQ(recs.size(), 5u);
    // Offsets are zero-based: substr(46, 30) covers positions 47 to 76 of the header record.
    EXPECT_EQ(recs[0].substr(46, 30), kCompany30);           // UTF-8 JSON, Windows-1252 file
    EXPECT_EQ(recs[1].substr(173, 6), "050712");             // 5 % discount until the due date
    EXPECT_EQ(recs[1].substr(179, 13), "0000000006173");     // 1234.56 x 5 % = 61.728
    // The third record is the e-mail record; it starts with 5, followed by the address.
    EXPECT_EQ(recs[2].substr(0, 26), "5jose.silva@exemplo.com.br");
}

TEST_F(RemessaCli, TheAccountsSettingsComeFromItsOwnKeys)
{
    const fs::path input = m_dir / "conta.json";
    const fs::path output = m_dir / "santander.txt";
    std::string json = readAll(fixture("remessa_033.json"));
    // 9 is the length of "empresa" with its quotes. The conta object is inserted in front of that
    // key, and the key itself stays in place.
    json.replace(json.find("\"empresa\""), 9,
                 "\"conta\": {\"COD_TRANSMISSAO\": \"12345678901234567890\", \"STA_MAIUSCULAS\": true, "
                 "\"COD_CARTEIRA\": \"4\"},\n \"empresa\"");
    std::ofstream(input, std::ios::binary) << json;
    const CliRun r = run("--banco 33 --layout 400 --entrada " + input.string() + " --saida " + output.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto recs = records(readAll(output));
    // The transmission code from conta appears in the header here and again in the detail at
    // offset 17.
    EXPECT_EQ(recs[0].substr(26, 20), "12345678901234567890");
    EXPECT_EQ(recs[0].substr(46, 30), "COMERCIO DE PECAS EXEMPLO LTDA");
    EXPECT_EQ(recs[1].substr(17, 20), "12345678901234567890");
    EXPECT_EQ(recs[1].substr(107, 1), "4");
    // Compare with kPayer below, which shows the same field when no conta keys are given.
    EXPECT_EQ(recs[1].substr(234, 13), "JOSE DA SILVA");

    // Without the keys: the layout's code and names as stored.
    ASSERT_EQ(run("--banco 33 --layout 400 --entrada " + fixture("remessa_033.json") + " --saida " + output.string())
                  .exitCode,
              0);
    const auto plain = records(readAll(output));
    // Without conta, the header carries the fixture's own transmission code and the payer's name
    // as stored.
    EXPECT_EQ(plain[0].substr(26, 20), "58026419375108264917");
    EXPECT_EQ(plain[1].substr(234, 13), kPayer);

    // json still holds the inserted conta object. Only the carteira value changes, to a letter,
    // which the program refuses with exit code 1.
    json.replace(json.find("\"4\"}"), 4, "\"X\"}");
    std::ofstream(input, std::ios::binary) << json;
    const CliRun bad = run("--banco 33 --layout 400 --entrada " + input.string() + " --saida " + output.string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("a carteira \"X\" deve ter 1 dígitos"), std::string::npos) << bad.err;
}

TEST_F(RemessaCli, BadInputIsRefusedWithAMessageAndNoFile)
{
    const fs::path bad = m_dir / "bad.json";
    const fs::path output = m_dir / "never.REM";
    const std::string good = readAll(fixture("remessa_341.json"));
    // Writes the given JSON over bad.json and runs bank 341, layout 400 on it, always toward the
    // same output path.
    auto withInput = [&](const std::string& json) {
        std::ofstream(bad, std::ios::binary) << json;
        return run("--banco 341 --layout 400 --entrada " + bad.string() + " --saida " + output.string());
    };
    // Swaps only the first occurrence of from in the good fixture.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };

    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {"{ not json", "JSON inválido"},
        {replaced("\"COD_DOC\": 1234", "\"COD_DOC\": \"1234\""), "titulos[0].COD_DOC: esperado um número inteiro"},
        {replaced("\"COD_DOC\": 1234", "\"COD_DOCS\": 1234"), "titulos[0]: chave desconhecida \"COD_DOCS\""},
        {replaced("\"VLR_TITULO\": \"1234.56\"", "\"VLR_TITULO\": \"12,34\""), "titulos[0].VLR_TITULO: esperado um valor decimal"},
        {replaced("\"DAT_VENCIMENTO\": \"2012-07-05\"", "\"DAT_VENCIMENTO\": \"05/07/2012\""), "titulos[0].DAT_VENCIMENTO: esperada uma data"},
        {replaced("\"Marcado\": true", "\"Marcado\": 1"), "titulos[0].Marcado: esperado true ou false"},
        {replaced("\"hoje\": \"2012-06-19\",", ""), ".hoje: valor obrigatório"},
        {replaced("\"hoje\"", "\"conta\": {\"STA_MAIUSCULAS\": \"S\"}, \"hoje\""), "conta.STA_MAIUSCULAS: esperado true ou false"},
        {replaced("\"hoje\"", "\"conta\": {\"CARTEIRA\": \"5\"}, \"hoje\""), "conta: chave desconhecida \"CARTEIRA\""},
        // The library's refusal: a value too long for its field.
        {replaced("\"COD_DOC\": 1234", "\"COD_DOC\": 123456789"),
         "Remessa não gerada: título 123456789/1, registro detalhe, campo COD_DOC/COD_PARC (posições 111-120)"},
    };
    // For every case: a non-zero exit, the message on standard error, nothing on standard output
    // and no output file, so refused input leaves no partial file.
    for (const auto& c : cases) {
        const CliRun r = withInput(c.json);
        EXPECT_NE(r.exitCode, 0) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(fs::exists(output)) << c.message;
    }

    // Missing --entrada and --saida is a usage error with exit code 2, apart from the 1 given for
    // refused data.
    const CliRun usage = run("--banco 341 --layout 400");
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("Uso: financeiro-cli remessa"), std::string::npos);
    const CliRun code = run("--banco X1 --layout 400 --entrada " + fixture("remessa_341.json") + " --saida " + output.string());
    EXPECT_NE(code.err.find("Código inválido: X1"), std::string::npos) << code.err;
    // Bank 1 writes a 400 layout in WritesEachOfTheEightFiles but is refused for 240.
    const CliRun bb240 = run("--banco 1 --layout 240 --entrada " + fixture("remessa_001.json") + " --saida " + output.string());
    EXPECT_NE(bb240.exitCode, 0);
    EXPECT_NE(bb240.err.find("Banco não implementado para o CNAB 240"), std::string::npos) << bb240.err;
    // None of the runs in this test, including the refused bank code, has created the output file.
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
} // namespace fin::cnab::test
