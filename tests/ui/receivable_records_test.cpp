// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "finance/receivable/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/common/clock.h"
#include "ui/common/grid.h"
#include "ui/common/session.h"
#include "ui/receivable/ficha_finan.h"
#include "ui/receivable/ficha_fornecedor.h"
#include "ui/receivable/receivable_widgets.h"
#include "ui_session.h"
#endif

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::ReceivableTexts;

namespace {

// A test fixture that owns a UI session, a recording message sink and the window W under test.
// Members are built in declaration order, so s and sink exist before w is constructed from
// s.session, and they outlive it on destruction.
template <class W>
struct Window {
    test::UiSession s;
    test::RecordingSink sink;
    W w{s.session};

    QLineEdit* edit(const char* name) { return child<QLineEdit>(&w, QString::fromUtf8(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(&w, QString::fromUtf8(name)); }
    ReadOnlyGrid* grid() { return w.grid(); }
    // The result says whether the window became active; the tests QVERIFY it so that later focus
    // checks refer to this window.
    bool show()
    {
        w.show();
        return QTest::qWaitForWindowActive(&w);
    }
    // Types the company code into edtCodEmp and the code into the named box, then presses
    // Pesquisar. An empty code is still typed, which is how the empty-field message is reached.
    void search(const char* codeBox, const QString& emp, const QString& code)
    {
        type(edit("edtCodEmp"), emp);
        type(edit(codeBox), code);
        button("btnPesquisar")->click();
    }
    // Linear scan of the grid's model for the first row whose COD_DOC equals doc, or -1 when none
    // does. Because it stops at the first match, it cannot tell apart two rows that share a
    // document number.
    int rowOf(int doc)
    {
        for (int i = 0; i < grid()->rowsModel()->rowCount(); ++i)
            if (grid()->rowsModel()->row(i)[QStringLiteral("COD_DOC")].toInt() == doc)
                return i;
        return -1;
    }
    // Moves the grid's current index to column 0 of the row found by rowOf. The row-dependent
    // panels, such as the cheque grid, are driven from that current row.
    void select(int doc) { grid()->setCurrentIndex(grid()->rowsModel()->index(rowOf(doc), 0)); }
    data::Database& db() { return s.session.db(); }
};

// The customer's titles around the workstation's today (14/03/2031).
void customerTitles(data::Database& db)
{
    // The statement fixes everything the three titles share: company 1, parcel 1, customer 5,
    // invoice and title value 100, and payment type '2'. The named parameters :D, :V, :VENC, :PAGO
    // and :OP are bound once per row below.
    const char* sql =
        "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_VENDEDOR, DAT_CADASTRO, DAT_VENCIMENTO, "
        "DAT_PGTO_TOTAL, VLR_FATURA, VLR_TITULO, TIP_PGTO, NUM_OPERACAO) VALUES (1, :D, 1, 5, :V, DATE '2031-02-01', "
        ":VENC, :PAGO, 100, 100, '2', :OP)";
    // Each tuple holds the document, seller, due date, full payment date and operation number.
    // Title 72 has no seller, which exercises the seller column left blank. Title 73's operation
    // 40 is the link to the cheque inserted below.
    const std::tuple<int, std::optional<int>, base::Date, base::Date, std::optional<int>> rows[] = {
        {71, 1, base::Date::fromYmd(2031, 3, 13), {}, std::nullopt},                        // due yesterday
        {72, std::nullopt, base::Date::fromYmd(2031, 3, 14), {}, std::nullopt},             // due today
        {73, 1, base::Date::fromYmd(2031, 3, 1), base::Date::fromYmd(2031, 3, 2), 40},      // paid with cheques
    };
    for (const auto& [doc, seller, due, paid, op] : rows)
        exec(db, sql, {{"D", doc}, {"V", seller}, {"VENC", due}, {"PAGO", paid}, {"OP", op}});
    // The cheque has the same operation 40 and customer 5 as title 73, so only that title shows
    // it. Its 'Compensado' status is what the cheque grid's column 9 must display.
    exec(db,
         "INSERT INTO CONTA_CHEQUE_RC (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA, COD_CLIENTE, NUMERO_CHEQUE, "
         "NOM_EMITENTE, DAT_VENCIMENTO, VLR_CHEQUE, STATUS, NUM_OPERACAO) VALUES (1, 237, 512, 998877, 5, 101, "
         "'EMPORIO CERRADO', DATE '2031-03-02', 100, 'Compensado', 40)");
}

} // namespace

// Tests two record screens through their widgets, with a fixed clock and a recording sink standing
// in for the message boxes.
class ReceivableRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Brazilian Portuguese defaults make dates and values format the way the expected texts are
    // written.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Freezes "today" before each test, so title 71 (due 13/03) counts as late and title 72 (due
    // 14/03) does not.
    void init() { Clock::setFixed(kNow); }
    // Releases the fixed clock so that no test inherits another's time.
    void cleanup() { Clock::setFixed(std::nullopt); }

    void customerRecordPaintsOverdueTitlesAndShowsTheirCheques()
    {
        Window<Tfrm_ficha_finan> f;
        customerTitles(f.db());
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Ficha Financeira Cliente"));
        // Only labels visible to the window are collected, so hidden captions cannot satisfy the
        // checks below.
        QStringList labels;
        for (QLabel* l : f.w.findChildren<QLabel*>())
            if (l->isVisibleTo(&f.w))
                labels << l->text();
        for (const char* text : {"Empresa:", "Cliente:", "Títulos em Atraso", "Títulos pagos com cheque",
                                 "[Click no nome da coluna para ordenar]"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        // Before any search or selection there is no title, so the cheque grid stays hidden.
        QVERIFY(!f.w.chequeGrid()->isVisible());

        // An empty customer code is refused with a single message, and focus goes back to the
        // company box.
        f.search("edtCodCliente", "1", "");
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::searchFieldsEmpty});
        QCOMPARE(focused(), QStringLiteral("edtCodEmp"));
        // Clears the recorded messages so the next search is judged on its own output.
        f.sink.clear();
        f.search("edtCodCliente", "1", "5");
        QVERIFY(f.sink.shown.empty());
        RowsModel* m = f.grid()->rowsModel();
        // The demo data's title 3005 belongs to the same customer, so it is listed beside the
        // three titles inserted here.
        QCOMPARE(m->rowCount(), 4);   // with the demo's 3005
        QStringList docs;
        for (int i = 0; i < m->rowCount(); ++i)
            docs << m->displayText(i, 0);
        // Ordered by due date: 3005 first, then 73 (due 01/03), 71 (13/03) and 72 (14/03).
        QCOMPARE(docs, (QStringList{"3005", "73", "71", "72"}));   // by due date; the demo's is due in the server's present
        QCOMPARE(m->displayText(f.rowOf(72), 11), QString());   // no seller: listed all the same
        QCOMPARE(m->displayText(f.rowOf(71), 11), QStringLiteral("Carlos Eduardo Nunes"));

        // The row colours come from the grid's item delegate, which must be a RowTextColour for
        // colourOf to be checked by row.
        auto* colours = dynamic_cast<receivable::RowTextColour*>(f.grid()->itemDelegate());
        QVERIFY(colours);
        // Title 71 is open and its due date, 13/03, lies before the fixed today of 14/03, so it is
        // painted red.
        QCOMPARE(colours->colourOf(f.rowOf(71)), std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(colours->colourOf(f.rowOf(72)), std::optional<QColor>());   // due today: not late
        QCOMPARE(colours->colourOf(f.rowOf(73)), std::optional<QColor>());   // paid
        QCOMPARE(colours->colourOf(f.rowOf(3005)), std::optional<QColor>(QColor(Qt::red)));   // open, due years ago

        // A title without operation shows no cheques; one paid with cheques, on the teal grid.
        QVERIFY(!f.w.chequeGrid()->isVisible());
        // Title 73 carries operation 40, so selecting it shows the grid, its caption and exactly
        // one cheque.
        f.select(73);
        QVERIFY(f.w.chequeGrid()->isVisible());
        QVERIFY(child<QLabel>(&f.w, "lblCheques")->isVisible());
        QCOMPARE(child<QLabel>(&f.w, "lblCheques")->text(), QStringLiteral("Cheques referente ao título"));
        QCOMPARE(f.w.chequeGrid()->rowsModel()->rowCount(), 1);
        QCOMPARE(f.w.chequeGrid()->rowsModel()->displayText(0, 9), QStringLiteral("Compensado"));
        // The cheque grid's base colour is teal, RGB 0,128,128.
        QCOMPARE(f.w.chequeGrid()->palette().color(QPalette::Base), QColor(0, 128, 128));
        test::screenshot(&f.w, "ficha_finan_cheques");
        // Title 71 has no operation, so moving to it hides the grid and its label again.
        f.select(71);
        QVERIFY(!f.w.chequeGrid()->isVisible());
        QVERIFY(!child<QLabel>(&f.w, "lblCheques")->isVisible());
        QTest::qWait(20);   // the layout settles before the picture
        test::screenshot(&f.w, "ficha_finan");

        // A click on a title orders by it, then the other way.
        SortGridByColumn(f.grid(), 0);
        // Column 0 sorts numerically, not as text: ascending gives 71, 72, 73, 3005. As text, 3005
        // would come first.
        QCOMPARE(m->displayText(0, 0), QStringLiteral("71"));
        SortGridByColumn(f.grid(), 0);
        // The second click reverses the order, so 3005 comes first.
        QCOMPARE(m->displayText(0, 0), QStringLiteral("3005"));
        // rowOf is recomputed after the sort, so this proves the red colour moved with title 71
        // rather than staying on its old row index.
        QCOMPARE(colours->colourOf(f.rowOf(71)), std::optional<QColor>(QColor(Qt::red)));   // follows its row

        // A moved column goes back to its place at the next search.
        f.grid()->horizontalHeader()->moveSection(0, 5);
        // Pressing Pesquisar again without retyping reruns the same search, and that rebuild puts
        // column 0 back at visual position 0.
        f.button("btnPesquisar")->click();
        QCOMPARE(f.grid()->horizontalHeader()->visualIndex(0), 0);

        // A non-numeric code gets a message naming it, the box is emptied, and focus returns to it
        // for retyping.
        f.search("edtCodCliente", "1", "5x");
        QCOMPARE(f.sink.last(), QStringLiteral("Código inválido: 5x"));
        QVERIFY(f.edit("edtCodCliente")->text().isEmpty());
        QCOMPARE(focused(), QStringLiteral("edtCodCliente"));
        // A well-formed code with no titles gives the not-found message.
        f.search("edtCodCliente", "1", "99");
        QCOMPARE(f.sink.last(), ReceivableTexts::notFound);
    }

    // Checks reclassification of the selected payable title to the account left by the account
    // lookup, with confirmation and a stale-data check.
    void supplierRecordReclassifiesTheSelectedTitle()
    {
        Window<Tfrm_ficha_Fornecedor> f;
        // Two CONTA_PAGAR rows share document 777, parcel 1, supplier 3 and account 3, and differ
        // only in document type 2 or 3. The update must therefore target a single document type.
        for (const int tipDoc : {2, 3})
            exec(f.db(),
                 "INSERT INTO CONTA_PAGAR (COD_EMP, COD_DOC, COD_PARC, COD_FORNECEDOR, COD_TIP_DOC, COD_CONTA, "
                 "DAT_CADASTRO, DAT_EMISSAO, DAT_VENCIMENTO, VLR_NOTA_FICAL, VLR_TITULO) VALUES (1, 777, 1, 3, :T, 3, "
                 "DATE '2031-03-01', DATE '2031-03-01', DATE '2031-04-01', 100, 100)",
                 {{"T", tipDoc}});
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Ficha Financeiro do Fornecedor"));
        // The supplier box opens empty.
        QVERIFY(f.edit("edtCodFornecedor")->text().isEmpty());
        QStringList titles;
        for (const GridColumn& c : f.grid()->rowsModel()->columns())
            titles << c.title;
        QCOMPARE(titles, (QStringList{"Núm. Doc", "Parc.", "Cód.", "Razão Social Fornecedor", "Dt Inclusão",
                                      "Dt Emissão", "Dt Venc.", "Dt Pgto.", "Vlr. Total", "Vlr. Título", "Vlr. Pago",
                                      "Observação", "Canc.", "Conta Gerencial"}));
        // With no title selected, Reclassificar reports that and asks nothing.
        f.button("btnReclassificar")->click();
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::noRecordTitleSelected});

        f.sink.clear();
        f.search("edtCodFornecedor", "1", "3");
        RowsModel* m = f.grid()->rowsModel();
        // Three rows: the demo's 881 and both 777 rows.
        QCOMPARE(m->rowCount(), 3);   // the demo's 881 and the two 777
        // The 777 of document type 3.
        int row = -1;
        // A local loop is used instead of rowOf, because rowOf would stop at whichever 777 row
        // comes first. This loop keeps the row of document type 3.
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->row(i)[QStringLiteral("COD_DOC")].toInt() == 777 && m->row(i)[QStringLiteral("COD_TIP_DOC")].toInt() == 3)
                row = i;
        f.grid()->setCurrentIndex(m->index(row, 0));
        test::screenshot(&f.w, "ficha_fornecedor");

        // The account lookup left on account 5; the question is answered No: nothing changes.
        f.s.session.filtro() = {5, QStringLiteral("TARIFAS BANCÁRIAS")};
        // The recording sink answers the confirmation question with No.
        f.sink.answers = {test::RecordingSink::Answer::No};
        f.button("btnReclassificar")->click();
        // The question names document, parcel, document type, and the account's code and name
        // taken from the session's filtro.
        QCOMPARE(f.sink.texts(),
                 QStringList{"Reclassificar o título 777, parcela 1, tipo de documento 3, para a conta gerencial 5 - TARIFAS BANCÁRIAS?"});
        // After No, both rows still hold account 3.
        QCOMPARE(count(f.db(), "SELECT COUNT(*) FROM CONTA_PAGAR WHERE COD_DOC = 777 AND COD_CONTA = 3"), 2);

        f.sink.clear();
        f.button("btnReclassificar")->click();   // Yes
        QCOMPARE(f.sink.last(), ReceivableTexts::reclassified);
        // ORDER BY 1 sorts by COD_TIP_DOC, so row 1 is the type-3 row; its column 1, COD_CONTA,
        // must now be 5.
        QCOMPARE(query(f.db(), "SELECT COD_TIP_DOC, COD_CONTA FROM CONTA_PAGAR WHERE COD_DOC = 777 ORDER BY 1").at(1)
                     .at(1).toInt(),
                 5);
        // Here count reads the single value the query returns: the type-2 row's account, which
        // stays 3.
        QCOMPARE(count(f.db(), "SELECT COD_CONTA FROM CONTA_PAGAR WHERE COD_DOC = 777 AND COD_TIP_DOC = 2"), 3);
        // The list shows it at once, on the same title.
        const int current = f.grid()->currentRow();
        QCOMPARE(m->row(current)[QStringLiteral("COD_TIP_DOC")].toInt(), 3);
        QCOMPARE(m->row(current)[QStringLiteral("COD_CONTA")].toInt(), 5);

        // Changed elsewhere since the search: refused, and the list is brought up to date.
        exec(f.db(), "UPDATE CONTA_PAGAR SET COD_CONTA = 6 WHERE COD_DOC = 777 AND COD_TIP_DOC = 3");
        f.sink.clear();
        // A new target account, 4, which must not be written.
        f.s.session.filtro() = {4, QStringLiteral("ENERGIA ELÉTRICA")};
        f.button("btnReclassificar")->click();
        QCOMPARE(f.sink.last(), ReceivableTexts::recordChanged);
        // The refusal reloads the row, so the grid now shows 6, and the database still holds 6
        // rather than 4.
        QCOMPARE(m->row(f.grid()->currentRow())[QStringLiteral("COD_CONTA")].toInt(), 6);
        QCOMPARE(count(f.db(), "SELECT COD_CONTA FROM CONTA_PAGAR WHERE COD_DOC = 777 AND COD_TIP_DOC = 3"), 6);
    }

    // Drives the supplier lookup dialog and checks that its choice fills both the code and the
    // name boxes.
    void supplierSearchFillsCodeAndName()
    {
        Window<Tfrm_ficha_Fornecedor> f;
        QVERIFY(f.show());
        // The session's modal hook runs the dialog in place of its modal loop. It types "moinho"
        // into the search box, presses OK and hands back the dialog's result.
        f.s.modal.next = [](QDialog& d) {
            d.show();
            QTest::keyClicks(child<QLineEdit>(&d, "Edit_Pesquisa"), "moinho");
            child<QPushButton>(&d, "BitBtn_OK")->click();
            return d.result();
        };
        f.button("btnConsultaFornecedor")->click();
        QCOMPARE(f.edit("edtCodFornecedor")->text(), QStringLiteral("2"));
        QCOMPARE(f.edit("edtNome")->text(), QStringLiteral("Moinho Goiás Farinhas Ltda-Moinho Goiás"));
    }
};

// Generates main, which builds the application and runs every private slot of the test class.
QTEST_MAIN(ReceivableRecordsTest)
#include "receivable_records_test.moc"
