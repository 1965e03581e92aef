// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "finance/receivable/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/app/principal.h"
#include "ui/app/startup.h"
#include "ui/common/enter_nav.h"
#include "ui/common/grid.h"
#include "ui/common/session.h"
#include "ui/receivable/cons_nosso_numero.h"
#include "ui_session.h"
#endif

#include <QPushButton>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::ReceivableTexts;

// Covers the nosso-número query window, built directly on a UI session, and the main menu entries
// that open the receivable windows.
class ReceivableNossoNumeroTest : public QObject {
    Q_OBJECT

private slots:
    // Sets the Brazilian locale so that values display like "1.225,00".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void listsTheTitlesWhoseNumberStartsWithTheText()
    {
        test::UiSession s;
        // The sink records every message the window shows. An empty shown list means nothing was
        // reported.
        test::RecordingSink sink;
        Tfrm_cons_nosso_numero w(s.session);
        w.show();
        // Waits until the window is active, so that the focus checks below see real keyboard
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Consultar Título Pelo Nosso Número"));
        auto* edit = child<QLineEdit>(&w, "edtNossoNumero");
        auto* grid = child<ReadOnlyGrid>(&w, "DBGrdtitulos");
        QCOMPARE(child<QPushButton>(&w, "spbConsultar")->toolTip(), QStringLiteral("Click aqui para executar a pesquisa."));
        QStringList titles;
        for (const GridColumn& c : grid->rowsModel()->columns())
            titles << c.title;
        QCOMPARE(titles, (QStringList{"Núm. Doc.", "Parc.", "Nota Fiscal", "Data Cadastro", "Data Venc.", "Data Pagto.",
                                      "Valor do Título", "Nosso Número", "Cód. Cliente", "Razão Social do Cliente"}));

        // Enter moves to the button, Enter on it runs the query: 40 lists 401
        // and 402 by due date.
        EnterNavigation::install();
        // The text is matched as a prefix: "40" finds numbers 401 and 402.
        type(edit, "40");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("spbConsultar"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        RowsModel* m = grid->rowsModel();
        QCOMPARE(m->rowCount(), 2);
        // Column indices follow the title list above: 6 is the title value, 7 is the nosso número
        // and 9 is the customer's name.
        QCOMPARE(m->displayText(0, 7), QStringLiteral("401"));
        QCOMPARE(m->displayText(1, 7), QStringLiteral("402"));
        QCOMPARE(m->displayText(0, 9), QStringLiteral("Supermercado Bom Preço Ltda"));
        QCOMPARE(m->displayText(0, 6), QStringLiteral("1.225,00"));
        // After a query the cursor returns to the search box, ready for the next number.
        QCOMPARE(focused(), QStringLiteral("edtNossoNumero"));
        QVERIFY(sink.shown.empty());
        test::screenshot(&w, "cons_nosso_numero");

        // Empty: every bank-collected title with a number (not 3006, paid in cash).
        type(edit, "");
        child<QPushButton>(&w, "spbConsultar")->click();
        QCOMPARE(m->rowCount(), 6);

        // A wildcard typed is an ordinary character: nothing found, the grid empties.
        type(edit, "%");
        child<QPushButton>(&w, "spbConsultar")->click();
        QCOMPARE(sink.texts(), QStringList{ReceivableTexts::nothingFound});
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(focused(), QStringLiteral("edtNossoNumero"));

        child<QPushButton>(&w, "btnSair")->click();
        QVERIFY(!w.isVisible());
    }

    void theMenuOpensTheReceivableWindows()
    {
        test::UiSession s;
        test::RecordingSink sink;
        // The windows are registered before the main form is built, so that each menu handler can
        // open its window.
        registerWindows();
        TFrm_principal main(s.session);
        const auto opened = [&](const QString& handler) { return test::windowOpenedBy(s, main, handler); };
        // windowOpenedBy yields the opened window's object name and title joined by "|".
        QCOMPARE(opened("Cadastro2Click"), QStringLiteral("frm_Cad_conta_receber|Cadastro de Título a Receber"));
        QCOMPARE(opened("Consulta2Click"),
                 QStringLiteral("frm_ct_receber_consulta|Consultar, alterar vencimento, abater e baixar título do "
                                "contas a receber."));
        QCOMPARE(opened("fichafinClick"), QStringLiteral("frm_ficha_finan|Ficha Financeira Cliente"));
        QCOMPARE(opened("FichaFinanceira1Click"), QStringLiteral("frm_ficha_Fornecedor|Ficha Financeiro do Fornecedor"));
        QCOMPARE(opened("ConsultarpeloNossoNmero1Click"),
                 QStringLiteral("frm_cons_nosso_numero|Consultar Título Pelo Nosso Número"));
        QVERIFY(sink.shown.empty());
    }
};

QTEST_MAIN(ReceivableNossoNumeroTest)
#include "receivable_nosso_numero_test.moc"
