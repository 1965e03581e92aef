// What every entry window shares, driven from the keyboard: Alt+S, Enter on a
// button, the question before typed data is thrown away by closing, the page
// keys of the windows with pages, and the date boxes' refusal of an
// impossible date before any command reads it.

#ifndef Q_MOC_RUN
#include "finance/cheque/texts.h"
#include "finance/payable/texts.h"
#include "finance/receivable/texts.h"
#include "recording_sink.h"
#include "sql.h"
#include "ui/cashbank/mov_banco.h"
#include "ui/cashbank/mov_caixa.h"
#include "ui/cheques/cad_ch_pagar.h"
#include "ui/cheques/cad_ch_receber.h"
#include "ui/cheques/man_cheque.h"
#include "ui/cheques/recibo.h"
#include "ui/collection/remessa.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/entry_window.h"
#include "ui/common/date_box.h"
#include "ui/payable/ct_pagar.h"
#include "ui/payable/ct_pagar_consulta.h"
#include "ui/receivable/cad_contas_receber.h"
#include "ui/receivable/ct_receber_consulta.h"
#include "ui/reports/filtro.h"
#include "ui_session.h"
#endif

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace fin;
using namespace fin::ui;

namespace {

// This is the refusal expected from the cash and bank windows when Salvar is pressed with no
// company code. It is compared literally.
const QString kEmpresaObrigatoria = QStringLiteral("Código da empresa é obrigatório");

// The windows by the name of their menu command's window.
std::unique_ptr<QDialog> open(const QString& which, Session& session)
{
    // Turns a data row's window name into a window built on the test session. A misspelled name
    // aborts through qFatal instead of returning null.
    if (which == u"ct_pagar")
        return std::make_unique<TFrm_ct_pagar>(session);
    if (which == u"mov_caixa")
        return std::make_unique<Tfrm_mov_caixa>(session);
    if (which == u"mov_banco")
        return std::make_unique<Tfrm_mov_banco>(session);
    if (which == u"cad_contas_receber")
        return std::make_unique<Tfrm_Cad_conta_receber>(session);
    if (which == u"cad_ch_pagar")
        return std::make_unique<TFrm_cad_ch_pagar>(session);
    if (which == u"cad_ch_receber")
        return std::make_unique<TFrm_cad_ch_receber>(session);
    if (which == u"recibo")
        return std::make_unique<Tfrm_recibo>(session);
    if (which == u"ct_pagar_consulta")
        return std::make_unique<TFrm_ct_pagar_consulta>(session);
    if (which == u"ct_receber_consulta")
        return std::make_unique<Tfrm_ct_receber_consulta>(session);
    if (which == u"man_cheque")
        return std::make_unique<Tfrm_man_cheque>(session);
    if (which == u"remessa")
        return std::make_unique<Tfrm_remessa>(session);
    // The report filter window also needs the setup found under the name Tfrm_contaspagas, which
    // is dereferenced here.
    if (which == u"filtro")
        return std::make_unique<ReportFilterWindow>(session, *reportFilterSetup(QStringLiteral("Tfrm_contaspagas")));
    qFatal("no window %s", qPrintable(which));
}

// Member order matters. The window is built from the session's member in the initializer list, so
// the session must be declared before it. Destruction runs in reverse, so the window goes first.
struct Entry {
    test::UiSession s;
    test::RecordingSink sink;
    std::unique_ptr<QDialog> w;

    explicit Entry(const QString& which)
        : w(open(which, s.session))
    {
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            qFatal("window not active");
    }
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromUtf8(name)); }
    QLineEdit* edit(const char* name) const { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    // Sends Alt+S to whatever widget has focus, as a keyboard user would.
    void altS() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); }
    // "&Incluir", then something typed in `field`.
    void startTyping(const QString& field = QStringLiteral("edtCodEmp")) const
    {
        // Incluir comes first, so the window is editing before the "1" is typed. The closing tests
        // later expect that field to still read "1".
        button("btnIncluir")->click();
        QLineEdit* e = w->findChild<QLineEdit*>(field);
        e->setFocus();
        QTest::keyClicks(e, "1");
    }
};

} // namespace

class EntryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Brazilian Portuguese formats apply to every window, for example the "0,00" in the recibo
        // refusal.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Installed once, before any test function runs.
        EnterNavigation::install();
    }
    // Every test sees the same fixed date and time. cleanup releases the fixed clock so that no
    // state leaks past the test.
    void init() { Clock::setFixed(QDateTime(QDate(2031, 3, 14), QTime(10, 30))); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    void altSPressesSalvarWhileItIsEnabled_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("título a pagar") << "ct_pagar" << finance::PayableTexts::missingData;
        QTest::newRow("caixa") << "mov_caixa" << kEmpresaObrigatoria;
        QTest::newRow("banco") << "mov_banco" << kEmpresaObrigatoria;
        QTest::newRow("título a receber") << "cad_contas_receber" << finance::ReceivableTexts::missingData;
        QTest::newRow("cheque emitido") << "cad_ch_pagar" << finance::ChequeTexts::missingData;
        QTest::newRow("cheque recebido") << "cad_ch_receber" << finance::ChequeTexts::missingData;
        QTest::newRow("recibo") << "recibo" << QStringLiteral("Valor do movimento tem que ser maior que 0,00");
    }
    void altSPressesSalvarWhileItIsEnabled()
    {
        QFETCH(QString, window);
        QFETCH(QString, refusal);
        Entry e(window);
        e.button("btnIncluir")->click();
        // Salvar must be enabled after Incluir, so Alt+S has a reason to reach it rather than
        // Sair.
        QVERIFY(e.button("btnSalvar")->isEnabled());
        QVERIFY(e.button("btnSair")->text() == "&Sair");   // both keep their captions
        // Pressed twice, Alt+S saves twice (here refused: nothing typed); it never
        // just walks the focus to "&Sair" for a Space to close the window.
        e.altS();
        e.altS();
        // Each Alt+S produces its own refusal, so two presses record the same text twice.
        QCOMPARE(e.sink.texts(), (QStringList{refusal, refusal}));
        QVERIFY(e.w->isVisible());
        QVERIFY(QApplication::focusWidget() != e.button("btnSair"));
    }

    void altSClosesTheBookWhileNothingIsTyped()
    {
        Entry e(QStringLiteral("mov_caixa"));
        // Before Incluir, Salvar is disabled, leaving Sair as the only holder of the mnemonic.
        QVERIFY(!e.button("btnSalvar")->isEnabled());
        e.altS();   // "&Sair" alone takes Alt+S now (a button pressed by its mnemonic is released after a moment)
        // QTRY_VERIFY polls, because the window closes only once the mnemonic's button is
        // released.
        QTRY_VERIFY(!e.w->isVisible());
        QVERIFY(e.sink.shown.empty());
    }

    void enterPressesTheFocusedButton()
    {
        Entry e(QStringLiteral("ct_pagar"));
        auto* w = static_cast<TFrm_ct_pagar*>(e.w.get());
        // Both Key_Return here and Key_Enter, the keypad key, below must press the focused button.
        e.button("btnIncluir")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.button("btnIncluir"), Qt::Key_Return);
        QVERIFY(w->isEditing());
        // Incluir is expected to hand the focus to the company code field.
        QCOMPARE(QApplication::focusWidget(), e.edit("edtCodEmp"));
        e.button("btnCancelar")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.button("btnCancelar"), Qt::Key_Enter);
        QVERIFY(!w->isEditing());
        QVERIFY(e.sink.shown.empty());
    }

    void closingWhileTypingAsksFirst_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("bySair");   // "&Sair", or the close box (what Alt+F4 also sends)
        QTest::addColumn<QString>("field");
        const QString codEmp = QStringLiteral("edtCodEmp");
        QTest::newRow("título a pagar, Sair") << "ct_pagar" << true << codEmp;
        QTest::newRow("título a pagar, fechar") << "ct_pagar" << false << codEmp;
        QTest::newRow("caixa, Sair") << "mov_caixa" << true << codEmp;
        QTest::newRow("banco, fechar") << "mov_banco" << false << codEmp;
        QTest::newRow("título a receber, Sair") << "cad_contas_receber" << true << codEmp;
        QTest::newRow("título a receber, fechar") << "cad_contas_receber" << false << codEmp;
        QTest::newRow("cheque emitido, Sair") << "cad_ch_pagar" << true << "DB_edt_cod_empresa";
        QTest::newRow("recibo, fechar") << "recibo" << false << "edtrazao";
    }
    void closingWhileTypingAsksFirst()
    {
        QFETCH(QString, window);
        QFETCH(bool, bySair);
        QFETCH(QString, field);
        Entry e(window);
        const auto close = [&] {
            if (bySair)
                e.button("btnSair")->click();
            else
                e.w->close();
        };
        e.startTyping(field);
        // This queues the reply for the next question. With No, the close is abandoned.
        e.sink.answers = {MessageSink::Answer::No};
        close();
        QCOMPARE(e.sink.texts(), QStringList{kDiscardQuestion});
        // The question must offer Yes and No.
        QCOMPARE(e.sink.shown.back().buttons, MessageSink::Buttons::YesNo);
        QVERIFY(e.w->isVisible());   // No: the window and what was typed stay
        QCOMPARE(e.w->findChild<QLineEdit*>(field)->text(), QStringLiteral("1"));
        e.sink.answers = {MessageSink::Answer::Yes};
        close();
        QVERIFY(!e.w->isVisible());
        // The question is asked once for each close, so two messages in total, and Yes lets the
        // second close through.
        QCOMPARE(e.sink.shown.size(), std::size_t(2));
    }

    void closingWithNothingTypedAsksNothing()
    {
        // Each window gets a fresh Entry. After an explicit Cancelar, nothing counts as typed, so
        // Sair closes silently.
        for (const char* window : {"ct_pagar", "mov_caixa", "cad_contas_receber"}) {
            Entry e(QString::fromUtf8(window));
            e.startTyping();
            e.button("btnCancelar")->click();   // the explicit discard
            e.button("btnSair")->click();
            QVERIFY(!e.w->isVisible());
            // The window name is added to the failure message.
            QVERIFY2(e.sink.shown.empty(), window);
        }
    }

    void pageKeysWalkEveryPage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pages");
        QTest::newRow("consulta a pagar") << "ct_pagar_consulta" << "pgcPaginas";
        QTest::newRow("consulta a receber") << "ct_receber_consulta" << "pgcPaginas";
        QTest::newRow("manutenção de cheques") << "man_cheque" << "PageControl1";
    }
    void pageKeysWalkEveryPage()
    {
        QFETCH(QString, window);
        QFETCH(QString, pages);
        Entry e(window);
        auto* tabs = e.w->findChild<QTabWidget*>(pages);
        const int n = tabs->count();
        const int start = tabs->currentIndex();
        // Forward with Ctrl+Tab, then Ctrl+PgDn: each page once, then round to the first shown.
        QList<int> seen;
        for (int i = 0; i < n; ++i) {
            // Even steps send Ctrl+Tab and odd steps send Ctrl+PgDn. With n = 3 and start = 0,
            // seen becomes 1, 2, 0, ending back at the start.
            QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_PageDown : Qt::Key_Tab, Qt::ControlModifier);
            seen << tabs->currentIndex();
        }
        QCOMPARE(seen.last(), start);
        // After sorting, the n entries are all distinct only if each page was visited exactly
        // once.
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen.size(), n);
        QCOMPARE(std::unique(seen.begin(), seen.end()), seen.end());
        // Back with Ctrl+PgUp and Ctrl+Shift+Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        // Going back from start wraps around. With n = 3 and start = 0, Ctrl+PgUp gives 2 and
        // Ctrl+Shift+Tab then gives 1.
        QCOMPARE(tabs->currentIndex(), (start + n - 1) % n);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), (start + n - 2) % n);
        QVERIFY(e.sink.shown.empty());
    }

    // Every date box is typed with slashes, and an impossible date is refused
    // by the command that reads it although the cursor never left the box
    // (Alt+S, a mnemonic, a default button).
    void datesTypedWithSlashesAndImpossibleOnesRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("command");
        QTest::newRow("título a receber") << "cad_contas_receber" << "dtpVencimento" << "btnSalvar";
        QTest::newRow("cheque recebido") << "cad_ch_receber" << "DTmPckrVencimento" << "btnSalvar";
        QTest::newRow("remessa") << "remessa" << "dtinicio" << "BitBtn1";
        QTest::newRow("relatório") << "filtro" << "DateTimePicker1" << "BitBtn1";
    }
    void datesTypedWithSlashesAndImpossibleOnesRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, command);
        Entry e(window);
        // Windows without an Incluir button get null from button() and skip the click.
        if (QPushButton* incluir = e.button("btnIncluir"))
            incluir->click();
        auto* date = e.w->findChild<DateBox*>(box);
        QVERIFY(date && date->isEnabled());
        auto typeDate = [&](const char* keys) {
            date->clearFocus();   // entered afresh, at the day
            date->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(date, QString::fromLatin1(keys));
        };
        typeDate("20/03/2027");
        QCOMPARE(date->date(), QDate(2027, 3, 20));
        QVERIFY(e.sink.shown.empty());

        typeDate("31/02/2026");
        // typedText returns the raw characters in the box, which a date() could not represent.
        QCOMPARE(date->typedText(), QStringLiteral("31/02/2026"));
        // A click that takes no focus, as a mnemonic or the default button presses it.
        e.w->findChild<QPushButton*>(command)->click();
        // The click must refuse the date, return the focus to the box and leave the window open.
        QCOMPARE(e.sink.texts(), QStringList{QStringLiteral("Data inválida: 31/02/2026")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        QVERIFY(e.w->isVisible());
    }
};

// QTEST_MAIN builds main around this class, and the moc include is needed for the Q_OBJECT class
// in this file.
QTEST_MAIN(EntryWindowTest)
#include "entry_window_test.moc"
