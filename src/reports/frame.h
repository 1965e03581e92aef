#pragma once

// The frame of every page: the company (logo and name), the title and the
// parameter line at the top; the printing moment and "Página N de M" at
// the bottom. Banded lists use it; a page drawn by code may.

#include "reports/layout.h"

#include <QFont>
#include <QRectF>

namespace fin::reports {

struct PageFonts {
    QFont company;
    QFont title;
    QFont parameters;
    QFont heading;    // column headings, group lines, totals
    QFont body;
    QFont footer;
};

// Sizes in drawing units (a font of 8 points is about 28 units high).
// Needs a running QGuiApplication.
const PageFonts& pageFonts();

// The height of one line of `font`, in drawing units.
double lineHeight(const QFont& font);

inline constexpr double kMargin = 100.0;         // 10 mm on every side
inline constexpr double kFooterHeight = 60.0;

// Draws the top of the page; returns the first free y below it.
double drawPageTop(QPainter& painter, const QSizeF& page, const QString& title, const ReportContext& context);
// Draws the bottom of the page.
void drawPageBottom(QPainter& painter, const QSizeF& page, const ReportContext& context, int index, int count);

// The first y below the top of the page and the last y above its bottom.
double pageTopEnd();
double pageBottomStart(const QSizeF& page);

QString pageNumberText(int index, int count);        // "Página 1 de 3"
QString printedAtText(const QDateTime& moment);      // "Impresso em 15/03/2026 às 10:42:13"

} // namespace fin::reports
