// What every entry window shares, driven from the keyboard: Alt+S, Enter on a
// button, and the question before typed data is thrown away by closing.

#ifndef Q_MOC_RUN
#include "finance/payable/texts.h"
#include "recording_sink.h"
#include "sql.h"
#include "ui/cashbank/mov_banco.h"
#include "ui/cashbank/mov_caixa.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/entry_window.h"
#include "ui/payable/ct_pagar.h"
#include "ui_session.h"
#endif

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace fin;
using namespace fin::ui;

namespace {

const QString kEmpresaObrigatoria = QStringLiteral("Código da empresa é obrigatório");

struct Entry {
    test::UiSession s;
    test::RecordingSink sink;
    std::unique_ptr<QDialog> w;

    explicit Entry(const QString& which)
    {
        if (which == u"ct_pagar")
            w = std::make_unique<TFrm_ct_pagar>(s.session);
        else if (which == u"mov_caixa")
            w = std::make_unique<Tfrm_mov_caixa>(s.session);
        else
            w = std::make_unique<Tfrm_mov_banco>(s.session);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            qFatal("window not active");
    }
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromUtf8(name)); }
    QLineEdit* edit(const char* name) const { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    void altS() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); }
    // "&Incluir", then something typed in the company code.
    void startTyping() const
    {
        button("btnIncluir")->click();
        edit("edtCodEmp")->setFocus();
        QTest::keyClicks(edit("edtCodEmp"), "1");
    }
};

} // namespace

class EntryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        EnterNavigation::install();
    }
    void init() { Clock::setFixed(QDateTime(QDate(2031, 3, 14), QTime(10, 30))); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    void altSPressesSalvarWhileItIsEnabled_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("título a pagar") << "ct_pagar" << finance::PayableTexts::missingData;
        QTest::newRow("caixa") << "mov_caixa" << kEmpresaObrigatoria;
        QTest::newRow("banco") << "mov_banco" << kEmpresaObrigatoria;
    }
    void altSPressesSalvarWhileItIsEnabled()
    {
        QFETCH(QString, window);
        QFETCH(QString, refusal);
        Entry e(window);
        e.button("btnIncluir")->click();
        QVERIFY(e.button("btnSalvar")->isEnabled());
        QVERIFY(e.button("btnSair")->text() == "&Sair");   // both keep their captions
        // Pressed twice, Alt+S saves twice (here refused: nothing typed); it never
        // just walks the focus to "&Sair" for a Space to close the window.
        e.altS();
        e.altS();
        QCOMPARE(e.sink.texts(), (QStringList{refusal, refusal}));
        QVERIFY(e.w->isVisible());
        QVERIFY(QApplication::focusWidget() != e.button("btnSair"));
    }

    void altSClosesTheBookWhileNothingIsTyped()
    {
        Entry e(QStringLiteral("mov_caixa"));
        QVERIFY(!e.button("btnSalvar")->isEnabled());
        e.altS();   // "&Sair" alone takes Alt+S now (a button pressed by its mnemonic is released after a moment)
        QTRY_VERIFY(!e.w->isVisible());
        QVERIFY(e.sink.shown.empty());
    }

    void enterPressesTheFocusedButton()
    {
        Entry e(QStringLiteral("ct_pagar"));
        auto* w = static_cast<TFrm_ct_pagar*>(e.w.get());
        e.button("btnIncluir")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.button("btnIncluir"), Qt::Key_Return);
        QVERIFY(w->isEditing());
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
        QTest::newRow("título a pagar, Sair") << "ct_pagar" << true;
        QTest::newRow("título a pagar, fechar") << "ct_pagar" << false;
        QTest::newRow("caixa, Sair") << "mov_caixa" << true;
        QTest::newRow("banco, fechar") << "mov_banco" << false;
    }
    void closingWhileTypingAsksFirst()
    {
        QFETCH(QString, window);
        QFETCH(bool, bySair);
        Entry e(window);
        const auto close = [&] {
            if (bySair)
                e.button("btnSair")->click();
            else
                e.w->close();
        };
        e.startTyping();
        e.sink.answers = {MessageSink::Answer::No};
        close();
        QCOMPARE(e.sink.texts(), QStringList{kDiscardQuestion});
        QCOMPARE(e.sink.shown.back().buttons, MessageSink::Buttons::YesNo);
        QVERIFY(e.w->isVisible());   // No: the window and what was typed stay
        QCOMPARE(e.edit("edtCodEmp")->text(), QStringLiteral("1"));
        e.sink.answers = {MessageSink::Answer::Yes};
        close();
        QVERIFY(!e.w->isVisible());
        QCOMPARE(e.sink.shown.size(), std::size_t(2));
    }

    void closingWithNothingTypedAsksNothing()
    {
        for (const char* window : {"ct_pagar", "mov_caixa"}) {
            Entry e(QString::fromUtf8(window));
            e.startTyping();
            e.button("btnCancelar")->click();   // the explicit discard
            e.button("btnSair")->click();
            QVERIFY(!e.w->isVisible());
            QVERIFY2(e.sink.shown.empty(), window);
        }
    }
};

QTEST_MAIN(EntryWindowTest)
#include "entry_window_test.moc"
