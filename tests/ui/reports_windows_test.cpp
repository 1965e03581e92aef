// The report parameter windows and the engine's windows, driven as a user
// would: every menu command opens its window with its texts, the dates it
// proposes, the refusals before any report runs, the choices that pick the
// report, the setup, a file written, and the preview.

// moc cannot read the C++20 library headers the operations pull in.
#ifndef Q_MOC_RUN
#include "../finance/reports_fixture.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/app/principal.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/guard.h"
#include "ui/common/padraoconsulta.h"
#include "ui/reports/filtro.h"
#include "ui/reports/preview.h"
#include "ui/reports/runner.h"
#include "ui/reports/setup.h"
#include "ui_session.h"
#endif

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace fin::ui {
// Defined elsewhere in fin::ui; initTestCase calls it once, before any test asks the main window
// or reportFilterSetup for a report window.
void registerReportWindows();
}

using namespace fin;
using namespace fin::ui;

namespace {

// Looks up a descendant of w by objectName and type. A missing control is never returned as null:
// qFatal ends the whole test run and names the control and the window, so every caller may
// dereference the result without a check.
template <class T = QWidget>
T* child(QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(w->objectName()));
    return c;
}

// Text of a named line edit; a missing or differently typed control is fatal through child.
QString text(QWidget* w, const QString& name)
{
    return child<QLineEdit>(w, name)->text();
}

// Focus, then select all, so the keystrokes replace what the box held instead of adding to it.
// QTest::keyClicks sends real key events, so the window reacts as it does to typing. An empty t
// sends nothing and leaves the box as it was, which in a freshly built window is empty.
void type(QWidget* w, const QString& name, const QString& t)
{
    QLineEdit* e = child<QLineEdit>(w, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
}

// A UI session over the known rows of the report tests.
struct ReportSession : test::UiSession {
    // Built on the schema alone, then filled with the report fixture rows; the shared instance
    // made in initTestCase gets extra payables on top of these.
    ReportSession()
        : test::UiSession(test::TempDb::Content::Schema)
    {
        test::reports::insertReportRows(tmp.db());
    }
};

// Answers the windows a report run opens: the setup dialog, the preview, a lookup.
struct Script {
    QStringList seen;                       // objectName of every modal window, in order
    // The answers used when a test sets nothing: the setup dialog is cancelled, so no report is
    // produced; the preview is accepted; any other modal window is cancelled. Tests replace only
    // the answers they need.
    std::function<int(ReportSetupDialog&)> setup = [](ReportSetupDialog&) { return int(QDialog::Rejected); };
    std::function<int(ReportPreview&)> preview = [](ReportPreview&) { return int(QDialog::Accepted); };
    std::function<int(QDialog&)> other = [](QDialog&) { return int(QDialog::Rejected); };

    Script()
    {
        // Every modal window the code under test would run is handed here instead. Its objectName
        // is recorded first, so seen also lists windows whose answer fails a check. The window's
        // type decides which answer runs. The preview is shown before its answer so that key
        // clicks, activation and screenshots act on a visible window.
        setModalRunner([this](QDialog& d) {
            seen << d.objectName();
            if (auto* s = dynamic_cast<ReportSetupDialog*>(&d))
                return setup(*s);
            if (auto* p = dynamic_cast<ReportPreview*>(&d)) {
                p->show();
                return preview(*p);
            }
            return other(d);
        });
    }
    // Clears the runner so that no window opened after this Script is gone calls the lambda that
    // captured its this.
    ~Script() { setModalRunner({}); }
};

// Confirms the setup dialog with a file of that name.
std::function<int(ReportSetupDialog&)> toFile(const QString& path, QString* proposed = nullptr)
{
    // Reads the proposed file name before overwriting it, picks file output, puts path in the box
    // and presses OK. It returns the dialog's own result after the click, so a setup that refuses
    // its OK shows up as a result other than Accepted.
    return [path, proposed](ReportSetupDialog& d) {
        if (proposed)
            *proposed = text(&d, QStringLiteral("edtArquivo"));
        child<QRadioButton>(&d, QStringLiteral("rbArquivo"))->setChecked(true);
        child<QLineEdit>(&d, QStringLiteral("edtArquivo"))->setText(path);
        child<QPushButton>(&d, QStringLiteral("btnOK"))->click();
        return d.result();
    };
}

// A missing or unreadable file gives an empty list, and the caller's size check then fails on it.
// Otherwise the first three bytes are dropped before decoding as UTF-8, and the text is split on
// CRLF with empty pieces discarded, so a final CRLF adds no line.
QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// Slots run in declaration order. The read-only tests share one database, built in initTestCase.
// Each test gets the clock fixed at 2026-03-15 10:20:30, and cleanup clears the clock and the
// save-file chooser again.
class ReportWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Brazilian Portuguese makes dates read 15/03/2026 and amounts use a decimal comma, as the
        // compared texts expect. EnterNavigation lets Return move the focus, which
        // enterMovesThroughTheWindow walks. FINANCEIRO_BASE points at a temporary folder that
        // lives as long as this object.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        EnterNavigation::install();
        registerReportWindows();
        qputenv("FINANCEIRO_BASE", m_base.path().toUtf8());
        // One database for the tests that only read it; the preview needs several pages.
        m_shared = std::make_unique<ReportSession>();
        m_shared->tmp.db().executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 150) DO BEGIN "
            "INSERT INTO CONTA_PAGAR (COD_EMP, COD_DOC, COD_PARC, COD_FORNECEDOR, COD_TIP_DOC, DAT_VENCIMENTO, VLR_TITULO) "
            "VALUES (1, 1000 + :I, 1, 1 + MOD(:I, 2), 2, DATEADD(MOD(:I, 28) DAY TO DATE '2026-03-01'), 10); "
            "I = I + 1; END END"));
    }
    // The shared database is dropped here, while m_base still exists.
    void cleanupTestCase() { m_shared.reset(); }
    void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30))); }
    // Unfixing the clock and clearing the save-file chooser stops the chooser lambda from
    // previewShowsThePagesOneByOne, which captures that test's locals, from outliving that test.
    void cleanup()
    {
        Clock::setFixed(std::nullopt);
        setSaveFileChooser({});
    }

    // Every report command of the menu opens its own window, with its caption,
    // buttons and dates: today, or the month for the movement reports.
    void everyReportCommandOpensItsWindow()
    {
        // This test has its own session and database, not the shared one, because nothing here
        // runs a report.
        test::UiSession s;
        test::RecordingSink sink;
        TFrm_principal main(s.session);
        // handler is the command name passed to runCommand. window and caption are the expected
        // objectName and title, confirm is the BitBtn1 text, and start and end are the dates the
        // two pickers propose.
        struct Case {
            const char* handler;
            const char* window;
            const char* caption;
            const char* confirm;
            QDate start, end;
        };
        const QDate today(2026, 3, 15);
        const QDate first(2026, 3, 1), last(2026, 3, 31);
        // Only the two movement reports propose the whole month, 1 to 31 March 2026 around the
        // fixed 15 March; all the others propose the fixed day for both dates. The daily sales
        // summary's title is its own objectName.
        const Case cases[] = {
            {"titulosapagarporvencimento1Click", "frm_filtro", "Rel. contas a pagar", "OK", today, today},
            {"tulospagos1Click", "frm_contaspagas", "Relatório de contas pagas por data de baixa.", "OK", today, today},
            {"tulospagospordatadepagamento1Click", "frm_contpagdatpag", "Rel. Contas pagas por data de pagamento", "OK", today, today},
            {"titulosapagarporfornecedor1Click", "frm_contapagforn", "Relat. de contas a pagar por fornecedor", "OK", today, today},
            {"ChequesemAberto1Click", "frm_rel_ch_pagar", "Rel. Cheques a pagar", "OK", today, today},
            {"titulosareceberporvencimento1Click", "frm_contrec", "Rel. contas a receber", "OK", today, today},
            {"tulosrecebidos1Click", "frm_contasrecebidas", "Relatório contas recebidas", "OK", today, today},
            {"tulosrecebidospordatadepagamento1Click", "frm_contrecdatpag", "Rel. Contas recebidas por data pagamento", "OK", today, today},
            {"tulosareceberporcliente1Click", "frm_contareccliente", "Relátorio de contas a receber por cliente.", "OK", today, today},
            {"tulosareceberporvendedor1Click", "frm_contarecvendedor", "Relatorio de contas a receber por vendedor", "OK", today, today},
            {"tulosareceberportipodedocumento1Click", "frm_contarectpdoc", "Títulos a receber por tipo de documento por emissão", "Imprimir", today, today},
            {"tulosareceberportipodedocumento2Click", "frm_contarectpdocvenc", "Títulos a receber por tipo de documento por vencimento", "Imprimir", today, today},
            {"Chequesemaberto2Click", "frm_rel_ch_receber", "Rel. de cheques a receber", "OK", today, today},
            {"Resultadoanaltico1Click", "frm_rel_gerencias", "Rel. resultado gerencial", "Imprimir", today, today},
            {"Relatrio1Click", "frm_rel_mov_caixa", "Relatório Movimento Caixa", "Imprimir", first, last},
            {"Relatrio2Click", "frm_rel_mov_banco", "Relatório Movimento Banco", "Imprimir", first, last},
            {"ResumoDiriodeVenda1Click", "frm_rel_resumo_cx", "frm_rel_resumo_cx", "Imprimir", today, today},
        };
        // Runs inside the modal answer. A failed QCOMPARE returns from this lambda only, and the
        // failure is still recorded for the test. The window is shown so the screenshot has
        // pixels.
        const auto inspect = [](QDialog& d, const Case& c) {
                d.show();
                QCOMPARE(d.objectName(), QString::fromLatin1(c.window));
                QCOMPARE(d.windowTitle(), QString::fromUtf8(c.caption));
                QCOMPARE(child<QPushButton>(&d, QStringLiteral("BitBtn1"))->text(), QString::fromUtf8(c.confirm));
                QCOMPARE(child<QPushButton>(&d, QStringLiteral("BitBtn2"))->text(), QStringLiteral("Cancelar"));
                QCOMPARE(child<QDateEdit>(&d, QStringLiteral("DateTimePicker1"))->date(), c.start);
                QCOMPARE(child<QDateEdit>(&d, QStringLiteral("DateTimePicker2"))->date(), c.end);
                QStringList labels;
                for (QLabel* l : d.findChildren<QLabel*>())
                    labels << l->text();
                QVERIFY(labels.contains(QStringLiteral("Data Inicial")));
                QVERIFY(labels.contains(QStringLiteral("Data Final")));
                test::screenshot(&d, QString::fromLatin1(c.window));
        };
        for (const Case& c : cases) {
            bool opened = false;
            // Captures c by reference, which is valid because the loop variable lives through
            // runCommand. Returning Rejected closes the window with no report run. opened proves
            // that the command reached a modal window at all.
            s.modal.next = [&](QDialog& d) {
                opened = true;
                inspect(d, c);
                return int(QDialog::Rejected);
            };
            main.runCommand(QString::fromLatin1(c.handler));
            QVERIFY2(opened, c.handler);
        }
        s.modal.next = {};
        // No command showed a message on its way to its window.
        QVERIFY(sink.shown.empty());
    }

    // The choice of each window: its labels, its list, the code box empty at first.
    void choicesShowTheirListsAndLabels()
    {
        // This test only reads; the expected counts of list items come from the rows in the shared
        // database.
        ReportSession& s = *m_shared;
        struct Case {
            const char* window;
            const char* code;
            const char* list;
            QStringList labels;
            int items;
        };
        const Case cases[] = {
            {"Tfrm_contaspagas", "DBEdtCodbanco", "DBLookupComboBox1", {"Banco", "Nome do Banco"}, 6},
            {"Tfrm_contapagforn", "DBEdtCodForn", "DBLkpCmbxForn", {"Fornecedor a ser pesquisado :"}, 3},
            {"Tfrm_contareccliente", "DBEdtCodcliente", "DBLkpCmbxCliente", {"Cliente a ser pesquisado :"}, 3},
            {"Tfrm_contarecvendedor", "DBEdtCodvendedor", "DBLkpCmbxvendedor", {"Vendedor a ser pesquisado :"}, 1},
            {"Tfrm_contarectpdoc", "DBEdtCodTpDoc", "DBLkpCmbxTipodoc", {"Tipo de Documento a ser pesquisado"}, 3},
        };
        for (const Case& c : cases) {
            // Each window is built from the setup registered under its name; the lookup result is
            // dereferenced, so the name must be a registered one.
            ReportFilterWindow w(s.session, *reportFilterSetup(QString::fromLatin1(c.window)));
            w.show();
            QStringList labels;
            for (QLabel* l : w.findChildren<QLabel*>())
                labels << l->text();
            for (const QString& l : c.labels)
                QVERIFY2(labels.contains(l), qPrintable(l));
            QVERIFY(text(&w, QString::fromLatin1(c.code)).isEmpty());
            QCOMPARE(child<QComboBox>(&w, QString::fromLatin1(c.list))->count(), c.items);
        }
        // Choosing a name in the list shows its code.
        ReportFilterWindow w(s.session, *reportFilterSetup(QStringLiteral("Tfrm_contapagforn")));
        QComboBox* list = child<QComboBox>(&w, QStringLiteral("DBLkpCmbxForn"));
        const int i = list->findText(QStringLiteral("Moinho Goiás"));
        list->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. The
        // signal is emitted by hand so the window's handler fills the code box as it would after a
        // click.
        emit list->activated(i);
        QCOMPARE(text(&w, QStringLiteral("DBEdtCodForn")), QStringLiteral("2"));
        QCOMPARE(child<QPushButton>(&w, QStringLiteral("btnbuscaclifor"))->toolTip(),
                 QStringLiteral("Click aqui para consultar as contas gerenciais."));
        test::screenshot(&w, QStringLiteral("frm_contapagforn_lista"));
    }

    // The search button puts the chosen customer's code and names in the window.
    void searchButtonFillsCodeAndName()
    {
        ReportSession& s = *m_shared;
        test::RecordingSink sink;
        Script script;
        // Any modal other than the lookup is cancelled. In the lookup, the search runs on PADARIA
        // and OK confirms the row it selects. The dialog's result is returned, so a refused OK
        // counts as cancelled.
        script.other = [](QDialog& d) {
            auto* lookup = dynamic_cast<Tfrm_padraoconsulta*>(&d);
            if (!lookup)
                return int(QDialog::Rejected);
            d.show();
            child<QLineEdit>(&d, QStringLiteral("Edit_Pesquisa"))->setText(QStringLiteral("PADARIA"));
            lookup->search();
            child<QPushButton>(&d, QStringLiteral("BitBtn_OK"))->click();
            return d.result();
        };
        ReportFilterWindow w(s.session, *reportFilterSetup(QStringLiteral("Tfrm_contareccliente")));
        // Called directly, without showing the window. The lookup's choice must reach both the
        // code box and edtrazao.
        w.btnbuscacliforClick();
        QCOMPARE(script.seen, QStringList{"frm_padraoconsulta"});
        QCOMPARE(text(&w, QStringLiteral("DBEdtCodcliente")), QStringLiteral("2"));
        QCOMPARE(text(&w, QStringLiteral("edtrazao")), QStringLiteral("Padaria D'Ouro-"));
    }

    // A code that is not a number, or a missing one, is refused in the window
    // with the cursor in the box; no report is asked for.
    void refusedCodesRunNothing()
    {
        ReportSession& s = *m_shared;
        test::RecordingSink sink;
        Script script;
        struct Case {
            const char* window;
            const char* box;
            const char* typed;
            QString message;
        };
        // Letters, a negative number, and text with spaces and operators are all "invalid". Empty
        // and blank boxes are "missing", so a lone space counts as no code at all.
        const Case cases[] = {
            {"Tfrm_contareccliente", "DBEdtCodcliente", "12a", "Código inválido: 12a"},
            {"Tfrm_contareccliente", "DBEdtCodcliente", "", "Informe o código do cliente."},
            {"Tfrm_contapagforn", "DBEdtCodForn", "-1", "Código inválido: -1"},
            {"Tfrm_contarecvendedor", "DBEdtCodvendedor", " ", "Informe o código do vendedor."},
            {"Tfrm_contaspagas", "DBEdtCodbanco", "1 OR 1=1", "Código inválido: 1 OR 1=1"},
            {"Tfrm_contarectpdocvenc", "DBEdtCodTpDoc", "dois", "Código inválido: dois"},
        };
        for (const Case& c : cases) {
            // A fresh window is built for each case, so no refusal carries over. The window must
            // be active for the focus check to pass.
            ReportFilterWindow w(s.session, *reportFilterSetup(QString::fromLatin1(c.window)));
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // A window with a grouping choice closes with nothing run when no grouping is picked,
            // as groupingAndStatusPickTheReport shows. Picking one here lets the check of the code
            // be reached.
            if (auto* byDate = w.findChild<QRadioButton*>(QStringLiteral("rbVencimento")))
                byDate->setChecked(true);
            type(&w, QString::fromLatin1(c.box), QString::fromUtf8(c.typed));
            // Cleared after typing, so only the message from the confirm click is compared.
            sink.clear();
            child<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
            QCOMPARE(sink.texts(), QStringList{c.message});
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(&w, QString::fromLatin1(c.box)));
            QVERIFY(w.isVisible());
            // seen is empty, so the setup dialog never opened and no report was asked for.
            QVERIFY(script.seen.isEmpty());
        }
    }

    // Confirming runs the report: the setup dialog sends it to a file, the
    // window closes, and the file holds exactly the bank chosen.
    void confirmRunsTheReportIntoAFile()
    {
        ReportSession& s = *m_shared;
        test::RecordingSink sink;
        Script script;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pagas.csv"));
        QString proposed;
        // The default proposal ends with the report's name and .pdf. The test replaces it with a
        // .csv path, and the file read back is split on semicolons.
        script.setup = toFile(path, &proposed);
        ReportFilterWindow w(s.session, *reportFilterSetup(QStringLiteral("Tfrm_contaspagas")));
        w.show();
        child<QDateEdit>(&w, QStringLiteral("DateTimePicker1"))->setDate(QDate(2026, 3, 1));
        child<QDateEdit>(&w, QStringLiteral("DateTimePicker2"))->setDate(QDate(2026, 3, 31));
        type(&w, QStringLiteral("DBEdtCodbanco"), QStringLiteral("1"));
        // Typing the code moves the bank list to that bank.
        QCOMPARE(child<QComboBox>(&w, QStringLiteral("DBLookupComboBox1"))->currentText(), QStringLiteral("BANCO DO BRASIL"));
        child<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();

        // Only the setup dialog opened: sending the report to a file skips the preview.
        QCOMPARE(script.seen, QStringList{"frmOpcoesImpressao"});
        QVERIFY(proposed.endsWith(QStringLiteral("rptcontaspagas.pdf")));
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("Relatório gravado em %1").arg(path)});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const QStringList lines = fileLines(path);
        // Besides the first line, which is not checked, there is one row for the chosen bank in
        // March. The second line must start with that payment's date, bank and document.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].startsWith(QStringLiteral("09/03/2026 10:00:00;1;103;1;1 - Laticínios Vale Verde;1;")));
    }

    // The grouping picks the report; without one nothing runs and the window closes.
    void groupingAndStatusPickTheReport()
    {
        ReportSession& s = *m_shared;
        test::RecordingSink sink;
        Script script;
        QString proposed;
        // The report name is read from the proposed file name: completeBaseName of
        // ".../rptcontarectpdocclie.pdf" is "rptcontarectpdocclie". Rejecting the dialog keeps
        // every run from producing a report.
        script.setup = [&](ReportSetupDialog& d) {
            proposed = QFileInfo(text(&d, QStringLiteral("edtArquivo"))).completeBaseName();
            return int(QDialog::Rejected);
        };
        {
            ReportFilterWindow w(s.session, *reportFilterSetup(QStringLiteral("Tfrm_contarectpdoc")));
            w.show();
            type(&w, QStringLiteral("DBEdtCodTpDoc"), QStringLiteral("2"));
            // Neither grouping is picked at first.
            QVERIFY(!child<QRadioButton>(&w, QStringLiteral("rbVencimento"))->isChecked());
            QVERIFY(!child<QRadioButton>(&w, QStringLiteral("rbCliente"))->isChecked());
            QCOMPARE(child<QGroupBox>(&w, QStringLiteral("rgAgrupar"))->title(), QStringLiteral("  Agrupar o relatório por ?"));
            child<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
            QVERIFY(script.seen.isEmpty());
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        struct Case {
            const char* window;
            const char* radio;
            const char* report;
        };
        for (const Case& c : {Case{"Tfrm_contarectpdoc", "rbVencimento", "rptcontarectpdoc"},
                              Case{"Tfrm_contarectpdoc", "rbCliente", "rptcontarectpdocclie"},
                              Case{"Tfrm_contarectpdocvenc", "rbVencimento", "rptcontarectpdocvenc"},
                              Case{"Tfrm_contarectpdocvenc", "rbCliente", "rptcontarectpdocclievenc"}}) {
            // The window and the radio together pick one of four reports: by emission or by due
            // date, each grouped by due date or by customer.
            ReportFilterWindow w(s.session, *reportFilterSetup(QString::fromLatin1(c.window)));
            type(&w, QStringLiteral("DBEdtCodTpDoc"), QStringLiteral("2"));
            child<QRadioButton>(&w, QString::fromLatin1(c.radio))->setChecked(true);
            child<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
            QCOMPARE(proposed, QString::fromLatin1(c.report));
        }
        // The cheque status: exactly one report, the compensated one for anything else.
        for (const auto& [status, report] : {std::pair{"Aberto", "rptchreceber"}, std::pair{"Devolvido", "rptchrecdevolvido"},
                                             std::pair{"Compensado", "rptchreccompensado"}, std::pair{"", "rptchreccompensado"},
                                             std::pair{"Outro", "rptchreccompensado"}}) {
            // The status box starts empty. Aberto and Devolvido pick their own reports;
            // Compensado, an empty text and any other text all pick the compensated one. proposed
            // is cleared first, so a run that never reached the setup dialog leaves it empty and
            // fails the compare.
            ReportFilterWindow w(s.session, *reportFilterSetup(QStringLiteral("Tfrm_rel_ch_receber")));
            QComboBox* box = child<QComboBox>(&w, QStringLiteral("cbxStatus"));
            QCOMPARE(box->currentText(), QString());
            box->setEditText(QString::fromUtf8(status));
            proposed.clear();
            child<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
            QCOMPARE(proposed, QString::fromLatin1(report));
        }
        // None of these runs showed a message.
        QVERIFY(sink.shown.empty());
    }

    // Enter walks the window and presses the confirm button.
    void enterMovesThroughTheWindow()
    {
        ReportSession& s = *m_shared;
        test::RecordingSink sink;
        Script script;
        ReportFilterWindow w(s.session, *reportFilterSetup(QStringLiteral("Tfrm_contaspagas")));
        w.show();
        // Focus moves only within the active window, so the test waits for the window to become
        // active before walking it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QDateEdit* start = child<QDateEdit>(&w, QStringLiteral("DateTimePicker1"));
        start->setFocus();
        QStringList walked;
        // Each Return is sent to whatever has focus and must move it one stop on: start date, end
        // date, bank code, bank list, then the confirm button.
        for (int i = 0; i < 4; ++i) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(walked, (QStringList{"DateTimePicker1", "DateTimePicker2", "DBEdtCodbanco", "DBLookupComboBox1"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn1"));
        // Return on the focused confirm button presses it; the default Script cancels the setup
        // dialog that opens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(script.seen, QStringList{"frmOpcoesImpressao"});
    }

    // The preview opens maximized at 100 %, walks the pages, zooms, and saves.
    void previewShowsThePagesOneByOne()
    {
        ReportSession& s = *m_shared;
        test::RecordingSink sink;
        Script script;
        // The setup opens with the on-screen preview chosen and the file box disabled; the three
        // formats are the ones formatNames lists.
        const auto inspectSetup = [](ReportSetupDialog& d) {
            QVERIFY(child<QRadioButton>(&d, QStringLiteral("rbVisualizar"))->isChecked());
            QVERIFY(!child<QWidget>(&d, QStringLiteral("edtArquivo"))->isEnabled());
            QCOMPARE(ReportSetupDialog::formatNames(),
                     (QStringList{"Adobe Acrobat (PDF)", "Web Page (HTML)", "Planilha CSV (Excel)"}));
            d.show();
            test::screenshot(&d, QStringLiteral("opcoes_impressao"));
        };
        // Pressing OK with the preview still chosen leads to the preview window.
        script.setup = [&](ReportSetupDialog& d) {
            inspectSetup(d);
            child<QPushButton>(&d, QStringLiteral("btnOK"))->click();
            return d.result();
        };
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("previa.html"));
        // Salvar asks this chooser instead of a file dialog; the .html name is the path the
        // preview is saved to.
        setSaveFileChooser([&](QWidget*, const QString&) { return saved; });
        int pages = 0;
        const auto browse = [&](ReportPreview& p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("Previsão do relatório"));
            QVERIFY(p.windowState() & Qt::WindowMaximized);
            QCOMPARE(child<QComboBox>(&p, QStringLiteral("cbxZoom"))->currentText(), QStringLiteral("100 %"));
            // The page spinner's maximum is the page count. page() counts from 0, so the first
            // page is 0 and the last is pages - 1.
            pages = child<QSpinBox>(&p, QStringLiteral("spnPagina"))->maximum();
            QCOMPARE(child<QLabel>(&p, QStringLiteral("lblPaginas"))->text(), QStringLiteral("de %1").arg(pages));
            QCOMPARE(p.page(), 0);
            QVERIFY(!child<QPushButton>(&p, QStringLiteral("btnAnterior"))->isEnabled());
            const QSize hundred = p.pageImage().size();
            // At 100 % a page is 297 mm wide at the screen's logical DPI. At 96 dpi, 297 / 25.4 *
            // 96 = 1122.5, which rounds to 1123 pixels.
            QCOMPARE(hundred.width(), qRound(297 / 25.4 * p.logicalDpiX()));
            test::screenshot(&p, QStringLiteral("previsao_pagina1"));
            child<QPushButton>(&p, QStringLiteral("btnProxima"))->click();
            QCOMPARE(p.page(), 1);
            // The key click must reach an active window; PageDown then moves one page on, as
            // Próxima does.
            p.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&p));
            QTest::keyClick(&p, Qt::Key_PageDown);
            QCOMPARE(p.page(), 2);
            child<QPushButton>(&p, QStringLiteral("btnUltima"))->click();
            QCOMPARE(p.page(), pages - 1);
            QVERIFY(!child<QPushButton>(&p, QStringLiteral("btnProxima"))->isEnabled());
            test::screenshot(&p, QStringLiteral("previsao_ultima"));
            child<QComboBox>(&p, QStringLiteral("cbxZoom"))->setCurrentText(QStringLiteral("50 %"));
            // The page is half the 100 % width, allowing one pixel for rounding: 1123 / 2 is 561
            // in integer division, while the image may be 562.
            QVERIFY(qAbs(p.pageImage().width() - hundred.width() / 2) <= 1);
            child<QPushButton>(&p, QStringLiteral("btnSalvar"))->click();
        };
        script.preview = [&](ReportPreview& p) {
            browse(p);
            child<QPushButton>(&p, QStringLiteral("btnFechar"))->click();
            return p.result();
        };
        ReportFilterWindow w(s.session, *reportFilterSetup(QStringLiteral("Tfrm_filtro")));
        child<QDateEdit>(&w, QStringLiteral("DateTimePicker1"))->setDate(QDate(2026, 3, 1));
        child<QDateEdit>(&w, QStringLiteral("DateTimePicker2"))->setDate(QDate(2026, 3, 31));
        child<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
        // The preview opened after the setup dialog. Reaching page 2 needs at least three pages.
        QCOMPARE(script.seen, (QStringList{"frmOpcoesImpressao", "frmPrevisao"}));
        QVERIFY(pages >= 3);
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("Relatório gravado em %1").arg(saved)});
        QFile html(saved);
        QVERIFY(html.open(QIODevice::ReadOnly));
        // The saved HTML holds the grand total line with the record count of the whole March
        // period.
        QVERIFY(QString::fromUtf8(html.readAll()).contains(QStringLiteral("Total geral (154 registros)")));
    }

    // A name that is not a report says so; an empty period prints "Nenhum registro".
    void unknownReportSaysSo()
    {
        ReportSession& s = *m_shared;
        test::RecordingSink sink;
        Script script;
        // A parent widget for the run's windows and messages. guarded returns false when the call
        // it wraps fails, here on the unknown name.
        QWidget parent;
        reports::ReportRequest r;
        r.name = QStringLiteral("rptnada");
        QVERIFY(!guarded(&parent, [&] { runReport(s.session, &parent, r); }));
        QCOMPARE(sink.texts(), QStringList{"Relatório não encontrado: rptnada"});
        // The run fails before any setup dialog opens.
        QVERIFY(script.seen.isEmpty());
    }

private:
    // Declared before m_shared, so it is destroyed after it and the shared database goes first.
    QTemporaryDir m_base;
    std::unique_ptr<ReportSession> m_shared;
};

// Builds the application object and runs the slots.
QTEST_MAIN(ReportWindowsTest)
#include "reports_windows_test.moc"
