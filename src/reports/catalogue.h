#pragma once

// Every report the program prints, by the name the windows and the command
// line use: where its rows come from, what its parameter line names, and
// its layout.

#include "finance/reports/choices.h"
#include "finance/reports/datasets.h"
#include "reports/layout.h"

#include <functional>
#include <optional>
#include <vector>

namespace fin::reports {

struct ReportEntry {
    QString name;                                 // "rptcontpagar"
    std::optional<finance::DatasetId> dataset;    // none: the caller hands the rows (the return list)
    bool period = true;                           // the parameter line shows the period
    finance::ReportChoice choice = finance::ReportChoice::None;
    QString choiceNameField;                      // the column that names the choice in the rows
    std::function<std::unique_ptr<ReportLayout>()> layout;
};

const std::vector<ReportEntry>& reportCatalogue();

// By name, ignoring letter case; nullptr when there is no such report.
const ReportEntry* findReport(const QString& name);

// "Relatório não encontrado: X"
QString reportNotFound(const QString& name);

} // namespace fin::reports
