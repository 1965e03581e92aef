#pragma once

// Running a report from a window: its rows are read, "Opções de impressão"
// asks where it goes, and then the preview, the printer or a file gets it,
// with "Status de impressão" while the pages are produced.

#include "reports/output.h"
#include "reports/run.h"

class QWidget;

namespace fin::ui {

class Session;

// False when the user gave up in "Opções de impressão" (nothing went out).
bool runReport(Session& session, QWidget* parent, const reports::ReportRequest& request);

// The three ends of a report, also offered by the preview. A stop asked in
// the status window ends quietly; a failure throws.
void printPrepared(QWidget* parent, const reports::PreparedReport& report);
// Writes the file (format from its extension, else `format`); returns the path written.
QString savePrepared(QWidget* parent, const reports::PreparedReport& report, const QString& path,
                     reports::OutputFormat format);

inline const QString kGeneratingPage = QStringLiteral("Aguarde gerando página %p");
inline const QString kPrintingPage = QStringLiteral("Printing page %p");

} // namespace fin::ui
