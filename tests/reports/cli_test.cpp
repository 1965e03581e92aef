// financeiro-cli relatorio as a user runs it: a PDF of every report over
// known rows, its text read back; one CSV opened; the refusals.

#include "../finance/reports_fixture.h"
#include "support.h"
#include "tempdb.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>

using namespace fin;

namespace {

// Outcome of one CLI run. When the process does not finish in time, cli returns it untouched, so
// code stays -1 and both texts stay empty, and every ASSERT_EQ on the code fails.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// Every test in the suite shares one temporary folder held in s_dir. It is created once in
// SetUpTestSuite and deleted in TearDownTestSuite, so files written by one test, such as the
// return file, stay in that folder until the suite ends.
class ReportCli : public ::testing::Test {
protected:
    // Builds the report database once, copies it into s_dir as relatorios.fdb, and writes the ini
    // that points the CLI at that copy. Every later cli call depends on both files being in place.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        {
            // The inner braces end the TempDb's scope right after its file is copied, so the tests
            // work only on the copy inside s_dir.
            test::TempDb db;
            test::reports::insertReportRows(db.db());
            db.db().detach();
            // The CLI opens the file in a process of its own: keep a copy outside the fixture.
            QFile::copy(db.path(), s_dir->filePath(QStringLiteral("relatorios.fdb")));
        }
        // The ini has a single [KVT] section whose Database key holds the full path of the copied
        // database; cli hands this file to the CLI with --config.
        QFile ini(s_dir->filePath(QStringLiteral("dbxconnections.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[KVT]\nDatabase=%1\n").arg(s_dir->filePath(QStringLiteral("relatorios.fdb"))).toUtf8());
    }
    // Deleting the QTemporaryDir removes the database, the ini and every PDF, CSV and return file
    // the tests wrote. The pointer goes back to null so path() cannot be used after the suite.
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // Resolves a name inside the shared folder; only meaningful between SetUpTestSuite and
    // TearDownTestSuite, while s_dir is set.
    static QString path(const QString& name) { return s_dir->filePath(name); }

    // Runs the FIN_CLI executable as "relatorio <args> --config <folder>/dbxconnections.ini".
    // FINANCEIRO_BASE, XDG_CONFIG_HOME and XDG_DATA_HOME are all pointed at the temporary folder,
    // so anything the CLI looks up through those variables resolves there.
    static CliRun cli(QStringList args)
    {
        // For example, {"rptcontrec", "--saida", "x.pdf"} becomes "relatorio rptcontrec --saida
        // x.pdf --config …": the subcommand comes first and the config comes last.
        args.prepend(QStringLiteral("relatorio"));
        args << QStringLiteral("--config") << path(QStringLiteral("dbxconnections.ini"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FINANCEIRO_BASE"), s_dir->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), s_dir->path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), s_dir->path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FIN_CLI), args);
        CliRun r;
        // The wait is capped at 120000 ms, which is two minutes. On timeout the default CliRun is
        // returned, with code -1.
        if (!p.waitForFinished(120000))
            return r;
        // Both streams are decoded as UTF-8 so that Portuguese messages such as "Data inválida"
        // compare equal to the QString literals in the tests.
        r.code = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The whole of March 2026, in the dd/MM/yyyy form the CLI accepts. Every report run with it
    // must print "Período: 01/03/2026 a 31/03/2026".
    static QStringList march() { return {QStringLiteral("--de"), QStringLiteral("01/03/2026"), QStringLiteral("--ate"), QStringLiteral("31/03/2026")}; }

    static QTemporaryDir* s_dir;
};

// Out-of-class definition of the static pointer; it is null outside the suite.
QTemporaryDir* ReportCli::s_dir = nullptr;

// A Bradesco return file: header, one paid title, trailer.
QByteArray bradescoReturn()
{
    // Writes value at a 1-based column, overwriting exactly value.size() characters, so each line
    // keeps its 400 characters. For example, put(detail, 109, "06") fills columns 109–110, which
    // are indexes 108 and 109.
    auto put = [](std::string& line, int from, const std::string& value) {
        line.replace(static_cast<std::size_t>(from - 1), value.size(), value);
    };
    std::string header(400, ' ');
    put(header, 1, "02RETORNO01COBRANCA");
    // The detail line starts as all zeros, so any numeric field not set reads as zero. Text fields
    // are blanked explicitly with spaces.
    std::string detail(400, '0');
    put(detail, 1, "102");
    put(detail, 4, "12345678000190");
    put(detail, 18, std::string(4, ' '));
    put(detail, 37, "4");
    // This number is later found as "00000001234" in the return report's PDF text.
    put(detail, 71, "00000001234");
    put(detail, 82, "P");
    put(detail, 83, std::string(26, ' '));
    // "06" here surfaces in the report as "Ocorrência 6".
    put(detail, 109, "06");
    put(detail, 111, "100326");
    put(detail, 117, "200/1     ");
    put(detail, 127, std::string(20, ' '));
    put(detail, 147, "050326");
    put(detail, 153, "0000000010000");
    // These 13 digits carry two implied decimals: 0000000010250 is printed as "102,50", and
    // 0000000000250 on the next line as "2,50".
    put(detail, 254, "0000000010250");
    put(detail, 267, "0000000000250");
    put(detail, 293, "   ");
    // The ddMMyy value 110326 is printed as "11/03/2026".
    put(detail, 296, "110326");
    put(detail, 302, std::string(99, ' '));
    std::string trailer(400, ' ');
    put(trailer, 1, "9");
    // Header, detail and trailer, each 400 characters, are joined with CRLF line ends.
    return QByteArray::fromStdString(header + "\r\n" + detail + "\r\n" + trailer + "\r\n");
}

// The return file is written into the shared folder first. Then each case runs the CLI into
// <report>.pdf and checks the text extracted from that PDF.
TEST_F(ReportCli, EveryReportAsAPdfWithItsRowsAndTotals)
{
    // This file name is passed by the first rptRetornoBancario240 case, which also expects to find
    // it printed in the report.
    QFile ret(path(QStringLiteral("CB100301.RET")));
    ASSERT_TRUE(ret.open(QIODevice::WriteOnly));
    ret.write(bradescoReturn());
    ret.close();

    // Receipts and return reports set period to false: they run without march() and are not
    // checked for the period line. absent lists texts that must not appear in the PDF.
    struct Case {
        QString report;
        QStringList args;     // besides the period
        QStringList expected; // texts the PDF shows
        bool period = true;
        QStringList absent = {};
    };
    const Case cases[] = {
        {"rptcontpagar", {}, {"Títulos a pagar por vencimento", "Vencimento: 05/03/2026", "1 - Laticínios Vale Verde",
                              "Renato Siqueira", "Total do vencimento 05/03/2026", "150,00", "Total geral (4 registros)", "186,50"}},
        {"rptcontaspagarforn", {"--fornecedor", "2"}, {"Fornecedor: 2 - Moinho Goiás", "Total geral (1 registro)", "50,00"}},
        {"rptcontaspagas", {}, {"Banco: todos", "Baixa em 09/03/2026", "09/03/2026 10:00:00", "Total geral (4 registros)", "155,00"}},
        {"rptcontaspagas", {"--banco", "1"}, {"Banco: 1", "Total geral (1 registro)", "70,00"}},
        {"rptcontpagdatpag", {"--banco", "104"}, {"Títulos pagos por data de pagamento", "Pagamento em 11/03/2026", "40,00"}},
        {"rptchpagar", {}, {"Cheques emitidos em aberto", "Situação: Aberto", "850001", "Pré-datado", "420,00"}},
        {"rptcontrec", {}, {"Títulos a receber por vencimento", "2 - Padaria D'Ouro", "Total geral (4 registros)", "235,00", "30,00",
                            "205,00"}},
        {"rptcontareccliente", {"--cliente", "2"}, {"Cliente: 2 - Padaria D'Ouro", "Total geral (2 registros)", "125,00", "95,00"}},
        {"rptcontarecvendedor", {"--vendedor", "1"}, {"Vendedor: 1 - Carlos Nunes", "Total geral (2 registros)", "145,00"}},
        {"rptcontarectpdoc", {"--tipo", "2"}, {"Tipo de documento: 2 - DUPLICATA", "Emissão: 02/03/2026", "Vencimento: 05/03/2026",
                                               "Total da emissão 02/03/2026", "100,00"}},
        {"rptcontarectpdoc", {"--tipo", "2", "--agrupar", "cliente"}, {"por cliente", "Cliente: Padaria D'Ouro",
                                                                       "Total do cliente Supermercado Bom Preço", "Total geral (4 registros)", "223,00"}},
        {"rptcontarectpdocvenc", {"--tipo", "1"}, {"Tipo de documento: 1 - BOLETO BANCÁRIO", "Vencimento: 15/03/2026", "45,00"}},
        {"rptcontarectpdocclievenc", {"--tipo", "2"}, {"Cliente: Cliente da Filial", "Total geral (3 registros)", "190,00"},
         true, {"Tipo de documento: 2 -"}},   // two companies name type 2 differently
        {"rptcontasrecebidas", {}, {"Títulos recebidos por data de movimentação", "Baixa parcial", "Novo vencimento", "90,00"}},
        {"rptcontrecdatpag", {}, {"Pagamento em 07/03/2026", "Total geral (2 registros)", "145,00"}},
        {"rptchreceber", {}, {"Cheques a receber em aberto", "Situação: Aberto", "900002", "225,25"}},
        {"rptchrecdevolvido", {}, {"Cheques recebidos devolvidos", "Situação: Devolvido", "Sem fundos", "11/03/2026", "210,00"}},
        {"rptchreccompensado", {}, {"Cheques recebidos compensados", "900004", "99,90"}},
        {"rptrelgerenanal", {}, {"Resultado gerencial analítico", "Grupo: DESPESAS FINANCEIRAS", "Conta: TARIFAS BANCÁRIAS",
                                 "Total do grupo DESPESAS OPERACIONAIS", "90,00", "95,00"}},
        {"rptmovcaixa", {}, {"Movimento de caixa", "Data: 02/03/2026", "Inexistente", "Saldo do período", "105,00", "75,00"}},
        {"rptmovbanco", {}, {"Movimento bancário", "Depósito", "12,40", "1.000,00", "987,60"}},
        {"rptrelresumocx", {}, {"Resumo diário de vendas", "Tipo de documento: BOLETO BANCÁRIO", "5002", "357,50"}},
        {"rptRecibo", {}, {"RECIBO", "CPF/CNPJ: 98.765.432/0001-10 - Oficina Central Ltda", "Conserto do caminhão", "1.234,56",
                           "corte aqui"}, false},
        {"rptRecibo1via", {"--recibo", "7"}, {"CPF/CNPJ: 123.456.789-09 - José Antônio da Conceição", "150,00"}, false},
        {"rptReemRecibo", {"--movimento", "2026-03-10T14:00:00"}, {"(reemissão)", "Referente ao aluguel de março"}, false},
        {"rptRetornoBancario240", {"--retorno", path(QStringLiteral("CB100301.RET")), "--banco", "237"},
         {"Retorno bancário", "Arquivo: ", "CB100301.RET", "Ocorrência 6", "00000001234", "200/1", "102,50", "2,50", "11/03/2026"},
         false},
        // A real CNAB 240 return: its 15-digit document numbers are printed whole.
        {"rptRetornoBancario240",
         {"--retorno", QStringLiteral(FIN_SAMPLES_DIR "/cnab/240/756/CNAB240SICOOB.RET"), "--banco", "756", "--layout", "240"},
         {"Ocorrência 6 - Liquidação", "000000000000012", "000000000000013", "13/08/2015", "6,00"},
         false},
    };
    // Cases that repeat a report name, such as rptcontaspagas, overwrite the same PDF; each one is
    // checked before the next run.
    for (const Case& c : cases) {
        const QString out = path(c.report + QStringLiteral(".pdf"));
        QStringList args{c.report};
        if (c.period)
            args << march();
        args << c.args << QStringLiteral("--saida") << out;
        const CliRun r = cli(args);
        // An ASSERT here stops the whole test at the first report that fails, showing the CLI's
        // stderr.
        ASSERT_EQ(r.code, 0) << c.report.toStdString() << ": " << r.err.toStdString();
        const QString text = test::pdfFileText(out);
        // For looking at the pages: FIN_SCREENSHOT_DIR keeps a copy of each PDF.
        if (const QByteArray keep = qgetenv("FIN_SCREENSHOT_DIR"); !keep.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(keep));
            const QString copy = QDir(QString::fromLocal8Bit(keep)).filePath(QFileInfo(out).fileName());
            // QFile::copy does not overwrite an existing file, so the old copy is removed first.
            QFile::remove(copy);
            QFile::copy(out, copy);
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Distribuidora Horizonte Ltda"))) << c.report.toStdString();
        // A receipt is a form of its own, without the page footer of the lists.
        if (!c.report.contains(QStringLiteral("Recibo"))) {
            // The match is case-sensitive, so rptRecibo, rptRecibo1via and rptReemRecibo skip this
            // check. rptRetornoBancario240 has no "Recibo" in its name and must still show "Página
            // 1 de 1".
            EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de 1"))) << c.report.toStdString();
        }
        if (c.period) {
            EXPECT_TRUE(text.contains(QStringLiteral("Período: 01/03/2026 a 31/03/2026"))) << c.report.toStdString();
        }
        for (const QString& e : c.expected)
            EXPECT_TRUE(text.contains(e)) << c.report.toStdString() << ": " << e.toStdString() << "\n" << text.toStdString();
        // absent holds only "Tipo de documento: 2 -", for the report whose rows span two
        // companies.
        for (const QString& e : c.absent)
            EXPECT_FALSE(text.contains(e)) << c.report.toStdString() << ": " << e.toStdString();
    }
}

// The period is given backwards, from 31/03 to 01/03, so no row can match. The CLI must still
// succeed and write a PDF with the "Saldo" heading and "Nenhum registro".
TEST_F(ReportCli, AReportWithoutRowsStillOpens)
{
    const QString out = path(QStringLiteral("vazio.pdf"));
    const CliRun r = cli({QStringLiteral("rptcontrec"), QStringLiteral("--de"), QStringLiteral("31/03/2026"), QStringLiteral("--ate"),
                       QStringLiteral("01/03/2026"), QStringLiteral("--saida"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString text = test::pdfFileText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nenhum registro")));
}

TEST_F(ReportCli, CsvOpensWithTheColumnsAndNumbers)
{
    const QString out = path(QStringLiteral("receber.csv"));
    const CliRun r = cli(QStringList{QStringLiteral("rptcontrec")} + march() + QStringList{QStringLiteral("--saida"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QByteArray bytes = test::readFile(out);
    // The CSV starts with the UTF-8 byte order mark; the three bytes are skipped before decoding.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Five lines: the heading plus the four rows the PDF case counts for rptcontrec ("Total geral
    // (4 registros)"). The CSV therefore has no total line.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "Emp.;Doc.;Parc.;Cliente;Vendedor;Tipo doc.;NF;Emissão;Vencimento;Valor título;Recebido;Saldo");
    EXPECT_EQ(lines[1], "1;200;1;1 - Supermercado Bom Preço;Carlos Nunes;DUPLICATA;5001;02/03/2026;05/03/2026;100,00;;100,00");
    // Missing seller and NF become empty fields. The balance is 80,00 − 30,00 = 50,00.
    EXPECT_EQ(lines[2], "1;201;1;2 - Padaria D'Ouro;;DUPLICATA;;01/03/2026;05/03/2026;80,00;30,00;50,00");
}

TEST_F(ReportCli, RefusalsSayWhatIsWrongAndWriteNothing)
{
    struct Case {
        QStringList args;
        int code;
        QString message;
    };
    // Every case aims at the same output file, which must still not exist after any of them.
    const QString out = path(QStringLiteral("recusado.pdf"));
    // Argument errors exit with 2 and each names its cause, including the bank code "1 OR 1=1"
    // rejected as an invalid code and 31/02 rejected as a date. An output folder that does not
    // exist exits with 1.
    const Case cases[] = {
        {{"rptnada", "--saida", out}, 2, "Relatório não encontrado: rptnada"},
        {QStringList{"rptcontareccliente", "--cliente", "12a"} + march() + QStringList{"--saida", out}, 2, "Código inválido: 12a"},
        {QStringList{"rptcontareccliente"} + march() + QStringList{"--saida", out}, 2, "Informe o código do cliente."},
        {QStringList{"rptcontaspagas", "--banco", "1 OR 1=1"} + march() + QStringList{"--saida", out}, 2, "Código inválido: 1 OR 1=1"},
        {{"rptcontrec", "--de", "31/02/2026", "--ate", "01/03/2026", "--saida", out}, 2, "Data inválida: 31/02/2026"},
        {{"rptcontrec", "--saida", out}, 2, "Informe o período"},
        {QStringList{"rptcontrec"} + march() + QStringList{"--saida", path(QStringLiteral("r.txt"))}, 2, ".pdf, .html ou .csv"},
        {QStringList{"rptcontrec"} + march(), 2, "Uso:"},
        {QStringList{"rptcontrec"} + march() + QStringList{"--saida", path(QStringLiteral("nao/existe/r.pdf"))}, 1, "nao/existe"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // This is checked after every case, so a case that wrote the file would also make all
        // later cases fail.
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
