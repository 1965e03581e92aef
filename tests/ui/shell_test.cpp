/*
 * Qt Test suite for the main window `TFrm_principal` and the shared UI services it relies on. Most
 * tests open a `test::UiSession` and create a `test::RecordingSink`; while the sink exists, it
 * collects what `messages()` would show, so no box appears. The tests drive the window through
 * `runCommand`, `FormShow`, `Button1Click` and simulated keys, and check the built menus against
 * `mainMenuTable()`. A loopback `VersionServer` stands in for the remote version file in the
 * version-check tests.
 */
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/app/menu_table.h"
#include "ui/app/principal.h"
#include "ui/app/version_check.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/messages.h"
#include "ui/common/modal.h"
#include "ui/common/session.h"
#include "ui_session.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace fin;
using namespace fin::ui;

namespace {

// A tiny HTTP server on loopback: answers the version path with `body`,
// redirects "/old" there, or never answers when `silent`.
class VersionServer : public QTcpServer {
public:
    // Served for the version path. Content-Length is taken from its size, so an empty body gives a
    // valid zero-length answer.
    QByteArray body;
    // When set, each request is still counted and its headers kept, but nothing is written and the
    // socket stays open, so the client must give up by its own time-out.
    bool silent = false;
    // Counts every readyRead chunk, not connections. A silent or refused check can be detected by
    // comparing it before and after.
    int requests = 0;
    // Lines of the last request split only on '\n', so each header keeps its trailing '\r' and the
    // tests compare with it.
    QList<QByteArray> lastHeaders;

    VersionServer()
    {
        // No port is given, so the system picks a free one; host() reports it.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several sockets, so all pending ones are
            // drained here.
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Each chunk is handled as one whole request: it is counted, its lines are
                    // stored and it is answered at once.
                    const QByteArray req = s->readAll();
                    ++requests;
                    lastHeaders = req.split('\n');
                    if (silent)
                        return;
                    QByteArray answer;
                    // The trailing space in each prefix keeps "/old" from matching longer paths.
                    // Anything else gets 404.
                    if (req.startsWith("GET /old "))
                        answer = "HTTP/1.1 302 Found\r\nLocation: /atualizacao/validaversao.txt\r\nContent-Length: 0\r\n\r\n";
                    else if (req.startsWith("GET /atualizacao/validaversao.txt "))
                        answer = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
                    else
                        answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
                    s->write(answer);
                    // Closes after the queued answer is written, since QAbstractSocket waits for
                    // pending data before closing.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
};

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // Set once before any test so locale-dependent text, such as the date in the status panel,
    // uses Brazilian formatting.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void menuFollowsTheTable()
    {
        test::UiSession s;
        TFrm_principal w(s.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("K.V.T - [Controle Financeiro]"));
        QStringList tops;
        for (QAction* a : w.menuBar()->actions())
            tops << QString(a->text()).remove(u'&');   // the mnemonic is not part of the text
        QCOMPARE(tops, (QStringList{"Arquivo", "Contas a pagar", "Rel. contas a pagar", "Contas a rebecer",
                                    "Rel. contas a receber", "Rel. resultado gerencial", "Caixa", "Banco"}));
        // Every item, in order, under its menu and submenu.
        QStringList built;
        // Walks the menus depth first. Submenus extend the path with '>', and each leaf becomes
        // "path|caption|objectName" plus a state suffix. A hidden item gets "|oculto" even when it
        // is also disabled.
        std::function<void(QMenu*, const QString&)> walk = [&](QMenu* m, const QString& path) {
            for (QAction* a : m->actions()) {
                if (a->menu())
                    walk(a->menu(), path + u'>' + a->text());
                else
                    built << path + u'|' + a->text() + u'|' + a->objectName()
                                 + (!a->isVisible() ? "|oculto" : a->isEnabled() ? "" : "|desabilitado");
            }
        };
        for (QAction* a : w.menuBar()->actions())
            walk(a->menu(), QString(a->text()).remove(u'&'));
        QStringList expected;
        // Builds the same strings from the table: Hidden entries expect "|oculto" and Separator
        // entries expect "|desabilitado". Separators are therefore real disabled actions with a
        // caption and a name, not QMenu separators.
        for (const MenuEntry& e : mainMenuTable())
            expected << e.menu + (e.submenu.isEmpty() ? QString() : u'>' + e.submenu) + u'|' + e.caption + u'|' + e.handler
                            + (e.kind == CommandKind::Hidden ? "|oculto" : "") + (e.kind == CommandKind::Separator ? "|desabilitado" : "");
        QCOMPARE(built, expected);
        QVERIFY(built.contains("Contas a rebecer|Recebe Título com  Cheque|RecebeTtulocomCheque1Click"));
        QVERIFY(built.contains("Contas a pagar|Consulta, altera, baixa.|Consulta1Click"));
        // One such separator: a caption of 41 underscores with object name "N2".
        QVERIFY(built.contains("Contas a rebecer|" + QString(41, u'_') + "|N2|desabilitado"));
        QVERIFY(built.contains("Banco|Res.Saldo|ResSaldo1|oculto"));
        // The last leaf under "Contas a rebecer" has an empty caption and the name "N4".
        QCOMPARE(built.filter(QRegularExpression("^Contas a rebecer\\|")).last(), QStringLiteral("Contas a rebecer||N4"));
        // 47 leaf items across all menus and submenus.
        QCOMPARE(built.size(), 47);

        // "Suspensão de Título" answers with its message; an unwired window does nothing.
        test::RecordingSink sink;
        // A wired command that only reports, via the message sink, that it is still in
        // development.
        w.runCommand("Containativa1Click");
        QCOMPARE(sink.texts(), QStringList{"Em densenvolvimento, aguarde."});
        // A handler with no window registered does nothing, so the count stays at the one message
        // from before.
        w.runCommand("Consulta2Click");
        QCOMPARE(sink.shown.size(), size_t(1));
    }

    // Every top-level caption must have a mnemonic, no two may share one, and Alt plus that letter
    // must open its menu and make it the bar's active action.
    void menusOpenWithAltAndALetterAndF10()
    {
        test::UiSession s;
        TFrm_principal w(s.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QMenuBar* bar = w.menuBar();
        QSet<QKeySequence> letters;
        for (QAction* top : bar->actions()) {
            const QKeySequence letter = QKeySequence::mnemonic(top->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(top->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(top->text()));
            letters.insert(letter);
            // `letter[0]` is the first key combination of the sequence; only its key is sent, with
            // Alt added.
            QTest::keyClick(&w, Qt::Key(letter[0].key()), Qt::AltModifier);
            QTRY_VERIFY2(top->menu()->isVisible(), qPrintable(top->text()));
            QCOMPARE(bar->activeAction(), top);
            // The first Escape closes the menu. The second, on the bar, leaves the bar's keyboard
            // mode so the next Alt+letter starts from a clean state.
            QTest::keyClick(top->menu(), Qt::Key_Escape);
            QTRY_VERIFY(!top->menu()->isVisible());
            QTest::keyClick(bar, Qt::Key_Escape);
        }
        // Eight top menus, so eight distinct letters.
        QCOMPARE(letters.size(), 8);

        // F10 opens the first menu; the arrows then walk the bar.
        QTest::keyClick(&w, Qt::Key_F10);
        QAction* arquivo = bar->actions().at(0);
        QTRY_VERIFY(arquivo->menu()->isVisible());
        QCOMPARE(bar->activeAction(), arquivo);
        // Right inside an open menu moves to the next menu on the bar and opens it.
        QTest::keyClick(arquivo->menu(), Qt::Key_Right);
        QTRY_COMPARE(bar->activeAction(), bar->actions().at(1));
        QTest::keyClick(bar->actions().at(1)->menu(), Qt::Key_Escape);
        test::screenshot(&w, "principal_menu");
    }

    // With the program's Enter navigation on, Enter (either key) on a menu
    // item runs its command instead of being taken for a move to the next field.
    void enterRunsTheChosenMenuCommand()
    {
        // Installed for the whole application before the window exists, so menu key handling runs
        // with it active.
        EnterNavigation::install();
        test::UiSession s;
        test::RecordingSink sink;
        TFrm_principal w(s.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QMenu* menu = w.menuBar()->actions().at(1)->menu();   // Contas a pagar
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // Alt+P opens "Contas a pagar", the menu taken at index 1 above.
            QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
            QTRY_VERIFY(menu->isVisible());
            QAction* chosen = nullptr;
            // The lambda captures this iteration's `chosen` by reference. It is disconnected at
            // the end of the loop body so it never writes to a variable whose iteration is over.
            QObject::connect(menu, &QMenu::triggered, menu, [&chosen](QAction* a) { chosen = a; });
            // Down highlights the first item, which Enter then triggers.
            QTest::keyClick(menu, Qt::Key_Down);
            QAction* active = menu->activeAction();
            QVERIFY(active);
            QTest::keyClick(menu, key);
            QTRY_COMPARE(chosen, active);
            QTRY_VERIFY(!menu->isVisible());
            QObject::disconnect(menu, &QMenu::triggered, menu, nullptr);
            // Closes any window the command opened, but not menus, so the next Alt+P reaches the
            // main window.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &w && top->isVisible() && !qobject_cast<QMenu*>(top))
                    top->close();
        }
    }

    void statusPanelsAndSchemaStep()
    {
        test::UiSession s;
        test::RecordingSink sink;
        TFrm_principal w(s.session);
        // Called directly instead of show(), so the panels and the version step run without
        // displaying the window.
        w.FormShow();
        QCOMPARE(w.panel(0)->text(), QStringLiteral("Usuário :   - Versão: 1.04"));
        QVERIFY(!w.panel(1)->text().isEmpty());
        QVERIFY(!w.panel(2)->text().isEmpty());
        // Panel 3 holds the current date and time as dd/MM/yyyy HH:mm:ss.
        QVERIFY(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(w.panel(3)->text()).hasMatch());
        QVERIFY(sink.shown.empty());
        // `isVisibleTo` is used because the window is never shown. No version host is set, so no
        // check runs and the button stays hidden.
        QVERIFY(!w.findChild<QPushButton*>("Button1")->isVisibleTo(&w));   // no version server configured
        w.resize(1280, 760);
        test::screenshot(&w, "principal");
    }

    void versionCheckShowsTheButtonOnlyForAnotherVersion()
    {
        VersionServer server;
        struct Case { QByteArray body; bool shown; };
        // Module "2" reads characters 10 to 13. The button appears for any other version, older
        // "0,99" included. "1.04", four blanks, a 12-character file and an empty body all leave it
        // hidden.
        const Case cases[] = {
            {"xx1,04xxx1,04xxxxxx", false},   // equal version (module 2 at 10-13)
            {"xx1,04xxx1,05xxxxxx", true},
            {"xxxxxxxxx0,99", true},
            {"xxxxxxxxx1.04", false},
            {"xxxxxxxxx    xxxx", false},    // four blanks
            {"xxxxxxxxx1,0", false},          // a 12-character file
            {"", false},
        };
        for (const auto& c : cases) {
            server.body = c.body;
            // Holds the server host, a predicate saying whether a connection exists, and a
            // time-out in milliseconds.
            VersionCheck check{server.host(), [] { return true; }, 2000};
            QCOMPARE(newVersionAvailable(check), c.shown);
        }
        QVERIFY(server.lastHeaders.contains("User-Agent: Mozilla/5.0 (compatible; IndyLibrary)\r"));
        QVERIFY(server.lastHeaders.contains("Accept: text/html, */*\r"));

        // No connection: no request at all.
        const int before = server.requests;
        // With the predicate false the check returns false before contacting the server, so the
        // request count does not move.
        QVERIFY(!newVersionAvailable({server.host(), [] { return false; }, 2000}));
        QCOMPARE(server.requests, before);

        // Redirections are followed.
        server.body = "xxxxxxxxx2,00";
        // Requests "/old" directly. The 302 leads to the version file, and module 2 of
        // "xxxxxxxxx2,00" is "2,00".
        QCOMPARE(verificar_versao("2", QUrl("http://" + server.host() + "/old"), 2000), QStringLiteral("2,00"));

        // A server that never answers is abandoned after the time-out.
        server.silent = true;
        QElapsedTimer t;
        t.start();
        // A 300 ms time-out against a server that never answers. The 5000 ms bound only shows the
        // check does not hang.
        QVERIFY(!newVersionAvailable({server.host(), [] { return true; }, 300}));
        QVERIFY(t.elapsed() < 5000);

        // The main window shows the button for another version.
        server.silent = false;
        server.body = "xxxxxxxxx1,05";
        test::UiSession s;
        TFrm_principal w(s.session);
        // Assigned before FormShow, which is the step that runs the check and decides the button.
        w.versionCheck = {server.host(), [] { return true; }, 2000};
        w.FormShow();
        QVERIFY(w.findChild<QPushButton*>("Button1")->isVisibleTo(&w));
    }

    void commandErrorsFollowTheirKind()
    {
        test::UiSession s;
        test::RecordingSink sink;
        TFrm_principal w(s.session);
        // A factory that always throws, to see how each kind of command reports a failure.
        auto failing = [](Session&, QWidget*) -> QDialog* { throw std::runtime_error("tabela inexistente"); };
        TFrm_principal::registerWindow("Relatrio1Click", failing);      // a report
        TFrm_principal::registerWindow("Consulta2Click", failing);      // an ordinary window
        TFrm_principal::registerWindow("Cadastro1Click", failing);      // one of the five
        // A report and an ordinary window fail silently. Only the third handler, of the kind the
        // name comment calls "the five", produces a message.
        w.runCommand("Relatrio1Click");
        w.runCommand("Consulta2Click");
        QVERIFY(sink.shown.empty());
        w.runCommand("Cadastro1Click");
        // A sentence of what failed; the error's own text under "Mostrar detalhes".
        QCOMPARE(sink.texts(), QStringList{"A operação não foi concluída: ocorreu um erro inesperado."});
        QCOMPARE(sink.shown[0].details, QStringLiteral("tabela inexistente"));
        QCOMPARE(sink.shown[0].caption, QStringLiteral("Financeiro"));
        QVERIFY(sink.shown[0].icon == MessageSink::Icon::Critical);
        // Registrations are static on the class, so they are reset with an empty factory;
        // otherwise later tests would inherit the throwing ones.
        for (const char* h : {"Relatrio1Click", "Consulta2Click", "Cadastro1Click"})
            TFrm_principal::registerWindow(h, {});
    }

    void theErrorBoxKeepsTheEngineTextUnderItsDetails()
    {
        // Unlike `RecordingSink`, this sink shows a real QMessageBox, and `error()` blocks in its
        // modal loop.
        BoxSink boxes;
        QString text, details, shownLabel, hiddenLabel;
        // The zero-delay timer fires inside that modal loop, which is the only point where the box
        // can be inspected and then closed.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            details = box->detailedText();
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::ActionRole) {
                    shownLabel = b->text();
                    b->click();
                    hiddenLabel = b->text();
                }
            test::screenshot(box, "caixa_de_erro");
            box->accept();
        });
        boxes.error(QStringLiteral("A operação não foi concluída: o banco de dados informou um erro."),
                    QStringLiteral("Dynamic SQL Error\nColumn unknown\nNAO_EXISTE"));
        QCOMPARE(text, QStringLiteral("A operação não foi concluída: o banco de dados informou um erro."));
        QCOMPARE(details, QStringLiteral("Dynamic SQL Error\nColumn unknown\nNAO_EXISTE"));
        QCOMPARE(shownLabel, QStringLiteral("Mostrar detalhes"));
        QCOMPARE(hiddenLabel, QStringLiteral("Ocultar detalhes"));
    }

    void servicesBelongToTheSession()
    {
        // Created before the session, so the session starts with this sink in force.
        test::RecordingSink outer;
        const QDateTime fixed(QDate(2031, 3, 14), QTime(10, 30));
        {
            test::UiSession s;   // starts with what was in force
            QCOMPARE(&messages(), static_cast<MessageSink*>(&outer));
            QCOMPARE(Session::current(), &s.session);
            // Created inside the session, it takes over `messages()` from the outer sink.
            test::RecordingSink inner;
            Clock::setFixed(fixed);
            messages().info(QStringLiteral("dentro"));
            QCOMPARE(inner.texts(), QStringList{"dentro"});
            QCOMPARE(Clock::now(), fixed);
            int runs = 0;
            // The runner's return value becomes `runModal`'s result: the first call returns 1.
            setModalRunner([&](QDialog&) { return ++runs; });
            QDialog d;
            QCOMPARE(runModal(d), 1);
        }
        // Closed, the session took its sink, clock and runner with it.
        QCOMPARE(Session::current(), nullptr);
        QCOMPARE(&messages(), static_cast<MessageSink*>(&outer));
        // The fixed clock ended with the session, so the real time is back.
        QVERIFY(Clock::now() != fixed);
        // "dentro" went only to the inner sink.
        QVERIFY(outer.shown.empty());
        QVERIFY(!services().modalRunner);
    }

    void moduleVersionPositions()
    {
        // Module 1 is found at index 2, module 2 at 9 and module 8 at 51 (0-based), the three hits
        // lying seven characters apart. Module 3 would start at index 16, inside the dots, and
        // yields an empty string.
        const QString text = "ab1,04xyz1,05" + QString(38, u'.') + "8,88";
        QCOMPARE(moduleVersionText(text, "1"), QStringLiteral("1,04"));
        QCOMPARE(moduleVersionText(text, "2"), QStringLiteral("1,05"));
        QCOMPARE(moduleVersionText(text, "8"), QStringLiteral("8,88"));
        QCOMPARE(moduleVersionText(text, "3"), QString());
        // In a 12-character text, module 2 starts at index 9 and only "ABC" remains. Module 8
        // starts past the end and yields nothing.
        QCOMPARE(moduleVersionText("123456789ABC", "2"), QStringLiteral("ABC"));
        QCOMPARE(moduleVersionText("123456789ABC", "8"), QString());
    }

    void updateQuestion()
    {
        test::UiSession s;
        test::RecordingSink sink;
        TFrm_principal w(s.session);
        QTemporaryDir dir;
        // The updater path is in an empty temporary directory, so the first attempts find no file.
        w.updaterPath = dir.filePath("atualizador");
        w.show();
        // Answering No shows only the question.
        sink.answers = {MessageSink::Answer::No};
        w.Button1Click();
        QCOMPARE(sink.shown.size(), size_t(1));
        QCOMPARE(sink.shown[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(sink.shown[0].text, QStringLiteral("O sistema sera fechado para atualização. Deseja continuar ?"));
        QVERIFY(sink.shown[0].buttons == MessageSink::Buttons::YesNo);
        sink.answers = {MessageSink::Answer::Yes};
        w.Button1Click();
        // The second question plus the start error make three messages; the window stays open.
        QCOMPARE(sink.shown.size(), size_t(3));
        QCOMPARE(sink.last(), QString::fromLocal8Bit(strerror(ENOENT)));   // the system's "file not found" text
        QVERIFY(w.isVisible());

        // An updater that starts: it receives "2" and the program closes.
        QFile script(w.updaterPath);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\necho \"$@\" > '%1'\n").arg(dir.filePath("args.txt")).toUtf8());
        script.close();
        // Without the owner execute bit the script could not be started.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        sink.answers = {MessageSink::Answer::Yes};
        w.Button1Click();
        QVERIFY(!w.isVisible());
        // The updater runs as a separate process, so its output file is awaited with QTRY rather
        // than checked at once.
        QTRY_VERIFY(QFile::exists(dir.filePath("args.txt")));
        auto argsWritten = [&] {
            QFile args(dir.filePath("args.txt"));
            return args.open(QIODevice::ReadOnly) && args.readAll() == "2\n";
        };
        QTRY_VERIFY(argsWritten());
    }

    // With Enter navigation, Return or Enter moves focus in line edits without pressing the
    // default button. A grid keeps focus, a memo inserts a line break, and a push button is
    // clicked.
    void enterMovesFocusExceptInGridsAndMemos()
    {
        EnterNavigation::install();
        QDialog d;
        auto* layout = new QVBoxLayout(&d);
        auto* first = new QLineEdit(&d);
        auto* second = new QLineEdit(&d);
        auto* grid = new QTableView(&d);
        auto* model = new QStandardItemModel(2, 2, &d);
        grid->setModel(model);
        auto* memo = new QPlainTextEdit(&d);
        auto* ok = new QPushButton("OK", &d);
        ok->setDefault(true);
        int clicks = 0;
        connect(ok, &QPushButton::clicked, &d, [&] { ++clicks; });
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClick(second, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), grid);
        // The default OK button was not pressed by either key.
        QCOMPARE(clicks, 0);   // Enter in the edits never pressed the default button
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), grid);
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), memo);
        // The memo received the Return as text instead of moving focus.
        QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
        // On a push button Enter presses it, default or not.
        ok->setDefault(false);
        ok->setAutoDefault(false);
        const int before = clicks;
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QCOMPARE(clicks, before + 1);
        QCOMPARE(QApplication::focusWidget(), ok);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
