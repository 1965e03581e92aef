// moc cannot read the C++20 library headers the operations pull in.
#ifndef Q_MOC_RUN
#include "../finance/cashbank_support.h"
#include "common/brformat.h"
#include "finance/remessa/texts.h"
#include "ui/collection/remessa.h"
#include "ui/collection/remessa240.h"
#include "ui/collection/remessa_conta.h"
#include "ui/collection/remessa_grid.h"
#include "ui/collection/remessa_problemas.h"
#include "ui/common/session.h"
#endif
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/app/principal.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace fin::ui {
// Declared here so that menuCommandsOpenTheScreens can register the remittance windows before the
// main window runs their menu commands.
void registerRemessaWindows();
}

using namespace fin;
using namespace fin::ui;

namespace {

// Converts field by field into a QDate, for the date edits and for formatting.
QDate toQDate(base::Date d)
{
    return QDate(d.year(), d.month(), d.day());
}

// Day, month and two-digit year, as used in the remittance file names; for example, 14 March 2031
// gives "140331".
QString d6(base::Date d)
{
    return toQDate(d).toString(QStringLiteral("ddMMyy"));
}

// Runs one statement in its own transaction. These updates change the demo data before a window
// loads it.
void exec(data::Database& db, const QString& sql)
{
    db.inTransaction([&](data::Transaction& tx) { data::Statement(tx, sql).execute(); });
}

// Drives a remittance window by its controls, as the user would.
struct Driver {
    // Held by reference, so a Driver must not outlive the window it drives.
    RemessaWindow& w;

    // Looks a control up by object name. A missing one aborts the whole run through qFatal instead
    // of failing later on a null pointer.
    template <class T = QWidget>
    T* get(const char* name) const
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Selects the item by its visible text and then emits activated itself, because
    // setCurrentIndex alone does not emit activated, which is the signal user choices raise. If
    // the text is absent, QVERIFY2 fails and returns before anything changes.
    void choose(const char* combo, const QString& shown) const
    {
        QComboBox* c = get<QComboBox>(combo);
        const int i = c->findText(shown);
        QVERIFY2(i >= 0, qPrintable(shown));
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QStringList items(const char* combo) const
    {
        QStringList out;
        for (int i = 0; i < get<QComboBox>(combo)->count(); ++i)
            out << get<QComboBox>(combo)->itemText(i);
        return out;
    }
    // Chooses the account and an issue-date range, then loads.
    void load(const QString& banco, const QString& gerente, const QString& conta, QDate from, QDate to) const
    {
        // Chooses bank, manager and account in the order the screen lists them. BitBtn1, whose
        // tooltip is "Carrega Dados", then loads the titles issued between from and to.
        choose("dblkcbbBanco", banco);
        choose("dblkcbbAgencia", gerente);
        choose("dblkcbbContaCorrente", conta);
        get<QDateEdit>("dtinicio")->setDate(from);
        get<QDateEdit>("dtfim")->setDate(to);
        get<QPushButton>("BitBtn1")->click();
    }
    RemessaTitlesModel* titles() const { return w.grid()->titles(); }
    QString cell(int row, int column) const { return titles()->index(row, column).data().toString(); }
    // A marked title is shown as a teal background with white text in column 0. An unmarked one
    // fails this check.
    bool teal(int row) const
    {
        return titles()->index(row, 0).data(Qt::BackgroundRole).value<QColor>() == kRemessaTeal
            && titles()->index(row, 0).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::white);
    }
    // Key presses go to the grid, where Space toggles the current title's mark.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) const { QTest::keyClick(w.grid(), k, m); }
};

} // namespace

class RemessaWindowsTest : public QObject {
    Q_OBJECT

    base::Date m_today;
    // Holds the per-test directory that FINANCEIRO_BASE points at, where the generated files land.
    std::unique_ptr<QTemporaryDir> m_base;

    // Takes "today" from the database server and freezes the clock at 09:15:30 on that day. This
    // keeps the demo titles, dated relative to the server, inside the ranges and names computed
    // here.
    void fixClock(test::UiSession& s)
    {
        m_today = test::serverToday(s.session.db());
        Clock::setFixed(QDateTime(toQDate(m_today), QTime(9, 15, 30)));
    }
    // Five days back from today, wide enough to include the demo titles issued three days ago.
    QDate from() const { return toQDate(m_today.addDays(-5)); }
    QDate to() const { return toQDate(m_today); }
    // Resolves a path under the temporary base, for example "Bradesco/CB140331.REM".
    QString base(const QString& relative) const { return m_base->filePath(relative); }
    // Reads the send date stamped on a title's parcel: "-" when none is stored, otherwise the ISO
    // date.
    QString stamp(test::UiSession& s, int doc, int parc = 1)
    {
        const data::Value v = test::scalar(s.session.db(),
                                           QStringLiteral("SELECT DATA_ENVIO_REMESSA FROM CONTA_RECEBER WHERE COD_DOC = %1 "
                                                          "AND COD_PARC = %2").arg(doc).arg(parc));
        return v.isNull() ? QStringLiteral("-") : QString::fromStdString(v.toDate().toIso());
    }
    // The demo's customers carry made-up CNPJs; these have right check digits.
    static void fixDocuments(test::UiSession& s)
    {
        // Gives customers 1 and 2 CNPJs with valid check digits, so the check before sending does
        // not block their titles.
        exec(s.session.db(), QStringLiteral("UPDATE CLIENTE SET COD_CNPJ_CIC = '11.222.333/0001-81' WHERE COD_CLIENTE = 1"));
        exec(s.session.db(), QStringLiteral("UPDATE CLIENTE SET COD_CNPJ_CIC = '12.345.678/0001-95' WHERE COD_CLIENTE = 2"));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Installed once for the whole run, so that Return moves focus the way keyboardOrder
        // expects.
        EnterNavigation::install();
    }
    void init()
    {
        // A new directory per test, so files written by one test never collide with the next.
        // Replacing the pointer destroys, and thereby removes, the previous directory.
        m_base = std::make_unique<QTemporaryDir>();
        qputenv("FINANCEIRO_BASE", m_base->path().toLocal8Bit());
    }
    void cleanup()
    {
        // Undoes init and fixClock so that no test inherits the previous one's clock or base
        // directory.
        Clock::setFixed(std::nullopt);
        qunsetenv("FINANCEIRO_BASE");
    }

    // Both screens open with their captions, controls, hints and columns.
    void windowsOpenWithTheirControls()
    {
        // Checks that both remittance screens open with their captions, controls, hints and
        // columns.
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        struct Case {
            std::unique_ptr<RemessaWindow> w;
            QString caption, todos, dataRemessa;
        };
        Case cases[] = {
            {std::make_unique<Tfrm_remessa>(s.session), "K.V.T - Gera Remessa Bancária Parcial", "  Todos", "Data Remessa"},
            {std::make_unique<Tfrm_remessa240>(s.session), "K.V.T - Gera Remessa Bancária Cnab 240", " Todos", "Dt Remessa"},
        };
        for (Case& c : cases) {
            c.w->show();
            Driver d{*c.w};
            QCOMPARE(c.w->windowTitle(), c.caption);
            QVERIFY(c.w->isModal());
            // Both date edits open on today.
            QCOMPARE(d.get<QDateEdit>("dtinicio")->date(), to());
            QCOMPARE(d.get<QDateEdit>("dtfim")->date(), to());
            // Generate stays disabled until a load has listed titles.
            QVERIFY(!d.get("btnGerar")->isEnabled());
            QCOMPARE(d.get<QPushButton>("btnGerar")->text(), QStringLiteral("&Gerar Remessa"));
            QCOMPARE(d.get<QPushButton>("BitBtn4")->text(), QStringLiteral("&Sair"));
            QCOMPARE(d.get("BitBtn1")->toolTip(), QStringLiteral("Carrega Dados"));
            QCOMPARE(d.get("DBGrid1")->toolTip(),
                     QStringLiteral("[Aperte a tecla de ESPAÇO para selecionar o título que NÃO será enviado]"));
            QCOMPARE(d.get<QGroupBox>("RdGrpTitulos")->title(), QStringLiteral("  Listar títulos  "));
            QCOMPARE(d.get<QRadioButton>("rbATransmitir")->text(), QStringLiteral(" A Transmitir"));
            QVERIFY(d.get<QRadioButton>("rbATransmitir")->isChecked());
            QCOMPARE(d.get<QRadioButton>("rbTransmitidos")->text(), QStringLiteral(" Transmitidos"));
            QCOMPARE(d.get<QRadioButton>("rbTodos")->text(), c.todos);
            QCOMPARE(d.get<QLabel>("Label7")->text(), QStringLiteral("Titulos que serão enviados"));
            QStringList labels;
            for (QLabel* l : c.w->findChildren<QLabel*>())
                labels << l->text();
            for (const char* caption : {"Código banco", "&Nome do banco", "Código agencia", "Nome &gerente da agência",
                                        "Código conta corrente", "Data de emissão inicial", "Data de emissão final"})
                QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
            QStringList columns;
            for (int i = 0; i < d.titles()->columnCount(); ++i)
                columns << d.titles()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            QCOMPARE(columns, (QStringList{"Num. Doc", "Parc.", "Nosso Numero", "Dt Emissão", "Dt Vencimento",
                                           "Valor Titulo", "Cód. Cliente", "Razão Social", c.dataRemessa}));
            QCOMPARE(d.items("dblkcbbBanco"), (QStringList{"BANCO DO BRASIL", "BRADESCO", "CAIXA ECONOMICA", "ITAU",
                                                           "SANTANDER", "SICOOB"}));
            QVERIFY(d.items("dblkcbbAgencia").contains(QStringLiteral("Roberto Queiroz")));
            QVERIFY(d.items("dblkcbbContaCorrente").contains(QStringLiteral("0098765")));
            // The read-only boxes follow the lists.
            d.choose("dblkcbbBanco", QStringLiteral("BRADESCO"));
            d.choose("dblkcbbAgencia", QStringLiteral("Roberto Queiroz"));
            QCOMPARE(d.get<QLineEdit>("dbedtbanco")->text(), QStringLiteral("237"));
            QCOMPARE(d.get<QLineEdit>("dbedtAgencia")->text(), QStringLiteral("0512"));
            QVERIFY(d.get<QLineEdit>("dbedtbanco")->isReadOnly());
            // Opening and choosing must not raise any message.
            QVERIFY(sink.shown.empty());
        }
    }

    // Tab and Enter visit the choices in order, then the list and the commands.
    void keyboardOrder()
    {
        // Checks the focus order under Tab and that Return advances focus like Tab.
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        Tfrm_remessa w(s.session);
        w.show();
        // Makes the window active so that setFocus and the key clicks change the application's
        // focus widget.
        QApplication::setActiveWindow(&w);
        Driver d{w};
        QStringList seen;
        QWidget* first = d.get("dblkcbbBanco");
        first->setFocus();
        // Follows Tab at most 12 times. It stops early if focus is lost or wraps back to the first
        // control, so a cycle cannot loop forever.
        for (int i = 0; i < 12; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f || (i > 0 && f == first))
                break;
            seen << f->objectName();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(seen, (QStringList{"dblkcbbBanco", "dblkcbbAgencia", "dblkcbbContaCorrente", "dtinicio", "dtfim",
                                    "rbATransmitir", "btnOpcoesConta", "BitBtn1", "DBGrid1", "BitBtn4"}));   // Generate is disabled
        first->setFocus();
        // Return on the bank list moves to the manager list, as Tab does.
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dblkcbbAgencia"));
    }

    // Checks the load's messages when choices are missing and when no title matches.
    void loadSaysWhatIsMissingOrNotFound()
    {
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        Tfrm_remessa w(s.session);
        w.show();
        QApplication::setActiveWindow(&w);
        Driver d{w};
        // Only the bank is chosen, so loading reports the missing fields and moves focus to the
        // bank list, away from dtfim.
        d.choose("dblkcbbBanco", QStringLiteral("BRADESCO"));
        d.get("dtfim")->setFocus();
        d.get<QPushButton>("BitBtn1")->click();
        QCOMPARE(sink.texts(), QStringList{finance::RemessaTexts::fieldsRequired});
        QCOMPARE(QApplication::focusWidget(), d.get("dblkcbbBanco"));

        sink.clear();
        // An issue range from 60 to 30 days ago holds no titles: not found, an empty list, and
        // Generate stays disabled.
        d.load(QStringLiteral("BRADESCO"), QStringLiteral("Roberto Queiroz"), QStringLiteral("0098765"),
               to().addDays(-60), to().addDays(-30));
        QCOMPARE(sink.texts(), QStringList{finance::RemessaTexts::notFound});
        QCOMPARE(d.titles()->rowCount(), 0);
        QVERIFY(!d.get("btnGerar")->isEnabled());
    }

    // Load, Space toggling, Ctrl+Delete swallowed, Generate, the closing message.
    void loadToggleAndGenerate()
    {
        // Checks loading, toggling titles with Space, the swallowed Ctrl+Delete, generation and
        // the closing message.
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        fixDocuments(s);
        Tfrm_remessa w(s.session);
        w.show();
        Driver d{w};
        d.load(QStringLiteral("BRADESCO"), QStringLiteral("Roberto Queiroz"), QStringLiteral("0098765"), from(), to());
        QVERIFY(sink.shown.empty());
        // Two rows, parcels 1 and 2 of document 3001, both initially marked.
        QCOMPARE(d.titles()->rowCount(), 2);
        QCOMPARE(d.cell(0, 0), QStringLiteral("3001"));
        QCOMPARE(d.cell(0, 1), QStringLiteral("1"));
        QCOMPARE(d.cell(0, 2), QStringLiteral("401"));
        QCOMPARE(d.cell(0, 3), common::formatDate(m_today.addDays(-3)));
        // The value uses Brazilian formatting: a dot for thousands and a comma for decimals.
        QCOMPARE(d.cell(0, 5), QStringLiteral("1.225,00"));
        QCOMPARE(d.cell(0, 7), QStringLiteral("Supermercado Bom Preço Ltda"));
        // The send-date column is empty because neither parcel has been sent.
        QCOMPARE(d.cell(0, 8), QString());
        QVERIFY(d.teal(0) && d.teal(1));
        QVERIFY(d.get("btnGerar")->isEnabled());
        test::screenshot(&w, QStringLiteral("remessa_carregada"));

        // Space on row 1 unmarks parcel 2, both in the display and in the list's marcado flag.
        w.grid()->setCurrentIndex(d.titles()->index(1, 0));
        d.key(Qt::Key_Space);
        QVERIFY(d.teal(0));
        QVERIFY(!d.teal(1));
        QVERIFY(!w.list()->titles[1].title.marcado);
        test::screenshot(&w, QStringLiteral("remessa_desmarcada"));
        // The second Space marks parcel 2 again, and the third unmarks it, so only parcel 1 is
        // sent.
        d.key(Qt::Key_Space);
        QVERIFY(d.teal(1));
        d.key(Qt::Key_Space);
        // Ctrl+Delete must not remove a row or raise a message.
        d.key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(d.titles()->rowCount(), 2);
        QVERIFY(sink.shown.empty());

        // The file is named from the fixed today, and the message counts only the marked parcel,
        // worth 1225.
        d.get<QPushButton>("btnGerar")->click();
        const QString path = base(QStringLiteral("Bradesco/CB%1.REM").arg(d6(m_today)));
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("Remessa gerada com sucesso\nNo diretorio %1\n"
                                                          "Quantidade de Titulos: 1\nValor total da Remessa: R$ 1225")
                                               .arg(path)});
        QVERIFY(QFile::exists(path));
        // Three lines of 402 bytes for the single marked title.
        QCOMPARE(QFile(path).size(), qint64(3 * 402));
        // Only the sent parcel is stamped with today; parcel 2 stays without a send date.
        QCOMPARE(stamp(s, 3001, 1), QString::fromStdString(m_today.toIso()));
        QCOMPARE(stamp(s, 3001, 2), QStringLiteral("-"));
        // The list closes and Generate waits for the next Load.
        QCOMPARE(d.titles()->rowCount(), 0);
        QVERIFY(!d.get("btnGerar")->isEnabled());
    }

    // The check lists every problem; the user unmarks those titles, or sends
    // warnings all the same.
    void checkBeforeSending()
    {
        // Checks that invalid data blocks sending, that the user can unmark the affected titles,
        // and that warnings alone allow sending all the same.
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        Tfrm_remessa w(s.session);
        w.show();
        Driver d{w};
        // A customer's CNPJ typed with wrong check digits.
        exec(s.session.db(), QStringLiteral("UPDATE CLIENTE SET COD_CNPJ_CIC = '23.456.789/0001-01' WHERE COD_CLIENTE = 1"));
        // The load comes after the bad CNPJ is stored, so both of customer 1's parcels carry the
        // problem.
        d.load(QStringLiteral("BRADESCO"), QStringLiteral("Roberto Queiroz"), QStringLiteral("0098765"), from(), to());
        QCOMPARE(d.titles()->rowCount(), 2);

        QStringList shown;
        // Stands in for the problems window. It fails on any other dialog, records each table row
        // as cells joined by '|', and presses Desmarcar.
        s.modal.next = [&](QDialog& dialog) {
            auto* p = dynamic_cast<Tfrm_remessa_problemas*>(&dialog);
            if (!p)
                qFatal("not the problems window");
            dialog.show();
            test::screenshot(&dialog, QStringLiteral("remessa_problemas"));
            for (int r = 0; r < p->table()->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < p->table()->columnCount(); ++c)
                    row << p->table()->item(r, c)->text();
                shown << row.join(u'|');
            }
            dialog.findChild<QPushButton*>(QStringLiteral("btnDesmarcar"))->click();
            return dialog.result();
        };
        d.get<QPushButton>("btnGerar")->click();
        const QString problem = QStringLiteral("Supermercado Bom Preço Ltda|CPF/CNPJ|CNPJ 23.456.789/0001-01 com dígitos "
                                               "verificadores inválidos|Bloqueia");
        // One row per parcel, in document/parcel form, each with the customer, field, message and
        // the blocking severity.
        QCOMPARE(shown, (QStringList{"3001/1|" + problem, "3001/2|" + problem}));
        QVERIFY(sink.shown.empty());
        // Desmarcar unmarks both parcels, so no file is written and no send date is stamped.
        QVERIFY(!d.teal(0) && !d.teal(1));
        QVERIFY(QDir(m_base->path()).isEmpty());
        QCOMPARE(stamp(s, 3001, 1), QStringLiteral("-"));

        // A name the file cuts (Itaú keeps 30 characters) is only a warning.
        exec(s.session.db(), QStringLiteral("UPDATE CLIENTE SET COD_CNPJ_CIC = '12.345.678/0001-95', "
                                            "NOM_RAZAO_SOCIAL = 'Padaria e Confeitaria D''Ouro Ltda' "
                                            "WHERE COD_CLIENTE = 2"));
        // Customer 2's new name has 33 characters, over the 30 the Itaú file keeps, so the check
        // raises only a warning.
        d.load(QStringLiteral("ITAU"), QStringLiteral("Juliana Matos"), QStringLiteral("12345"), from(), to());
        shown.clear();
        // With warnings only, the window must not offer Desmarcar. The hook reads the severity in
        // column 4 and presses Gerar Assim Mesmo.
        s.modal.next = [&](QDialog& dialog) {
            auto* p = dynamic_cast<Tfrm_remessa_problemas*>(&dialog);
            if (!p || p->findChild<QPushButton*>(QStringLiteral("btnDesmarcar")))
                qFatal("warnings only, and the problems window offers to unmark");
            shown << p->table()->item(0, 4)->text();
            p->findChild<QPushButton*>(QStringLiteral("btnGerarAssimMesmo"))->click();
            return dialog.result();
        };
        d.get<QPushButton>("btnGerar")->click();
        QCOMPARE(shown, QStringList{"Aviso"});
        // Exactly one message follows, the success message, for one title worth R$ 389,9.
        QCOMPARE(sink.shown.size(), std::size_t(1));
        QVERIFY(sink.last().startsWith(finance::RemessaTexts::generated));
        QVERIFY(sink.last().endsWith(QStringLiteral("Quantidade de Titulos: 1\nValor total da Remessa: R$ 389,9")));
    }

    // A second file of the same name is not silently overwritten.
    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        // Checks that generating a file whose name already exists asks first, and that answering
        // No leaves the file and the list untouched.
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        fixDocuments(s);
        Tfrm_remessa w(s.session);
        w.show();
        Driver d{w};
        d.load(QStringLiteral("BRADESCO"), QStringLiteral("Roberto Queiroz"), QStringLiteral("0098765"), from(), to());
        d.get<QPushButton>("btnGerar")->click();
        const QString path = base(QStringLiteral("Bradesco/CB%1.REM").arg(d6(m_today)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Keeps the first file's bytes to compare against after each attempt.
        const QByteArray first = f.readAll();
        f.close();

        // The same titles again, listed as sent.
        d.get<QRadioButton>("rbTransmitidos")->setChecked(true);
        d.get<QPushButton>("BitBtn1")->click();
        QCOMPARE(d.titles()->rowCount(), 2);
        QCOMPARE(d.cell(0, 8), common::formatDate(m_today));
        sink.clear();
        // No is the recorded answer to the overwrite question. Space on the first row changes its
        // mark before generating.
        sink.answers = {MessageSink::Answer::No};
        w.grid()->setCurrentIndex(d.titles()->index(0, 0));
        d.key(Qt::Key_Space);
        d.get<QPushButton>("btnGerar")->click();
        QCOMPARE(sink.shown.size(), std::size_t(1));
        QCOMPARE(sink.shown[0].buttons, MessageSink::Buttons::YesNo);
        // The question names the existing file by its native path. After No, the file's bytes are
        // unchanged.
        QVERIFY(sink.shown[0].text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), first);
        f.close();
        QCOMPARE(d.titles()->rowCount(), 2);   // nothing happened: the list stays

        sink.clear();
        sink.answers = {MessageSink::Answer::Yes};
        d.get<QPushButton>("btnGerar")->click();
        // After Yes, the question and the success message make two messages, and the file is
        // rewritten with different content.
        QCOMPARE(sink.shown.size(), std::size_t(2));
        QVERIFY(sink.last().contains(QStringLiteral("Quantidade de Titulos: 1\n")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() != first);
    }

    // The 240 screen: Sicoob writes its file; Banco do Brasil says it is not
    // implemented; Itaú does nothing.
    void cnab240Dispatch()
    {
        // Checks that the 240 screen dispatches by bank.
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        fixDocuments(s);
        Tfrm_remessa240 w(s.session);
        w.show();
        Driver d{w};
        d.load(QStringLiteral("SICOOB"), QStringLiteral("Eduardo Farias"), QStringLiteral("987654"), from(), to());
        QCOMPARE(d.titles()->rowCount(), 1);
        test::screenshot(&w, QStringLiteral("remessa240_carregada"));
        d.get<QPushButton>("btnGerar")->click();
        // The Sicoob file name also carries the account number.
        const QString path = base(QStringLiteral("Sicoob/CB%1_987654.REM").arg(d6(m_today)));
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("Remessa gerada com sucesso\nNo diretorio %1\n"
                                                          "Quantidade de Titulos: 1\nValor total da Remessa: R$ 150")
                                               .arg(path)});
        QCOMPARE(QFile(path).size(), qint64(7 * 242));   // two headers, P Q R, two trailers

        sink.clear();
        // Banco do Brasil loads its title but reports that the 240 layout is not implemented.
        d.load(QStringLiteral("BANCO DO BRASIL"), QStringLiteral("Ana Paula Ribeiro"), QStringLiteral("45678"), from(), to());
        QCOMPARE(d.titles()->rowCount(), 1);
        d.get<QPushButton>("btnGerar")->click();
        QCOMPARE(sink.texts(), QStringList{finance::RemessaTexts::notImplemented240});

        sink.clear();
        // Itaú produces no message, keeps its list, and writes nothing. The only folder created is
        // Sicoob's.
        d.load(QStringLiteral("ITAU"), QStringLiteral("Juliana Matos"), QStringLiteral("12345"), from(), to());
        QCOMPARE(d.titles()->rowCount(), 1);
        d.get<QPushButton>("btnGerar")->click();
        QVERIFY(sink.shown.empty());
        QCOMPARE(d.titles()->rowCount(), 1);
        QCOMPARE(QDir(m_base->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Sicoob"});
    }

    // The account's collection settings: shown, refused when malformed, saved,
    // and carried by the next file.
    void accountSettings()
    {
        // Checks the account's collection settings dialog, its validation and saving, and the use
        // of those settings in the next file.
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        // Customer 4 gets a valid CNPJ so that the Santander file can pass the check before
        // sending.
        exec(s.session.db(), QStringLiteral("UPDATE CLIENTE SET COD_CNPJ_CIC = '11.222.333/0001-81' WHERE COD_CLIENTE = 4"));
        Tfrm_remessa w(s.session);
        w.show();
        Driver d{w};
        // Without a chosen account, the settings button only reports the missing fields.
        d.get<QPushButton>("btnOpcoesConta")->click();
        QCOMPARE(sink.texts(), QStringList{finance::RemessaTexts::fieldsRequired});

        sink.clear();
        d.choose("dblkcbbBanco", QStringLiteral("SANTANDER"));
        d.choose("dblkcbbAgencia", QStringLiteral("Fernando Assis"));
        d.choose("dblkcbbContaCorrente", QStringLiteral("13000456"));
        // Counts how often the dialog opens, so the one hook can act differently on the first and
        // the second opening.
        int step = 0;
        s.modal.next = [&](QDialog& dialog) {
            auto* c = dynamic_cast<Tfrm_remessa_conta*>(&dialog);
            if (!c)
                qFatal("not the account settings window");
            dialog.show();
            auto* code = c->findChild<QLineEdit*>(QStringLiteral("edtCodTransmissao"));
            auto* upper = c->findChild<QCheckBox*>(QStringLiteral("chkMaiusculas"));
            if (step++ == 0) {
                // An account without settings: defaults shown, names in upper case.
                if (!code->text().isEmpty() || !upper->isChecked()
                    || code->placeholderText() != QStringLiteral("58026419375108264917"))
                    qFatal("defaults not shown");
                test::screenshot(&dialog, QStringLiteral("remessa_conta"));
                // A three-digit code must be refused. The dialog stays open with focus on the code
                // box, and only then is a full 20-digit code saved with upper case switched off.
                code->setText(QStringLiteral("123"));
                c->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
                if (dialog.isHidden() || dialog.focusWidget() != code)
                    qFatal("a short code was saved or the cursor left it");
                code->setText(QStringLiteral("12345678901234567890"));
                upper->setChecked(false);
                c->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
            } else {
                // The second opening must show the saved code with upper case off, then cancels
                // without changes.
                if (code->text() != QStringLiteral("12345678901234567890") || upper->isChecked())
                    qFatal("saved settings not shown");
                c->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
            }
            return dialog.result();
        };
        d.get<QPushButton>("btnOpcoesConta")->click();
        // The only recorded message is the length complaint from the three-digit attempt.
        QCOMPARE(sink.texts(), QStringList{QStringLiteral("O código de transmissão deve ter 20 dígitos.")});
        // Reads the settings back from the database for bank 33, agency 4412 and the chosen
        // account.
        const auto saved = finance::LoadCollectionSettings(s.session.db(), {33, QStringLiteral("4412"), QStringLiteral("13000456")});
        QCOMPARE(saved.codTransmissao, QStringLiteral("12345678901234567890"));
        QVERIFY(!saved.maiusculas);
        d.get<QPushButton>("btnOpcoesConta")->click();
        // Two steps confirm that the dialog opened exactly twice.
        QCOMPARE(step, 2);

        sink.clear();
        d.load(QStringLiteral("SANTANDER"), QStringLiteral("Fernando Assis"), QStringLiteral("13000456"), from(), to());
        d.get<QPushButton>("btnGerar")->click();
        QCOMPARE(sink.shown.size(), std::size_t(1));
        QFile f(base(QStringLiteral("Santander/S%1S.txt").arg(d6(m_today))));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The saved transmission code is written at bytes 26 to 45 of the file.
        QCOMPARE(bytes.mid(26, 20), QByteArray("12345678901234567890"));
        // At offset 234 of the second 402-byte line, the customer's name keeps its stored case,
        // because upper case was switched off.
        QCOMPARE(bytes.mid(402 + 234, 13), QByteArray("Mercearia S\xE3o"));   // names as stored
    }

    // The two menu commands open their screens modally.
    void menuCommandsOpenTheScreens()
    {
        // Checks that two menu commands of the main window open their screens modally.
        test::UiSession s;
        test::RecordingSink sink;
        // Registers the remittance windows so that the main window's commands can find them.
        registerRemessaWindows();
        TFrm_principal main(s.session);
        QStringList opened;
        // Records each dialog's title and rejects it, so nothing runs past the opening.
        s.modal.next = [&](QDialog& dialog) {
            opened << dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        main.runCommand(QStringLiteral("Geraremessa1Click"));
        main.runCommand(QStringLiteral("GeraarquivoderemessaCnab2401Click"));
        QCOMPARE(opened, (QStringList{"K.V.T - Gera Remessa Bancária Parcial", "K.V.T - Gera Remessa Bancária Cnab 240"}));
    }
};

// Generates main and includes the moc output for this file's Q_OBJECT class.
QTEST_MAIN(RemessaWindowsTest)
#include "remessa_window_test.moc"
