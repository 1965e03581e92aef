#pragma once

// Running a report by name: read its rows, then lay out its pages. The
// windows and the command line both come through here.

#include "finance/reports/datasets.h"
#include "reports/catalogue.h"

#include <QDateTime>
#include <QMap>

namespace fin::data {
class Database;
}

namespace fin::reports {

struct ReportRequest {
    QString name;                                // "rptcontpagar"
    finance::ReportInput input;                  // what the dataset is asked for
    QMap<QString, QString> params;               // text parameters of the window ("dat_inicio", "ImgLogo" ...)
    std::shared_ptr<const ReportModel> rows;     // the rows of a report the caller holds (the return list)
};

// Reads the rows and prepares the pages. Throws common::UserError for an
// unknown report ("Relatório não encontrado: X") or a missing value, and
// data::DbError when the database fails.
std::unique_ptr<PreparedReport> prepareReport(data::Database& db, const ReportRequest& request,
                                              const QDateTime& printedAt);

// The line under the title: "Período: 01/03/2026 a 31/03/2026 — Banco: 237".
QString parameterLine(const ReportEntry& entry, const finance::ReportInput& input, const ReportModel& rows);

// The company at the top of the pages, with its logo when the file exists
// (the company's own path, else the suite's "C:\KVT\LOGO_EMP.bmp").
ReportContext companyContext(data::Database& db);

} // namespace fin::reports
