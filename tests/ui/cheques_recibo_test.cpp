// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "finance/receipt/receipt.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/cashbank/mov_caixa.h"
#include "ui/cheques/recibo.h"
#include "ui/common/clock.h"
#include "ui/common/grid.h"
#include "ui/common/session.h"
#include "ui/reports/setup.h"
#include "ui_session.h"
#include "../reports/support.h"
#endif

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::ReceiptTexts;

namespace {

// Fixture for one receipt window. Members are built in declaration order, so the session s exists
// before w is built on s.session. The temporary folder holds every PDF the window is made to
// print.
struct Window {
    test::UiSession s;
    test::RecordingSink sink;
    Tfrm_recibo w{s.session};
    QTemporaryDir dir;
    // Grows by one each time the setup dialog is answered. Its size names the next file, so the
    // first print goes to recibo1.pdf and the second to recibo2.pdf.
    QStringList printed;   // the files the setup dialog was told to write

    // Sets the answer for dialogs opened through s.modal.next. It lasts until a test replaces it,
    // so both the print after saving and the later reprint from the cash book go through it.
    Window()
    {
        // "Opções de impressão" answered with a PDF file in a folder of this test.
        s.modal.next = [this](QDialog& d) {
            // Only the report setup dialog is answered with a file. Any other dialog is rejected,
            // so the window carries on as if the user had cancelled it.
            auto* setup = dynamic_cast<ReportSetupDialog*>(&d);
            if (!setup) {
                d.reject();
                return int(QDialog::Rejected);
            }
            // The path is built before OK is clicked, from printed.size() + 1, so numbering starts
            // at 1.
            const QString path = dir.filePath(QStringLiteral("recibo%1.pdf").arg(printed.size() + 1));
            // Choosing file output and clicking OK lets the dialog set its own result. That result
            // is what this handler returns as the dialog's exec result.
            child<QRadioButton>(&d, "rbArquivo")->setChecked(true);
            child<QLineEdit>(&d, "edtArquivo")->setText(path);
            child<QPushButton>(&d, "btnOK")->click();
            // The path is recorded whatever result the dialog ends with.
            printed << path;
            return d.result();
        };
    }
    data::Database& db() { return s.session.db(); }
    // These helpers find widgets by object name, so they tie the test to the names the window
    // gives its children.
    QLineEdit* edit(const char* name) { return child<QLineEdit>(&w, QString::fromUtf8(name)); }
    QRadioButton* radio(const char* name) { return child<QRadioButton>(&w, QString::fromUtf8(name)); }
    QWidget* widget(const char* name) { return child<QWidget>(&w, QString::fromUtf8(name)); }
    void press(const char* name) { child<QPushButton>(&w, QString::fromUtf8(name))->click(); }
    // Waits for the window to become active, because later focus checks and key clicks depend on
    // it. Returns false if it never becomes active, which the tests check with QVERIFY.
    bool show()
    {
        w.show();
        return QTest::qWaitForWindowActive(&w);
    }
    // Starts a new receipt with Incluir, then fills company 1, a CPF, the payer's name, the given
    // amount and a description in the memo.
    void typeReceipt(const char* valor)
    {
        press("btnIncluir");
        type(edit("DB_edt_cod_empresa"), "1");
        type(edit("edtcnpjcpf"), "123.456.789-09");
        edit("edtrazao")->setText(QStringLiteral("José Antônio da Conceição"));
        type(edit("edtVlrMov"), QString::fromUtf8(valor));
        auto* memo = child<QPlainTextEdit>(&w, "MemoTextoRec");
        memo->setFocus();
        memo->insertPlainText(QStringLiteral("conserto da balança"));
    }
    // Number of rows in RECIBO, used to see whether a save reached the database.
    int receipts() { return test::countOf(db(), QStringLiteral("RECIBO")); }
};

} // namespace

class ReceiptWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Set once for the whole run, so amounts are read and shown with a decimal comma, as in "0,00"
    // and "150,00".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Each test starts with the clock fixed at kNow, and cleanup releases it again. Dates the
    // window derives from the clock then do not depend on when the test runs.
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    void commandsFollowTheReceiptBeingPrepared()
    {
        Window f;
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Emitir recibo de recebimento / pagamento"));
        // Only titled group boxes are collected, in findChildren order. The expected list pins
        // both the titles and their order, including the two boxes titled "  Tipo  ".
        QStringList groups;
        for (QGroupBox* g : f.w.findChildren<QGroupBox*>())
            if (!g->title().isEmpty())
                groups << g->title();
        QCOMPARE(groups, (QStringList{"  Tipo  ", "  Dados do Movimento  ", "  Tipo  ", "  Quantidade de vias  ",
                                      "  Movimenta caixa  ", "  Informações gerenciais  "}));
        QStringList radios;
        for (QRadioButton* r : f.w.findChildren<QRadioButton*>())
            radios << r->text();
        // Every radio button's text, in findChildren order. The leading spaces are part of the
        // expected texts.
        QCOMPARE(radios, (QStringList{"  Emitir recibo para Cliente", "  Emitir recibo para Fornecedor",
                                      "  Recibo de recebimento", "  Recibo de pagamento", "  1 Via", "  2 Vias",
                                      "  Nao", "  Sim"}));
        // Shown: nothing but "&Incluir" and "&Sair" to do.
        QVERIFY(!f.widget("rgtipoclifor")->isEnabled());
        // While idle, the data group and Salvar/Cancelar stay disabled.
        QVERIFY(!f.widget("grpDadosMovimento")->isEnabled());
        QVERIFY(!f.widget("btnSalvar")->isEnabled());
        QVERIFY(!f.widget("btnCancelar")->isEnabled());
        test::screenshot(&f.w, "recibo_ocioso");

        // A company typed before "&Incluir" is the one shown once the lists are open.
        type(f.edit("DB_edt_cod_empresa"), "1");
        // The company code typed while idle survives Incluir. Focus goes back to that field, and
        // the company combo shows the company for code 1.
        f.press("btnIncluir");
        QCOMPARE(focused(), QStringLiteral("DB_edt_cod_empresa"));
        QCOMPARE(child<QComboBox>(&f.w, "cmbEmpresa")->currentText(), QStringLiteral("Distribuidora Horizonte Ltda"));
        QVERIFY(f.widget("rgtipoclifor")->isEnabled());
        QVERIFY(f.widget("grpDadosMovimento")->isEnabled());
        QVERIFY(!f.widget("grpInfGerenciais")->isEnabled());
        // Defaults of a new receipt: amount 0,00, edtTipoMov 3 with the RECEBIMENTO history, one
        // copy and no cash movement. The history combo is shown but disabled.
        QCOMPARE(f.edit("edtVlrMov")->text(), QStringLiteral("0,00"));
        QCOMPARE(f.edit("edtTipoMov")->text(), QStringLiteral("3"));
        QVERIFY(f.radio("rbUmaVia")->isChecked());
        QVERIFY(f.radio("rbCaixaNao")->isChecked());
        QVERIFY(!f.widget("cmbHistorico")->isEnabled());
        QCOMPARE(child<QComboBox>(&f.w, "cmbHistorico")->currentText(), QStringLiteral("RECEBIMENTO"));

        // Choosing a payment receipt changes edtTipoMov to 1 and the history to PAGAMENTO.
        f.radio("rbPagamento")->setChecked(true);
        QCOMPARE(f.edit("edtTipoMov")->text(), QStringLiteral("1"));
        QCOMPARE(child<QComboBox>(&f.w, "cmbHistorico")->currentText(), QStringLiteral("PAGAMENTO"));
        f.radio("rbCaixaSim")->setChecked(true);
        // The management group is enabled only while "Sim" is chosen under cash movement.
        QVERIFY(f.widget("grpInfGerenciais")->isEnabled());
        // The value placed in the session's filtro is what btnfiltro puts into the account field,
        // here code 4.
        f.s.session.filtro() = {4, QStringLiteral("ENERGIA ELÉTRICA")};
        f.press("btnfiltro");
        QCOMPARE(f.edit("DBEdtCodConta")->text(), QStringLiteral("4"));
        // Turning cash movement off disables the management group again and empties the chosen
        // account.
        f.radio("rbCaixaNao")->setChecked(true);
        QVERIFY(!f.widget("grpInfGerenciais")->isEnabled());
        QVERIFY(f.edit("DBEdtCodConta")->text().isEmpty());

        // Only digits and the comma go into the amount.
        type(f.edit("edtVlrMov"), "12a3.4,5");
        // From "12a3.4,5" the letter and the dot are dropped, leaving "1234,5".
        QCOMPARE(f.edit("edtVlrMov")->text(), QStringLiteral("1234,5"));
        // Another kind of party empties what was typed for the first.
        type(f.edit("edtcnpjcpf"), "123");
        f.radio("rbFornecedor")->setChecked(true);
        QVERIFY(f.edit("edtcnpjcpf")->text().isEmpty());

        // The supplier lookup fills the CPF/CNPJ and the name with its trade name.
        f.s.modal.next = [](QDialog& d) {
            d.show();
            QTest::keyClicks(child<QLineEdit>(&d, "Edit_Pesquisa"), "Moinho");
            child<QPushButton>(&d, "BitBtn_OK")->click();
            return d.result();
        };
        f.press("btnbuscaclifor");
        QCOMPARE(f.edit("edtcnpjcpf")->text(), QStringLiteral("78.901.234/0001-56"));
        QCOMPARE(f.edit("edtrazao")->text(), QStringLiteral("Moinho Goiás Farinhas Ltda-Moinho Goiás"));

        // The sink answers No to the next question, so the discard prompt keeps the window open.
        f.sink.answers = {MessageSink::Answer::No};
        f.press("btnSair");   // a receipt being typed: asked first
        QCOMPARE(f.sink.texts(), QStringList{"Descartar os dados digitados?"});
        QVERIFY(f.w.isVisible());
        // Escape acts as Cancelar. Editing ends and the name field is emptied, but unlike Sair the
        // window stays open.
        QTest::keyClick(&f.w, Qt::Key_Escape);   // "&Cancelar"
        QVERIFY(!f.w.isEditing());
        QVERIFY(f.edit("edtrazao")->text().isEmpty());
        QVERIFY(f.w.isVisible());
    }

    // The checks run in a fixed order: a positive amount, an account when cash movement is on, the
    // CPF/CNPJ, then the name. Each Salvar shows only the first failing one. The sink is cleared
    // before each press, so texts() holds only that press's message.
    void refusesInTheOrderOfItsChecks()
    {
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{ReceiptTexts::valueNotPositive});
        QCOMPARE(focused(), QStringLiteral("edtVlrMov"));
        // 0,01 is the smallest amount the field takes that passes the positive-value check.
        type(f.edit("edtVlrMov"), "0,01");
        f.radio("rbCaixaSim")->setChecked(true);
        f.sink.clear();
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{ReceiptTexts::accountRequired});
        f.radio("rbCaixaNao")->setChecked(true);
        f.sink.clear();
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{ReceiptTexts::cpfCnpjRequired});
        QCOMPARE(focused(), QStringLiteral("edtcnpjcpf"));
        type(f.edit("edtcnpjcpf"), "123.456.789-09");
        f.sink.clear();
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{ReceiptTexts::nameRequired});
        // After four refusals nothing is written, and the receipt is still being edited.
        QCOMPARE(f.receipts(), 0);
        QVERIFY(f.w.isEditing());
    }

    void savesThenPrintsAndTheCashBookPrintsItAgain()
    {
        Window f;
        // Dated by the server's day, so the cash book of today lists its movement.
        const base::Date today = test::serverToday(f.db());
        Clock::setFixed(QDateTime(QDate(today.year(), today.month(), today.day()), QTime(10, 30)));
        QVERIFY(f.show());
        f.typeReceipt("150,00");
        // Two copies, with a cash movement on account 1.
        f.radio("rbDuasVias")->setChecked(true);
        f.radio("rbCaixaSim")->setChecked(true);
        f.s.session.filtro() = {1, QStringLiteral("VENDA DE MERCADORIAS")};
        f.press("btnfiltro");
        test::screenshot(&f.w, "recibo_digitado");
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts().value(0), ReceiptTexts::registered);
        QCOMPARE(f.receipts(), 1);
        QVERIFY(!f.w.isEditing());
        QVERIFY(!f.widget("btnSalvar")->isEnabled());
        // The receipt number is read from the only RECIBO row, so the printout can be checked for
        // "Nº <number>".
        const int number = query(f.db(), "SELECT COD_RECIBO FROM RECIBO").at(0).at(0).toInt();
        // Saving with cash movement on also writes one cash movement for account 1 with the
        // receipt's amount.
        QCOMPARE(count(f.db(), "SELECT COUNT(*) FROM MOVIMENTO_CAIXA WHERE COD_CONTA = 1 AND VLR_MOVIMENTO = 150"), 1);
        // Two copies of this receipt on the page written.
        QCOMPARE(f.printed.size(), 1);
        // simplified() collapses runs of whitespace, so phrases broken across lines in the PDF
        // text still match.
        QString text = test::pdfFileText(f.printed.at(0)).simplified();
        // Two copies on one page put the amount in words there twice.
        QCOMPARE(text.count(QStringLiteral("cento e cinquenta reais")), 2);
        QVERIFY(text.contains(QStringLiteral("Nº %1").arg(number)));

        // The cash book reprints it from its movement; another movement has no receipt.
        Tfrm_mov_caixa caixa(f.s.session);
        caixa.show();
        QVERIFY(QTest::qWaitForWindowActive(&caixa));
        auto* reemitir = child<QPushButton>(&caixa, "btnReemitirRecibo");
        QVERIFY(reemitir->isVisible());
        ReadOnlyGrid* grid = child<ReadOnlyGrid>(&caixa, "grdMovimento");
        // One row: only the receipt's movement is listed for today.
        QCOMPARE(grid->rowsModel()->rowCount(), 1);
        grid->setCurrentIndex(grid->rowsModel()->index(0, 0));
        f.sink.clear();
        // The reprint goes through the same setup-dialog handler and writes recibo2.pdf. It has a
        // single copy and the "(reemissão)" mark.
        reemitir->click();
        QCOMPARE(f.printed.size(), 2);
        text = test::pdfFileText(f.printed.at(1)).simplified();
        QVERIFY(text.contains(QStringLiteral("(reemissão)")));
        QCOMPARE(text.count(QStringLiteral("cento e cinquenta reais")), 1);
        test::screenshot(&caixa, "mov_caixa_reemitir");

        // Inserts a cash movement directly, with no receipt behind it. COD_MOVIMENTO takes
        // CURRENT_TIMESTAMP.
        exec(f.db(), "INSERT INTO MOVIMENTO_CAIXA (COD_EMP, COD_MOVIMENTO, COD_CAIXA, COD_HISTORICO, VLR_MOVIMENTO, "
                     "DATA_MOVIMENTO) VALUES (1, CURRENT_TIMESTAMP, 1, 2, 5, CURRENT_DATE)");
        caixa.btnIncluirClick();
        caixa.btnCancelarClick();
        // A fresh cash book window lists both movements. The test takes the second row as the
        // inserted one.
        Tfrm_mov_caixa again(f.s.session);
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        ReadOnlyGrid* grid2 = child<ReadOnlyGrid>(&again, "grdMovimento");
        QCOMPARE(grid2->rowsModel()->rowCount(), 2);
        grid2->setCurrentIndex(grid2->rowsModel()->index(1, 0));
        f.sink.clear();
        child<QPushButton>(&again, "btnReemitirRecibo")->click();
        // A movement without a receipt gives this message, and nothing is printed.
        QCOMPARE(f.sink.texts(), QStringList{ReceiptTexts::noReceiptForMovement});
        QCOMPARE(f.printed.size(), 2);
    }

    // The receipt is saved before it is printed: a printing failure leaves it
    // saved and says how to print it again.
    void aPrintingFailureKeepsTheReceipt()
    {
        Window f;
        QVERIFY(f.show());
        f.typeReceipt("10,00");
        f.radio("rbCaixaSim")->setChecked(true);
        f.s.session.filtro() = {1, QStringLiteral("VENDA DE MERCADORIAS")};
        f.press("btnfiltro");
        // The file cannot be written: its folder does not exist.
        f.s.modal.next = [](QDialog& d) {
            if (!dynamic_cast<ReportSetupDialog*>(&d))
                return int(QDialog::Rejected);
            child<QRadioButton>(&d, "rbArquivo")->setChecked(true);
            child<QLineEdit>(&d, "edtArquivo")->setText(QStringLiteral("/nao/existe/recibo.pdf"));
            child<QPushButton>(&d, "btnOK")->click();
            return d.result();
        };
        f.press("btnSalvar");
        // The row is written before printing is tried. Two messages follow: registered, then one
        // naming the receipt number that ends with the reprint hint.
        QCOMPARE(f.receipts(), 1);
        QCOMPARE(f.sink.texts().value(0), ReceiptTexts::registered);
        QCOMPARE(f.sink.shown.size(), std::size_t(2));
        QVERIFY2(f.sink.last().startsWith(QStringLiteral("O recibo nº ")), qPrintable(f.sink.last()));
        QVERIFY(f.sink.last().contains(QStringLiteral("não pôde ser impresso")));
        QVERIFY(f.sink.last().endsWith(ReceiptTexts::reprintFromCashBook));
    }
};

QTEST_MAIN(ReceiptWindowTest)
#include "cheques_recibo_test.moc"
