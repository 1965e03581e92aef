/*
 * Takes a report request through preparation, a destination dialog, and the chosen output:
 * preview, printer or file. Printing and saving share a progress dialog. Its callback shows the
 * current page and returns false once Cancelar is pressed. The cancellation then arrives as
 * reports::OutputCancelled and is caught. printPrepared and savePrepared are also used by the
 * preview dialog.
 */
#include "ui/reports/runner.h"

#include "ui/common/clock.h"
#include "ui/common/messages.h"
#include "ui/common/modal.h"
#include "ui/common/session.h"
#include "ui/reports/preview.h"
#include "ui/reports/setup.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace fin::ui {

namespace {

// "Status de impressão": the page being produced, and Cancelar to stop.
class PrintStatus {
public:
    // The dialog shows only if the work lasts longer than 400 ms. It neither hides nor resets when
    // the value reaches the maximum.
    PrintStatus(QWidget* parent, QString pattern)
        : m_dialog(parent)
        , m_pattern(std::move(pattern))
    {
        m_dialog.setObjectName(QStringLiteral("frmStatusImpressao"));
        m_dialog.setWindowTitle(QStringLiteral("Status de impressão"));
        m_dialog.setCancelButtonText(QStringLiteral("Cancelar"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(400);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
    }

    reports::PageProgress progress()
    {
        // Each call updates the maximum and value and replaces "%p" in the label pattern with the
        // page number. It then processes events so the cancel click can register. The callback
        // captures this, so it is valid only while the PrintStatus lives, which in both callers
        // spans the output call.
        return [this](int page, int count) {
            m_dialog.setMaximum(count);
            m_dialog.setValue(page);
            m_dialog.setLabelText(QString(m_pattern).replace(QStringLiteral("%p"), QString::number(page)));
            QApplication::processEvents();
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
    QString m_pattern;
};

// Restores the cursor on scope exit, including when preparation throws.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void printPrepared(QWidget* parent, const reports::PreparedReport& report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(reports::kPrintJobTitle);
    QPrintDialog dialog(&printer, parent);
    // A rejected print dialog prints nothing.
    if (runModal(dialog) != QDialog::Accepted)
        return;
    PrintStatus status(parent, kPrintingPage);
    try {
        reports::printReport(report, printer, status.progress());
    } catch (const reports::OutputCancelled&) {
    }
}

// Returns the path when the file was written and an empty string when cancelled. A format known
// from the path's extension wins over the format argument.
QString savePrepared(QWidget* parent, const reports::PreparedReport& report, const QString& path,
                     reports::OutputFormat format)
{
    PrintStatus status(parent, kGeneratingPage);
    try {
        reports::saveReport(report, path, reports::outputFormatFor(path).value_or(format), status.progress());
    } catch (const reports::OutputCancelled&) {
        return {};
    }
    return path;
}

// The report is prepared under the wait cursor before the destination dialog, so it is built even
// when that dialog is cancelled. The result is false only for that cancel and true after any
// destination, whatever its outcome.
bool runReport(Session& session, QWidget* parent, const reports::ReportRequest& request)
{
    std::unique_ptr<reports::PreparedReport> report;
    {
        WaitCursor wait;
        report = reports::prepareReport(session.db(), request, Clock::now());
    }
    ReportSetupDialog setup(request.name, parent);
    if (runModal(setup) != QDialog::Accepted)
        return false;
    switch (setup.destination()) {
    case ReportSetupDialog::Destination::Preview: {
        ReportPreview preview(*report, parent);
        runModal(preview);
        break;
    }
    case ReportSetupDialog::Destination::Printer:
        printPrepared(parent, *report);
        break;
    case ReportSetupDialog::Destination::File:
        if (const QString written = savePrepared(parent, *report, setup.filePath(), setup.format()); !written.isEmpty())
            messages().info(QStringLiteral("Relatório gravado em %1").arg(written));
        break;
    }
    return true;
}

} // namespace fin::ui
