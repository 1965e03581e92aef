#pragma once

#include "finance/reports/datasets.h"

#include <QString>

class QWidget;

namespace fin::ui {

class Session;

// Prints a receipt that is already saved: "Opções de impressão", then the
// preview, the printer or a file. A failure is told with the receipt's
// number and never undoes the receipt; `reprintable` adds that the cash book
// can print it again.
void printReceipt(Session& session, QWidget* parent, const QString& reportName, const finance::ReportInput& input,
                  int number, bool reprintable);

} // namespace fin::ui
