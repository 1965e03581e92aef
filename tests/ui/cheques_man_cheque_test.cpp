// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "finance/cheque/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/cheques/man_cheque.h"
#include "ui/common/clock.h"
#include "ui/common/grid.h"
#include "ui/common/session.h"
#include "ui_session.h"
#endif

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::ChequeTexts;
using Page = Tfrm_man_cheque;

namespace {

// Fixture that owns a UI session, a recording message sink and the cheque maintenance window.
// Members are built in declaration order, so the session exists before the window that takes it.
struct Window {
    test::UiSession s;
    test::RecordingSink sink;
    Tfrm_man_cheque w{s.session};

    Window()
    {
        // Seeds three cheques of company 1 and customer 1, due 2031-04-05, 04-02 and 04-01. Cheque
        // 3 is "Compensado", so a search lists only cheques 2 and 1, with cheque 2 first because
        // it falls due earlier. The money strings are fixed and well formed, so the parsed result
        // is dereferenced without a check.
        for (const auto& [numero, value, status, day] :
             {std::tuple{1, "500.00", "Aberto", 5}, std::tuple{2, "80.00", "Devolvido", 2},
              std::tuple{3, "70.00", "Compensado", 1}})
            exec(db(),
                 "INSERT INTO CONTA_CHEQUE_RC (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA, COD_CLIENTE, NUMERO_CHEQUE, "
                 "DAT_CADASTRO, DAT_VENCIMENTO, DATA_EMISSAO, VLR_CHEQUE, OBSERVACAO, STATUS) VALUES (1, 237, 512, 98765, "
                 "1, :N, DATE '2031-03-01', :VENC, DATE '2031-03-01', :VLR, 'PRE-DATADO', :STATUS)",
                 {{"N", numero}, {"VENC", base::Date::fromYmd(2031, 4, day)}, {"VLR", *base::Money::parse(value)},
                  {"STATUS", QString::fromUtf8(status)}});
    }
    data::Database& db() { return s.session.db(); }
    // Widgets are looked up by object name, so these helpers depend on the names the window gives
    // its children.
    QLineEdit* edit(const char* name) { return child<QLineEdit>(&w, QString::fromUtf8(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(&w, QString::fromUtf8(name)); }
    QTabWidget* pages() { return child<QTabWidget>(&w, "PageControl1"); }
    ReadOnlyGrid* grid() { return child<ReadOnlyGrid>(&w, "DBGrid1"); }
    // The result is checked by every test, so later focus comparisons run only against a window
    // that really took activation.
    bool show()
    {
        w.show();
        return QTest::qWaitForWindowActive(&w);
    }
    // Fills both search fields and presses the filter button. An empty customer code drives the
    // "search fields empty" path.
    void search(const QString& emp, const QString& cliente)
    {
        type(edit("DB_edt_cod_empresa"), emp);
        type(edit("Db_edt_codclie"), cliente);
        button("btnfiltro")->click();
    }
    // Lists the enabled command buttons in a fixed order, so a comparison checks both which
    // buttons are enabled and that no other one is.
    QStringList enabledCommands()
    {
        QStringList out;
        for (const char* name : {"btnBaixar", "btnAlterarVencimento", "btnAlterarValor", "btnDevolucao1", "btnDevolucao2"})
            if (button(name)->isEnabled())
                out << QString::fromUtf8(name);
        return out;
    }
    // Reads the row straight from the database rather than from the grid. `at(0)` assumes the
    // cheque number exists, and only the seeded numbers 1 to 3 are used.
    data::Row cheque(int numero)
    {
        return query(db(), "SELECT * FROM CONTA_CHEQUE_RC WHERE NUMERO_CHEQUE = :N", {{"N", numero}}).at(0);
    }
    // Counts what the grid shows, which can differ from the database until the next search.
    int listed() { return grid()->rowsModel()->rowCount(); }
};

} // namespace

class ChequeMaintenanceTest : public QObject {
    Q_OBJECT

private slots:
    // Brazilian Portuguese makes money show as "500,00" and dates as "05/04/2031", which the
    // comparisons below expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Each test runs on a fixed clock, and `cleanup` releases it so nothing after the test keeps
    // the frozen time.
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    void opensOnConsultarAndEachPageEnablesOnlyItsCommand()
    {
        Window f;
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Consultar, alterar vencimento e valor de cheque"));
        QStringList tabs;
        for (int i = 0; i < f.pages()->count(); ++i)
            tabs << f.pages()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Alterar vencimento", "Baixar cheque", "Alterar valor", "1ª Devolução",
                                    "2ª Devolução", "Consultar"}));
        // `Page` values double as tab indexes; `Consultar` is the sixth tab, index 5.
        QCOMPARE(f.pages()->currentIndex(), int(Page::Consultar));
        QVERIFY(f.enabledCommands().isEmpty());
        QStringList buttons;
        // Collects the text of every push button that shares `btnSair`'s parent, in `findChildren`
        // order.
        for (QPushButton* b : f.button("btnSair")->parentWidget()->findChildren<QPushButton*>())
            buttons << b->text();
        QCOMPARE(buttons, (QStringList{"&Baixar título", "&Alterar vencimento", "Alterar valor", "1ª Devolução",
                                       "2ª Devolução", "&Cancelar", "&Sair"}));
        QStringList titles;
        for (const GridColumn& c : f.grid()->rowsModel()->columns())
            titles << c.title;
        QCOMPARE(titles, (QStringList{"Cód. Banco", "Cód. Agência", "Cód. Conta", "Número Cheque", "Valor Cheque",
                                      "Data Cadastro", "Data Vencimento", "Data Emissão", "Observação", "Status"}));

        // For each page: the only command expected to be enabled and the field expected to get
        // focus. "Consultar" enables none and names no field, so focus is not checked there.
        const std::tuple<Page::Page, QStringList, QString> table[] = {
            {Page::AlterarVencimento, {"btnAlterarVencimento"}, "edtNovoVencimento"},
            {Page::BaixarCheque, {"btnBaixar"}, "edtDataBaixa"},
            {Page::AlterarValor, {"btnAlterarValor"}, "edtNovoValor"},
            {Page::Devolucao1, {"btnDevolucao1"}, "edtDataDevolucao1"},
            {Page::Devolucao2, {"btnDevolucao2"}, "edtDataDevolucao2"},
            {Page::Consultar, {}, {}},
        };
        for (const auto& [page, enabled, focus] : table) {
            f.pages()->setCurrentIndex(page);
            QCOMPARE(f.enabledCommands(), enabled);
            if (!focus.isEmpty())
                QCOMPARE(focused(), focus);
        }
        // A command with nothing listed says so.
        f.pages()->setCurrentIndex(Page::BaixarCheque);
        // With nothing listed, a command click shows exactly one message and nothing else.
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::noChequeSelected});
    }

    void searchListsTheChequesNotClearedAndThePagesShowTheCurrentOne()
    {
        Window f;
        QVERIFY(f.show());
        // The customer code is left empty, yet focus goes back to the company field, as this
        // comparison fixes.
        f.search(QStringLiteral("1"), QString());
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::searchFieldsEmpty});
        QCOMPARE(focused(), QStringLiteral("DB_edt_cod_empresa"));
        f.sink.clear();
        // Customer 2 has no seeded cheques, so the search reports "not found".
        f.search(QStringLiteral("1"), QStringLiteral("2"));
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::notFound});
        f.sink.clear();

        f.search(QStringLiteral("1"), QStringLiteral("1"));
        // Column 3 is "Número Cheque" and column 9 is "Status". Cheque 2, due 2031-04-02, sorts
        // before cheque 1, due 04-05.
        QCOMPARE(f.listed(), 2);   // the cleared one is not listed; earliest due date first
        QCOMPARE(f.grid()->rowsModel()->displayText(0, 3), QStringLiteral("2"));
        QCOMPARE(f.grid()->rowsModel()->displayText(0, 9), QStringLiteral("Devolvido"));
        test::screenshot(&f.w, "man_cheque_consultar");
        // Row 1 is cheque 1. The "Alterar valor" page fills its read-only fields from the current
        // row: 500.00 shows as "500,00", the due date 2031-04-05 shows as "05/04/2031", and the
        // new value starts at the current one.
        f.grid()->setCurrentIndex(f.grid()->rowsModel()->index(1, 0));
        f.pages()->setCurrentIndex(Page::AlterarValor);
        QWidget* page = f.pages()->currentWidget();
        QCOMPARE(child<QLineEdit>(page, "edtValorRazaoCliente")->text(), QStringLiteral("Supermercado Bom Preço Ltda"));
        QCOMPARE(child<QLineEdit>(page, "edtValorNumCheque")->text(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(page, "edtValorVlrCheque")->text(), QStringLiteral("500,00"));
        QCOMPARE(child<QLineEdit>(page, "edtValorDatVencimento")->text(), QStringLiteral("05/04/2031"));
        QCOMPARE(f.edit("edtNovoValor")->text(), QStringLiteral("500,00"));
        QCOMPARE(f.edit("edtMotivoValor")->toolTip(), QStringLiteral("Digite aqui o motivo da alteração do valor"));
        test::screenshot(&f.w, "man_cheque_alterar_valor");
    }

    void commandsChangeTheListedChequeAndTheListFollows()
    {
        Window f;
        QVERIFY(f.show());
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        // Row 1 rather than row 0, because cheque 2 sorts first.
        f.grid()->setCurrentIndex(f.grid()->rowsModel()->index(1, 0));   // cheque 1, 500,00

        f.pages()->setCurrentIndex(Page::AlterarValor);
        type(f.edit("edtNovoValor"), "450,00");
        type(f.edit("edtMotivoValor"), "acordo");
        // The reason field turns typed text to upper case.
        QCOMPARE(f.edit("edtMotivoValor")->text(), QStringLiteral("ACORDO"));
        f.button("btnAlterarValor")->click();
        QCOMPARE(f.sink.last(), QStringLiteral("Valor alterado com sucesso."));
        // Again on the same listed cheque, without searching.
        type(f.edit("edtNovoValor"), "400,00");
        f.button("btnAlterarValor")->click();
        QCOMPARE(f.sink.last(), QStringLiteral("Valor alterado com sucesso."));
        // After 500 → 450 → 400, VLR_ORIGINAL holds 450, the value before the latest change, not
        // the seeded 500.
        QCOMPARE(f.cheque(1)[QStringLiteral("VLR_ORIGINAL")].toMoney(), base::Money::fromUnits(450));
        QCOMPARE(f.cheque(1)[QStringLiteral("VLR_CHEQUE")].toMoney(), base::Money::fromUnits(400));
        // Column 4 ("Valor Cheque") of the listed row is updated in place without a new search.
        QCOMPARE(f.grid()->rowsModel()->displayText(1, 4), QStringLiteral("400,00"));

        // A first return needs its date and reason; the reason is kept in 40 characters.
        f.sink.clear();
        f.pages()->setCurrentIndex(Page::Devolucao1);
        f.button("btnDevolucao1")->click();
        // The date is checked before the reason, and focus moves to the date field.
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::returnDateRequired});
        QCOMPARE(focused(), QStringLiteral("edtDataDevolucao1"));
        // Digits typed as day, month, year into the date field; the stored date is 2031-03-16.
        type(f.edit("edtDataDevolucao1"), "16032031");
        f.button("btnDevolucao1")->click();
        QCOMPARE(f.sink.last(), ChequeTexts::returnReasonRequired);
        // Typing reason code 11 selects the matching entry in the reason combo.
        type(f.edit("edtCodMotivo1"), "11");
        QCOMPARE(child<QComboBox>(&f.w, "cmbMotivo1")->currentText(), QStringLiteral("Cheque sem fundos - 1ª apresentação"));
        test::screenshot(&f.w, "man_cheque_devolucao1");
        f.button("btnDevolucao1")->click();
        QCOMPARE(f.sink.last(), QStringLiteral("Dados da 1ª devolução gravados com sucesso."));
        QCOMPARE(f.cheque(1)[QStringLiteral("STATUS")].toString(), QStringLiteral("Devolvido"));
        QCOMPARE(f.cheque(1)[QStringLiteral("DAT_PRIMEIRA_DEV")].toDate(), base::Date::fromYmd(2031, 3, 16));

        // Cleared: still listed until the next search.
        f.pages()->setCurrentIndex(Page::BaixarCheque);
        // Typed the same way, this is the clearing date 20/03/2031.
        type(f.edit("edtDataBaixa"), "20032031");
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.last(), QStringLiteral("Baixa realizada com sucesso."));
        // After clearing, the row stays listed with status "Compensado". Pressing the filter again
        // reruns the search with the retained codes, and the cleared cheque drops out, leaving 1
        // row.
        QCOMPARE(f.listed(), 2);
        QCOMPARE(f.grid()->rowsModel()->displayText(1, 9), QStringLiteral("Compensado"));
        f.button("btnfiltro")->click();
        QCOMPARE(f.listed(), 1);
    }

    void aChequeChangedElsewhereIsReportedNotOverwritten()
    {
        Window f;
        QVERIFY(f.show());
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        // Changes cheque 2 behind the window's back after the search. The due-date command is then
        // refused with `chequeChanged`, and cheque 2 keeps its seeded 2031-04-02.
        exec(f.db(), "UPDATE CONTA_CHEQUE_RC SET VLR_CHEQUE = 81 WHERE NUMERO_CHEQUE = 2");
        f.pages()->setCurrentIndex(Page::AlterarVencimento);
        type(f.edit("edtNovoVencimento"), "10052031");
        f.button("btnAlterarVencimento")->click();
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::chequeChanged});
        QCOMPARE(f.cheque(2)[QStringLiteral("DAT_VENCIMENTO")].toDate(), base::Date::fromYmd(2031, 4, 2));

        // Esc cancels: list and codes emptied, the window stays.
        QTest::keyClick(&f.w, Qt::Key_Escape);
        QCOMPARE(f.listed(), 0);
        QVERIFY(f.edit("Db_edt_codclie")->text().isEmpty());
        QVERIFY(f.w.isVisible());
    }
};

// Generates `main` for the slots. The `.moc` include is needed because the `Q_OBJECT` class is
// declared in this `.cpp`.
QTEST_MAIN(ChequeMaintenanceTest)
#include "cheques_man_cheque_test.moc"
