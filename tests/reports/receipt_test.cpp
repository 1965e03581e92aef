// The printed receipts: one copy or two on a page, the parties, the amount
// in figures and in words, place and date, and the logo when its file exists.

#include "finance/receipt/receipt.h"
#include "reports/output.h"
#include "reports/run.h"
#include "sql.h"
#include "support.h"
#include "tempdb.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fin;

namespace {

// Both the receipt's issue day and its print time fall on one fixed day, so the expected "14 de
// março de 2031" does not depend on the day the suite runs.
const base::Date kToday = base::Date::fromYmd(2031, 3, 14);
const QDateTime kPrinted(QDate(2031, 3, 14), QTime(9, 0));

// The amount is in Brazilian form, so "1.234,56" is one thousand two hundred thirty-four and 56
// cents, the figure the first test expects spelled out in words; `cash` stays false unless a test
// asks for it, and the second test passes true and then reprints from the movement the issue
// returned.
finance::IssueReceiptInput input(finance::ReceiptKind kind, bool cash = false)
{
    finance::IssueReceiptInput in;
    in.codEmp = QStringLiteral("1");
    in.cpfCnpj = QStringLiteral("123.456.789-09");
    // The accented name checks that non-ASCII letters reach the PDF text unchanged.
    in.nomeRazao = QStringLiteral("José Antônio da Conceição");
    in.valor = QStringLiteral("1.234,56");
    in.texto = QStringLiteral("conserto da câmara fria");
    in.kind = kind;
    in.movimentaCaixa = cash;
    in.codConta = 1;
    in.hoje = kToday;
    return in;
}

// The base folder of the suite's fixed paths, for this test alone.
struct BaseFolder {
    QTemporaryDir dir;
    BaseFolder()
    {
        // The logo is looked up under this base folder; KVT is created empty, so the logo exists
        // only after putLogo writes it.
        qputenv("FINANCEIRO_BASE", dir.path().toLocal8Bit());
        QDir(dir.path()).mkpath(QStringLiteral("KVT"));
    }
    // The variable is unset when the fixture ends, so later tests in the process do not see this
    // folder.
    ~BaseFolder() { qunsetenv("FINANCEIRO_BASE"); }
    void putLogo() const
    {
        // The image is a solid pure red, which redPixels counts, so any exact red on the page is
        // taken as the logo being drawn.
        QImage red(200, 100, QImage::Format_RGB32);
        red.fill(Qt::red);
        // ASSERT_TRUE in a helper leaves only this helper on failure; the failure is still
        // recorded against the test.
        ASSERT_TRUE(red.save(QDir(dir.path()).filePath(QStringLiteral("KVT/LOGO_EMP.bmp"))));
    }
};

std::unique_ptr<reports::PreparedReport> print(data::Database& db, const QString& name, const finance::ReportInput& in)
{
    reports::ReportRequest r;
    r.name = name;
    r.input = in;
    // Every print passes the logo parameter, so the tests differ only in whether the logo file
    // exists.
    r.params.insert(QStringLiteral("ImgLogo"), finance::kReceiptLogo);
    return reports::prepareReport(db, r, kPrinted);
}

// The page's text with every run of blanks and line ends made one blank.
QString pageText(const reports::PreparedReport& report, const char* keep)
{
    const QByteArray pdf = reports::pdfBytes(report);
    // When FIN_SCREENSHOT_DIR is set, the PDF is also saved there as `keep`.pdf for a look by eye;
    // if that file cannot be opened it is skipped without error.
    if (const QByteArray dir = qgetenv("FIN_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        QFile f(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(keep) + QStringLiteral(".pdf")));
        if (f.open(QIODevice::WriteOnly))
            f.write(pdf);
    }
    // pdftotext lays text out with line breaks and padding, and simplified() joins them so a
    // sentence can be matched whole.
    return test::pdfText(pdf).simplified();
}

int redPixels(const reports::PreparedReport& report)
{
    const QImage page = reports::pageImage(report, 0, 40);
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) == QColor(Qt::red))
                ++red;
    return red;
}

} // namespace

TEST(PrintedReceipt, OneCopyCarriesThePartiesTheAmountInWordsThePlaceAndTheDate)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    BaseFolder base;
    const auto issued = finance::IssueReceipt(tmp.db(), input(finance::ReceiptKind::Recebimento));
    finance::ReportInput in;
    in.receipt = issued.codRecibo;
    const auto report = print(tmp.db(), finance::kReceiptOneCopy, in);
    EXPECT_EQ(report->pageCount(), 1);
    const QString text = pageText(*report, "recibo_1via");
    // For a Recebimento the person typed in is the payer and the demo company is the receiver.
    for (const QString& expected : {
             QStringLiteral("RECIBO"),
             QStringLiteral("Nº %1").arg(issued.codRecibo),
             QStringLiteral("Pagador: CPF/CNPJ: 123.456.789-09 - José Antônio da Conceição"),
             QStringLiteral("Recebedor: CPF/CNPJ: 12.345.678/0001-95 - Distribuidora Horizonte Ltda"),
             QStringLiteral("Recebi(emos) do pagador acima a importância de R$ 1.234,56 (um mil, duzentos e trinta "
                            "e quatro reais e cinquenta e seis centavos), referente a: conserto da câmara fria."),
             QStringLiteral("Goiânia - GO, 14 de março de 2031."),
         })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n in: " << text.toStdString();
    // A single copy has the receipt sentence once; two copies would show it twice.
    EXPECT_EQ(text.count(QStringLiteral("Recebi(emos)")), 1);
    // The cut line appears only when two copies share the page.
    EXPECT_FALSE(text.contains(QStringLiteral("corte aqui")));
    // No putLogo call was made in this test, so the logo file is absent.
    EXPECT_EQ(redPixels(*report), 0);   // no logo file, no logo
}

TEST(PrintedReceipt, TwoCopiesOnOnePageAndAPaymentSwapsTheParties)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    BaseFolder base;
    base.putLogo();
    const auto issued = finance::IssueReceipt(tmp.db(), input(finance::ReceiptKind::Pagamento, true));
    finance::ReportInput in;
    in.receipt = issued.codRecibo;
    const auto report = print(tmp.db(), finance::kReceiptTwoCopies, in);
    EXPECT_EQ(report->pageCount(), 1);
    const QString text = pageText(*report, "recibo_2vias");
    // A Pagamento puts the demo company as payer and the person as receiver, and both copies on
    // the one page repeat them, hence the count of 2.
    EXPECT_EQ(text.count(QStringLiteral("Pagador: CPF/CNPJ: 12.345.678/0001-95 - Distribuidora Horizonte Ltda")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Recebedor: CPF/CNPJ: 123.456.789-09 - José Antônio da Conceição")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("corte aqui")));
    // putLogo ran above, so the red logo must appear.
    EXPECT_GT(redPixels(*report), 0);

    // Reprinted from its cash movement.
    finance::ReportInput again;
    // The receipt was issued with cash movement on, so it carries a movement code to reprint from.
    again.movement = issued.codMovimento;
    const auto reissue = print(tmp.db(), finance::kReceiptReissue, again);
    const QString reprinted = pageText(*reissue, "recibo_reemissao");
    EXPECT_TRUE(reprinted.contains(QStringLiteral("(reemissão)")));
    // The reprint keeps the receipt's own number.
    EXPECT_TRUE(reprinted.contains(QStringLiteral("Nº %1").arg(issued.codRecibo)));
}
