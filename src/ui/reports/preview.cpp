/*
 * Shows a prepared report one page at a time as an image in a scroll area, with page buttons, a
 * page spin box, a zoom list, print and save. Every page or zoom change goes through render.
 * render redraws the current page at logicalDpiX times the zoom, updates the spin box without
 * feeding back into showPage, and enables the navigation buttons. The two fit zooms are computed
 * from the viewport size and recomputed on every resize. The dialog keeps a reference to the
 * report, so the report must outlive it.
 */
#include "ui/reports/preview.h"

#include "data/config.h"
#include "reports/output.h"
#include "ui/common/enter_nav.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/reports/runner.h"
#include "ui/reports/setup.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fin::ui {

namespace {

// A display label and a zoom factor; factors of zero or below mark the two fit modes.
struct ZoomItem {
    const char* text;
    double factor;   // 0: fit the width, -1: the whole page
};
constexpr ZoomItem kZooms[] = {{"50 %", 0.5},  {"75 %", 0.75}, {"100 %", 1.0},           {"150 %", 1.5},
                               {"200 %", 2.0}, {"Largura da página", 0}, {"Página inteira", -1}};
// Index of "100 %" in kZooms; it must follow that table's order.
constexpr int kHundred = 2;

} // namespace

ReportPreview::ReportPreview(const reports::PreparedReport& report, QWidget* parent)
    : QDialog(parent)
    , m_report(report)
{
    setObjectName(QStringLiteral("frmPrevisao"));
    setWindowTitle(QStringLiteral("Previsão do relatório"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* bar = new QHBoxLayout;
    m_first = button(QStringLiteral("&Primeira"), QStringLiteral("btnPrimeira"));
    m_previous = button(QStringLiteral("&Anterior"), QStringLiteral("btnAnterior"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("spnPagina"));
    // The range is at least 1 even when the report has no pages.
    m_pageBox->setRange(1, std::max(1, report.pageCount()));
    m_pageBox->setAccelerated(true);
    m_pageCount = new QLabel(QStringLiteral("de %1").arg(report.pageCount()), this);
    m_pageCount->setObjectName(QStringLiteral("lblPaginas"));
    m_next = button(QStringLiteral("Pró&xima"), QStringLiteral("btnProxima"));
    m_last = button(QStringLiteral("Últi&ma"), QStringLiteral("btnUltima"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbxZoom"));
    for (const ZoomItem& z : kZooms)
        m_zoomBox->addItem(QString::fromUtf8(z.text));
    // Set before the signal is connected, so it does not call zoomChosen; m_zoom already starts at
    // 1.0.
    m_zoomBox->setCurrentIndex(kHundred);
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    zoomLabel->setBuddy(m_zoomBox);
    QPushButton* print = button(QStringLiteral("&Imprimir"), QStringLiteral("btnImprimir"));
    QPushButton* save = button(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    QPushButton* close = button(QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));

    bar->addWidget(m_first);
    bar->addWidget(m_previous);
    bar->addWidget(new QLabel(QStringLiteral("Página"), this));
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageCount);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(16);
    bar->addWidget(zoomLabel);
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(save);
    bar->addWidget(close);

    m_canvas = new QLabel;
    m_canvas->setObjectName(QStringLiteral("lblPagina"));
    m_canvas->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPagina"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_canvas);
    // Not resizable, so the label keeps the image's size and the scroll bars appear when the page
    // is larger than the view.
    m_scroll->setWidgetResizable(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(m_report.pageCount() - 1); });
    // The spin box counts from 1 and m_page from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int i) { zoomChosen(i); });
    onSignal(print, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    onSignal(save, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Keyboard equivalents of the four navigation buttons, clamped by showPage like the buttons.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); }},
        {QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); }},
        {QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(m_report.pageCount() - 1); }},
    };
    for (const auto& [key, action] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);

    resize(1000, 760);
    // Opens maximized; the resize gives the size used when the window is restored.
    setWindowState(Qt::WindowMaximized);
    // The first draw, at page 0 and zoom 1.0.
    render();
}

QPushButton* ReportPreview::button(const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Like the glyph buttons of a toolbar, Enter presses them.
    b->setAutoDefault(true);
    markBitmapButton(b);
    return b;
}

// Out-of-range indexes are clamped: with 5 pages, 7 becomes 4 and -1 becomes 0, and with no pages
// every index becomes 0. A page already drawn is not redrawn; a null image means nothing has been
// drawn yet.
void ReportPreview::showPage(int index)
{
    index = std::clamp(index, 0, std::max(0, m_report.pageCount() - 1));
    if (index == m_page && !m_image.isNull())
        return;
    m_page = index;
    render();
}

// Clamped to 10 % to 400 % and always redrawn, even when unchanged, so a resize in a fit mode
// repaints.
void ReportPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 4.0);
    render();
}

// An index of -1 means no item is selected, and nothing changes.
void ReportPreview::zoomChosen(int index)
{
    if (index < 0)
        return;
    const double factor = kZooms[index].factor;
    if (factor > 0) {
        setZoom(factor);
        return;
    }
    // Fit the viewport: the page at 100 % measures this many pixels.
    const QSizeF page = reports::pageSize(m_report.orientation()) * (logicalDpiX() / 254.0);
    // 24 pixels are kept free for the frame and scroll bars.
    const QSize room = m_scroll->viewport()->size() - QSize(24, 24);
    const double byWidth = room.width() / page.width();
    const double byHeight = room.height() / page.height();
    // Page width uses only the width ratio. Whole page takes the smaller ratio, so the page fits
    // both ways: with room 976×700 and a page 794×1123 pixels, width gives about 1.23 and whole
    // page about 0.62.
    setZoom(factor == 0 ? byWidth : std::min(byWidth, byHeight));
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Fixed percentages stay as they are; only the fit modes follow the window size.
    if (const int i = m_zoomBox->currentIndex(); i >= 0 && kZooms[i].factor <= 0)
        zoomChosen(i);
}

void ReportPreview::render()
{
    // The image is drawn at logicalDpiX times the zoom, for example 96 dpi at 150 % gives 144.
    m_image = reports::pageImage(m_report, m_page, logicalDpiX() * m_zoom);
    m_canvas->setPixmap(QPixmap::fromImage(m_image));
    m_canvas->resize(m_image.size());
    {
        // Blocked so setting the value does not fire valueChanged and call showPage again.
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setValue(m_page + 1);
    }
    // With no pages, last is -1 and every navigation button is disabled.
    const int last = m_report.pageCount() - 1;
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < last);
    m_last->setEnabled(m_page < last);
    // Each new page or zoom starts at the top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::btnImprimirClick()
{
    printPrepared(this, m_report);
}

// The proposed name is the report title with ".pdf" in the data directory, and an empty path means
// the user cancelled. Pdf is only the fallback format, since savePrepared prefers the format given
// by the path's extension.
void ReportPreview::btnSalvarClick()
{
    const data::Locations where = data::Locations::standard();
    const QString proposed = QDir(where.dataDir).filePath(m_report.title() + QStringLiteral(".pdf"));
    const QString path = chooseSaveFile(this, proposed);
    if (path.isEmpty())
        return;
    if (!reports::outputFormatFor(path))
        InfoAndAbort(QStringLiteral("Escolha um arquivo .pdf, .html ou .csv."));
    // The message appears only when the save finished; a cancelled save returns an empty path.
    if (const QString written = savePrepared(this, m_report, path, reports::OutputFormat::Pdf); !written.isEmpty())
        messages().info(QStringLiteral("Relatório gravado em %1").arg(written));
}

} // namespace fin::ui
