// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "finance/receivable/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/entry_window.h"
#include "ui/common/grid.h"
#include "ui/common/session.h"
#include "ui/receivable/ct_receber_consulta.h"
#include "ui_session.h"
#endif

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::ReceivableTexts;
using Page = Tfrm_ct_receber_consulta;

namespace {

// Adds a search helper, which types the company and customer codes and clicks "Pesquisar", and a
// reader for one CONTA_RECEBER row.
struct Window : test::QueryWindowFixture<Tfrm_ct_receber_consulta> {
    void search(const QString& emp, const QString& cliente)
    {
        type(edit("edtCodEmp"), emp);
        type(edit("edtCodCliente"), cliente);
        button("btnPesquisar")->click();
    }
    // Reads the row for one document and parcel, parcel 1 by default. at(0) assumes that row
    // exists.
    data::Row title(int doc, int parc = 1)
    {
        return query(db(), "SELECT * FROM CONTA_RECEBER WHERE COD_DOC = :D AND COD_PARC = :P", {{"D", doc}, {"P", parc}})
            .at(0);
    }
};

// isVisibleTo(w) judges visibility relative to w alone. Labels on a tab page that is not current
// are therefore still counted when they would show with that page.
QStringList visibleLabels(QWidget* w)
{
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w))
            out << l->text();
    return out;
}

} // namespace

class ReceivableQueryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Enter navigation is installed once for all the tests in this class. The tests that press
        // Return on memos rely on it.
        EnterNavigation::install();
    }
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    void opensOnConsultarAndEachPageEnablesItsOwnAction()
    {
        Window f;
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(),
                 QStringLiteral("Consultar, alterar vencimento, abater e baixar título do contas a receber."));
        QStringList tabs;
        for (int i = 0; i < f.pages()->count(); ++i)
            tabs << f.pages()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Alterar vencimento", "Baixar título", "Alterar valor", "Consultar"}));
        // Page enum values are used directly as tab indices. Consultar is the last tab but is the
        // one shown when the window opens.
        QCOMPARE(f.pages()->currentIndex(), int(Page::Consultar));
        QVERIFY(f.enabledActions().isEmpty());
        QVERIFY(child<QCheckBox>(&f.w, "chkVerificaValor")->isChecked());
        QCOMPARE(child<QCheckBox>(&f.w, "chkVerificaValor")->text(),
                 QStringLiteral("  Verifica valor pago com valor do título."));
        QStringList buttons;
        // The buttons are collected from the parent of "&Sair". The comparison also pins the order
        // in which findChildren yields them.
        for (QPushButton* b : f.button("btnSair")->parentWidget()->findChildren<QPushButton*>())
            buttons << b->text();
        QCOMPARE(buttons, (QStringList{"&Baixar título", "&Cancelar", "&Sair", "&Alterar vencimento", "Alterar valor"}));
        QStringList titles;
        for (const GridColumn& c : f.grid()->rowsModel()->columns())
            titles << c.title;
        QCOMPARE(titles, (QStringList{"Núm.Doc.", "Parc.", "Cliente", "Razão Social", "Data Cad.", "Data Vencto.",
                                      "Vlr. Fatura", "Vlr. Titulo", "Vlr. Abat.", "Vlr. Rec.", "Observação",
                                      "Cód. Carga", "Núm.NF", "Vlr. Juro Recebido", "Dt. Últ. Pgto.", "Agência",
                                      "Conta", "Núm. Operação", "Tipo de Documento"}));
        test::screenshot(&f.w, "ct_receber_consulta_vazia");

        // Each row gives a page, the only action buttons that page enables, and the field that
        // receives the cursor. An empty field name means the cursor is not checked.
        const std::tuple<Page::Page, QStringList, QString> table[] = {
            {Page::AlterarVencimento, {"btnAlterarVencimento"}, "edtNovoVencimento"},
            {Page::BaixarTitulo, {"btnBaixar"}, {}},
            {Page::AlterarValor, {"btnAlterarValor"}, "edtNovoValor"},
            {Page::Consultar, {}, {}},
        };
        for (const auto& [page, enabled, cursor] : table) {
            f.pages()->setCurrentIndex(page);
            QCOMPARE(f.enabledActions(), enabled);
            if (!cursor.isEmpty())
                QCOMPARE(focused(), cursor);
        }
        // The receipt page before any search.
        QCOMPARE(f.edit("edtVlrRecebido")->text(), QStringLiteral("0,00"));
        QCOMPARE(f.edit("edtVlrAReceber")->text(), QStringLiteral("0,00"));
        QCOMPARE(f.edit("mmComplemento")->text(), ReceivableTexts::defaultComplement);
        QCOMPARE(f.edit("mmMotivoVencimento")->text(), ReceivableTexts::dueDateReasonPrompt);
    }

    void theSearchTellsWhatIsWrong()
    {
        Window f;
        QVERIFY(f.show());
        // With the customer code empty, the search is refused and the cursor goes to the company
        // code.
        f.search("1", "");
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::searchFieldsEmpty});
        QCOMPARE(focused(), QStringLiteral("edtCodEmp"));

        f.sink.clear();
        // An invalid code is reported with the code in the message. The box is emptied and the
        // cursor stays on it.
        f.search("1", "2b");
        QCOMPARE(f.sink.texts(), QStringList{"Código inválido: 2b"});
        QVERIFY(f.edit("edtCodCliente")->text().isEmpty());
        QCOMPARE(focused(), QStringLiteral("edtCodCliente"));

        f.sink.clear();
        f.search("1", "99");
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::notFound});
        QVERIFY(!f.w.hasResult());

        f.sink.clear();
        // Settling with no search result is refused before anything else is checked.
        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::noTitleSelected});
    }

    void partialReceiptThroughThePage()
    {
        Window f;
        QVERIFY(f.show());
        // A title with no seller must still be listed, so the search cannot depend on a seller
        // row.
        exec(f.db(), "UPDATE CONTA_RECEBER SET COD_VENDEDOR = NULL WHERE COD_DOC = 3002");   // listed all the same
        f.search("1", "2");
        QVERIFY(f.sink.shown.empty());
        RowsModel* m = f.grid()->rowsModel();
        QCOMPARE(m->rowCount(), 2);
        // Rows are ordered by due date, so 3006 comes before 3002.
        QCOMPARE(m->displayText(0, 0), QStringLiteral("3006"));   // due first
        QCOMPARE(m->displayText(1, 0), QStringLiteral("3002"));
        QCOMPARE(m->displayText(1, 3), QStringLiteral("Padaria D'Ouro Ltda"));
        QCOMPARE(m->displayText(1, 7), QStringLiteral("389,90"));
        QCOMPARE(m->displayText(1, 18), QStringLiteral("BOLETO BANCÁRIO"));
        QCOMPARE(m->displayText(0, 18), QStringLiteral("DUPLICATA"));
        f.grid()->setCurrentIndex(m->index(1, 0));
        test::screenshot(&f.w, "ct_receber_consulta_resultado");
        // Only the credit history codes are offered.
        QStringList histories;
        for (int i = 0; i < f.combo("cmbHistorico")->count(); ++i)
            histories << f.combo("cmbHistorico")->itemData(i).toString();
        // The item data holds the history codes. Only these four credit codes may be offered.
        QCOMPARE(histories, (QStringList{"2", "3", "10", "11"}));

        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        QCOMPARE(f.titleBox(Page::BaixarTitulo, "edtRazaoCliente"), QStringLiteral("Padaria D'Ouro Ltda"));
        QCOMPARE(f.titleBox(Page::BaixarTitulo, "edtVlrTituloTit"), QStringLiteral("389,90"));
        QCOMPARE(f.edit("edtVlrPago")->text(), QStringLiteral("0,00"));
        QCOMPARE(f.edit("edtVlrAReceber")->text(), QStringLiteral("389,90"));
        QCOMPARE(f.edit("edtVlrMulta")->text(), QStringLiteral("7,80"));   // the title's own fine
        // Nothing chosen: both dates offered, no bank data.
        QVERIFY(f.edit("edtDataPagto")->isVisible() && f.edit("edtDataPagtoParcial")->isVisible());
        QVERIFY(!child<QGroupBox>(&f.w, "grpDadosBancario")->isVisible());
        // Choosing a partial receipt hides the total-payment date and keeps the partial one.
        f.radio("rbParcial")->click();
        QVERIFY(!f.edit("edtDataPagto")->isVisible());
        QVERIFY(f.edit("edtDataPagtoParcial")->isVisible());
        f.radio("rbBanco")->click();
        QVERIFY(child<QGroupBox>(&f.w, "grpDadosBancario")->isVisible());
        f.combo("cmbContaCorrente")->setFocus();
        // Typing a bank code into the account combo selects that account, and the bank, agency and
        // account boxes follow.
        QTest::keyClicks(f.combo("cmbContaCorrente"), "341");
        QCOMPARE(f.edit("edtCodBanco")->text(), QStringLiteral("341"));
        QCOMPARE(f.edit("edtCodAgencia")->text(), QStringLiteral("0801"));
        QCOMPARE(f.edit("edtCodContaCorrente")->text(), QStringLiteral("12345"));
        type(f.edit("edtVlrPago"), "100,00");
        // The date is typed as digits, day, month and year, and becomes 12/03/2031. That date is
        // what DATA_ULT_PAGTO records.
        type(f.edit("edtDataPagtoParcial"), "12032031");
        type(f.edit("edtCodHistorico"), "11");
        test::screenshot(&f.w, "ct_receber_consulta_baixar");

        // A partial receipt records the amount received, leaves DAT_PGTO_TOTAL empty and writes
        // one bank movement for the value paid.
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::settled});
        QVERIFY(!f.w.hasResult());
        QVERIFY(f.edit("mmComplemento")->text().isEmpty());   // the next receipt starts empty
        const auto row = f.title(3002);
        QCOMPARE(row["VLR_RECEBIDO"].toMoney(), base::Money::fromUnits(100));
        QVERIFY(row["DAT_PGTO_TOTAL"].isNull());
        QCOMPARE(row["DATA_ULT_PAGTO"].toDate(), base::Date::fromYmd(2031, 3, 12));
        QCOMPARE(row["DES_OBS"].toString(), QStringLiteral("RECEBIMENTO DE CLIENTE - Padaria D'Ouro Ltda"));
        QCOMPARE(count(f.db(), "SELECT COUNT(*) FROM MOVIMENTO_BANCO WHERE COD_BANCO = 341 AND VLR_MOVIMENTO = 100"), 1);

        // Searched again: 100 received, the rest to receive.
        f.sink.clear();
        f.button("btnPesquisar")->click();
        f.pages()->setCurrentIndex(Page::Consultar);
        // The result was closed after the receipt, so the title is searched again and row 1,
        // document 3002, is selected again.
        f.grid()->setCurrentIndex(f.grid()->rowsModel()->index(1, 0));
        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        QCOMPARE(f.edit("edtVlrRecebido")->text(), QStringLiteral("100,00"));
        // Worked example: 389,90 − 100,00 = 289,90, which the box shows as "289,9".
        QCOMPARE(f.edit("edtVlrAReceber")->text(), QStringLiteral("289,9"));
        QCOMPARE(f.edit("edtVlrPago")->text(), QStringLiteral("100,00"));
    }

    void totalReceiptChecksTheValueUnlessUnticked()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "3");   // 3003, 150,00
        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        f.radio("rbTotal")->click();
        QVERIFY(f.edit("edtDataPagto")->isVisible());
        QVERIFY(!f.edit("edtDataPagtoParcial")->isVisible());
        // With the value check ticked, 150,01 exceeds the 150,00 title. The refusal keeps the
        // result and puts the cursor on the amount paid.
        type(f.edit("edtVlrPago"), "150,01");
        type(f.edit("edtDataPagto"), "14032031");
        type(f.edit("edtCodHistorico"), "3");
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::aboveTitle});
        QCOMPARE(focused(), QStringLiteral("edtVlrPago"));
        QVERIFY(f.w.hasResult());

        // No history code: refused before anything is written.
        f.sink.clear();
        type(f.edit("edtCodHistorico"), "");
        // The check is unticked here, so the refusal that follows can only come from the empty
        // history code.
        child<QCheckBox>(&f.w, "chkVerificaValor")->setChecked(false);
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::historyRequired});
        QCOMPARE(focused(), QStringLiteral("edtCodHistorico"));

        f.sink.clear();
        type(f.edit("edtCodHistorico"), "3");
        // With the check off, the higher amount is accepted. DAT_PGTO_TOTAL takes the fixed date
        // and, with no bank option clicked, one movement is written to MOVIMENTO_CAIXA.
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::settled});
        const auto row = f.title(3003);
        QCOMPARE(row["VLR_RECEBIDO"].toMoney(), base::Money::fromCents(15001));
        QCOMPARE(row["DAT_PGTO_TOTAL"].toDate(), base::Date::fromYmd(2031, 3, 14));
        QCOMPARE(count(f.db(), "SELECT COUNT(*) FROM MOVIMENTO_CAIXA WHERE COD_CAIXA = 1 AND VLR_MOVIMENTO = 150.01"), 1);
    }

    void dueDateAndValueChanges()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "1");
        QCOMPARE(f.grid()->rowsModel()->rowCount(), 2);
        // Customer 1 has two titles. Row 1 is parcel 2 of document 3001.
        f.grid()->setCurrentIndex(f.grid()->rowsModel()->index(1, 0));   // 3001/2
        f.pages()->setCurrentIndex(Page::AlterarVencimento);
        QCOMPARE(f.titleBox(Page::AlterarVencimento, "edtCodParcela"), QStringLiteral("2"));
        QVERIFY(visibleLabels(f.pages()->widget(Page::AlterarVencimento)).contains("Valor abatimento :"));
        // A click empties the prompt; the reason is typed in upper case.
        QTest::mouseClick(f.edit("mmMotivoVencimento"), Qt::LeftButton);
        QVERIFY(f.edit("mmMotivoVencimento")->text().isEmpty());
        QTest::keyClicks(f.edit("mmMotivoVencimento"), "prorrogado");
        // The invalid date is rejected with the date echoed in dd/MM/yyyy form. The cursor goes
        // back to the date box.
        type(f.edit("edtNovoVencimento"), "30022031");
        f.button("btnAlterarVencimento")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Data inválida: 30/02/2031"});
        QCOMPARE(focused(), QStringLiteral("edtNovoVencimento"));
        f.sink.clear();
        type(f.edit("edtNovoVencimento"), "30042031");
        test::screenshot(&f.w, "ct_receber_consulta_vencimento");
        f.edit("mmMotivoVencimento")->setFocus();
        // Enter in the reason memo moves to the page's command instead of adding a line.
        QTest::keyClick(f.edit("mmMotivoVencimento"), Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("btnAlterarVencimento"));
        f.button("btnAlterarVencimento")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::dueDateChanged});
        QVERIFY(!f.w.hasResult());
        auto row = f.title(3001, 2);
        QCOMPARE(row["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 4, 30));
        QCOMPARE(row["DES_OBS"].toString(), QStringLiteral("PRORROGADO"));

        f.sink.clear();
        // The change closed the result, so the titles are searched again before the value page is
        // used.
        f.button("btnPesquisar")->click();
        f.pages()->setCurrentIndex(Page::AlterarValor);
        QCOMPARE(f.edit("mmMotivoValor")->toolTip(), QStringLiteral("Digite aqui o motivo da alteração do valor"));
        type(f.edit("edtNovoValor"), "0");
        f.button("btnAlterarValor")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::valueNotPositive});
        f.sink.clear();
        // The thousands dot is accepted in the amount, so the title becomes 1000.
        type(f.edit("edtNovoValor"), "1.000,00");
        type(f.edit("mmMotivoValor"), "desconto negociado");
        test::screenshot(&f.w, "ct_receber_consulta_valor");
        // Enter after the reason reaches the page's command, not "&Cancelar".
        QTest::keyClick(f.edit("mmMotivoValor"), Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("btnAlterarValor"));
        f.button("btnAlterarValor")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::valueChanged});
        row = f.title(3001, 1);
        QCOMPARE(row["VLR_TITULO"].toMoney(), base::Money::fromUnits(1000));
        QCOMPARE(row["DES_OBS"].toString(), QStringLiteral("DESCONTO NEGOCIADO"));
    }

    // Closing over something typed for the selected title asks first; the
    // amounts the receipt page fills in by itself are not the clerk's typing.
    void closingOverTypedDataAsksFirst_data()
    {
        // The rows pair a page with one field and its text. The first row types nothing and checks
        // that the window closes without asking.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");   // empty: nothing typed
        QTest::addColumn<QString>("text");
        QTest::newRow("nada digitado") << int(Page::BaixarTitulo) << QString() << QString();
        QTest::newRow("novo vencimento") << int(Page::AlterarVencimento) << "edtNovoVencimento" << "30042031";
        QTest::newRow("juro da baixa") << int(Page::BaixarTitulo) << "edtVlrJuro" << "1,00";
        QTest::newRow("valor pago") << int(Page::BaixarTitulo) << "edtVlrPago" << "10,00";
        QTest::newRow("novo valor") << int(Page::AlterarValor) << "edtNovoValor" << "1,00";
    }
    void closingOverTypedDataAsksFirst()
    {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Window f;
        QVERIFY(f.show());
        f.search("1", "1");
        QVERIFY(f.w.hasResult());
        f.pages()->setCurrentIndex(page);
        if (!field.isEmpty())
            type(child<QLineEdit>(&f.w, field), text);
        // The queued answer No makes the window stay open and keep what was typed.
        f.sink.answers = {MessageSink::Answer::No};
        f.button("btnSair")->click();
        if (field.isEmpty()) {
            QVERIFY(!f.w.isVisible());
            QVERIFY(f.sink.shown.empty());
            return;
        }
        QCOMPARE(f.sink.texts(), QStringList{kDiscardQuestion});
        QVERIFY(f.w.isVisible());
        // Slashes are removed from both sides, so a date box that shows "30/04/2031" still matches
        // the typed "30042031".
        QCOMPARE(child<QLineEdit>(&f.w, field)->text().remove(u'/'), text.remove(u'/'));
        f.sink.answers = {MessageSink::Answer::Yes};
        // With Yes queued, close() is called directly instead of "&Sair". This shows the question
        // also guards closing the window itself.
        f.w.close();
        QVERIFY(!f.w.isVisible());
    }

    void aTitleChangedElsewhereClosesTheResult()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "4");
        f.pages()->setCurrentIndex(Page::AlterarValor);
        // Changing the value behind the window's back makes the next change be refused as
        // titleChanged. The result is closed and the stored value is kept.
        exec(f.db(), "UPDATE CONTA_RECEBER SET VLR_TITULO = 1700 WHERE COD_DOC = 3004");   // another workstation
        type(f.edit("edtNovoValor"), "1.500,00");
        f.button("btnAlterarValor")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::titleChanged});
        QVERIFY(!f.w.hasResult());
        QCOMPARE(f.title(3004)["VLR_TITULO"].toMoney(), base::Money::fromUnits(1700));

        // Esc is "&Cancelar": the codes are cleared, the window stays.
        f.search("1", "4");
        QVERIFY(f.w.hasResult());
        // Esc on the grid clears both codes and the result, but leaves the window open.
        QTest::keyClick(f.grid(), Qt::Key_Escape);
        QVERIFY(!f.w.hasResult());
        QVERIFY(f.edit("edtCodEmp")->text().isEmpty());
        QVERIFY(f.edit("edtCodCliente")->text().isEmpty());
        QVERIFY(f.w.isVisible());
    }
};

QTEST_MAIN(ReceivableQueryTest)
#include "receivable_query_test.moc"
