/*
 * Runs the receipt report for a receipt that is already saved, passing the logo as the ImgLogo
 * parameter. Any std::exception from the run is caught and shown with the receipt's number, so the
 * caller always carries on.
 */
#include "ui/cheques/receipt_print.h"

#include "finance/receipt/receipt.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/reports/runner.h"

namespace fin::ui {

void printReceipt(Session& session, QWidget* parent, const QString& reportName, const finance::ReportInput& input,
                  int number, bool reprintable)
{
    reports::ReportRequest request;
    request.name = reportName;
    request.input = input;
    request.params.insert(QStringLiteral("ImgLogo"), finance::kReceiptLogo);
    try {
        runReport(session, parent, request);
    } catch (const std::exception& e) {
        QString text = finance::ReceiptTexts::notPrinted.arg(number).arg(errorText(e));
        // Only for receipts that can be reprinted from the cash book is that hint appended.
        if (reprintable)
            text += finance::ReceiptTexts::reprintFromCashBook;
        messages().error(text);
    }
}

} // namespace fin::ui
