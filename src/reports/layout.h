#pragma once

// What a report looks like. A layout turns a model and the run's context
// into a prepared report: a known number of pages, each drawn on demand
// straight from the model, plus the same content as HTML and CSV.
//
// Two kinds exist: the banded list (banded.h: columns, groups, totals),
// described as data, and any page drawn by code (a receipt), which
// implements ReportLayout and PreparedReport itself.

#include "reports/model.h"

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QString>

#include <memory>

class QPainter;

namespace fin::reports {

// Everything a page shows besides the rows.
struct ReportContext {
    QString companyName;
    QImage logo;                     // null when the company has none
    QString parameterLine;           // "Período: 01/03/2026 a 31/03/2026 — Banco: 237"
    QDateTime printedAt;
    QMap<QString, QString> params;   // the text parameters the window set
};

// Drawing units: a tenth of a millimetre, from the page's top-left corner.
inline constexpr double kUnitsPerMm = 10.0;

class PreparedReport {
public:
    virtual ~PreparedReport() = default;
    virtual QString title() const = 0;
    virtual QPageLayout::Orientation orientation() const = 0;
    virtual int pageCount() const = 0;
    // Draws page `index` (from 0) in drawing units on an A4 page.
    virtual void drawPage(QPainter& painter, int index) const = 0;
    virtual QString html() const = 0;
    // UTF-8 with BOM, ';' between fields, Brazilian numbers and dates.
    virtual QByteArray csv() const = 0;
};

class ReportLayout {
public:
    virtual ~ReportLayout() = default;
    virtual QString title() const = 0;
    virtual std::unique_ptr<PreparedReport> prepare(std::shared_ptr<const ReportModel> model,
                                                    ReportContext context) const = 0;
};

// The page in drawing units for an orientation (A4).
QSizeF pageSize(QPageLayout::Orientation orientation);

// HTML and CSV of every column of a model, for layouts without their own.
QString tableHtml(const QString& title, const ReportModel& model, const ReportContext& context);
QByteArray tableCsv(const ReportModel& model);

} // namespace fin::reports
