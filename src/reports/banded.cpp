/*
 * Turns a BandedLayout and a ReportModel into a prepared report that can be drawn page by page, or
 * written out as HTML or CSV. The constructor runs four steps in a fixed order. It maps field
 * names to model column indexes, then flattens the rows into a list of bands (group headers,
 * details, footers with their own sums, grand total, summaries). It then measures line heights and
 * column positions, and splits the bands into page ranges. drawPage draws one range and repeats
 * the headings of the groups a page starts inside. html walks the same bands without pages, while
 * csv writes only the model rows.
 */
#include "reports/banded.h"

#include "reports/frame.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace fin::reports {

// An explicit align wins; otherwise the format picks it, with text and any unlisted case falling
// to the left.
Align Column::alignment() const
{
    if (align)
        return *align;
    switch (format) {
    case Format::Money:
    case Format::Integer:
        return Align::Right;
    case Format::Date:
    case Format::DateTime:
        return Align::Center;
    case Format::Text:
        break;
    }
    return Align::Left;
}

namespace {

// Kind picks a band's height, how it is drawn and which of its fields are read.
enum class Kind : std::uint8_t { GroupHeader, Detail, GroupFooter, GrandTotal, Summary, NoRows };

// One line of the report. Lines only point into the model: a detail names
// its row, a group line the row that starts or ends its group, a total its
// sums.
struct Band {
    // Kind picks a band's height, how it is drawn and which of its fields are read.
    Kind kind;
    // Group depth for group headers and footers, counted from the outermost group at 0; the other
    // kinds leave it 0.
    std::uint8_t level;
    // NoRows and GrandTotal bands carry -1 here.
    int row;      // model row; the summary's index for Summary
    // An index into m_totals, or -1 for bands drawn without sums.
    int totals;   // index of the sums (group footer, grand total)
};

// Inner margin on both sides of every column, so the text area of a column is its width minus
// twice this.
constexpr double kPad = 12.0;

Qt::Alignment qtAlign(Align a)
{
    switch (a) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Returns the class attribute that matches the n and c rules in the style sheet written by html();
// left alignment adds none.
QString htmlAlign(Align a)
{
    return a == Align::Right ? QStringLiteral(" class=\"n\"") : a == Align::Center ? QStringLiteral(" class=\"c\"") : QString();
}

class BandedReport final : public PreparedReport {
public:
    // The order matters: buildBands reads values through the indexes resolveColumns fills, and
    // paginate needs the heights measure sets.
    BandedReport(const BandedLayout& layout, std::shared_ptr<const ReportModel> model, ReportContext context)
        : m_layout(layout)
        , m_model(std::move(model))
        , m_context(std::move(context))
        , m_page(pageSize(layout.orientation))
    {
        resolveColumns();
        buildBands();
        measure();
        paginate();
    }

    QString title() const override { return m_layout.reportTitle; }
    QPageLayout::Orientation orientation() const override { return m_layout.orientation; }
    // m_pageStart holds each page's first band and then the end, so there is one entry more than
    // pages; since buildBands always yields at least one band, there is at least one page.
    int pageCount() const override { return static_cast<int>(m_pageStart.size()) - 1; }

    void drawPage(QPainter& p, int index) const override
    {
        // An index outside the pages draws nothing at all, not even the page frame.
        if (index < 0 || index >= pageCount())
            return;
        double y = drawPageTop(p, m_page, m_layout.reportTitle, m_context);
        drawHeadings(p, y);
        y += m_hHeading;
        // A page that starts inside a group names it again.
        const int first = m_pageStart[static_cast<std::size_t>(index)];
        // The first band of a page belongs to every group it is inside, so its row gives the right
        // key for each repeated level.
        for (int l = 0; l < m_pageContinues[static_cast<std::size_t>(index)]; ++l) {
            const Band& inside = m_bands[static_cast<std::size_t>(first)];
            drawGroupLine(p, static_cast<std::size_t>(l), inside.row, y, QStringLiteral(" (continuação)"));
            y += m_hGroup;
        }
        for (int i = m_pageStart[static_cast<std::size_t>(index)]; i < m_pageStart[static_cast<std::size_t>(index) + 1];
             ++i) {
            const Band& b = m_bands[static_cast<std::size_t>(i)];
            drawBand(p, b, y);
            y += height(b);
        }
        drawPageBottom(p, m_page, m_context, index, pageCount());
    }

    QString html() const override;
    QByteArray csv() const override;

private:
    // ---- Values ----
    data::Value cell(int row, std::size_t c) const
    {
        const Column& col = m_layout.columns[c];
        const data::Value none;
        const data::Value& a = m_col[c] >= 0 ? m_model->value(row, m_col[c]) : none;
        if (col.field2.isEmpty())
            return a;
        const data::Value& b = m_col2[c] >= 0 ? m_model->value(row, m_col2[c]) : none;
        if (col.format == Format::Money)
            return a.toMoney() - b.toMoney();
        const QString left = displayText(a, naturalFormat(a));
        const QString right = displayText(b, naturalFormat(b));
        if (right.isEmpty())
            return left;
        return left.isEmpty() ? right : left + QStringLiteral(" - ") + right;
    }

    // With datePart, a date-time key keeps only its date, so rows at different times of one day
    // fall into one group; other kinds of value are returned as they are.
    data::Value groupKey(int row, std::size_t level) const
    {
        const data::Value& v = m_model->value(row, m_groupCol[level]);
        if (m_layout.groups[level].datePart && std::holds_alternative<base::DateTime>(v.variant()))
            return data::Value(v.toDateTime().date);
        return v;
    }

    // Example: key 12 with name ACME gives "12 - ACME"; an empty name or no name column leaves
    // "12".
    QString groupText(int row, std::size_t level) const
    {
        const data::Value key = groupKey(row, level);
        QString text = displayText(key, naturalFormat(key));
        if (m_groupName[level] >= 0) {
            const data::Value& name = m_model->value(row, m_groupName[level]);
            const QString n = displayText(name, naturalFormat(name));
            if (!n.isEmpty())
                text += QStringLiteral(" - ") + n;
        }
        return text;
    }

    // A grand total line reads, for example, "Total geral (3 registros)", or "(1 registro)" when
    // the model has one row; detail bands have no label.
    QString bandLabel(const Band& b) const
    {
        switch (b.kind) {
        case Kind::GroupHeader:
            return m_layout.groups[b.level].caption + groupText(b.row, b.level);
        case Kind::GroupFooter:
            return m_layout.groups[b.level].footer + u' ' + groupText(b.row, b.level);
        case Kind::GrandTotal:
            return QStringLiteral("%1 (%2 %3)")
                .arg(m_layout.grandTotal)
                .arg(m_model->rowCount())
                .arg(m_model->rowCount() == 1 ? QStringLiteral("registro") : QStringLiteral("registros"));
        case Kind::Summary:
            return m_layout.summary[static_cast<std::size_t>(b.row)].caption;
        case Kind::NoRows:
            return kNoRows;
        case Kind::Detail:
            break;
        }
        return {};
    }

    // Adds the grand total of every column whose field is plusField and subtracts every column
    // whose field is minusField. A column matching both adds nothing, and no match gives zero.
    // m_totals.back() exists even with no rows, because buildBands always pushes the grand sums
    // last.
    base::Money summaryValue(const SummaryLine& s) const
    {
        const std::vector<base::Money>& grand = m_totals.back();
        base::Money v;
        for (std::size_t c = 0; c < m_layout.columns.size(); ++c) {
            if (m_layout.columns[c].field == s.plusField)
                v += grand[c];
            if (m_layout.columns[c].field == s.minusField)
                v -= grand[c];
        }
        return v;
    }

    // The summary value lines up under the first column holding plusField; without one it falls
    // back to the last column.
    std::size_t summaryColumn(const SummaryLine& s) const
    {
        for (std::size_t c = 0; c < m_layout.columns.size(); ++c)
            if (m_layout.columns[c].field == s.plusField)
                return c;
        return m_layout.columns.size() - 1;
    }

    // ---- Preparation ----
    int required(const QString& name) const
    {
        const int i = m_model->column(name);
        if (i < 0 && m_model->rowCount() > 0)
            throw std::runtime_error(QStringLiteral("O relatório %1 usa a coluna %2, que os dados não têm.")
                                         .arg(m_layout.reportTitle, name)
                                         .toStdString());
        return i;
    }

    // Fills m_col and m_col2 in step with the layout's columns, and m_groupCol and m_groupName in
    // step with its groups; a blank optional field maps to -1.
    void resolveColumns()
    {
        for (const Column& c : m_layout.columns) {
            m_col.push_back(c.field.isEmpty() ? -1 : required(c.field));
            m_col2.push_back(c.field2.isEmpty() ? -1 : required(c.field2));
        }
        for (const Group& g : m_layout.groups) {
            m_groupCol.push_back(required(g.field));
            m_groupName.push_back(g.nameField.isEmpty() ? -1 : required(g.nameField));
        }
    }

    // Only money columns gather sums; the other entries stay zero and are never drawn.
    void addTo(std::vector<base::Money>& sums, int row) const
    {
        for (std::size_t c = 0; c < m_layout.columns.size(); ++c)
            if (m_layout.columns[c].totalled())
                sums[c] += cell(row, c).toMoney();
    }

    // Compares each row's group keys with the previous row's, outermost first. The first level
    // that differs closes that level and every inner one, footers innermost first, then opens
    // headers from that level inward. Example with two levels and keys (A,x),(A,y),(B,y): row 1
    // changes at level 1, giving a level-1 footer for row 0 and a level-1 header. Row 2 changes at
    // level 0, giving footers 1 and 0, then headers 0 and 1.
    void buildBands()
    {
        const std::size_t levels = m_layout.groups.size();
        const std::size_t width = m_layout.columns.size();
        const int rows = m_model->rowCount();
        m_bands.reserve(static_cast<std::size_t>(rows) + 8);
        // One running sum per group level, emptied each time its footer is written; each footer
        // keeps its own copy in m_totals.
        std::vector<std::vector<base::Money>> open(levels, std::vector<base::Money>(width));
        std::vector<base::Money> grand(width);

        auto closeFrom = [&](std::size_t from, int lastRow) {
            // Counts down from the innermost level to from inclusive; with from equal to levels
            // nothing closes.
            for (std::size_t l = levels; l-- > from;) {
                m_totals.push_back(open[l]);
                m_bands.push_back({Kind::GroupFooter, static_cast<std::uint8_t>(l), lastRow,
                                   static_cast<int>(m_totals.size()) - 1});
                open[l].assign(width, base::Money());
            }
        };

        for (int r = 0; r < rows; ++r) {
            // levels here means no group changed, so no footers close and no headers open.
            std::size_t changed = levels;
            if (r == 0) {
                changed = 0;
            } else {
                for (std::size_t l = 0; l < levels; ++l)
                    if (!(groupKey(r, l) == groupKey(r - 1, l))) {
                        changed = l;
                        break;
                    }
                closeFrom(changed, r - 1);
            }
            for (std::size_t l = changed; l < levels; ++l)
                m_bands.push_back({Kind::GroupHeader, static_cast<std::uint8_t>(l), r, -1});
            m_bands.push_back({Kind::Detail, 0, r, -1});
            for (auto& sums : open)
                addTo(sums, r);
            addTo(grand, r);
        }
        // With no rows the report holds a single NoRows band and no grand total or summary lines.
        if (rows > 0)
            closeFrom(0, rows - 1);
        else
            m_bands.push_back({Kind::NoRows, 0, -1, -1});
        // Pushed whether or not a grand total line is shown, so summary lines can always read it.
        m_totals.push_back(grand);
        if (!m_layout.grandTotal.isEmpty() && rows > 0)
            m_bands.push_back({Kind::GrandTotal, 0, -1, static_cast<int>(m_totals.size()) - 1});
        if (rows > 0)
            for (std::size_t s = 0; s < m_layout.summary.size(); ++s)
                m_bands.push_back({Kind::Summary, 0, static_cast<int>(s), -1});
    }

    // Band heights are multiples of the font line heights, and columns split the printable width
    // in proportion to their widths. Example: 500 units of width and widths 20 and 30 give 200 and
    // 300, starting at kMargin and kMargin+200. If every width is 0, every column gets 0.
    void measure()
    {
        const PageFonts& f = pageFonts();
        m_hDetail = lineHeight(f.body) * 1.25;
        m_hHeading = lineHeight(f.heading) * 1.6;
        m_hGroup = lineHeight(f.heading) * 1.5;
        m_hTotal = lineHeight(f.heading) * 1.6;
        const double width = m_page.width() - 2 * kMargin;
        double sum = 0;
        for (const Column& c : m_layout.columns)
            sum += c.width;
        double x = kMargin;
        for (const Column& c : m_layout.columns) {
            const double w = sum > 0 ? width * c.width / sum : 0;
            m_x.push_back(x);
            m_w.push_back(w);
            x += w;
        }
    }

    // Footers, the grand total and summary lines all share m_hTotal; the no-rows line is half
    // again a group line.
    double height(const Band& b) const
    {
        switch (b.kind) {
        case Kind::Detail:
            return m_hDetail;
        case Kind::GroupHeader:
            return m_hGroup;
        case Kind::NoRows:
            return m_hGroup * 1.5;
        case Kind::GroupFooter:
        case Kind::GrandTotal:
        case Kind::Summary:
            break;
        }
        return m_hTotal;
    }

    // Fills pages greedily, tracking the running bottom y of the page. inside counts the group
    // lines a new page starting at this band must repeat. For a header at level L that is L, and
    // for details and footers the levels already open; grand total and summary lines repeat none.
    void paginate()
    {
        const double top = pageTopEnd() + m_hHeading;
        const double bottom = pageBottomStart(m_page) - 10;
        double y = top;
        int open = 0;   // group levels open before the band
        m_pageStart.push_back(0);
        m_pageContinues.push_back(0);
        for (std::size_t i = 0; i < m_bands.size(); ++i) {
            const Band& b = m_bands[i];
            // The groups a page starting here is inside of.
            const int inside = b.kind == Kind::GroupHeader ? b.level
                               : b.kind == Kind::Detail || b.kind == Kind::GroupFooter ? open
                                                                                        : 0;
            double needed = height(b);
            // A group line never ends a page: it goes with its first row.
            if (b.kind == Kind::GroupHeader && i + 1 < m_bands.size())
                needed += height(m_bands[i + 1]);
            // A page breaks only if it already holds more than its repeated group lines, so a band
            // too tall for an empty page is still placed and pagination always ends.
            if (y + needed > bottom && y > top + inside * m_hGroup) {
                m_pageStart.push_back(static_cast<int>(i));
                m_pageContinues.push_back(inside);
                // The new page starts below its repeated group lines, matching what drawPage draws
                // before the first band.
                y = top + inside * m_hGroup;
            }
            y += height(b);
            // Updated after the band is placed, so a footer at level 1 still counts as inside two
            // open groups when the page breaks before it.
            if (b.kind == Kind::GroupHeader)
                open = b.level + 1;
            else if (b.kind == Kind::GroupFooter)
                open = b.level;
        }
        m_pageStart.push_back(static_cast<int>(m_bands.size()));
    }

    // ---- Drawing ----
    // Shaping a text is the costly part of a page: a text that surely fits
    // (every character no wider than the widest letter) is drawn as it is.
    struct Metrics {
        QFontMetricsF metrics;
        double widest;
        explicit Metrics(const QFont& f)
            : metrics(f)
            , widest(1.1 * std::max({metrics.horizontalAdvance(u'W'), metrics.horizontalAdvance(u'M'),
                                     metrics.horizontalAdvance(u'%'), metrics.horizontalAdvance(QChar(0x2014))}))
        {
        }
        QString fitted(const QString& text, double width) const
        {
            if (static_cast<double>(text.size()) * widest <= width)
                return text;
            return metrics.elidedText(text, Qt::ElideRight, width);
        }
    };

    // A text too long for its column is cut with an ellipsis; a number or a
    // date never is (a cut amount reads as another amount): it is drawn
    // narrower, in a smaller size of the same font, to fit whole.
    void drawText(QPainter& p, const Metrics& m, std::size_t c, double y, double h, const QString& text,
                  bool whole = false) const
    {
        // The text area is the column width less kPad on each side.
        const double w = m_w[c] - 2 * kPad;
        const QRectF r(m_x[c] + kPad, y, w, h);
        const Qt::Alignment align = qtAlign(m_layout.columns[c].alignment());
        if (!whole) {
            p.drawText(r, align, m.fitted(text, w));
            return;
        }
        // The cheap estimate skips measuring when it fits; otherwise the real advance decides.
        const double needed = static_cast<double>(text.size()) * m.widest <= w ? 0 : m.metrics.horizontalAdvance(text);
        if (needed <= w) {
            p.drawText(r, align, text);
            return;
        }
        const QFont normal = p.font();
        QFont smaller = normal;
        // The pixel size shrinks in proportion, for example from 12 to 8 when 90 units must fit in
        // 60, but never below 1. The painter's font is restored afterwards, so later columns keep
        // the normal size.
        smaller.setPixelSize(std::max(1, static_cast<int>(normal.pixelSize() * w / needed)));
        p.setFont(smaller);
        p.drawText(r, align, text);
        p.setFont(normal);
    }

    // Captions are elided like any text, then a thick rule is drawn near the bottom of the heading
    // line.
    void drawHeadings(QPainter& p, double y) const
    {
        p.setFont(pageFonts().heading);
        for (std::size_t c = 0; c < m_layout.columns.size(); ++c)
            drawText(p, m_heading, c, y, m_hHeading, m_layout.columns[c].caption);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(kMargin, y + m_hHeading - 4), QPointF(m_page.width() - kMargin, y + m_hHeading - 4));
    }

    // Sums are drawn whole, under their money columns.
    void drawSums(QPainter& p, const std::vector<base::Money>& sums, double y, double h) const
    {
        for (std::size_t c = 0; c < m_layout.columns.size(); ++c)
            if (m_layout.columns[c].totalled())
                drawText(p, m_heading, c, y, h, displayText(sums[c], Format::Money), true);
    }

    // The label of a total line runs from the left margin to the first sum.
    QRectF labelRect(double y, double h, int level) const
    {
        double end = m_page.width() - kMargin;
        for (std::size_t c = 0; c < m_layout.columns.size(); ++c)
            if (m_layout.columns[c].totalled()) {
                end = m_x[c];
                break;
            }
        const double x = kMargin + kPad + level * 30.0;
        return QRectF(x, y, std::max(0.0, end - x), h);
    }

    // Indented like the footer labels; the whole text, suffix included, is elided to the rest of
    // the line.
    void drawGroupLine(QPainter& p, std::size_t level, int row, double y, const QString& suffix) const
    {
        p.setFont(pageFonts().heading);
        const double x = kMargin + kPad + static_cast<double>(level) * 30.0;
        const QRectF r(x, y, m_page.width() - kMargin - x, m_hGroup);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   m_heading.fitted(m_layout.groups[level].caption + groupText(row, level) + suffix, r.width()));
    }

    // Detail rows are shaded by the parity of their model row, so the stripes follow the data
    // across group lines. Non-text columns are drawn whole, never cut. The grand total's rule is
    // heavier than a group footer's.
    void drawBand(QPainter& p, const Band& b, double y) const
    {
        const PageFonts& f = pageFonts();
        const double h = height(b);
        const double right = m_page.width() - kMargin;
        switch (b.kind) {
        case Kind::Detail: {
            if (b.row % 2 == 1)
                p.fillRect(QRectF(kMargin, y, right - kMargin, h), QColor(0xF0, 0xF0, 0xF0));
            p.setFont(f.body);
            for (std::size_t c = 0; c < m_layout.columns.size(); ++c) {
                const data::Value v = cell(b.row, c);
                drawText(p, m_body, c, y, h, displayText(v, m_layout.columns[c].format),
                         m_layout.columns[c].format != Format::Text);
            }
            return;
        }
        case Kind::GroupHeader:
            drawGroupLine(p, b.level, b.row, y, {});
            return;
        case Kind::NoRows:
            p.setFont(f.heading);
            p.drawText(QRectF(kMargin, y, right - kMargin, h), Qt::AlignHCenter | Qt::AlignVCenter, kNoRows);
            return;
        case Kind::GroupFooter:
        case Kind::GrandTotal: {
            p.setPen(QPen(Qt::black, b.kind == Kind::GrandTotal ? 5 : 2));
            p.drawLine(QPointF(kMargin, y + 3), QPointF(right, y + 3));
            p.setFont(f.heading);
            const QRectF r = labelRect(y, h, b.kind == Kind::GroupFooter ? b.level : 0);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                       m_heading.fitted(bandLabel(b), r.width()));
            drawSums(p, m_totals[static_cast<std::size_t>(b.totals)], y, h);
            return;
        }
        case Kind::Summary: {
            const SummaryLine& s = m_layout.summary[static_cast<std::size_t>(b.row)];
            p.setFont(f.heading);
            const std::size_t c = summaryColumn(s);
            // The caption is right-aligned so it ends at the left edge of the column holding the
            // value.
            const QRectF r(kMargin + kPad, y, std::max(0.0, m_x[c] - kMargin - kPad), h);
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, s.caption + u':');
            drawText(p, m_heading, c, y, h, displayText(summaryValue(s), Format::Money), true);
            return;
        }
        }
    }

    BandedLayout m_layout;
    std::shared_ptr<const ReportModel> m_model;
    ReportContext m_context;
    QSizeF m_page;
    std::vector<int> m_col, m_col2, m_groupCol, m_groupName;
    std::vector<Band> m_bands;
    std::vector<std::vector<base::Money>> m_totals;   // the last one is the grand total
    std::vector<int> m_pageStart;                     // first band of each page, then the end
    std::vector<int> m_pageContinues;                 // group levels a page starts inside of
    std::vector<double> m_x, m_w;
    double m_hDetail = 0, m_hHeading = 0, m_hGroup = 0, m_hTotal = 0;
    Metrics m_body{pageFonts().body};
    Metrics m_heading{pageFonts().heading};
};

// Writes the same bands in the same order as the pages, but on one page, so headings appear once
// and no continuation lines repeat; every text from the data or the layout is HTML-escaped.
QString BandedReport::html() const
{
    const int span = static_cast<int>(m_layout.columns.size());
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>%1</title>\n"
                          "<style>body{font-family:sans-serif;font-size:10pt}table{border-collapse:collapse;width:100%}"
                          "th{text-align:left;border-bottom:2px solid #000}td,th{padding:2px 6px}.n{text-align:right}"
                          ".c{text-align:center}.g td{font-weight:bold;padding-top:8px}.t td{font-weight:bold;"
                          "border-top:1px solid #000}.z{text-align:center;font-style:italic}</style></head><body>\n")
               .arg(m_layout.reportTitle.toHtmlEscaped());
    out += QStringLiteral("<p>%1</p>\n<h1>%2</h1>\n<p>%3</p>\n")
               .arg(m_context.companyName.toHtmlEscaped(), m_layout.reportTitle.toHtmlEscaped(),
                    m_context.parameterLine.toHtmlEscaped());
    out += QStringLiteral("<table>\n<thead><tr>");
    for (const Column& c : m_layout.columns)
        out += QStringLiteral("<th%1>%2</th>").arg(htmlAlign(c.alignment()), c.caption.toHtmlEscaped());
    out += QStringLiteral("</tr></thead>\n<tbody>\n");
    // Runs of non-money columns merge into one cell with a colspan, and the label fills only the
    // first run. Example: Text, Text, Money, Text, Money gives a two-column label cell, a sum, an
    // empty cell and a sum. When the first column is money, the label moves to the next run; with
    // no non-money column it is not shown.
    auto sumCells = [&](const std::vector<base::Money>& sums, const QString& label) {
        QString row = QStringLiteral("<tr class=\"t\">");
        bool labelled = false;
        int pending = 0;
        for (std::size_t c = 0; c < m_layout.columns.size(); ++c) {
            if (!m_layout.columns[c].totalled()) {
                ++pending;
                continue;
            }
            if (pending > 0)
                row += QStringLiteral("<td colspan=\"%1\">%2</td>")
                           .arg(pending)
                           .arg(labelled ? QString() : label.toHtmlEscaped());
            labelled = labelled || pending > 0;
            pending = 0;
            row += QStringLiteral("<td class=\"n\">%1</td>").arg(displayText(sums[c], Format::Money));
        }
        if (pending > 0)
            row += QStringLiteral("<td colspan=\"%1\">%2</td>").arg(pending).arg(labelled ? QString() : label.toHtmlEscaped());
        return row + QStringLiteral("</tr>\n");
    };
    for (const Band& b : m_bands) {
        switch (b.kind) {
        case Kind::Detail:
            out += QStringLiteral("<tr>");
            for (std::size_t c = 0; c < m_layout.columns.size(); ++c)
                out += QStringLiteral("<td%1>%2</td>")
                           .arg(htmlAlign(m_layout.columns[c].alignment()),
                                displayText(cell(b.row, c), m_layout.columns[c].format).toHtmlEscaped());
            out += QStringLiteral("</tr>\n");
            break;
        case Kind::GroupHeader:
            out += QStringLiteral("<tr class=\"g\"><td colspan=\"%1\">%2</td></tr>\n").arg(span).arg(bandLabel(b).toHtmlEscaped());
            break;
        case Kind::NoRows:
            out += QStringLiteral("<tr><td class=\"z\" colspan=\"%1\">%2</td></tr>\n").arg(span).arg(kNoRows);
            break;
        case Kind::GroupFooter:
        case Kind::GrandTotal:
            out += sumCells(m_totals[static_cast<std::size_t>(b.totals)], bandLabel(b));
            break;
        case Kind::Summary: {
            const SummaryLine& s = m_layout.summary[static_cast<std::size_t>(b.row)];
            const std::size_t c = summaryColumn(s);
            // The caption cell spans the columns left of the value column, at least one, so the
            // value sits under its column as in the printed page.
            out += QStringLiteral("<tr class=\"t\"><td class=\"n\" colspan=\"%1\">%2:</td><td class=\"n\">%3</td></tr>\n")
                       .arg(std::max<std::size_t>(c, 1))
                       .arg(s.caption.toHtmlEscaped(), displayText(summaryValue(s), Format::Money));
            break;
        }
        }
    }
    out += QStringLiteral("</tbody></table>\n<p>%1</p>\n</body></html>\n")
               .arg(printedAtText(m_context.printedAt).toHtmlEscaped());
    return out;
}

// Writes only the headings and one line per model row, with no group, total or summary lines.
// Fields are separated by semicolons and lines end in CRLF. Captions and text columns get true as
// csvField's second argument; other formats get false.
QByteArray BandedReport::csv() const
{
    QString out;
    QStringList fields;
    for (const Column& c : m_layout.columns)
        fields << csvField(c.caption, true);
    out += fields.join(u';') + QStringLiteral("\r\n");
    for (int r = 0; r < m_model->rowCount(); ++r) {
        fields.clear();
        for (std::size_t c = 0; c < m_layout.columns.size(); ++c) {
            const Column& col = m_layout.columns[c];
            fields << csvField(csvText(cell(r, c), col.format), col.format == Format::Text);
        }
        out += fields.join(u';') + QStringLiteral("\r\n");
    }
    // The UTF-8 byte order mark goes in front so that readers of the file detect the encoding.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace

// The report copies the layout, so later changes to this layout do not reach a prepared report.
std::unique_ptr<PreparedReport> BandedLayout::prepare(std::shared_ptr<const ReportModel> model, ReportContext context) const
{
    return std::make_unique<BandedReport>(*this, std::move(model), std::move(context));
}

} // namespace fin::reports
