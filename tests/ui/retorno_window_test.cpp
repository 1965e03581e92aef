// moc cannot read the C++20 library headers the operations pull in.
#ifndef Q_MOC_RUN
#include "../finance/retorno_files.h"
#include "finance/retorno/texts.h"
#include "ui/collection/retorno.h"
#include "ui/collection/retorno240.h"
#include "ui/collection/retorno_model.h"
#include "ui/collection/retorno_print.h"
#include "ui/reports/setup.h"
#include "ui/common/session.h"
#endif
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/app/principal.h"
#include "ui/common/enter_nav.h"
#include "ui_session.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace fin::ui {
// Called only in menuCommandsOpenTheScreens, before the main window runs the two return commands.
void registerRetornoWindows();
}

using namespace fin;
using namespace fin::ui;
using namespace fin::test::retorno;
using finance::ReturnTexts;

namespace {

// Drives a return window by its controls, as the user would.
struct Driver {
    RetornoWindow& w;
    // Appended to button names, because the CNAB 240 screen's buttons end in "240". Other controls
    // are looked up by plain names that both screens share, except the path box, whose callers add
    // the suffix themselves.
    QString suffix;

    // A missing control ends the run with qFatal instead of returning null.
    template <class T = QWidget>
    T* get(const QString& name) const
    {
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    QPushButton* button(const char* name) const { return get<QPushButton>(QString::fromLatin1(name) + suffix); }
    // Which of the four commands act: folder, load, print, settle.
    QString states() const
    {
        // One character per command, '1' if it is enabled: "1100" means the folder and load
        // commands act and the print and settle commands do not.
        QString out;
        for (const char* b : {"BtBtArqRet", "BtBtnProcessar", "BtBtnImprimir", "BtBtnBaixar"})
            out += button(b)->isEnabled() ? u'1' : u'0';
        return out;
    }
    void chooseAccount(const QString& shown) const
    {
        // Picks an account by its shown text, "bank - agency - account". Changing the current
        // index is enough for the window to fill the bank fields from it. A text not in the list
        // fails the check and returns, leaving the choice as it was.
        QComboBox* c = get<QComboBox>(QStringLiteral("DBLookupComboBox1"));
        const int i = c->findText(shown);
        QVERIFY2(i >= 0, qPrintable(shown));
        c->setCurrentIndex(i);
    }
    QString cell(int row, const QString& title) const
    {
        // Columns are found by header title, so hidden columns and column order do not matter. An
        // unknown title is fatal, and since qFatal does not return, no value follows it.
        const QAbstractItemModel* m = w.grid()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == title)
                return m->index(row, c).data().toString();
        qFatal("no column %s", qPrintable(title));
    }
    int rows() const { return w.grid()->model()->rowCount(); }
};

// The file dialog: records what it was asked and answers with `answer`.
struct FileDialog {
    QString answer;
    QString caption, folder;
    int calls = 0;
    FileDialog()
    {
        // Installs the chooser the return windows use for the folder button. Each call records its
        // caption and start folder and returns answer. The destructor puts the default back.
        RetornoWindow::setFileChooser([this](QWidget*, const QString& c, const QString& f) {
            ++calls;
            caption = c;
            folder = f;
            return answer;
        });
    }
    ~FileDialog() { RetornoWindow::setFileChooser({}); }
};

// The printer: counts the prints and answers whether the list went out.
struct Printer {
    bool prints = true;
    int calls = 0;
    int rows = -1;
    Printer()
    {
        // Installs the list printer. rows is the size of the table handed over, -1 until the first
        // print. prints is what the window is told, with false standing for a print given up. The
        // destructor restores the default, which sends the list through the report engine.
        setReturnListPrinter([this](Session&, QWidget*, const finance::ReturnTable& t) {
            ++calls;
            rows = t.size();
            return prints;
        });
    }
    ~Printer() { setReturnListPrinter({}); }
};

QString writeFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes)
{
    // Writes the bytes as given; a file that cannot be opened, or a short write, ends the run.
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// m_dir is made fresh in init, so each test has its own files and its own base folder.
class RetornoWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Titles go straight into the session's database.
    static void title(test::UiSession& s, const Title& t)
    {
        // Each title belongs to company 1, with the fixed payment type of the insert. The value
        // goes through money, and fields a test leaves out take Title's defaults.
        test::exec(s.session.db(),
                   "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, DAT_VENCIMENTO, VLR_TITULO, "
                   "COD_NOSSO_NUMERO, TIP_PGTO, COD_BANCO, COD_AGENCIA, COD_CONTA) VALUES (1, :DOC, :PARC, :CLI, :VENC, "
                   ":VLR, :NOSSO, '1', :BANCO, :AG, :CONTA)",
                   {{"DOC", t.doc}, {"PARC", t.parc}, {"CLI", t.cliente}, {"VENC", t.vencimento},
                    {"VLR", money(t.valor)}, {"NOSSO", t.nosso}, {"BANCO", t.banco}, {"AG", t.agencia},
                    {"CONTA", t.conta}});
    }
    static void account(test::UiSession& s, int banco, const QString& ag, const QString& conta)
    {
        // The account gets check digit '3' and document type 1 in company 1; the windows' account
        // list then shows it as "bank - agency - account".
        test::exec(s.session.db(),
                   "INSERT INTO CONTA_CORRENTE (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, "
                   "DIGITO_CONTA_CORRENTE, COD_TIP_DOC) VALUES (1, :B, :A, :C, '3', 1)",
                   {{"B", banco}, {"A", ag}, {"C", conta}});
    }

private slots:
    void initTestCase()
    {
        // The locale gives "151,20" and dd/mm/yyyy in the grid. EnterNavigation lets Return move
        // on from the account list in keyboardOrder.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        EnterNavigation::install();
    }
    void init()
    {
        // The base folder named here is where the file chooser is asked to start, as
        // loadTwoFilesPrintAndSettle checks.
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("FINANCEIRO_BASE", m_dir->filePath(QStringLiteral("base")).toLocal8Bit());
    }
    void cleanup() { qunsetenv("FINANCEIRO_BASE"); }

    // Both screens open with their captions, controls, columns and only the
    // file button, the account list and "&Sair" acting.
    void windowsOpenWithTheirControls()
    {
        test::UiSession s;
        test::RecordingSink sink;
        struct Case {
            std::unique_ptr<RetornoWindow> w;
            QString caption, suffix;
        };
        // Both screens are driven through the same checks; only the caption and the button suffix
        // differ.
        Case cases[] = {
            {std::make_unique<Tfrm_retorno>(s.session), ReturnTexts::caption400, QString()},
            {std::make_unique<Tfrm_retorno240>(s.session), ReturnTexts::caption240, QStringLiteral("240")},
        };
        for (Case& c : cases) {
            // Shown first, so that isVisible on the bank buttons reflects their own state on a
            // visible window.
            c.w->show();
            Driver d{*c.w, c.suffix};
            QCOMPARE(c.w->windowTitle(), c.caption);
            QVERIFY(c.w->isModal());
            QCOMPARE(c.w->size(), QSize(954, 565));
            // At first only the folder command acts.
            QCOMPARE(d.states(), QStringLiteral("1000"));
            QCOMPARE(d.button("BtBtnProcessar")->text(), QStringLiteral("&Carregar"));
            QCOMPARE(d.button("BtBtnImprimir")->text(), QStringLiteral("&Imprimir"));
            QCOMPARE(d.button("BtBtnBaixar")->text(), QStringLiteral("&Baixar Títulos"));
            QVERIFY(d.button("BtBtnBaixar")->font().bold());
            QCOMPARE(d.get<QPushButton>(QStringLiteral("BitBtn4"))->text(), QStringLiteral("&Sair"));
            QVERIFY(d.get<QLineEdit>(QStringLiteral("edtCaminhoArq") + c.suffix)->text().isEmpty());
            for (const char* bank : {"banco341", "banco237", "banco033", "banco756", "banco001", "banco104"})
                QVERIFY(!d.button(bank)->isVisible());
            QCOMPARE(d.get<QGroupBox>(QStringLiteral("GroupBox1"))->title(),
                     QStringLiteral("  Dados bancário  -  Escolha o banco que receberá o crédito    "));
            QStringList labels;
            for (QLabel* l : c.w->findChildren<QLabel*>())
                labels << l->text();
            for (const char* caption : {"Cód. Banco", "Agência", "Núm. Conta", "Díg.", "Banco/agencia/conta corrente",
                                        "Arquivo de retorno"})
                QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);

            // The demo's first account is current; picking another shows it.
            QCOMPARE(d.get<QLineEdit>(QStringLiteral("DBEdt_Banco"))->text(), QStringLiteral("1"));
            QCOMPARE(d.get<QLineEdit>(QStringLiteral("DBEdt_Agencia"))->text(), QStringLiteral("3064"));
            d.chooseAccount(QStringLiteral("237 - 0512 - 0098765"));
            QCOMPARE(d.get<QLineEdit>(QStringLiteral("DBEdt_Banco"))->text(), QStringLiteral("237"));
            QCOMPARE(d.get<QLineEdit>(QStringLiteral("dbEdt_Conta"))->text(), QStringLiteral("0098765"));
            QCOMPARE(d.get<QLineEdit>(QStringLiteral("dbEdtDig"))->text(), QStringLiteral("4"));
            // The bank code box is read-only; the account list is what sets it.
            QVERIFY(d.get<QLineEdit>(QStringLiteral("DBEdt_Banco"))->isReadOnly());

            QTableView* grid = c.w->grid();
            QStringList shown;
            QList<int> widths;
            // The widths are checked by position among the visible columns only, so hiding or
            // showing a column shifts every later index.
            for (int i = 0; i < grid->model()->columnCount(); ++i)
                if (!grid->isColumnHidden(i)) {
                    shown << grid->model()->headerData(i, Qt::Horizontal).toString();
                    widths << grid->columnWidth(i);
                }
            QCOMPARE(shown, (QStringList{"Cód. Ret.", "Descrição da Ocorrência", "Cód. Cliente", "Razão Social do Cliente",
                                         "Ag.", "Conta", "Cart.", "Nosso Número", "Data Venc.", "Data Processamento",
                                         "Data Crédito", "Núm. Doc.", "Vlr. Título", "Vlr. Pago", "Vlr. Abatimento",
                                         "Vlr. Desc.", "Vlr. Juros"}));
            QCOMPARE(widths.mid(0, 2), (QList<int>{47, 140}));
            QCOMPARE(widths[3], 220);
            QCOMPARE(widths.mid(4, 4), (QList<int>{60, 80, 40, 100}));
            QCOMPARE(widths[11], 100);
            QCOMPARE(widths[14], 64);
            QCOMPARE(grid->model()->columnCount() - shown.size(), 14);   // the hidden columns
            QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(sink.shown.empty());
        }
    }

    // Tab visits the account, the file, its button, then the list and "&Sair".
    void keyboardOrder()
    {
        test::UiSession s;
        test::RecordingSink sink;
        Tfrm_retorno w(s.session);
        w.show();
        // The window is made active so that focus and the Tab key clicks act on it.
        QApplication::setActiveWindow(&w);
        Driver d{w, {}};
        QWidget* first = d.get(QStringLiteral("DBLookupComboBox1"));
        first->setFocus();
        QStringList seen;
        // At most ten presses. The walk stops when the focus comes back to the account list or is
        // lost, so a cycle of five stops gives exactly five names.
        for (int i = 0; i < 10; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f || (i > 0 && f == first))
                break;
            seen << f->objectName();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(seen, (QStringList{"DBLookupComboBox1", "edtCaminhoArq", "BtBtArqRet", "DBGrid1", "BitBtn4"}));
        first->setFocus();
        // Return from the account list goes to the path box, the same next stop that Tab gives.
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtCaminhoArq"));
    }

    // The CNAB 400 screen through a whole return: choose, load, a second file
    // appended, print, settle.
    void loadTwoFilesPrintAndSettle()
    {
        test::UiSession s;
        test::RecordingSink sink;
        FileDialog dialog;
        Printer printer;
        // Account 237 and two titles: document 501 installment 2, with our number 1234 and value
        // 150.00, and document 502, with our number 98765432109.
        account(s, 237, QStringLiteral("01467"), QStringLiteral("0019669"));
        title(s, {.doc = 501, .parc = 2, .cliente = 2, .nosso = QStringLiteral("1234"), .valor = "150.00"});
        title(s, {.doc = 502, .cliente = 3, .nosso = QStringLiteral("98765432109")});

        Tfrm_retorno w(s.session);
        w.show();
        Driver d{w, {}};
        d.chooseAccount(QStringLiteral("237 - 01467 - 0019669"));
        // The first file holds two details: 1234, paid 151.20 with 1.20 interest, and 777, which
        // matches no title, with code 2.
        dialog.answer = writeFile(*m_dir, QStringLiteral("CB100301.RET"),
                                  bradescoFile({{.nosso = "1234", .valor = "150.00", .pago = "151.20", .juros = "1.20"},
                                                {.nosso = "777", .code = 2}}));
        d.button("BtBtArqRet")->click();
        QCOMPARE(dialog.caption, QStringLiteral("Selecione o arquivo de retorno"));
        QCOMPARE(dialog.folder, m_dir->filePath(QStringLiteral("base")));
        QCOMPARE(d.get<QLineEdit>(QStringLiteral("edtCaminhoArq"))->text(), dialog.answer);
        // Choosing a file enables loading.
        QCOMPARE(d.states(), QStringLiteral("1100"));
        d.button("BtBtnProcessar")->click();
        // After loading, Carregar stays off until another file is chosen, and Imprimir acts;
        // settling waits for a print.
        QCOMPARE(d.states(), QStringLiteral("1010"));
        QCOMPARE(d.rows(), 2);
        // Ordered by occurrence: the entry (02) first.
        QCOMPARE(d.cell(0, QStringLiteral("Cód. Ret.")), QStringLiteral("2"));
        // 777 has no title, so the name column shows the not-found text and the customer code is
        // 0.
        QCOMPARE(d.cell(0, QStringLiteral("Razão Social do Cliente")), ReturnTexts::notFound);
        QCOMPARE(d.cell(0, QStringLiteral("Cód. Cliente")), QStringLiteral("0"));
        QCOMPARE(d.cell(1, QStringLiteral("Descrição da Ocorrência")), QStringLiteral("LIQUIDAÇÃO NORMAL"));
        QCOMPARE(d.cell(1, QStringLiteral("Razão Social do Cliente")), QStringLiteral("Padaria D'Ouro Ltda"));
        // Our number is shown padded with zeros to eleven digits: 1234 becomes 00000001234.
        QCOMPARE(d.cell(1, QStringLiteral("Nosso Número")), QStringLiteral("00000001234"));
        QCOMPARE(d.cell(1, QStringLiteral("Vlr. Pago")), QStringLiteral("151,20"));
        QCOMPARE(d.cell(1, QStringLiteral("Vlr. Juros")), QStringLiteral("1,20"));
        QCOMPARE(d.cell(1, QStringLiteral("Data Venc.")), QStringLiteral("05/03/2031"));
        QCOMPARE(d.cell(1, QStringLiteral("Data Processamento")), QStringLiteral("10/03/2031"));

        // A second file, chosen and loaded, is listed with the first.
        dialog.answer = writeFile(*m_dir, QStringLiteral("CB100302.RET"),
                                  bradescoFile({{.nosso = "98765432109", .vencimento = Date::fromYmd(2031, 3, 1)}}));
        d.button("BtBtArqRet")->click();
        // A new file enables loading again, while the list, not yet printed, stays printable.
        QCOMPARE(d.states(), QStringLiteral("1110"));
        d.button("BtBtnProcessar")->click();
        // Loading adds to the list: it now holds three rows, and the second file's title sorts in
        // at row 1.
        QCOMPARE(d.rows(), 3);
        QCOMPARE(d.cell(1, QStringLiteral("Razão Social do Cliente")), QStringLiteral("José Antônio da Conceição"));
        test::screenshot(&w, QStringLiteral("retorno400_carregado"));

        printer.prints = false;   // the print given up: nothing may be settled yet
        d.button("BtBtnImprimir")->click();
        // A print given up leaves the commands as they were before it.
        QCOMPARE(d.states(), QStringLiteral("1010"));
        printer.prints = true;
        d.button("BtBtnImprimir")->click();
        QCOMPARE(printer.rows, 3);
        // The printed list had three rows; only the folder and settle commands act now.
        QCOMPARE(d.states(), QStringLiteral("1001"));
        QVERIFY(sink.shown.empty());

        // A file loaded after the print is printed before anything is settled.
        dialog.answer = writeFile(*m_dir, QStringLiteral("CB100303.RET"), bradescoFile({{.nosso = "888", .code = 2}}));
        d.button("BtBtArqRet")->click();
        d.button("BtBtnProcessar")->click();
        // The third file takes the print back, so settling again needs a print, this time of four
        // rows.
        QCOMPARE(d.states(), QStringLiteral("1010"));
        d.button("BtBtnImprimir")->click();
        QCOMPARE(printer.rows, 4);
        QCOMPARE(d.states(), QStringLiteral("1001"));

        d.button("BtBtnBaixar")->click();
        // The two rows with code 2 are in none of the counts, while the other two rows settle. The
        // list is then emptied and only the folder command acts.
        QCOMPARE(sink.texts(), QStringList{ReturnTexts::settled
                                           + QStringLiteral("\n\nBaixados: 2\nIgnorados: 0\nNão encontrados: 0")});
        QCOMPARE(sink.shown.back().icon, MessageSink::Icon::Information);
        QCOMPARE(d.rows(), 0);
        QCOMPARE(d.states(), QStringLiteral("1000"));
        QCOMPARE(test::count(s.session.db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NOT NULL "
                                             "AND COD_BANCO = 237 AND COD_AGENCIA = '01467'"),
                 2);
        // The history row records the amount paid, interest included, not the title's 150.00.
        QCOMPARE(test::count(s.session.db(), "SELECT COUNT(*) FROM HIST_CONTA_RECEBER WHERE COD_DOC = 501 "
                                             "AND COD_PARC = 2 AND VLR_RECEBIDO = 151.20"),
                 1);
    }

    // The CNAB 240 screen with Sicoob's real file, printed through the report
    // engine to a PDF, then settled.
    void realSicoobFilePrintedAndSettled()
    {
        test::UiSession s;
        test::RecordingSink sink;
        FileDialog dialog;
        account(s, 756, QStringLiteral("3039"), QStringLiteral("4898160"));
        // Three titles on the Sicoob account, documents 8, 11 and 12, each with the same number as
        // its our number, all for customer 4.
        for (const char* n : {"8", "11", "12"})
            title(s, {.doc = std::atoi(n), .cliente = 4, .nosso = QString::fromLatin1(n), .banco = 756,
                      .agencia = QStringLiteral("3039"), .conta = QStringLiteral("4898160")});
        Tfrm_retorno240 w(s.session);
        w.show();
        Driver d{w, QStringLiteral("240")};
        d.chooseAccount(QStringLiteral("756 - 3039 - 4898160"));
        // A bank file kept with the tests and found by sourceFile.
        dialog.answer = sourceFile("240/756/CNAB240SICOOB.RET");
        d.button("BtBtArqRet")->click();
        d.button("BtBtnProcessar")->click();
        QCOMPARE(d.rows(), 3);
        QCOMPARE(d.cell(0, QStringLiteral("Descrição da Ocorrência")), QStringLiteral("Liquidação"));
        QCOMPARE(d.cell(0, QStringLiteral("Razão Social do Cliente")), QStringLiteral("Mercearia São Judas Tadeu ME"));
        test::screenshot(&w, QStringLiteral("retorno240_carregado"));

        // "Opções de impressão": to a PDF file.
        const QString pdf = m_dir->filePath(QStringLiteral("lista.pdf"));
        // No Printer is installed, so Imprimir goes through the report engine. The setup dialog is
        // answered with file output to the PDF path, and any other modal window is cancelled.
        s.modal.next = [&](QDialog& dlg) {
            auto* setup = qobject_cast<ReportSetupDialog*>(&dlg);
            if (!setup)
                return int(QDialog::Rejected);
            setup->findChild<QRadioButton*>(QStringLiteral("rbArquivo"))->setChecked(true);
            setup->findChild<QLineEdit*>(QStringLiteral("edtArquivo"))->setText(pdf);
            setup->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return setup->result();
        };
        d.button("BtBtnImprimir")->click();
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("Relatório gravado em ") + pdf});
        QVERIFY(QFile(pdf).size() > 0);
        // The PDF is copied next to the screenshots only when FIN_SCREENSHOT_DIR is set.
        if (const QByteArray shots = qgetenv("FIN_SCREENSHOT_DIR"); !shots.isEmpty())
            QFile::copy(pdf, QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("retorno240_lista.pdf")));
        QCOMPARE(d.states(), QStringLiteral("1001"));

        d.button("BtBtnBaixar")->click();
        // All three titles settle, each with a history row for customer 4.
        QCOMPARE(sink.last(), ReturnTexts::settled + QStringLiteral("\n\nBaixados: 3\nIgnorados: 0\nNão encontrados: 0"));
        QCOMPARE(test::count(s.session.db(), "SELECT COUNT(*) FROM HIST_CONTA_RECEBER WHERE COD_CLIENTE = 4"), 3);
    }

    // The CNAB 400 screen with Itaú's real file: the dates the bank left as
    // zeros stay empty, the write-off (09) is listed and not settled.
    void realItauFileListedAndSettled()
    {
        test::UiSession s;
        test::RecordingSink sink;
        FileDialog dialog;
        account(s, 341, QStringLiteral("0730"), QStringLiteral("03511"));
        const QString path = sourceFile("400/341/CNAB400ITAU.RET");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        int doc = 0;
        QStringList seen;
        // The file is read with the same reader choice as the window, bank 341 in CNAB 400, to
        // create one title per distinct title key. Documents are counted from 1 and customers
        // cycle 2, 3, 4, 5, 1 through 1 + doc % 5, all on the Itaú account.
        for (const auto& row : cnab::chooseReturnReader(341, cnab::ReturnLayout::Cnab400)
                                   .readAll(std::string_view(bytes.constData(), std::size_t(bytes.size())), "x")) {
            const QString n = QString::fromStdString(row.titleKey());
            if (!seen.contains(n)) {
                seen << n;
                title(s, {.doc = ++doc, .cliente = 1 + doc % 5, .nosso = n, .banco = 341, .agencia = QStringLiteral("0730"),
                          .conta = QStringLiteral("03511")});
            }
        }
        Tfrm_retorno w(s.session);
        w.show();
        Driver d{w, {}};
        d.chooseAccount(QStringLiteral("341 - 0730 - 03511"));
        dialog.answer = path;
        d.button("BtBtArqRet")->click();
        d.button("BtBtnProcessar")->click();
        QCOMPARE(d.rows(), 52);
        QCOMPARE(d.cell(0, QStringLiteral("Cód. Ret.")), QStringLiteral("6"));
        QCOMPARE(d.cell(0, QStringLiteral("Data Venc.")), QString());
        QCOMPARE(d.cell(0, QStringLiteral("Data Processamento")), QStringLiteral("20/05/2013"));
        QCOMPARE(d.cell(51, QStringLiteral("Cód. Ret.")), QStringLiteral("9"));
        QCOMPARE(d.cell(51, QStringLiteral("Descrição da Ocorrência")), QStringLiteral("BAIXA SIMPLES"));
        test::screenshot(&w, QStringLiteral("retorno400_itau"));
        // The print options as they open (the preview), then the preview.
        QStringList opened;
        // The setup dialog is confirmed as it opens. The other window, the preview, is shown,
        // photographed and accepted, so two modal windows open in all.
        s.modal.next = [&](QDialog& dlg) {
            opened << dlg.objectName();
            if (auto* setup = qobject_cast<ReportSetupDialog*>(&dlg)) {
                setup->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                return setup->result();
            }
            dlg.show();
            test::screenshot(&dlg, QStringLiteral("retorno400_itau_previa"));
            return int(QDialog::Accepted);
        };
        d.button("BtBtnImprimir")->click();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(d.states(), QStringLiteral("1001"));
        d.button("BtBtnBaixar")->click();
        // 51 of the 52 rows settle, and one row is in none of the counts.
        QCOMPARE(sink.last(), ReturnTexts::settled + QStringLiteral("\n\nBaixados: 51\nIgnorados: 0\nNão encontrados: 0"));
    }

    // Refusals: a bank without a reader, a file that is not there (the cursor
    // goes to it), a print given up in the print dialog.
    void refusalsLeaveTheListAsItWas()
    {
        test::UiSession s;
        test::RecordingSink sink;
        FileDialog dialog;
        Tfrm_retorno w(s.session);
        w.show();
        // The window is made active so the focus check after the missing file can pass.
        QApplication::setActiveWindow(&w);
        Driver d{w, {}};
        // This demo account is of bank 756, which this CNAB 400 screen has no reader for. The
        // chosen file does not exist either, yet only the bank is refused, so the bank is checked
        // before the file is opened.
        d.chooseAccount(QStringLiteral("756 - 3069 - 987654"));
        dialog.answer = m_dir->filePath(QStringLiteral("nao-existe.ret"));
        d.button("BtBtArqRet")->click();
        d.button("BtBtnProcessar")->click();
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("Banco não implementado")});
        // The refusal leaves the commands as they were after choosing the file.
        QCOMPARE(d.states(), QStringLiteral("1100"));

        sink.clear();
        d.chooseAccount(QStringLiteral("237 - 0512 - 0098765"));
        // Bank 237 has a reader, so now the missing file is refused, with one message and the
        // cursor in the path box.
        d.button("BtBtnProcessar")->click();
        QCOMPARE(sink.shown.size(), 1u);
        QVERIFY(sink.last().startsWith(QStringLiteral("Não foi possível abrir o arquivo de retorno ")));
        QCOMPARE(QApplication::focusWidget(), d.get(QStringLiteral("edtCaminhoArq")));
        QCOMPARE(d.rows(), 0);

        // Typed by hand, a path loads as well.
        sink.clear();
        auto* edit = d.get<QLineEdit>(QStringLiteral("edtCaminhoArq"));
        edit->clear();
        QTest::keyClicks(edit, writeFile(*m_dir, QStringLiteral("A.RET"), bradescoFile({{.nosso = "401"}})));
        // Typing a path enables loading, just as choosing one does.
        QCOMPARE(d.states(), QStringLiteral("1100"));
        d.button("BtBtnProcessar")->click();
        QCOMPARE(d.rows(), 1);
        // No title was inserted in this test, so the name comes from a title already in the
        // session's data.
        QCOMPARE(d.cell(0, QStringLiteral("Razão Social do Cliente")), QStringLiteral("Supermercado Bom Preço Ltda"));
        // The print options are cancelled, so the print does not count and settling stays off.
        s.modal.next = [](QDialog&) { return int(QDialog::Rejected); };   // the print options, given up
        d.button("BtBtnImprimir")->click();
        QCOMPARE(d.states(), QStringLiteral("1010"));
        QVERIFY(sink.shown.empty());
    }

    // A long load shows its progress, holds the commands, and Cancelar stops
    // it leaving the list as it was; "&Sair" discards what was loaded.
    void progressCancelAndExit()
    {
        test::UiSession s;
        test::RecordingSink sink;
        FileDialog dialog;
        account(s, 237, QStringLiteral("01467"), QStringLiteral("0019669"));
        Tfrm_retorno w(s.session);
        w.show();
        Driver d{w, {}};
        d.chooseAccount(QStringLiteral("237 - 01467 - 0019669"));
        std::vector<Detail> many;
        // 9000 details make a load long enough to show its progress.
        for (int i = 1; i <= 9000; ++i)
            many.push_back({.nosso = std::to_string(i)});
        dialog.answer = writeFile(*m_dir, QStringLiteral("GRANDE.RET"), bradescoFile(many));
        d.button("BtBtArqRet")->click();

        bool sawProgress = false, heldCommands = false;
        // Queued before the load starts, so it runs only if the load lets events through. It then
        // checks the progress bar and the held commands and presses Cancelar while the load is
        // still going.
        QTimer::singleShot(0, &w, [&] {
            sawProgress = d.get(QStringLiteral("pbProgresso"))->isVisible();
            heldCommands = !d.button("BtBtnProcessar")->isEnabled() && !d.get(QStringLiteral("BitBtn4"))->isEnabled();
            d.get<QPushButton>(QStringLiteral("btnCancelarProgresso"))->click();
        });
        d.button("BtBtnProcessar")->click();
        QVERIFY(sawProgress);
        QVERIFY(heldCommands);
        // Cancelling keeps nothing of the file: the table is empty, the bar is hidden, and loading
        // still acts.
        QVERIFY(w.table().isEmpty());
        QVERIFY(!d.get(QStringLiteral("pbProgresso"))->isVisible());
        QCOMPARE(d.states(), QStringLiteral("1100"));
        QVERIFY(sink.shown.empty());

        // Loading the same file again, without cancelling, gives all 9000 rows.
        d.button("BtBtnProcessar")->click();
        QCOMPARE(d.rows(), 9000);
        // Sair hides the window and empties the loaded table.
        d.get<QPushButton>(QStringLiteral("BitBtn4"))->click();
        QVERIFY(!w.isVisible());
        QVERIFY(w.table().isEmpty());
    }

    // The two menu commands open their screens modally.
    void menuCommandsOpenTheScreens()
    {
        test::UiSession s;
        test::RecordingSink sink;
        registerRetornoWindows();
        TFrm_principal main(s.session);
        QStringList opened;
        // One answer serves both commands: it records each window's title and cancels the window.
        s.modal.next = [&](QDialog& dialog) {
            opened << dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        main.runCommand(QStringLiteral("Processarretornobanc1Click"));
        main.runCommand(QStringLiteral("ProcessarretornobancrioCnab2401Click"));
        QCOMPARE(opened, (QStringList{ReturnTexts::caption400, ReturnTexts::caption240}));
    }
};

// Builds the application object and runs the slots.
QTEST_MAIN(RetornoWindowsTest)
#include "retorno_window_test.moc"
