// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "common/brformat.h"
#include "finance/payable/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/grid.h"
#include "ui/common/session.h"
#include "ui/payable/ct_pagar_consulta.h"
#include "ui_session.h"
#endif

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::PayableTexts;
using Page = TFrm_ct_pagar_consulta;

namespace {

// Adds two helpers to the query-window fixture. Every test below builds its own instance, so no
// window state carries over from one test to the next.
struct Window : test::QueryWindowFixture<TFrm_ct_pagar_consulta> {
    // The three codes are typed in a fixed order (company, supplier, document type) before the
    // search button is clicked. Passing an empty string leaves that box empty, which is how
    // theSearchTellsWhatIsWrong triggers the empty-fields message.
    void search(const QString& emp, const QString& forn, const QString& tipDoc)
    {
        type(edit("edtCodEmp"), emp);
        type(edit("edtCodFornecedor"), forn);
        type(edit("edtCodTipDoc"), tipDoc);
        button("btnPesquisar")->click();
    }
    // Builds the statement by pasting the table name after the SELECT, so only the fixed table
    // names the tests pass should go in. Tests read a count before an action and compare after it,
    // for example history + 1 after a settlement.
    int rows(const char* table)
    {
        return count(db(), (QByteArray("SELECT COUNT(*) FROM ") + table).constData());
    }
};

// A null column prints as "(vazio)" instead of being formatted, so a comparison can tell an unset
// value from zero. In settlementIntoCash the unpaid interest reads "(vazio)" while the fine of 24
// reads "24,00".
QString money(const data::Value& v)
{
    return v.isNull() ? QStringLiteral("(vazio)") : common::formatMoney(v.toMoney());
}

// Same null rule as money, for dates: a null reads "(vazio)", anything else goes through the
// shared date format, e.g. "12/03/2031".
QString date(const data::Value& v)
{
    return v.isNull() ? QStringLiteral("(vazio)") : common::formatDate(v.toDate());
}

} // namespace

// Each slot opens a fresh window, drives it through its widgets and the message sink, then checks
// the database tables for what the window wrote.
class PayableQueryTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. Every expected text below is written in the Brazilian format,
    // such as "1.200,00" and "12/03/2031".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Fixing the clock before each test makes dates taken from the workstation predictable: both
    // movements are stamped 14/03/2031 even though the payment dates typed are 12/03 and 13/03.
    // cleanup clears the fixed value so it does not leak into the next test.
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    // Checks the opening state and which action each page allows, without touching the database.
    void opensOnConsultaAndEachPageEnablesItsOwnAction()
    {
        Window f;
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Consultar, alterar vencimento e baixar título do contas pagar."));
        QStringList tabs;
        for (int i = 0; i < f.pages()->count(); ++i)
            tabs << f.pages()->tabText(i);
        // The Page values are used directly as tab indexes: Consulta is index 2 in the tab bar,
        // yet the window must open on it.
        QCOMPARE(tabs, (QStringList{"Alterar vencimento", "Baixar título", "Consulta", "Alterar valor"}));
        QCOMPARE(f.pages()->currentIndex(), int(Page::Consulta));
        QVERIFY(f.enabledActions().isEmpty());
        QStringList buttons;
        // The action buttons are collected from the widget that holds btnSair, in the order
        // findChildren returns them.
        for (QPushButton* b : child<QWidget>(&f.w, "btnSair")->parentWidget()->findChildren<QPushButton*>())
            buttons << b->text();
        QCOMPARE(buttons, (QStringList{"&Baixar título", "&Cancelar", "&Sair", "&Alterar vencimento", "Alterar valor"}));

        // Each page is paired with the object names of the buttons it enables. Consulta enables
        // none, which matches the empty check just above.
        const std::pair<Page::Page, QStringList> table[] = {
            {Page::AlterarVencimento, {"btnAlterarVencimento"}},
            {Page::BaixarTitulo, {"btnBaixar"}},
            {Page::Consulta, {}},
            {Page::AlterarValor, {"btnAlterarValor"}},
        };
        for (const auto& [page, enabled] : table) {
            f.pages()->setCurrentIndex(page);
            QCOMPARE(f.enabledActions(), enabled);
        }

        // The grid's titles, in order; each column as wide as its title.
        QStringList titles;
        // Titles are trimmed because the model keeps them padded with blanks; that padding is what
        // sets the widths checked below.
        for (const GridColumn& c : f.grid()->rowsModel()->columns())
            titles << c.title.trimmed();
        QCOMPARE(titles, (QStringList{"Num. Doc.", "Parc.", "Cód. Forn.", "Tipo Doc.", "Desc. tipo", "Razão social",
                                      "Data emissão", "Data cadastro", "Data vencimento", "Data Pagto.", "Valor título",
                                      "Valor pago", "COD_PEDIDO", "Valor NF", "Valor juro diário", "Valor multa paga",
                                      "Valor juro pago", "Observações", "COD_BANCO_PAGTO", "COD_AG_PAGTO",
                                      "COD_CONTA_PAGTO"}));
        // Column 5 is "Razão social" and column 6 is "Data emissão", so the padded name column
        // must come out more than twice as wide.
        QVERIFY(f.grid()->columnWidth(5) > 2 * f.grid()->columnWidth(6));   // "Razão social" and its blanks
        // The supplier list is filled as soon as the window opens, before any search.
        QCOMPARE(f.combo("cmbFornecedor")->count(), 4);
        // A code typed shows its name; a name chosen fills the code.
        type(f.edit("edtCodFornecedor"), "3");
        QCOMPARE(f.combo("cmbFornecedor")->currentText(), QStringLiteral("Transportadora Rápido Cerrado Ltda"));
        f.combo("cmbTipoDoc")->setFocus();
        QTest::keyClicks(f.combo("cmbTipoDoc"), "DUP");
        QCOMPARE(f.edit("edtCodTipDoc")->text(), QStringLiteral("2"));
        // None of the steps above may raise a message.
        QVERIFY(f.sink.shown.empty());
        f.pages()->setCurrentIndex(Page::Consulta);
        // Returns to Consulta after the page loop so the screenshot shows the empty query page.
        test::screenshot(&f.w, "ct_pagar_consulta_vazia");
    }

    // Each block clears the sink first, so the texts compared belong to that step only.
    void theSearchTellsWhatIsWrong()
    {
        Window f;
        QVERIFY(f.show());
        // A field left empty: no search, the other codes kept, cursor in the company.
        f.search("1", "1", "");
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::searchFieldsEmpty});
        QCOMPARE(focused(), QStringLiteral("edtCodEmp"));
        QCOMPARE(f.edit("edtCodFornecedor")->text(), QStringLiteral("1"));
        QCOMPARE(f.grid()->rowsModel()->rowCount(), 0);

        // A code that is not a number: named, emptied, cursor there.
        f.sink.clear();
        // A non-numeric supplier code is quoted in the message, and its box is emptied and focused
        // so the user can retype it.
        f.search("1", "1a", "2");
        QCOMPARE(f.sink.texts(), QStringList{"Código inválido: 1a"});
        QVERIFY(f.edit("edtCodFornecedor")->text().isEmpty());
        QCOMPARE(focused(), QStringLiteral("edtCodFornecedor"));

        // Nothing open for that supplier and type.
        f.sink.clear();
        // Supplier 4 with type 3 has no open title: the message is shown and no result is kept, so
        // hasResult is false.
        f.search("1", "4", "3");
        QCOMPARE(f.sink.texts(), QStringList{"Título não encontrado !"});
        QCOMPARE(f.grid()->rowsModel()->rowCount(), 0);
        QVERIFY(!f.w.hasResult());

        // An action without a listed title says so.
        f.sink.clear();
        // Settling with no listed title gives the noTitleSelected text instead of an error.
        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::noTitleSelected});
    }

    // Supplier 1 with type 2 returns two parcels of document 10231. Later tests rely on the same
    // data.
    void theResultListsOpenTitlesByDueDate()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "1", "2");
        QVERIFY(f.sink.shown.empty());
        RowsModel* m = f.grid()->rowsModel();
        // Column numbers follow the title list in the first test: 0 document, 1 parcel, 4 type
        // description, 5 company name, 8 due date, 10 title value.
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->displayText(0, 0), QStringLiteral("10231"));
        QCOMPARE(m->displayText(0, 1), QStringLiteral("1"));   // due first
        QCOMPARE(m->displayText(1, 1), QStringLiteral("2"));
        QCOMPARE(m->displayText(0, 4), QStringLiteral("DUPLICATA"));
        QCOMPARE(m->displayText(0, 5), QStringLiteral("Laticínios Vale Verde S.A."));
        QCOMPARE(m->displayText(0, 10), QStringLiteral("1.200,00"));
        // The due date is checked only for its dd/mm/yyyy shape, not its value.
        QVERIFY(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(m->displayText(0, 8)).hasMatch());
        // The two rows get different background colours: sky blue for row 0 and money green for
        // row 1.
        QCOMPARE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), kSkyBlue);
        QCOMPARE(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), kMoneyGreen);
        // After a search the first row is current, so the pages already show parcel 1.
        QCOMPARE(f.grid()->currentRow(), 0);
        // The settlement lists: every bank, the debit history codes only.
        QCOMPARE(f.combo("cmbBanco")->count(), 6);
        QStringList histories;
        for (int i = 0; i < f.combo("cmbHistorico")->count(); ++i)
            histories << f.combo("cmbHistorico")->itemData(i).toString();
        QCOMPARE(histories, (QStringList{"1", "4", "5", "12", "13"}));
        // The pages show the selected title; moving in the grid changes it.
        QCOMPARE(f.titleBox(Page::BaixarTitulo, "edtRazaoFornecedor"), QStringLiteral("Laticínios Vale Verde S.A."));
        QCOMPARE(f.titleBox(Page::AlterarValor, "edtCodParcela"), QStringLiteral("1"));
        f.grid()->setFocus();
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QCOMPARE(f.titleBox(Page::AlterarVencimento, "edtCodParcela"), QStringLiteral("2"));
        // Pressing Down on the last row must neither move past it nor change the row count.
        QTest::keyClick(f.grid(), Qt::Key_Down);   // the last row stays the last
        QCOMPARE(m->rowCount(), 2);
        // Typing in the grid is refused.
        QTest::keyClicks(f.grid(), "x");
        QCOMPARE(f.sink.texts(), QStringList{"Tela somente para consulta. Não permitido digitação aqui.\n"
                                             "Pressione a tecla ESC para voltar."});
        // Esc does not close the window.
        QTest::keyClick(f.grid(), Qt::Key_Escape);
        QVERIFY(f.w.isVisible());
        test::screenshot(&f.w, "ct_pagar_consulta_resultado");

        // A title without buyer is listed.
        f.sink.clear();
        // A new search replaces the previous result: one row, document 881.
        f.search("1", "3", "3");
        QVERIFY(f.sink.shown.empty());
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->displayText(0, 0), QStringLiteral("881"));

        // "&Cancelar" closes the result and the lists.
        f.button("btnCancelar")->click();
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(f.combo("cmbBanco")->count(), 0);
        QVERIFY(f.titleBox(Page::BaixarTitulo, "edtCodTitulo").isEmpty());
    }

    // Settles parcel 1 of document 10231 in cash, first with a value one cent short, then with the
    // full value.
    void settlementIntoCash()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "1", "2");
        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        // The complement starts with a preset text. Neither radio pair has a default choice, and
        // the bank group stays hidden until rbBanco is chosen.
        QCOMPARE(f.edit("mmComplemento")->text(), QStringLiteral("PAGTO AO FORNECEDOR"));
        QVERIFY(!f.radio("rbParcial")->isChecked() && !f.radio("rbTotal")->isChecked());
        QVERIFY(!f.radio("rbBanco")->isChecked() && !f.radio("rbCaixa")->isChecked());
        QVERIFY(child<QGroupBox>(&f.w, "grpDadosBancario")->isHidden());
        QCOMPARE(f.titleBox(Page::BaixarTitulo, "edtVlrTituloTit"), QStringLiteral("1.200,00"));

        // 1199,99 is one cent below the 1.200,00 title. The date is typed without slashes and the
        // box adds them.
        type(f.edit("edtVlrPago"), "1199,99");
        type(f.edit("edtDataPagto"), "12032031");
        QCOMPARE(f.edit("edtDataPagto")->text(), QStringLiteral("12/03/2031"));
        f.radio("rbTotal")->click();
        f.radio("rbCaixa")->click();
        type(f.edit("edtCodHistorico"), "1");
        QCOMPARE(f.combo("cmbHistorico")->currentText(), QStringLiteral("PAGAMENTO"));
        // Table counts are taken before either click so the checks can show the refused click
        // wrote nothing.
        const int history = f.rows("HIST_CONTA_PAGAR");
        const int cash = f.rows("MOVIMENTO_CAIXA");

        // One cent below the title: refused, nothing written, the result kept.
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Valor a pagar não pode ser menor que o título"});
        QCOMPARE(focused(), QStringLiteral("edtVlrPago"));
        QVERIFY(f.w.hasResult());
        QCOMPARE(f.rows("HIST_CONTA_PAGAR"), history);

        f.sink.clear();
        // The full value plus a fine of 24 is accepted. After success, the result, the title boxes
        // and the typed value are all cleared.
        type(f.edit("edtVlrPago"), "1.200,00");
        type(f.edit("edtVlrMulta"), "24");
        test::screenshot(&f.w, "ct_pagar_consulta_baixa_caixa");
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Título baixado com sucesso"});
        // The result is closed: the user searches again.
        QVERIFY(!f.w.hasResult());
        QCOMPARE(f.grid()->rowsModel()->rowCount(), 0);
        QVERIFY(f.titleBox(Page::BaixarTitulo, "edtCodTitulo").isEmpty());
        QVERIFY(f.edit("edtVlrPago")->text().isEmpty());

        // The title row stores the typed payment date, the paid value and the fine. Interest was
        // left empty, so it stays null.
        const data::Row t = query(f.db(), "SELECT * FROM CONTA_PAGAR WHERE COD_DOC = 10231 AND COD_PARC = 1").at(0);
        QCOMPARE(date(t["DAT_PGTO_TOTAL"]), QStringLiteral("12/03/2031"));
        QCOMPARE(money(t["VLR_PGTO"]), QStringLiteral("1.200,00"));
        QCOMPARE(money(t["VLR_MULTA_PG"]), QStringLiteral("24,00"));
        QCOMPARE(money(t["VLR_JURO_PG"]), QStringLiteral("(vazio)"));
        // One settlement writes exactly one history row and one cash movement.
        QCOMPARE(f.rows("HIST_CONTA_PAGAR"), history + 1);
        QCOMPARE(f.rows("MOVIMENTO_CAIXA"), cash + 1);
        // The highest COD_HISTORICO is taken as the row just written. "Total" sets STA_BAIXA and
        // leaves the partial flag and the bank null.
        const data::Row h = query(f.db(), "SELECT * FROM HIST_CONTA_PAGAR ORDER BY COD_HISTORICO DESC").at(0);
        QCOMPARE(h["STA_BAIXA"].toString(), QStringLiteral("S"));
        QVERIFY(h["STA_BX_PARCIAL"].isNull());
        QVERIFY(h["COD_BANCO_PAGTO"].isNull());
        QCOMPARE(h["DES_OBS"].toString(), QStringLiteral("PAGTO AO FORNECEDOR"));
        // The cash movement is found by COD_MOVIMENTO equal to the history row's COD_HISTORICO.
        // Its complement is the preset text, then " - ", then the supplier name. Its date is the
        // fixed clock's 14/03, not the 12/03 payment date.
        const data::Row c = query(f.db(), "SELECT * FROM MOVIMENTO_CAIXA WHERE COD_MOVIMENTO = :K",
                                  {{"K", h["COD_HISTORICO"]}}).at(0);
        QCOMPARE(c["DES_COMPLEMENTO"].toString(), QStringLiteral("PAGTO AO FORNECEDOR - Laticínios Vale Verde S.A."));
        QCOMPARE(money(c["VLR_MOVIMENTO"]), QStringLiteral("1.200,00"));
        QCOMPARE(c["COD_HISTORICO"].toInt(), 1);
        QCOMPARE(c["COD_CAIXA"].toInt(), 1);
        QCOMPARE(date(c["DATA_MOVIMENTO"]), QStringLiteral("14/03/2031"));   // the workstation's date

        // Searched again, only the second parcel is open.
        f.sink.clear();
        // With parcel 1 settled, the same search lists only parcel 2.
        f.search("1", "1", "2");
        QCOMPARE(f.grid()->rowsModel()->rowCount(), 1);
        QCOMPARE(f.grid()->rowsModel()->displayText(0, 1), QStringLiteral("2"));
    }

    // Settles document 5520 through a bank account, first without bank data, then with an account
    // chosen from its list.
    void settlementIntoABank()
    {
        Window f;
        QVERIFY(f.show());
        // Choosing rbBanco shows the bank group that was hidden in the cash case.
        f.search("1", "2", "2");
        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        f.radio("rbBanco")->click();
        QVERIFY(!child<QGroupBox>(&f.w, "grpDadosBancario")->isHidden());
        // The value is 900 for a partial payment with history code 12. These stay typed across the
        // refused click below.
        type(f.edit("edtVlrPago"), "900");
        type(f.edit("edtDataPagto"), "13032031");
        f.radio("rbParcial")->click();
        type(f.edit("edtCodHistorico"), "12");
        const int bank = f.rows("MOVIMENTO_BANCO");

        // No bank data: refused before anything is written.
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Código do banco, agência e conta são obrigatórios"});
        QCOMPARE(focused(), QStringLiteral("edtCodBanco"));
        QVERIFY(f.w.hasResult());

        // An account chosen in its list brings its bank and agency.
        f.sink.clear();
        // Typing "237" in the account list selects account 0098765, which fills its bank code and
        // agency and sets both name lists.
        f.combo("cmbContaCorrente")->setFocus();
        QTest::keyClicks(f.combo("cmbContaCorrente"), "237");
        QCOMPARE(f.edit("edtCodContaCorrente")->text(), QStringLiteral("0098765"));
        QCOMPARE(f.edit("edtCodBanco")->text(), QStringLiteral("237"));
        QCOMPARE(f.edit("edtCodAgencia")->text(), QStringLiteral("0512"));
        QCOMPARE(f.combo("cmbBanco")->currentText(), QStringLiteral("BRADESCO"));
        QCOMPARE(f.combo("cmbAgencia")->currentText(), QStringLiteral("Roberto Queiroz"));
        // A click empties the prompt; what is typed is upper case.
        QTest::mouseClick(f.edit("mmComplemento"), Qt::LeftButton);
        QVERIFY(f.edit("mmComplemento")->text().isEmpty());
        QTest::keyClicks(f.edit("mmComplemento"), "boleto 5520");
        QTest::mouseClick(f.edit("mmComplemento"), Qt::LeftButton);
        QCOMPARE(f.edit("mmComplemento")->text(), QStringLiteral("BOLETO 5520"));
        test::screenshot(&f.w, "ct_pagar_consulta_baixa_banco");

        // After success the bank group is hidden again, along with the result being closed.
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Título baixado com sucesso"});
        QVERIFY(!f.w.hasResult());
        QVERIFY(child<QGroupBox>(&f.w, "grpDadosBancario")->isHidden());

        // The title row gets the payment date even though "Parcial" was chosen, plus the bank,
        // agency and account used.
        const data::Row t = query(f.db(), "SELECT * FROM CONTA_PAGAR WHERE COD_DOC = 5520").at(0);
        QCOMPARE(date(t["DAT_PGTO_TOTAL"]), QStringLiteral("13/03/2031"));   // "Parcial" closes it too
        QCOMPARE(t["COD_BANCO_PAGTO"].toInt(), 237);
        QCOMPARE(t["COD_AG_PAGTO"].toString(), QStringLiteral("0512"));
        QCOMPARE(t["COD_CONTA_PAGTO"].toString(), QStringLiteral("0098765"));
        // A partial settlement sets STA_BX_PARCIAL and leaves STA_BAIXA null, the reverse of the
        // cash case.
        const data::Row h = query(f.db(), "SELECT * FROM HIST_CONTA_PAGAR WHERE COD_DOC = 5520").at(0);
        QCOMPARE(h["STA_BX_PARCIAL"].toString(), QStringLiteral("S"));
        QVERIFY(h["STA_BAIXA"].isNull());
        QCOMPARE(h["COD_BANCO_PAGTO"].toInt(), 237);
        QCOMPARE(f.rows("MOVIMENTO_BANCO"), bank + 1);
        // The bank movement uses the same link through COD_HISTORICO. Its complement is only the
        // typed text, with no supplier name appended as in the cash case. Its date again comes
        // from the clock.
        const data::Row b = query(f.db(), "SELECT * FROM MOVIMENTO_BANCO WHERE COD_MOVIMENTO = :K",
                                  {{"K", h["COD_HISTORICO"]}}).at(0);
        QCOMPARE(b["COD_BANCO"].toInt(), 237);
        QCOMPARE(b["COD_AGENCIA"].toString(), QStringLiteral("0512"));
        QCOMPARE(b["COD_CONTA_CORRENTE"].toString(), QStringLiteral("0098765"));
        QCOMPARE(b["COD_HISTORICO"].toInt(), 12);
        QCOMPARE(b["DES_COMPLEMENTO"].toString(), QStringLiteral("BOLETO 5520"));
        QCOMPARE(money(b["VLR_MOVIMENTO"]), QStringLiteral("900,00"));
        QCOMPARE(date(b["DATA_MOVIMENTO"]), QStringLiteral("14/03/2031"));
    }

    // Changes the due date of parcel 2 of document 10231, first with an impossible date, then with
    // a valid one.
    void dueDateChange()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "1", "2");
        // Making row 1 current is enough to load parcel 2 into the page.
        f.grid()->setCurrentIndex(f.grid()->rowsModel()->index(1, 0));   // the second parcel
        f.pages()->setCurrentIndex(Page::AlterarVencimento);
        QCOMPARE(f.enabledActions(), QStringList{"btnAlterarVencimento"});
        QCOMPARE(f.titleBox(Page::AlterarVencimento, "edtCodParcela"), QStringLiteral("2"));
        // The reason box starts with a prompt text that a click clears.
        QCOMPARE(f.edit("mmMotivoVencimento")->text(), QStringLiteral("DIGITE AQUI O MOTIVO DA ALTERAÇÃO."));
        QTest::mouseClick(f.edit("mmMotivoVencimento"), Qt::LeftButton);
        QVERIFY(f.edit("mmMotivoVencimento")->text().isEmpty());
        QTest::keyClicks(f.edit("mmMotivoVencimento"), "pedido do fornecedor");
        // An impossible date is refused with the message of every date box; nothing changes.
        type(f.edit("edtNovoVencimento"), "31/02/2031");
        f.button("btnAlterarVencimento")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Data inválida: 31/02/2031"});
        QCOMPARE(focused(), QStringLiteral("edtNovoVencimento"));
        QVERIFY(f.w.hasResult());
        QCOMPARE(f.rows("HIST_CONTA_PAGAR"), 0);
        f.sink.clear();
        // A date typed with its slashes is kept as typed, not reformatted.
        type(f.edit("edtNovoVencimento"), "30/06/2031");   // typed with its slashes
        QCOMPARE(f.edit("edtNovoVencimento")->text(), QStringLiteral("30/06/2031"));
        test::screenshot(&f.w, "ct_pagar_consulta_vencimento");

        // After success the result is closed and the reason box gets its prompt text back.
        f.button("btnAlterarVencimento")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Data de vencimento alterada com sucesso"});
        QVERIFY(!f.w.hasResult());
        QCOMPARE(f.edit("mmMotivoVencimento")->text(), QStringLiteral("DIGITE AQUI O MOTIVO DA ALTERAÇÃO."));

        // Only parcel 2's due date moves; it stays unpaid. The history row records the change
        // flag, the parcel, the new date and the reason in upper case.
        const data::Row t = query(f.db(), "SELECT * FROM CONTA_PAGAR WHERE COD_DOC = 10231 AND COD_PARC = 2").at(0);
        QCOMPARE(date(t["DAT_VENCIMENTO"]), QStringLiteral("30/06/2031"));
        QVERIFY(t["DAT_PGTO_TOTAL"].isNull());
        const data::Row h = query(f.db(), "SELECT * FROM HIST_CONTA_PAGAR").at(0);
        QCOMPARE(h["STA_ALT_VENC"].toString(), QStringLiteral("S"));
        QCOMPARE(h["COD_PARC"].toInt(), 2);
        QCOMPARE(date(h["DAT_VENCIMENTO"]), QStringLiteral("30/06/2031"));
        QCOMPARE(h["DES_OBS"].toString(), QStringLiteral("PEDIDO DO FORNECEDOR"));
        // A due-date change adds no cash or bank movement; the total of 2 is the demo data's own
        // rows.
        QCOMPARE(f.rows("MOVIMENTO_CAIXA") + f.rows("MOVIMENTO_BANCO"), 2);   // the demo's own, no new one
    }

    // Lowers the value of document 774512 from 1.489,77. Unlike the due-date page, this page's
    // reason box starts empty.
    void valueChange()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "4", "2");
        f.pages()->setCurrentIndex(Page::AlterarValor);
        QCOMPARE(f.enabledActions(), QStringList{"btnAlterarValor"});
        QCOMPARE(f.titleBox(Page::AlterarValor, "edtVlrTituloTit"), QStringLiteral("1.489,77"));
        QVERIFY(f.edit("mmMotivoValor")->text().isEmpty());
        type(f.edit("mmMotivoValor"), "desconto negociado");
        // A value with three decimals is refused, with the text quoted in the message, and focus
        // goes to the new-value box.
        type(f.edit("edtNovoValor"), "1.400,009");
        f.button("btnAlterarValor")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Valor inválido: 1.400,009 (no máximo duas casas decimais)"});
        QCOMPARE(focused(), QStringLiteral("edtNovoValor"));
        f.sink.clear();
        type(f.edit("edtNovoValor"), "1.400,00");
        test::screenshot(&f.w, "ct_pagar_consulta_valor");

        // The title's VLR_TITULO becomes 1.400,00. The history row marks STA_ABATIMENTO and keeps
        // the new value and the reason in upper case.
        f.button("btnAlterarValor")->click();
        QCOMPARE(f.sink.texts(), QStringList{"Valor do titulo alterado com sucesso"});
        QVERIFY(!f.w.hasResult());
        const data::Row t = query(f.db(), "SELECT * FROM CONTA_PAGAR WHERE COD_DOC = 774512").at(0);
        QCOMPARE(money(t["VLR_TITULO"]), QStringLiteral("1.400,00"));
        const data::Row h = query(f.db(), "SELECT * FROM HIST_CONTA_PAGAR").at(0);
        QCOMPARE(h["STA_ABATIMENTO"].toString(), QStringLiteral("S"));
        QCOMPARE(money(h["VLR_TITULO"]), QStringLiteral("1.400,00"));
        QCOMPARE(h["DES_OBS"].toString(), QStringLiteral("DESCONTO NEGOCIADO"));
    }

    // Closing asks only when something has been typed on an action page.
    void closingWithSomethingTypedOnAnActionPageAsks()
    {
        Window f;
        QVERIFY(f.show());
        // With no result and nothing typed, Sair closes at once and no question is shown.
        f.button("btnSair")->click();   // nothing listed, nothing typed
        QVERIFY(!f.w.isVisible());
        QVERIFY(f.sink.shown.empty());

        // The same window object is shown again after being hidden, so the fixture keeps the
        // database from the first half.
        QVERIFY(f.show());
        f.search("1", "4", "2");
        f.pages()->setCurrentIndex(Page::AlterarValor);
        type(f.edit("edtNovoValor"), "1.400,00");
        // The sink answers the next question from this list. No keeps the window open with the
        // typed value intact.
        f.sink.answers = {MessageSink::Answer::No};
        // Closing the window directly asks the same question as Sair.
        f.w.close();
        QCOMPARE(f.sink.texts(), QStringList{"Descartar os dados digitados?"});
        QVERIFY(f.w.isVisible());
        QCOMPARE(f.edit("edtNovoValor")->text(), QStringLiteral("1.400,00"));
        // Yes discards the value and closes; no history row is written.
        f.sink.answers = {MessageSink::Answer::Yes};
        f.button("btnSair")->click();
        QVERIFY(!f.w.isVisible());
        QCOMPARE(f.rows("HIST_CONTA_PAGAR"), 0);
    }

    // Another connection settles the listed title between the search and the click.
    void aTitleChangedElsewhereIsNotTouched()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "1", "2");
        // Another workstation settles the listed title meanwhile.
        data::Database other = f.s.tmp.attachAgain();
        exec(other, "UPDATE CONTA_PAGAR SET DAT_PGTO_TOTAL = DATE '2031-03-13', VLR_PGTO = 1200 "
                    "WHERE COD_DOC = 10231 AND COD_PARC = 1");
        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        type(f.edit("edtVlrPago"), "1200");
        type(f.edit("edtDataPagto"), "14032031");
        f.radio("rbTotal")->click();
        type(f.edit("edtCodHistorico"), "1");
        // The window notices the title changed since the search: it shows titleChanged, drops the
        // result and writes no history or movement. The title keeps the other connection's date,
        // 13/03.
        f.button("btnBaixar")->click();
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::titleChanged});
        QVERIFY(!f.w.hasResult());
        QCOMPARE(f.rows("HIST_CONTA_PAGAR"), 0);
        QCOMPARE(f.rows("MOVIMENTO_CAIXA"), 1);   // the demo's own
        QCOMPARE(date(query(f.db(), "SELECT DAT_PGTO_TOTAL FROM CONTA_PAGAR WHERE COD_DOC = 10231 AND COD_PARC = 1")
                          .at(0)["DAT_PGTO_TOTAL"]),
                 QStringLiteral("13/03/2031"));
    }

    // Key handling in and around the grid after a two-row search.
    void pageKeysAndTabInTheGrid()
    {
        Window f;
        QVERIFY(f.show());
        f.search("1", "1", "2");
        QCOMPARE(f.grid()->rowsModel()->rowCount(), 2);
        // Tab leaves the grid; the selected title stays the one the clerk chose.
        f.grid()->setFocus();
        QCOMPARE(f.grid()->currentRow(), 0);
        // Tab moves focus out of the grid without moving its current row.
        QTest::keyClick(f.grid(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != f.grid());
        QCOMPARE(f.grid()->currentRow(), 0);

        // The page keys work wherever the cursor is, and wrap around.
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int page;
        };
        // Tab indexes are 0 AlterarVencimento, 1 BaixarTitulo, 2 Consulta, 3 AlterarValor. From
        // Consulta (2), Ctrl+Tab goes to 3. Ctrl+PageDown then wraps to 0, and the next goes to 1.
        // Ctrl+Shift+Backtab returns to 0. Ctrl+PageUp wraps to 3, and the next returns to 2.
        const Key keys[] = {
            {Qt::Key_Tab, Qt::ControlModifier, Page::AlterarValor},
            {Qt::Key_PageDown, Qt::ControlModifier, Page::AlterarVencimento},
            {Qt::Key_PageDown, Qt::ControlModifier, Page::BaixarTitulo},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Page::AlterarVencimento},
            {Qt::Key_PageUp, Qt::ControlModifier, Page::AlterarValor},
            {Qt::Key_PageUp, Qt::ControlModifier, Page::Consulta},
        };
        f.edit("edtCodFornecedor")->setFocus();
        for (const Key& k : keys) {
            // Each key goes to whichever widget holds focus at that moment, since switching pages
            // can move focus.
            QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
            QCOMPARE(f.pages()->currentIndex(), k.page);
        }
        // Ctrl+Tab from inside the grid still changes page instead of counting as typing, so no
        // read-only message appears.
        f.grid()->setFocus();
        QTest::keyClick(f.grid(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.pages()->currentIndex(), int(Page::AlterarValor));
        QCOMPARE(f.enabledActions(), QStringList{"btnAlterarValor"});
        QVERIFY(f.sink.shown.empty());   // no read-only complaint from the grid
    }

    // Focus order on the query page and on the settlement page, and where Enter leads.
    void tabOrderFollowsTheScreen()
    {
        Window f;
        QVERIFY(f.show());
        // tabWalk's list starts with the widget after edtCodEmp, which is focused here.
        f.edit("edtCodEmp")->setFocus();
        // The search panel, the page tabs, the grid, then the buttons enabled on "Consulta".
        QCOMPARE(tabWalk(10), (QStringList{"cmbEmpresa", "edtCodFornecedor", "cmbFornecedor", "edtCodTipDoc",
                                           "cmbTipoDoc", "btnPesquisar", "qt_tabwidget_tabbar", "grdConsulta",
                                           "btnCancelar", "btnSair"}));
        // Enter on the search button searches.
        EnterNavigation::install();
        type(f.edit("edtCodEmp"), "1");
        type(f.edit("edtCodFornecedor"), "1");
        type(f.edit("edtCodTipDoc"), "2");
        f.button("btnPesquisar")->setFocus();
        QTest::keyClick(f.button("btnPesquisar"), Qt::Key_Return);
        QCOMPARE(f.grid()->rowsModel()->rowCount(), 2);
        // Choosing rbBanco makes the bank boxes visible, so they appear in the walk from
        // edtVlrMulta. The "Total" and "Caixa" radios do not appear in it.
        f.pages()->setCurrentIndex(Page::BaixarTitulo);
        f.radio("rbBanco")->click();
        f.edit("edtVlrMulta")->setFocus();
        // The settlement page, with the bank data shown.
        QCOMPARE(tabWalk(14), (QStringList{"edtVlrJuro", "edtVlrPago", "edtDataPagto", "rbParcial", "rbBanco",
                                           "edtCodBanco", "cmbBanco", "edtCodAgencia", "cmbAgencia",
                                           "edtCodContaCorrente", "cmbContaCorrente", "edtCodHistorico",
                                           "cmbHistorico", "mmComplemento"}));
        // On the change pages Enter after the reason reaches the page's command, not "&Cancelar".
        const std::tuple<Page::Page, const char*, QString> changes[] = {
            {Page::AlterarVencimento, "mmMotivoVencimento", "btnAlterarVencimento"},
            {Page::AlterarValor, "mmMotivoValor", "btnAlterarValor"}};
        // On each change page, Return in the reason box moves focus to that page's own command
        // button.
        for (const auto& [page, reason, command] : changes) {
            f.pages()->setCurrentIndex(page);
            f.edit(reason)->setFocus();
            QTest::keyClick(f.edit(reason), Qt::Key_Return);
            QCOMPARE(focused(), command);
        }
        // Nothing in this test may raise a message.
        QVERIFY(f.sink.shown.empty());
    }
};

// QTEST_MAIN supplies main for this class. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(PayableQueryTest)
#include "payable_query_test.moc"
