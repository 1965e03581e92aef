#include "ui/collection/retorno_print.h"

#include "finance/retorno/table.h"
#include "reports/output.h"
#include "reports/return_list.h"
#include "reports/run.h"
#include "ui/common/clock.h"
#include "ui/common/modal.h"
#include "ui/common/session.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace fin::ui {

namespace {

ReturnListPrinter& installed()
{
    static ReturnListPrinter printer;
    return printer;
}

bool printWithEngine(Session& session, QWidget* parent, const finance::ReturnTable& table)
{
    reports::ReportRequest request;
    request.name = QStringLiteral("rptRetornoBancario240");
    request.rows = reports::returnListModel(table.rows());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<reports::PreparedReport> report;
    try {
        report = reports::prepareReport(session.db(), request, Clock::now());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(reports::kPrintJobTitle);
    QPrintDialog dialog(&printer, parent);
    if (runModal(dialog) != QDialog::Accepted)
        return false;
    reports::printReport(*report, printer);
    return true;
}

} // namespace

bool printReturnList(Session& session, QWidget* parent, const finance::ReturnTable& table)
{
    if (installed())
        return installed()(session, parent, table);
    return printWithEngine(session, parent, table);
}

void setReturnListPrinter(ReturnListPrinter printer)
{
    installed() = std::move(printer);
}

} // namespace fin::ui
