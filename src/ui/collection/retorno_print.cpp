/*
 * Prints the return list through the report engine unless a replacement printer has been
 * installed, in which case the call goes to that printer instead.
 */
#include "ui/collection/retorno_print.h"

#include "finance/retorno/table.h"
#include "reports/return_list.h"
#include "ui/reports/runner.h"

namespace fin::ui {

namespace {

ReturnListPrinter& installed()
{
    static ReturnListPrinter printer;
    return printer;
}

} // namespace

bool printReturnList(Session& session, QWidget* parent, const finance::ReturnTable& table)
{
    // An empty std::function tests false, so an empty printer falls through to the engine.
    if (installed())
        return installed()(session, parent, table);
    reports::ReportRequest request;
    request.name = QStringLiteral("rptRetornoBancario240");
    request.rows = reports::returnListModel(table.rows());
    // "Opções de impressão", then the preview, the printer or a file.
    return runReport(session, parent, request);
}

void setReturnListPrinter(ReturnListPrinter printer)
{
    installed() = std::move(printer);
}

} // namespace fin::ui
