/*
 * Turns a prepared report into a PDF, printed pages, HTML or CSV, and into preview images. Pages
 * are drawn in tenths of a millimetre, and paintPage scales them to each device's resolution. PDF
 * and printer output walk the pages in order and call the progress callback after each page; the
 * callback throws OutputCancelled when it returns false. Saving builds the whole byte array before
 * anything is written.
 */
#include "reports/output.h"

#include "common/errors.h"
#include "common/wholefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace fin::reports {

namespace {

// Drawing units per inch: 25.4 mm counted in tenths of a millimetre, matching the receipt's 1335
// units for 133.5 mm.
constexpr double kUnitsPerInch = 254.0;

QPageLayout a4(QPageLayout::Orientation orientation)
{
    // Zero margins, so the device's page origin is the paper corner that the report's coordinates
    // start from.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0));
}

void tick(const PageProgress& progress, int page, int count)
{
    // An empty callback never stops the output.
    if (progress && !progress(page, count))
        throw OutputCancelled();
}

} // namespace

std::optional<OutputFormat> outputFormatFor(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"pdf")
        return OutputFormat::Pdf;
    if (ext == u"html" || ext == u"htm")
        return OutputFormat::Html;
    if (ext == u"csv")
        return OutputFormat::Csv;
    return std::nullopt;
}

void paintPage(QPainter& painter, const PreparedReport& report, int index, double dotsPerInch)
{
    // save and restore keep the scale from piling up when the same painter draws page after page.
    painter.save();
    // At 300 dpi the factor is 300 / 254, about 1.18, so a 1335-unit height becomes about 1577
    // device pixels.
    const double s = dotsPerInch / kUnitsPerInch;
    painter.scale(s, s);
    report.drawPage(painter, index);
    painter.restore();
}

QImage pageImage(const PreparedReport& report, int index, double dotsPerInch)
{
    const QSizeF page = pageSize(report.orientation()) * (dotsPerInch / kUnitsPerInch);
    QImage image(page.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintPage(p, report, index, dotsPerInch);
    return image;
}

QByteArray pdfBytes(const PreparedReport& report, const PageProgress& progress)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(a4(report.orientation()));
        writer.setTitle(report.title());
        writer.setCreator(QStringLiteral("Financeiro"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw common::FileWriteError(QStringLiteral("Não foi possível gerar o PDF do relatório."));
        const int count = report.pageCount();
        for (int i = 0; i < count; ++i) {
            // The writer already has a first page, so a new one is asked for only between pages.
            if (i > 0 && !writer.newPage())
                throw common::FileWriteError(QStringLiteral("Não foi possível gerar o PDF do relatório."));
            paintPage(painter, report, i, writer.resolution());
            tick(progress, i + 1, count);
        }
        // Ending the painter completes the PDF; the writer then goes out of scope before the
        // buffer is read.
        painter.end();
    }
    return buffer.data();
}

QByteArray reportBytes(const PreparedReport& report, OutputFormat format, const PageProgress& progress)
{
    switch (format) {
    case OutputFormat::Html:
        return report.html().toUtf8();
    case OutputFormat::Csv:
        return report.csv();
    case OutputFormat::Pdf:
        break;
    }
    // Pdf leaves the switch, so it and any value outside the three cases produce a PDF.
    return pdfBytes(report, progress);
}

void saveReport(const PreparedReport& report, const QString& path, OutputFormat format, const PageProgress& progress)
{
    // reportBytes runs to completion, including any cancellation, before the file is opened.
    common::writeWholeFile(path, reportBytes(report, format, progress), true);
}

void printReport(const PreparedReport& report, QPrinter& printer, const PageProgress& progress)
{
    printer.setDocName(kPrintJobTitle);
    printer.setFullPage(true);
    printer.setPageLayout(a4(report.orientation()));
    QPainter painter;
    if (!painter.begin(&printer))
        throw common::FileWriteError(QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(printer.printerName()));
    const int count = report.pageCount();
    try {
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !printer.newPage())
                throw common::FileWriteError(QStringLiteral("A impressora parou na página %1.").arg(i + 1));
            paintPage(painter, report, i, printer.resolution());
            tick(progress, i + 1, count);
        }
    } catch (...) {
        // The job is aborted before the exception goes on, whether it came from a stopped printer,
        // a failed page or OutputCancelled.
        printer.abort();
        throw;
    }
    if (!painter.end())
        throw common::FileWriteError(QStringLiteral("A impressão não foi concluída."));
}

} // namespace fin::reports
