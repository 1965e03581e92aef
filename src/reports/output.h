#pragma once

// A prepared report to PDF, printer, HTML or CSV, page by page, with a
// progress report that may stop the work. A file appears whole or not at
// all.

#include "reports/layout.h"

#include <QImage>

#include <functional>
#include <optional>
#include <stdexcept>

class QPrinter;

namespace fin::reports {

enum class OutputFormat { Pdf, Html, Csv };

// By the file's extension: .pdf, .html or .htm, .csv; nothing otherwise.
std::optional<OutputFormat> outputFormatFor(const QString& path);

// Called after each page (from 1); returning false stops the output.
using PageProgress = std::function<bool(int page, int pageCount)>;

// The user stopped the output; nothing was written or printed.
class OutputCancelled : public std::runtime_error {
public:
    OutputCancelled()
        : std::runtime_error("interrompido")
    {
    }
};

// Draws page `index` on a device of `dotsPerInch`.
void paintPage(QPainter& painter, const PreparedReport& report, int index, double dotsPerInch);
// The page as a picture (the preview).
QImage pageImage(const PreparedReport& report, int index, double dotsPerInch);

QByteArray pdfBytes(const PreparedReport& report, const PageProgress& progress = {});
QByteArray reportBytes(const PreparedReport& report, OutputFormat format, const PageProgress& progress = {});

// Writes the file completely and then puts it in place (replacing an
// earlier one); throws common::FileWriteError or OutputCancelled.
void saveReport(const PreparedReport& report, const QString& path, OutputFormat format,
                const PageProgress& progress = {});

// Sends every page to the printer as one job ("ReportPrinter Report").
void printReport(const PreparedReport& report, QPrinter& printer, const PageProgress& progress = {});

inline const QString kPrintJobTitle = QStringLiteral("ReportPrinter Report");

} // namespace fin::reports
