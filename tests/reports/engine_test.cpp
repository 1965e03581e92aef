// The report engine over rows built in memory: groups and totals, paging,
// the empty report, and the PDF, HTML and CSV a user receives.

#include "common/errors.h"
#include "common/wholefile.h"
#include "reports/banded.h"
#include "reports/catalogue.h"
#include "reports/output.h"
#include "reports/return_list.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fin;
using namespace fin::reports;
using fin::test::pdfText;

namespace {

// Parses a literal with a dot as decimal separator, such as "1234.56". The result is dereferenced
// directly, so callers pass only well-formed literals.
base::Money money(const char* text)
{
    return *base::Money::parse(text);
}

// Due date, document, customer, value, received: the shape of the open receivables.
std::shared_ptr<TableModel> titles(std::initializer_list<std::tuple<int, int, const char*, const char*, const char*>> rows)
{
    // Columns carry the names byDueDate refers to, and d is the day of March 2026. A null received
    // becomes a null Value, which the Saldo column treats as nothing received: 100,00 stays
    // 100,00.
    auto m = std::make_shared<TableModel>(
        QStringList{"DAT_VENCIMENTO", "COD_DOC", "NOM_RAZAO_SOCIAL", "VLR_TITULO", "VLR_RECEBIDO"});
    for (const auto& [d, doc, name, value, received] : rows)
        m->append({base::Date::fromYmd(2026, 3, d), doc, QString::fromUtf8(name), money(value),
                   received ? data::Value(money(received)) : data::Value()});
    return m;
}

// The Saldo column reads VLR_TITULO and also names VLR_RECEBIDO; the expected output shows the
// second subtracted from the first, for example 80,00 − 30,00 = 50,00. The single group breaks on
// the due date, opening with "Vencimento: " plus the date and closing with "Total do vencimento"
// plus the date.
BandedLayout byDueDate()
{
    BandedLayout l;
    l.reportTitle = QStringLiteral("Títulos a receber");
    l.columns = {{QStringLiteral("COD_DOC"), QStringLiteral("Documento"), 20, Format::Integer, {}, {}},
                 {QStringLiteral("NOM_RAZAO_SOCIAL"), QStringLiteral("Cliente"), 60, Format::Text, {}, {}},
                 {QStringLiteral("VLR_TITULO"), QStringLiteral("Valor"), 25, Format::Money, {}, {}},
                 {QStringLiteral("VLR_TITULO"), QStringLiteral("Saldo"), 25, Format::Money, QStringLiteral("VLR_RECEBIDO"), {}}};
    l.groups = {{QStringLiteral("DAT_VENCIMENTO"), QStringLiteral("Vencimento: "), QStringLiteral("Total do vencimento"), {},
                 false}};
    return l;
}

ReportContext context()
{
    ReportContext c;
    c.companyName = QStringLiteral("Distribuidora Horizonte Ltda");
    c.parameterLine = QStringLiteral("Período: 01/03/2026 a 31/03/2026");
    // A fixed print time lets the footer "Impresso em 15/03/2026 às 10:42:13" be checked exactly.
    c.printedAt = QDateTime(QDate(2026, 3, 15), QTime(10, 42, 13));
    return c;
}

// The table rows of the HTML output, cells joined by " | ", empty cells dropped.
QStringList htmlRows(const QString& html)
{
    QStringList out;
    // The patterns are compiled once. The non-greedy .*? stops each match at its own </tr>.
    // Without DotAll, "." does not cross a newline, so the helper only sees rows written on one
    // line.
    static const QRegularExpression kRow(QStringLiteral("<tr[^>]*>(.*?)</tr>"));
    static const QRegularExpression kCell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"));
    for (auto row = kRow.globalMatch(html); row.hasNext();) {
        QStringList cells;
        const QString inner = row.next().captured(1);
        for (auto cell = kCell.globalMatch(inner); cell.hasNext();) {
            // Only &amp; is unescaped; any other entity stays as written.
            const QString text = cell.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            // Dropping empty cells is why a group header row reads just "Vencimento: 05/03/2026",
            // and a total row reads "Total do vencimento 05/03/2026 | 180,00 | 150,00".
            if (!text.isEmpty())
                cells << text;
        }
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

// Values 100,00 + 80,00 give 180,00, and balances 100,00 + 50,00 give 150,00. Adding 1.234,56 to
// each gives the grand totals 1.414,56 and 1.384,56.
TEST(ReportEngine, GroupsCarryTheirTotalsAndTheGrandTotalEveryMoneyColumn)
{
    const auto report = byDueDate().prepare(
        titles({{5, 200, "Supermercado Bom Preço", "100.00", nullptr},
                {5, 201, "Padaria D'Ouro", "80.00", "30.00"},
                {15, 204, "Padaria D'Ouro", "1234.56", nullptr}}),
        context());
    EXPECT_EQ(htmlRows(report->html()), (QStringList{
                                            "Documento | Cliente | Valor | Saldo",
                                            "Vencimento: 05/03/2026",
                                            "200 | Supermercado Bom Preço | 100,00 | 100,00",
                                            "201 | Padaria D'Ouro | 80,00 | 50,00",
                                            "Total do vencimento 05/03/2026 | 180,00 | 150,00",
                                            "Vencimento: 15/03/2026",
                                            "204 | Padaria D'Ouro | 1.234,56 | 1.234,56",
                                            "Total do vencimento 15/03/2026 | 1.234,56 | 1.234,56",
                                            "Total geral (3 registros) | 1.414,56 | 1.384,56",
                                        }));
    EXPECT_EQ(report->pageCount(), 1);
    const QString text = pdfText(pdfBytes(*report));
    for (const char* expected : {"Distribuidora Horizonte Ltda", "Títulos a receber", "Período: 01/03/2026 a 31/03/2026",
                                 "Vencimento: 05/03/2026", "1.234,56", "Total geral (3 registros)", "1.414,56",
                                 "Página 1 de 1", "Impresso em 15/03/2026 às 10:42:13"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST(ReportEngine, NestedGroupsCloseInnerBeforeOuter)
{
    BandedLayout l = byDueDate();
    // Inserted in front, the customer group is the outer one. Its change forces a new due-date
    // group even when the date repeats: B's row on 06/03 opens "Vencimento: 06/03/2026" again.
    l.groups.insert(l.groups.begin(), {QStringLiteral("NOM_RAZAO_SOCIAL"), QStringLiteral("Cliente: "),
                                       QStringLiteral("Total do cliente"), {}, false});
    // With no grand total, the expected rows end at "Total do cliente B". mid(1) skips the column
    // headings.
    l.grandTotal.clear();
    const auto report = l.prepare(titles({{5, 1, "A", "1.00", nullptr}, {6, 2, "A", "2.00", nullptr},
                                          {6, 3, "B", "4.00", nullptr}}),
                                  context());
    const QStringList rows = htmlRows(report->html());
    EXPECT_EQ(rows.mid(1), (QStringList{
                               "Cliente: A", "Vencimento: 05/03/2026", "1 | A | 1,00 | 1,00",
                               "Total do vencimento 05/03/2026 | 1,00 | 1,00", "Vencimento: 06/03/2026",
                               "2 | A | 2,00 | 2,00", "Total do vencimento 06/03/2026 | 2,00 | 2,00",
                               "Total do cliente A | 3,00 | 3,00", "Cliente: B", "Vencimento: 06/03/2026",
                               "3 | B | 4,00 | 4,00", "Total do vencimento 06/03/2026 | 4,00 | 4,00",
                               "Total do cliente B | 4,00 | 4,00",
                           }));
}

TEST(ReportEngine, AReportWithoutRowsStillShowsItsHeadings)
{
    // An empty model still yields one page with headings and "Nenhum registro", but no total line.
    const auto report = byDueDate().prepare(titles({}), context());
    EXPECT_EQ(report->pageCount(), 1);
    EXPECT_EQ(htmlRows(report->html()), (QStringList{"Documento | Cliente | Valor | Saldo", "Nenhum registro"}));
    const QString text = pdfText(pdfBytes(*report));
    EXPECT_TRUE(text.contains(QStringLiteral("Documento")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nenhum registro")));
    EXPECT_FALSE(text.contains(QStringLiteral("Total geral")));
}

// An amount or a number wider than its column is printed whole, never cut
// with an ellipsis into what reads as another amount.
TEST(ReportEngine, AmountsWiderThanTheirColumnArePrintedWhole)
{
    // The document, value and balance columns are far too narrow for 1234567 and the millions
    // below.
    BandedLayout l = byDueDate();
    // Widths are shares of the line: the name takes nearly all of it.
    l.columns[0].width = 10;    // document
    l.columns[1].width = 300;   // name
    l.columns[2].width = 10;    // value and its totals
    l.columns[3].width = 10;
    const auto report = l.prepare(titles({{5, 1234567, "Supermercado Bom Preço Ltda", "9999999.99", nullptr},
                                          {5, 7, "Padaria D'Ouro", "8888888.88", nullptr}}),
                                  context());
    const QString text = pdfText(pdfBytes(*report));
    // 9.999.999,99 + 8.888.888,88 = 18.888.888,87: the grand total must also be printed whole.
    for (const char* whole : {"1234567", "9.999.999,99", "8.888.888,88", "18.888.888,87"})
        EXPECT_TRUE(text.contains(QLatin1String(whole))) << whole << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Supermercado Bom Preço Ltda")));
}

TEST(ReportEngine, LongReportsPageEveryRowOnceAndNumberThePages)
{
    auto m = std::make_shared<TableModel>(
        QStringList{"DAT_VENCIMENTO", "COD_DOC", "NOM_RAZAO_SOCIAL", "VLR_TITULO", "VLR_RECEBIDO"});
    // Day 1 + i/20 puts 20 rows on each due date from 01/03 to 13/03, with 10 on the last. Each
    // row's value of 1 adds up to 250,00.
    const int rows = 250;
    for (int i = 0; i < rows; ++i)
        m->append({base::Date::fromYmd(2026, 3, 1 + i / 20), 10000 + i, QStringLiteral("Cliente %1").arg(i),
                   base::Money::fromUnits(1), data::Value()});
    const auto report = byDueDate().prepare(m, context());
    const int pages = report->pageCount();
    ASSERT_GT(pages, 3);
    const QString text = pdfText(pdfBytes(*report));
    for (int i = 0; i < rows; ++i)
        EXPECT_EQ(text.count(QStringLiteral("%1").arg(10000 + i)), 1) << i;
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages))) << p;
    // Every page repeats the title and the headings.
    EXPECT_EQ(text.count(QStringLiteral("Títulos a receber")), pages);
    // The heading word occurs nowhere but in the repeated column headings, so its count equals the
    // page count.
    EXPECT_EQ(text.count(QStringLiteral("Documento")), pages);
    EXPECT_TRUE(text.contains(QStringLiteral("Total geral (250 registros)")));
    EXPECT_TRUE(text.contains(QStringLiteral("250,00")));
    // A page that starts inside a group names it again.
    EXPECT_GT(text.count(QStringLiteral("(continuação)")), 0);
    // A group line never ends a page: it goes with its first row.
    for (const QString& page : text.split(u'\f', Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& l : page.split(u'\n', Qt::SkipEmptyParts))
            if (!l.trimmed().isEmpty() && !l.contains(QStringLiteral("Página ")))
                lines << l.trimmed();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_FALSE(lines.last().startsWith(QStringLiteral("Vencimento: "))) << page.toStdString();
    }
}

TEST(ReportEngine, CsvOpensInABrazilianSpreadsheet)
{
    auto m = std::make_shared<TableModel>(QStringList{"DAT_VENCIMENTO", "COD_DOC", "NOM_RAZAO_SOCIAL", "VLR_TITULO",
                                                      "VLR_RECEBIDO"});
    // This row's name holds a semicolon and quotes, and its received value is negative. The next
    // row's name starts with "=".
    m->append({base::Date::fromYmd(2026, 3, 5), 200, QStringLiteral("Bar; \"Lanches\""), money("1234.56"), money("-0.10")});
    m->append({base::Date::fromYmd(2026, 3, 6), 201, QStringLiteral("=SOMA(A1)"), money("0.5"), data::Value()});
    BandedLayout l = byDueDate();
    l.columns.insert(l.columns.begin(), {QStringLiteral("DAT_VENCIMENTO"), QStringLiteral("Vencimento"), 20, Format::Date, {}, {}});
    const QByteArray csv = l.prepare(m, context())->csv();
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    // The expected CSV has a BOM, semicolons, CRLF line ends, and decimal commas without thousand
    // separators. A field containing ; is quoted, with inner quotes doubled. A leading = gets a '
    // prefix. The balance is 1234,56 − (−0,10) = 1234,66.
    EXPECT_EQ(QString::fromUtf8(csv.mid(3)),
              QStringLiteral("Vencimento;Documento;Cliente;Valor;Saldo\r\n"
                             "05/03/2026;200;\"Bar; \"\"Lanches\"\"\";1234,56;1234,66\r\n"
                             "06/03/2026;201;'=SOMA(A1);0,50;0,50\r\n"));
}

TEST(ReportEngine, SummaryLineIsOneTotalMinusAnother)
{
    auto m = std::make_shared<TableModel>(QStringList{"D", "VLR_DEBITO", "VLR_CREDITO"});
    m->append({QStringLiteral("venda"), money("0"), money("100")});
    m->append({QStringLiteral("frete"), money("30"), money("0")});
    BandedLayout l;
    l.reportTitle = QStringLiteral("Movimento de caixa");
    l.columns = {{QStringLiteral("D"), QStringLiteral("Complemento"), 50, Format::Text, {}, {}},
                 {QStringLiteral("VLR_DEBITO"), QStringLiteral("Débito"), 20, Format::Money, {}, {}},
                 {QStringLiteral("VLR_CREDITO"), QStringLiteral("Crédito"), 20, Format::Money, {}, {}}};
    // The summary line is credit total minus debit total: 100,00 − 30,00 = 70,00. It is printed
    // after the grand total.
    l.summary = {{QStringLiteral("Saldo do período"), QStringLiteral("VLR_CREDITO"), QStringLiteral("VLR_DEBITO")}};
    const QStringList rows = htmlRows(l.prepare(m, context())->html());
    EXPECT_EQ(rows.mid(rows.size() - 2),
              (QStringList{"Total geral (2 registros) | 30,00 | 100,00", "Saldo do período: | 70,00"}));
}

TEST(ReportEngine, AColumnTheDataLacksIsNamed)
{
    BandedLayout l = byDueDate();
    l.columns.push_back({QStringLiteral("VLR_JUROS"), QStringLiteral("Juros"), 20, Format::Money, {}, {}});
    try {
        // The model has no VLR_JUROS column, so prepare must throw. FAIL() catches the case where
        // it returns instead.
        l.prepare(titles({{5, 1, "A", "1.00", nullptr}}), context());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("VLR_JUROS")));
    }
}

TEST(ReportEngine, FilesAppearWholeOrNotAtAll)
{
    QTemporaryDir dir;
    auto m = std::make_shared<TableModel>(
        QStringList{"DAT_VENCIMENTO", "COD_DOC", "NOM_RAZAO_SOCIAL", "VLR_TITULO", "VLR_RECEBIDO"});
    for (int i = 0; i < 300; ++i)
        m->append({base::Date::fromYmd(2026, 3, 1), i, QStringLiteral("x"), base::Money::fromUnits(1), data::Value()});
    const auto report = byDueDate().prepare(m, context());

    struct Case {
        const char* name;
        std::optional<OutputFormat> format;
    };
    // Extensions are matched without regard to case, and .htm counts as HTML. A bare "pdf" with no
    // dot, or .txt, gives no format.
    for (const Case& c : {Case{"a.pdf", OutputFormat::Pdf}, Case{"a.HTML", OutputFormat::Html},
                          Case{"a.htm", OutputFormat::Html}, Case{"a.csv", OutputFormat::Csv}, Case{"a.txt", std::nullopt},
                          Case{"pdf", std::nullopt}})
        EXPECT_EQ(outputFormatFor(QString::fromLatin1(c.name)), c.format) << c.name;

    // Stopped at the second page: nothing is written, an earlier file stays.
    const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("anterior");
    earlier.close();
    int seen = 0;
    // The callback returns page < 2. seen == 2 shows the page numbers start at 1: calls for pages
    // 1 and 2 stop the save. Counting from 0 would make three calls.
    EXPECT_THROW(saveReport(*report, path, OutputFormat::Pdf, [&](int page, int) { return ++seen, page < 2; }),
                 OutputCancelled);
    EXPECT_EQ(seen, 2);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), "anterior");
    // Only the earlier file is in the folder, so a cancelled save leaves nothing else behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"relatorio.pdf"});

    saveReport(*report, path, OutputFormat::Pdf);
    EXPECT_TRUE(pdfText(fin::test::readFile(path)).contains(QStringLiteral("Página %1 de %1").arg(report->pageCount())));
    // A folder that does not exist makes saving a CSV throw FileWriteError.
    EXPECT_THROW(saveReport(*report, dir.filePath(QStringLiteral("nao/existe/x.csv")), OutputFormat::Csv),
                 common::FileWriteError);
}

TEST(ReportEngine, PreviewPagesAreDrawnAtTheAskedResolution)
{
    const auto portrait = byDueDate().prepare(titles({{5, 1, "A", "1.00", nullptr}}), context());
    // An A4 page is 8.27 × 11.69 inches; at 96 dpi that gives 794 × 1123 pixels. In landscape at
    // 48 dpi it gives 561 × 397.
    EXPECT_EQ(pageImage(*portrait, 0, 96).size(), QSize(794, 1123));
    BandedLayout wide = byDueDate();
    wide.orientation = QPageLayout::Landscape;
    const QImage landscape = pageImage(*wide.prepare(titles({}), context()), 0, 48);
    EXPECT_EQ(landscape.size(), QSize(561, 397));
    // Something is drawn: the page is not blank.
    bool ink = false;
    // Scanning stops at the first pixel that is not white.
    for (int y = 0; y < landscape.height() && !ink; ++y)
        for (int x = 0; x < landscape.width() && !ink; ++x)
            ink = landscape.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(ink);
}

TEST(ReportEngine, CatalogueNamesEveryReportAndRefusesOthers)
{
    const QStringList names{"rptcontpagar", "rptcontaspagarforn", "rptcontaspagas", "rptcontpagdatpag", "rptchpagar",
                            "rptcontrec", "rptcontareccliente", "rptcontarecvendedor", "rptcontarectpdoc",
                            "rptcontarectpdocclie", "rptcontarectpdocvenc", "rptcontarectpdocclievenc",
                            "rptcontasrecebidas", "rptcontrecdatpag", "rptchreceber", "rptchrecdevolvido",
                            "rptchreccompensado", "rptrelgerenanal", "rptmovcaixa", "rptmovbanco", "rptrelresumocx",
                            "rptRecibo", "rptRecibo1via", "rptReemRecibo", "rptRetornoBancario240"};
    // The count matches and every name is found, so the catalogue holds exactly these 25 reports.
    EXPECT_EQ(reportCatalogue().size(), static_cast<std::size_t>(names.size()));
    for (const QString& n : names) {
        // The lookup is given upper-case names, yet e->name keeps the catalogue's own spelling.
        const ReportEntry* e = findReport(n.toUpper());
        ASSERT_NE(e, nullptr) << n.toStdString();
        EXPECT_EQ(e->name, n);
        EXPECT_FALSE(e->layout()->title().isEmpty());
    }
    EXPECT_EQ(findReport(QStringLiteral("rptnada")), nullptr);
    EXPECT_EQ(reportNotFound(QStringLiteral("rptnada")), "Relatório não encontrado: rptnada");
}

TEST(ReportEngine, ReturnListHoldsEveryColumnOfTheReturnTable)
{
    cnab::ReturnRow row;
    row.COD_MOT_OCORRENCIA = 6;
    row.DESC_OCORRENCIA = "Liquidação normal";
    row.NOSSO_NUMERO = "00001234";
    row.VALOR_PAGO = money("150.00");
    row.DT_VENCIMENTO = base::Date::fromYmd(2026, 3, 5);
    row.COD_CLIENTE = 0;
    row.RAZAO_CLIENTE = "TÍTULO NÃO ENCONTRADO OU JÁ BAIXADO";
    const auto model = returnListModel({row});
    // The model has one column per return-table column, starting with IDREG. IDREG stays null
    // because the row never sets it.
    EXPECT_EQ(model->columnNames().size(), static_cast<qsizetype>(cnab::kReturnColumnCount));
    EXPECT_EQ(model->columnNames().first(), "IDREG");
    EXPECT_TRUE(model->value(0, model->column(QStringLiteral("IDREG"))).isNull());
    EXPECT_EQ(model->value(0, model->column(QStringLiteral("NOSSO_NUMERO"))).toString(), "00001234");
    const QStringList rows = htmlRows(findReport(QStringLiteral("rptRetornoBancario240"))->layout()->prepare(model, context())->html());
    // Row 0 holds the headings. Row 1 is the occurrence group header, built from the code and its
    // description.
    EXPECT_EQ(rows.at(1), QStringLiteral("Ocorrência 6 - Liquidação normal"));
    // A customer code of 0 is still printed, followed by the name the row carries.
    EXPECT_TRUE(rows.at(2).contains(QStringLiteral("0 - TÍTULO NÃO ENCONTRADO OU JÁ BAIXADO")));
}

} // namespace
