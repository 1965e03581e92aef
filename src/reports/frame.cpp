/*
 * Draws the fixed frame around report pages and gives the measurements that layouts need to fit
 * rows between the top and the bottom. pageFonts builds one shared font set on first use.
 * drawPageTop and pageTopEnd compute the same top height, one while drawing and one without a
 * painter. pageBottomStart marks where drawPageBottom begins.
 */
#include "reports/frame.h"

#include <QFontMetricsF>
#include <QPainter>

namespace fin::reports {

namespace {

constexpr double kLogoHeight = 120.0;
constexpr double kLogoMaxWidth = 360.0;
constexpr double kGap = 20.0;

QFont font(int units, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(units);
    f.setBold(bold);
    // Widths measured once must hold on every device the page is drawn on.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

const PageFonts& pageFonts()
{
    // Order follows PageFonts: company 42 bold, title 46 bold, parameters 30, heading 27 bold,
    // body 27, footer 24. Built once, on the first call.
    static const PageFonts fonts{font(42, true), font(46, true), font(30), font(27, true), font(27), font(24)};
    return fonts;
}

double lineHeight(const QFont& f)
{
    return QFontMetricsF(f).height();
}

double pageTopEnd()
{
    const PageFonts& f = pageFonts();
    // Must equal what drawPageTop returns: the same logo band, gap, 1.2 title line, 1.3 parameter
    // line and closing gap. Change both together.
    return kMargin + kLogoHeight + kGap + lineHeight(f.title) * 1.2 + lineHeight(f.parameters) * 1.3 + kGap;
}

double pageBottomStart(const QSizeF& page)
{
    // On portrait A4: 2970 - 100 - 60 = 2810.
    return page.height() - kMargin - kFooterHeight;
}

QString pageNumberText(int index, int count)
{
    // index counts from 0, so index 0 with count 3 prints "Página 1 de 3".
    return QStringLiteral("Página %1 de %2").arg(index + 1).arg(count);
}

QString printedAtText(const QDateTime& moment)
{
    return QStringLiteral("Impresso em %1 às %2")
        .arg(moment.toString(QStringLiteral("dd/MM/yyyy")), moment.toString(QStringLiteral("hh:mm:ss")));
}

double drawPageTop(QPainter& painter, const QSizeF& page, const QString& title, const ReportContext& context)
{
    const PageFonts& f = pageFonts();
    const double width = page.width() - 2 * kMargin;
    double x = kMargin;
    if (!context.logo.isNull()) {
        QSizeF logo = context.logo.size();
        // Fits inside 360 x 120 and keeps its shape. An 800 x 400 image becomes 240 x 120, so on
        // portrait the company name starts at x = 100 + 240 + 40 = 380.
        logo.scale(kLogoMaxWidth, kLogoHeight, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(kMargin, kMargin + (kLogoHeight - logo.height()) / 2), logo), context.logo);
        x += logo.width() + kGap * 2;
    }
    painter.setFont(f.company);
    painter.drawText(QRectF(x, kMargin, kMargin + width - x, kLogoHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     context.companyName);

    double y = kMargin + kLogoHeight + kGap;
    painter.setFont(f.title);
    const double titleHeight = lineHeight(f.title) * 1.2;
    painter.drawText(QRectF(kMargin, y, width, titleHeight), Qt::AlignHCenter | Qt::AlignVCenter, title);
    y += titleHeight;
    painter.setFont(f.parameters);
    const double paramHeight = lineHeight(f.parameters) * 1.3;
    painter.drawText(QRectF(kMargin, y, width, paramHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                     QFontMetricsF(f.parameters).elidedText(context.parameterLine, Qt::ElideRight, width));
    y += paramHeight;
    // The pen and font set here stay on the painter after return.
    painter.setPen(QPen(Qt::black, 4));
    painter.drawLine(QPointF(kMargin, y + kGap / 2), QPointF(kMargin + width, y + kGap / 2));
    return y + kGap;
}

void drawPageBottom(QPainter& painter, const QSizeF& page, const ReportContext& context, int index, int count)
{
    const PageFonts& f = pageFonts();
    const double width = page.width() - 2 * kMargin;
    const double top = pageBottomStart(page);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(QPointF(kMargin, top + 10), QPointF(kMargin + width, top + 10));
    painter.setFont(f.footer);
    const QRectF line(kMargin, top + 15, width, kFooterHeight - 15);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, printedAtText(context.printedAt));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, pageNumberText(index, count));
}

QSizeF pageSize(QPageLayout::Orientation orientation)
{
    const QSizeF a4(2100.0, 2970.0);
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

} // namespace fin::reports
