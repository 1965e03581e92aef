/*
 * Builds and runs the main window: a menu bar generated from the menu table, a four-panel status
 * bar with a clock updated every second, a central logo and a hidden update button. Menu clicks go
 * through runCommand, which finds the entry by handler name. For window-type commands it asks a
 * process-wide registry of factories, filled through registerWindow, for a dialog, shows it
 * modally and destroys it. On the first show the status text is set, the schema extension runs and
 * a version check may reveal the update button, which launches a detached updater and quits.
 */
#include "ui/app/principal.h"

#include "data/config.h"
#include "data/schema_extension.h"
#include "ui/app/menu_table.h"
#include "ui/common/clock.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/modal.h"
#include "ui/common/session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <memory>

namespace fin::ui {

namespace {

// A function-local static, so it exists before any registerWindow call whatever the order of
// static initialization. It is read on each command, so a factory registered any time before a
// click is found.
QHash<QString, WindowFactory>& registry()
{
    static QHash<QString, WindowFactory> r;
    return r;
}

const QString kPlaceText = QStringLiteral("Goiânia - GO");
const QString kLegalNotice = QStringLiteral("Programa licenciado. Cópia e distribuição proibidas sem autorização.");

// The program's own logo, drawn: used where the suite's logo file is absent.
QPixmap ownLogo()
{
    // Draws on a transparent 420x180 pixmap: a rounded panel inset 4 pixels, a large line of text
    // in the upper 100 pixels and a smaller one below it.
    QPixmap pix(420, 180);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 70, 127));
    p.drawRoundedRect(QRectF(4, 4, 412, 172), 18, 18);
    p.setPen(QColor(255, 204, 0));
    QFont big(QStringLiteral("Sans Serif"));
    big.setPixelSize(64);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRectF(0, 10, 420, 100), Qt::AlignCenter, QStringLiteral("K.V.T"));
    p.setPen(Qt::white);
    QFont small = big;
    small.setPixelSize(30);
    p.setFont(small);
    p.drawText(QRectF(0, 100, 420, 60), Qt::AlignCenter, QStringLiteral("Controle Financeiro"));
    return pix;
}

} // namespace

QPixmap loadLogo()
{
    // The fixed path is mapped through the standard locations. The file is used only if it exists
    // and loads as an image, so a missing or unreadable file still yields the drawn logo.
    const QString path = data::mapFixedPath(QStringLiteral("C:\\KVT\\Executavel\\logo.bmp"), data::Locations::standard());
    QPixmap pix;
    if (QFileInfo::exists(path) && pix.load(path))
        return pix;
    return ownLogo();
}

TFrm_principal::TFrm_principal(Session& session, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Frm_principal"));
    setWindowTitle(QStringLiteral("K.V.T - [Controle Financeiro]"));
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(13);
    setFont(f);
    updaterPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("atualizador"));
    versionCheck.host = session.versionServer();
    buildMenu();
    buildStatusBar();
    buildCentre();
    // The timer is created after buildStatusBar because tick writes to panel 3, which that call
    // creates. The direct tick() call fills the clock at once instead of after the first second.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TmrPrincipal"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer->start();
    tick();
}

void TFrm_principal::registerWindow(const QString& handler, WindowFactory factory)
{
    registry().insert(handler, std::move(factory));
}

void TFrm_principal::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& e : mainMenuTable()) {
        // operator[] inserts a null pointer for a caption not seen yet, so each top-level menu is
        // added once, at its first entry. Submenus are keyed by menu, '>' and submenu, so two
        // menus can each have a submenu of the same name.
        QMenu*& top = menus[e.menu];
        if (!top)
            top = bar->addMenu(menuCaptionWithMnemonic(e.menu));
        QMenu* target = top;
        if (!e.submenu.isEmpty()) {
            QMenu*& sub = menus[e.menu + u'>' + e.submenu];
            if (!sub)
                sub = top->addMenu(e.submenu);
            target = sub;
        }
        QAction* a = target->addAction(e.caption);
        a->setObjectName(e.handler);
        // Hidden actions stay connected and can still be run through runCommand; separators are
        // disabled so they cannot be clicked.
        if (e.kind == CommandKind::Hidden)
            a->setVisible(false);
        if (e.kind == CommandKind::Separator)
            a->setEnabled(false);
        const QString handler = e.handler;
        connect(a, &QAction::triggered, this, [this, handler] { runCommand(handler); });
    }
    // F10 takes the keyboard to the menu bar: the first menu opens, the arrows move on.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("atalhoF10"));
    connect(f10, &QShortcut::activated, this, [bar] {
        const auto actions = bar->actions();
        for (QAction* a : actions)
            if (a->isVisible() && a->isEnabled()) {
                bar->setActiveAction(a);
                return;
            }
    });
}

void TFrm_principal::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StsBrPrincipal"));
    bar->setSizeGripEnabled(false);
    // Panels 0 to 2 sit on the left; panel 3, the clock, is a permanent widget on the right. Only
    // panel 2 gets stretch 1, and its minimum is half its nominal width (600 / 2 = 300), so it
    // absorbs spare space and shrinks first.
    const int widths[4] = {180, 150, 600, 50};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("panel%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        if (i == 3) {
            l->setMinimumWidth(widths[i]);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bar->addPermanentWidget(l);
        } else {
            // The panels keep their widths as a minimum and grow with their text.
            // The notice gives way first on a narrow screen.
            l->setMinimumWidth(i == 2 ? widths[i] / 2 : widths[i]);
            l->setAlignment((i == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
            bar->addWidget(l, i == 2 ? 1 : 0);
        }
        m_panels[i] = l;
    }
}

void TFrm_principal::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel1 = new QWidget(centre);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(17);
    layout->addWidget(panel1);
    m_logo = new QLabel(centre);
    m_logo->setObjectName(QStringLiteral("Logomarca"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setPixmap(loadLogo());
    layout->addWidget(m_logo, 1);
    m_button1 = new QPushButton(QStringLiteral("Nova versão disponivel"), centre);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(24, 88, 177, 25);
    m_button1->hide();
    connect(m_button1, &QPushButton::clicked, this, [this] { guarded(this, [this] { Button1Click(); }); });
    setCentralWidget(centre);
}

void TFrm_principal::tick()
{
    // The date uses the Brazilian Portuguese short format regardless of the system locale,
    // followed by the time as HH:mm:ss.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QDateTime now = Clock::now();
    m_panels[3]->setText(br.toString(now.date(), QLocale::ShortFormat) + u' ' + now.time().toString(QStringLiteral("HH:mm:ss")));
}

void TFrm_principal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show triggers FormShow. A zero-delay single shot runs it from the event loop
    // after the show event returns, so the window is on screen before the schema work and version
    // check begin.
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

void TFrm_principal::FormShow()
{
    // The version is shown with a point whatever the locale says.
    m_panels[0]->setText(QStringLiteral("Usuário :   - Versão: ") + QString(kProgramVersion).replace(u',', u'.'));
    m_panels[1]->setText(kPlaceText);
    m_panels[2]->setText(kLegalNotice);
    // A failure of the schema step is shown and ends this sequence: no version check then.
    if (!guarded(this, [this] { criar_tabela_campos(); }))
        return;
    if (newVersionAvailable(versionCheck))
        m_button1->show();
}

void TFrm_principal::criar_tabela_campos()
{
    // All three steps use the schema connection's database, in this order. An exception from one
    // skips the rest and is reported by guarded in FormShow.
    data::criar_tabela_campos(m_session.schema().database());
    data::criar_tabela_config_remessa(m_session.schema().database());
    data::ensureReturnFingerprintTable(m_session.schema().database());
}

void TFrm_principal::Button1Click()
{
    if (!messages().askYesNo(QStringLiteral("Atenção"), QStringLiteral("O sistema sera fechado para atualização. Deseja continuar ?"),
                             MessageSink::Icon::Exclamation))
        return;
    const QFileInfo updater(updaterPath);
    QString failure;
    // The checks go from missing, to not executable, to failing to start, each turned into the
    // system's text for the matching errno value. When errno is zero after a failed start,
    // ENOEXEC's text is used.
    if (!updater.exists())
        failure = QString::fromLocal8Bit(std::strerror(ENOENT));
    else if (!updater.isExecutable())
        failure = QString::fromLocal8Bit(std::strerror(EACCES));
    else if (!QProcess::startDetached(updater.absoluteFilePath(), {QStringLiteral("2")}, updater.absolutePath()))
        failure = QString::fromLocal8Bit(std::strerror(errno ? errno : ENOEXEC));
    // On any failure the message is shown and the program keeps running.
    if (!failure.isEmpty()) {
        messages().show(kAppTitle, failure, MessageSink::Icon::None, MessageSink::Buttons::Ok);
        return;
    }
    // Reached only once the updater has started: quit ends the event loop and close closes the
    // main window.
    QCoreApplication::quit();
    close();
}

void TFrm_principal::runCommand(const QString& handler)
{
    // Scans the whole table without stopping, so if two entries shared a handler the last one
    // would decide the kind. An unknown handler does nothing.
    const MenuEntry* entry = nullptr;
    for (const MenuEntry& e : mainMenuTable())
        if (e.handler == handler)
            entry = &e;
    if (!entry)
        return;
    switch (entry->kind) {
    case CommandKind::Quit:
        close();
        return;
    case CommandKind::Message:
        guarded(this, [] { InfoAndAbort(QStringLiteral("Em densenvolvimento, aguarde.")); });
        return;
    case CommandKind::Window:
    case CommandKind::WindowStrict:
    case CommandKind::Report: {
        // For all three window kinds, a handler without a factory, or with an empty one, ends the
        // command quietly.
        const auto it = registry().constFind(handler);
        if (it == registry().constEnd() || !*it)
            return;   // its window is not part of the program yet
        std::unique_ptr<QDialog> window;
        // WindowStrict errors reach guarded and stop the command. Window and Report catch every
        // exception and return, so the user sees nothing.
        if (entry->kind == CommandKind::WindowStrict) {
            if (!guarded(this, [&] { window.reset((*it)(m_session, this)); }))
                return;
        } else {
            // Errors while the window is prepared end the command silently.
            try {
                window.reset((*it)(m_session, this));
            } catch (...) {
                return;
            }
        }
        // The factory may return null, and then nothing is shown. Otherwise the dialog runs
        // modally and the unique_ptr deletes it when the command returns.
        if (window)
            runModal(*window);
        return;
    }
    // Inert, Hidden and Separator entries fall here and do nothing.
    default:
        return;
    }
}

} // namespace fin::ui
