// moc cannot read the C++20 library headers the operations pull in.
#ifndef Q_MOC_RUN
#include "sql.h"
#include "ui/cashbank/mov_banco.h"
#include "ui/cashbank/mov_caixa.h"
#include "ui/common/dates.h"
#include "ui/common/session.h"
#endif
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/app/principal.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/grid.h"
#include "ui_session.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace fin::ui {
// Called in menuOpensTheWindows before the main window is built and its menu commands are run.
void registerCashBankWindows();
}

using namespace fin;
using namespace fin::ui;

namespace {

// Drives one book window by its controls, as the user would.
struct Driver {
    // A reference only: the window must outlive the Driver.
    BookWindow& w;

    template <class T = QWidget>
    T* get(const QString& name) const
    {
        T* c = w.findChild<T*>(name);
        // qFatal stops the whole test program, not just the current test.
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    QString text(const QString& name) const { return get<QLineEdit>(name)->text(); }
    void click(const QString& name) const { get<QPushButton>(name)->click(); }
    void type(const QString& name, const QString& t) const
    {
        QLineEdit* e = get<QLineEdit>(name);
        // Selecting everything first makes the typed text replace what is there, such as the
        // "0,00" that "&Incluir" puts in edtVlrMovimento.
        e->selectAll();
        for (const QChar ch : t) {
            if (ch.unicode() < 128) {
                // ASCII characters go through keyClick as real key presses; a non-ASCII character
                // such as "é" has no Latin key, so it goes through the branch below.
                QTest::keyClick(e, ch.toLatin1());
            } else {   // accented letters arrive as text, as from a Brazilian keyboard
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(e, &press);
            }
        }
    }
    // Chooses the list entry whose text is `shown`, as a click in the list would.
    void choose(const QString& combo, const QString& shown) const
    {
        QComboBox* c = get<QComboBox>(combo);
        // QVERIFY2 inside a void helper returns only from this helper on failure, and the test
        // goes on.
        const int i = c->findText(shown);
        QVERIFY2(i >= 0, qPrintable(shown));
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, and the window reacts to activated: choosing
        // "DESPESA DE CAIXA" fills edtCodHistorico with 4, and choosing an account fills the bank
        // and agency boxes.
        emit c->activated(i);
    }
    QStringList items(const QString& combo) const
    {
        QStringList out;
        QComboBox* c = get<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The management account as the lookup leaves it.
    void chooseAccount(Session& s, int cod, const QString& des) const
    {
        // The filter must hold the account before btnConta is clicked, since the window shows
        // afterwards what the filter holds (4 and "ENERGIA ELÉTRICA" in the day test).
        s.filtro().codConta = cod;
        s.filtro().desConta = des;
        click(QStringLiteral("btnConta"));
    }
    RowsModel* grid() const { return get<ReadOnlyGrid>(QStringLiteral("grdMovimento"))->rowsModel(); }
    QStringList gridRow(int r) const
    {
        QStringList out;
        // Each cell is read as the grid displays it, so the values are formatted strings and not
        // raw data.
        for (int c = 0; c < grid()->columnCount(); ++c)
            out << grid()->displayText(r, c);
        return out;
    }
    QStringList totals() const
    {
        // The order is opening balance, total credit, total debit and current balance; only the
        // last three are shown with "R$".
        return {text("edtSaldoInicial"), text("edtTotalCredito"), text("edtTotalDebito"), text("edtSaldoAtual")};
    }
    // Types a whole movement after "&Incluir".
    void typeMovement(const QString& valor, const QString& historico, const QString& complemento) const
    {
        // Neither the management account nor, for the bank window, the current account is chosen
        // here; callers do that after this returns.
        click(QStringLiteral("btnIncluir"));
        type(QStringLiteral("edtCodEmp"), QStringLiteral("1"));
        type(QStringLiteral("edtVlrMovimento"), valor);
        type(QStringLiteral("edtCodHistorico"), historico);
        type(QStringLiteral("edtComplemento"), complemento);
    }
};

// The order Tab visits the focusable controls in, from `first` until it comes back.
QStringList tabCycle(QWidget* window, QWidget* first)
{
    QStringList seen;
    first->setFocus();
    // At most 30 steps, so a focus chain that never returns to `first` still ends; the cycle also
    // stops when nothing has focus.
    for (int i = 0; i < 30; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || (i > 0 && f == first))
            break;
        seen << f->objectName();
        QTest::keyClick(f, Qt::Key_Tab);
    }
    Q_UNUSED(window);
    return seen;
}

} // namespace

// Each slot builds its own session and window; cleanup clears the fixed clock between slots.
class CashBankWindowsTest : public QObject {
    Q_OBJECT

    base::Date m_today;

    // Fixes the workstation's clock on the server's day (or another one).
    void fixClock(test::UiSession& s, int daysFromServer = 0)
    {
        // m_today always holds the server's day, even when the clock is offset, so the tests
        // compare against the server's day.
        m_today = test::serverToday(s.session.db());
        Clock::setFixed(QDateTime(toQDate(m_today.addDays(daysFromServer)), QTime(10, 0)));
    }

private slots:
    void initTestCase()
    {
        // pt_BR formats amounts as "500,00", which the expected totals use; EnterNavigation makes
        // Enter move focus, as tabOrder checks.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        EnterNavigation::install();
    }
    // Without this a fixed clock would carry into the next slot.
    void cleanup() { Clock::setFixed(std::nullopt); }

    // What the cash window shows when it opens, and the parts the user sees.
    void cashWindowOpensOnTheDay()
    {
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        Tfrm_mov_caixa w(s.session);
        w.show();
        Driver d{w};
        QCOMPARE(w.windowTitle(), QStringLiteral("Movimento de Caixa"));
        // The demo has yesterday's credit of 500,00 and nothing today.
        QCOMPARE(d.totals(), (QStringList{"500,00", "R$ 0,00", "R$ 0,00", "R$ 500,00"}));
        QCOMPARE(d.text("edtDataCaixa"), common::formatDate(m_today));
        QCOMPARE(d.grid()->rowCount(), 0);
        QStringList titles;
        for (int c = 0; c < d.grid()->columnCount(); ++c)
            titles << d.grid()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titles, (QStringList{"Cód. Movimento", "Valor Movimento", "Tipo Movimento", "Complemento do Movimento"}));

        QStringList groups;
        for (QGroupBox* g : w.findChildren<QGroupBox*>())
            groups << g->title();
        // The group titles keep their leading and trailing blanks.
        QCOMPARE(groups, (QStringList{"  Dados do Movimento  ", "  Informações gerenciais  ", "  Saldo Caixa  "}));
        QStringList labels;
        for (QLabel* l : w.findChildren<QLabel*>())
            labels << l->text();
        // Some captions end in a blank or a colon, so they are matched exactly.
        for (const char* caption : {"Empresa :", "Vlr. Movimento", "Cód.Tipo", "Descrição do tipo de documento",
                                    "Complemento do lançamento no caixa.", "Código", "Descrição da conta gerencial",
                                    "Saldo Inicial", "Data Caixa", "Total Crédito: ", "Total Débito: ", "Saldo Atual: "})
            QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
        QCOMPARE(d.get<QPushButton>("btnConta")->toolTip(), QStringLiteral("Click aqui para consultar as contas gerenciais."));
        QVERIFY(d.get<QPushButton>("btnReemitirRecibo")->isVisible());
        for (const char* ro : {"edtCodConta", "edtDesConta", "edtSaldoInicial", "edtDataCaixa", "edtTotalCredito",
                               "edtTotalDebito", "edtSaldoAtual"})
            QVERIFY2(d.get<QLineEdit>(ro)->isReadOnly(), ro);

        // Nothing can be typed or saved before "&Incluir".
        QVERIFY(!d.get("edtVlrMovimento")->isEnabled());
        QVERIFY(!d.get("btnSalvar")->isEnabled());
        QVERIFY(d.get("btnIncluir")->isEnabled());
        QVERIFY(sink.shown.empty());
        test::screenshot(&w, QStringLiteral("mov_caixa_aberta"));
    }

    // The worked day: yesterday's 450,00 debit typed late leaves 50,00 to open
    // today; then a credit of 100,00 and a debit of 30,00 end at 120,00.
    void cashIncluirSalvarTheDay()
    {
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s, -1);
        Tfrm_mov_caixa w(s.session);
        w.show();
        Driver d{w};

        d.click("btnIncluir");
        QVERIFY(w.editing());
        QCOMPARE(d.text("edtVlrMovimento"), QStringLiteral("0,00"));
        // Company 1 is the only company in the demo data.
        QCOMPARE(d.items("cbEmpresa"), QStringList{"Distribuidora Horizonte Ltda"});
        // Cash codes only, by description.
        QCOMPARE(d.items("cbHistorico"),
                 (QStringList{"DESPESA DE CAIXA", "PAGAMENTO", "RECEBIMENTO", "SANGRIA DE CAIXA", "SUPRIMENTO DE CAIXA"}));
        d.type("edtCodEmp", "1");
        QCOMPARE(d.get<QComboBox>("cbEmpresa")->currentText(), QStringLiteral("Distribuidora Horizonte Ltda"));
        // The typed value replaces the "0,00" left by "&Incluir".
        d.type("edtVlrMovimento", "450,00");
        d.choose("cbHistorico", "DESPESA DE CAIXA");
        QCOMPARE(d.text("edtCodHistorico"), QStringLiteral("4"));
        d.type("edtComplemento", "retirada de ontem");
        // The complement is stored and shown in upper case.
        QCOMPARE(d.text("edtComplemento"), QStringLiteral("RETIRADA DE ONTEM"));
        d.chooseAccount(s.session, 4, QStringLiteral("ENERGIA ELÉTRICA"));
        QCOMPARE(d.text("edtCodConta"), QStringLiteral("4"));
        QCOMPARE(d.text("edtDesConta"), QStringLiteral("ENERGIA ELÉTRICA"));
        test::screenshot(&w, QStringLiteral("mov_caixa_digitando"));
        d.click("btnSalvar");
        QCOMPARE(sink.texts(), QStringList{"Movimento registrado com sucesso"});
        // Dated yesterday by the workstation: not in today's list, but it lowers today's opening.
        QCOMPARE(d.grid()->rowCount(), 0);
        // Opening balance 500,00 − 450,00 = 50,00, with no movement today yet.
        QCOMPARE(d.totals(), (QStringList{"50,00", "R$ 0,00", "R$ 0,00", "R$ 50,00"}));
        // The typed movement is released: the next one needs "&Incluir" again.
        QVERIFY(!w.editing());
        QVERIFY(d.text("edtCodEmp").isEmpty() && d.text("edtCodConta").isEmpty());
        // Saving empties the lists as well as the boxes.
        QCOMPARE(d.get<QComboBox>("cbHistorico")->count(), 0);
        QVERIFY(!d.get("btnSalvar")->isEnabled());

        // The clock is put back on the server's day, so the next two movements land today.
        fixClock(s);
        sink.clear();
        // Typing code 2 selects "SUPRIMENTO DE CAIXA" in the list.
        d.typeMovement("100,00", "2", "suprimento");
        QCOMPARE(d.get<QComboBox>("cbHistorico")->currentText(), QStringLiteral("SUPRIMENTO DE CAIXA"));
        d.chooseAccount(s.session, 1, QStringLiteral("VENDA DE MERCADORIAS"));
        d.click("btnSalvar");
        d.typeMovement("30,00", "4", "café");
        d.chooseAccount(s.session, 4, QStringLiteral("ENERGIA ELÉTRICA"));
        d.click("btnSalvar");
        QCOMPARE(sink.texts(), (QStringList{"Movimento registrado com sucesso", "Movimento registrado com sucesso"}));
        QCOMPARE(d.grid()->rowCount(), 2);
        // Column 0 starts with the date and then a blank (checked just below), and the rest of it
        // is skipped here; the complement column shows the text typed, in upper case.
        QCOMPARE(d.gridRow(0).mid(1), (QStringList{"100,00", "Crédito", "SUPRIMENTO"}));
        QCOMPARE(d.gridRow(1).mid(1), (QStringList{"30,00", "Débito", "CAFÉ"}));
        QVERIFY(d.gridRow(0).at(0).startsWith(common::formatDate(m_today) + u' '));
        // 50,00 + 100,00 − 30,00 = 120,00.
        QCOMPARE(d.totals(), (QStringList{"50,00", "R$ 100,00", "R$ 30,00", "R$ 120,00"}));
        // After the saves, the first row of the day is the current one.
        QCOMPARE(w.findChild<ReadOnlyGrid*>("grdMovimento")->currentRow(), 0);
        test::screenshot(&w, QStringLiteral("mov_caixa_dia"));

        // What the database holds: three hand-typed rows of cash register 1.
        QCOMPARE(test::countOf(s.session.db(), "MOVIMENTO_CAIXA WHERE LANC_INDIVIDUAL = 'S' AND COD_CAIXA = 1 "
                                               "AND COD_USUARIO IS NULL AND COD_EMP = 1"),
                 3);   // the demo's own row has a user; these three have none
        // The complement is matched in upper case because that is how it is stored.
        QCOMPARE(test::scalar(s.session.db(), "SELECT COD_CONTA FROM MOVIMENTO_CAIXA WHERE DES_COMPLEMENTO = 'CAFÉ'").toInt(), 4);
    }

    // Refused saves, on both windows: the message, the cursor in the field,
    // nothing stored, and what was typed still there.
    void refusedSaves_data()
    {
        // `conta` and `contaCorrente` say whether the management account and, on the bank window,
        // the current account "0098765" are chosen before saving; `field` is the control that
        // should have focus after the refusal.
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<bool>("conta");
        QTest::addColumn<bool>("contaCorrente");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("caixa valor zero") << false << "0,00" << "2" << true << false
                                          << "Valor do movimento tem que ser maior que 0,00" << "edtVlrMovimento";
        // A third decimal place is refused, not rounded.
        QTest::newRow("caixa três decimais") << false << "33,339" << "2" << true << false
                                             << "Valor inválido: 33,339 (no máximo duas casas decimais)" << "edtVlrMovimento";
        // Fourteen nines is one digit beyond the 13-digit integer part the message names.
        QTest::newRow("caixa além de 13 dígitos") << false << "99999999999999" << "2" << true << false
                                                  << "Valor inválido: 99999999999999 (no máximo 9.999.999.999.999,99)"
                                                  << "edtVlrMovimento";
        QTest::newRow("caixa sem conta gerencial") << false << "10,00" << "2" << false << false
                                                   << "Código da conta gerencial é obrigatório" << "btnConta";
        QTest::newRow("caixa sem tipo") << false << "10,00" << "" << true << false
                                        << "Código do tipo do movimento é obrigatório" << "edtCodHistorico";
        // Code 10 is a bank code ("DEPÓSITO" on the bank window), so the cash window refuses it as
        // unknown.
        QTest::newRow("caixa tipo do banco") << false << "10,00" << "10" << true << false
                                             << "Tipo do movimento não cadastrado: 10" << "edtCodHistorico";
        QTest::newRow("banco valor zero") << true << "0,00" << "10" << true << true
                                          << "Valor do movimento tem que ser maior que 0,00" << "edtVlrMovimento";
        // Without a current account, the bank window refuses even when everything else is filled
        // in.
        QTest::newRow("banco sem conta corrente") << true << "10,00" << "10" << true << false
                                                  << "Conta corrente é obrigatória" << "cbContaCorrente";
        QTest::newRow("banco sem conta gerencial") << true << "10,00" << "10" << false << true
                                                   << "Código da conta gerencial é obrigatório" << "btnConta";
    }
    void refusedSaves()
    {
        QFETCH(bool, bank);
        QFETCH(QString, valor);
        QFETCH(QString, historico);
        QFETCH(bool, conta);
        QFETCH(bool, contaCorrente);
        QFETCH(QString, message);
        QFETCH(QString, field);

        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        std::unique_ptr<BookWindow> w;
        if (bank)
            w = std::make_unique<Tfrm_mov_banco>(s.session);
        else
            w = std::make_unique<Tfrm_mov_caixa>(s.session);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Driver d{*w};
        const QString table = bank ? QStringLiteral("MOVIMENTO_BANCO") : QStringLiteral("MOVIMENTO_CAIXA");
        // The row count before typing, so that "nothing stored" is checked against it.
        const int before = test::countOf(s.session.db(), table);

        d.typeMovement(valor, historico, QStringLiteral("teste"));
        if (conta)
            d.chooseAccount(s.session, 1, QStringLiteral("VENDA DE MERCADORIAS"));
        if (contaCorrente)
            d.choose("cbContaCorrente", "0098765");
        // Focus is moved away from the expected field first, so the check below proves the window
        // moved the cursor there.
        d.get("edtComplemento")->setFocus();
        d.click("btnSalvar");

        QCOMPARE(sink.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), d.get(field));
        QCOMPARE(test::countOf(s.session.db(), table), before);
        // A refusal keeps the window in editing mode, with every typed value in place.
        QVERIFY(w->editing());
        QCOMPARE(d.text("edtVlrMovimento"), valor);
        QCOMPARE(d.text("edtComplemento"), QStringLiteral("TESTE"));
        QCOMPARE(d.grid()->rowCount(), 0);
        // Only one data row saves a screenshot.
        if (QByteArray(QTest::currentDataTag()) == "banco sem conta corrente")
            test::screenshot(w.get(), QStringLiteral("mov_banco_recusado"));
    }

    // "&Cancelar" and Esc discard the typed movement and keep the day on screen.
    void cancelDiscards_data()
    {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("esc");
        QTest::newRow("caixa botão") << false << false;
        QTest::newRow("caixa Esc") << false << true;
        QTest::newRow("banco botão") << true << false;
        QTest::newRow("banco Esc") << true << true;
    }
    void cancelDiscards()
    {
        QFETCH(bool, bank);
        QFETCH(bool, esc);
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        std::unique_ptr<BookWindow> w;
        if (bank)
            w = std::make_unique<Tfrm_mov_banco>(s.session);
        else
            w = std::make_unique<Tfrm_mov_caixa>(s.session);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Driver d{*w};
        // Captured before typing, so the check below shows that cancelling leaves the day's totals
        // untouched.
        const QStringList totals = d.totals();
        const QString table = bank ? QStringLiteral("MOVIMENTO_BANCO") : QStringLiteral("MOVIMENTO_CAIXA");
        const int before = test::countOf(s.session.db(), table);

        // Each window gets a type code from its own list: 12 for the bank and 4 for the cash
        // window.
        d.typeMovement("75,00", bank ? "12" : "4", "descartar");
        d.chooseAccount(s.session, 2, QStringLiteral("COMPRA DE MERCADORIAS"));
        if (bank)
            d.choose("cbContaCorrente", "12345");
        if (esc)
            QTest::keyClick(d.get("edtComplemento"), Qt::Key_Escape);
        else
            d.click("btnCancelar");

        QVERIFY(w->isVisible());
        QVERIFY(!w->editing());
        for (const char* box : {"edtCodEmp", "edtVlrMovimento", "edtCodHistorico", "edtComplemento", "edtCodConta", "edtDesConta"})
            QVERIFY2(d.text(box).isEmpty(), box);
        QCOMPARE(d.get<QComboBox>("cbEmpresa")->count(), 0);
        QCOMPARE(d.get<QComboBox>("cbHistorico")->count(), 0);
        if (bank) {
            // On the bank window, cancelling also empties the current account list and the bank
            // and agency boxes filled by choosing an account.
            QCOMPARE(d.get<QComboBox>("cbContaCorrente")->count(), 0);
            QVERIFY(d.text("edtCodBanco").isEmpty() && d.text("edtCodAgencia").isEmpty());
        }
        QVERIFY(!d.get("edtVlrMovimento")->isEnabled());
        QCOMPARE(d.totals(), totals);
        QCOMPARE(test::countOf(s.session.db(), table), before);
        QVERIFY(sink.shown.empty());
        // "&Salvar" after a cancel stores nothing.
        d.click("btnSalvar");
        QCOMPARE(test::countOf(s.session.db(), table), before);
    }

    // Two accounts add into the same totals; the account boxes follow the list.
    void bankIncluirSalvarTwoAccounts()
    {
        test::UiSession s;
        test::RecordingSink sink;
        fixClock(s);
        Tfrm_mov_banco w(s.session);
        w.show();
        Driver d{w};
        QCOMPARE(w.windowTitle(), QStringLiteral("Movimento Bancario"));
        // The demo has yesterday's deposit of 15.000,00.
        QCOMPARE(d.totals(), (QStringList{"15.000,00", "R$ 0,00", "R$ 0,00", "R$ 15.000,00"}));
        QCOMPARE(d.text("edtDataBanco"), common::formatDate(m_today));
        QStringList groups;
        for (QGroupBox* g : w.findChildren<QGroupBox*>())
            groups << g->title();
        QCOMPARE(groups, (QStringList{"  Dados do Movimento  ", "  Informações gerenciais  ", "  Saldo Banco  "}));
        QStringList labels;
        for (QLabel* l : w.findChildren<QLabel*>())
            labels << l->text();
        for (const char* caption : {"Complemento do lançamento no banco.", "Cód. Banco", "Conta Correte", "Cód. Agência",
                                    "Data Banco", "Total Crédito: ", "Total Débito: ", "Saldo Atual: "})
            QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);

        d.click("btnIncluir");
        QCOMPARE(d.text("edtVlrMovimento"), QStringLiteral("0,00"));
        QCOMPARE(d.items("cbHistorico"),
                 (QStringList{"CRÉDITO DE COBRANÇA", "DEPÓSITO", "PAGAMENTO BANCÁRIO", "TARIFA BANCÁRIA"}));
        // The accounts are listed in text order, so "00001234" comes before "0098765" and "987654"
        // comes last.
        QCOMPARE(d.items("cbContaCorrente"), (QStringList{"00001234", "0098765", "12345", "13000456", "45678", "987654"}));
        // No account is taken for granted.
        QCOMPARE(d.get<QComboBox>("cbContaCorrente")->currentIndex(), -1);
        QVERIFY(d.text("edtCodBanco").isEmpty());
        d.type("edtCodEmp", "1");
        d.type("edtVlrMovimento", "100,00");
        d.type("edtCodHistorico", "10");
        QCOMPARE(d.get<QComboBox>("cbHistorico")->currentText(), QStringLiteral("DEPÓSITO"));
        d.type("edtComplemento", "depósito em dinheiro");
        d.choose("cbContaCorrente", "0098765");
        // Choosing an account fills its bank and agency boxes.
        QCOMPARE(d.text("edtCodBanco"), QStringLiteral("237"));
        QCOMPARE(d.text("edtCodAgencia"), QStringLiteral("0512"));
        d.chooseAccount(s.session, 1, QStringLiteral("VENDA DE MERCADORIAS"));
        test::screenshot(&w, QStringLiteral("mov_banco_digitando"));
        d.click("btnSalvar");
        QCOMPARE(sink.texts(), QStringList{"Movimento registrado com sucesso"});

        d.typeMovement("30,00", "13", "tarifa");
        d.choose("cbContaCorrente", "12345");
        QCOMPARE(d.text("edtCodBanco"), QStringLiteral("341"));
        QCOMPARE(d.text("edtCodAgencia"), QStringLiteral("0801"));
        d.chooseAccount(s.session, 5, QStringLiteral("TARIFAS BANCÁRIAS"));
        d.click("btnSalvar");
        QCOMPARE(sink.shown.size(), size_t(2));
        QCOMPARE(d.grid()->rowCount(), 2);
        QCOMPARE(d.gridRow(0).mid(1), (QStringList{"100,00", "Crédito", "DEPÓSITO EM DINHEIRO"}));
        QCOMPARE(d.gridRow(1).mid(1), (QStringList{"30,00", "Débito", "TARIFA"}));
        // 15.000,00 + 100,00 − 30,00 = 15.070,00.
        QCOMPARE(d.totals(), (QStringList{"15.000,00", "R$ 100,00", "R$ 30,00", "R$ 15.070,00"}));
        QVERIFY(!w.editing());
        // Saving empties the bank box along with the rest.
        QVERIFY(d.text("edtCodBanco").isEmpty());
        test::screenshot(&w, QStringLiteral("mov_banco_dia"));

        data::Transaction tx(s.session.db());
        // CURRENT_DATE is the server's day, and the clock was fixed on that day, so these are
        // exactly the two rows typed here.
        data::Statement q(tx, "SELECT COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, COD_CONTA, LANC_INDIVIDUAL, DATA_MOVIMENTO "
                              "FROM MOVIMENTO_BANCO WHERE DATA_MOVIMENTO = CURRENT_DATE ORDER BY COD_MOVIMENTO");
        const data::Rows rows = q.query();
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0]["COD_BANCO"].toInt(), 237);
        QCOMPARE(rows[0]["COD_AGENCIA"].toString(), QStringLiteral("0512"));
        QCOMPARE(rows[0]["COD_CONTA_CORRENTE"].toString(), QStringLiteral("0098765"));
        QCOMPARE(rows[1]["COD_BANCO"].toInt(), 341);
        QCOMPARE(rows[1]["COD_CONTA_CORRENTE"].toString(), QStringLiteral("12345"));
        QCOMPARE(rows[1]["COD_CONTA"].toInt(), 5);
        QCOMPARE(rows[1]["LANC_INDIVIDUAL"].toString(), QStringLiteral("S"));
        QVERIFY(rows[1]["DATA_MOVIMENTO"].toDate() == m_today);
    }

    // Tab visits the entry controls in reading order; the bank window's
    // command buttons are left out of it.
    void tabOrder()
    {
        // No fixClock here, since only focus order is checked.
        test::UiSession s;
        test::RecordingSink sink;
        Tfrm_mov_caixa caixa(s.session);
        caixa.show();
        QVERIFY(QTest::qWaitForWindowActive(&caixa));
        Driver(caixa).click("btnIncluir");
        // On the cash window Tab also reaches the command buttons, up to "btnReemitirRecibo",
        // before coming back.
        QCOMPARE(tabCycle(&caixa, caixa.findChild<QWidget*>("edtCodEmp")),
                 (QStringList{"edtCodEmp", "cbEmpresa", "edtVlrMovimento", "edtCodHistorico", "cbHistorico",
                              "edtComplemento", "btnConta", "grdMovimento", "btnCancelar", "btnSalvar", "btnSair",
                              "btnReemitirRecibo"}));
        caixa.close();

        Tfrm_mov_banco banco(s.session);
        banco.show();
        QVERIFY(QTest::qWaitForWindowActive(&banco));
        Driver(banco).click("btnIncluir");
        QCOMPARE(tabCycle(&banco, banco.findChild<QWidget*>("edtCodEmp")),
                 (QStringList{"edtCodEmp", "cbEmpresa", "edtVlrMovimento", "edtCodHistorico", "cbHistorico",
                              "edtComplemento", "cbContaCorrente", "btnConta", "grdMovimento"}));
        // Enter moves on as Tab does.
        banco.findChild<QWidget*>("edtVlrMovimento")->setFocus();
        // Enter moves from the value box to the type code box, as Tab would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtCodHistorico"));
    }

    // Another workstation holding the day's balance row: the save waits a
    // bounded time, then says so; nothing stored and nothing typed lost.
    void saveBlockedByAnotherWorkstation()
    {
        test::TempDb tmp(test::TempDb::Content::Demo);
        test::ModalScript modal;
        data::ConnectionParams quick = tmp.params();
        // The session waits one second for a lock instead of the two seconds test databases get,
        // so the blocked save gives up quickly.
        quick.lockTimeoutSeconds = 1;
        // The session is built by hand instead of through UiSession, so it can attach with the
        // shorter lock wait while tmp.db() stays a separate attachment.
        Session session(std::make_unique<data::Database>(data::Database::attach(quick)), data::SchemaConnection(tmp.params()));
        test::RecordingSink sink;
        m_today = test::serverToday(tmp.db());
        Clock::setFixed(QDateTime(toQDate(m_today), QTime(10, 0)));
        Tfrm_mov_caixa w(session);
        w.show();
        Driver d{w};
        const int before = test::countOf(tmp.db(), "MOVIMENTO_CAIXA");
        d.typeMovement("80,00", "2", "bloqueado");
        d.chooseAccount(session, 1, QStringLiteral("VENDA DE MERCADORIAS"));

        // This transaction on tmp.db() stands for the other workstation, holding the day's cash
        // balance row while the window saves.
        data::Transaction holder(tmp.db());
        finance::refreshOpeningBalance(holder, finance::Book::Cash);
        d.click("btnSalvar");
        // Rolling back releases the row, so the second save below can go through.
        holder.rollback();

        QCOMPARE(sink.shown.size(), size_t(1));
        QCOMPARE(sink.shown[0].text, finance::kDiaEmUso);
        QCOMPARE(test::countOf(tmp.db(), "MOVIMENTO_CAIXA"), before);
        QVERIFY(w.editing());
        QCOMPARE(d.text("edtVlrMovimento"), QStringLiteral("80,00"));
        QCOMPARE(d.text("edtCodConta"), QStringLiteral("1"));
        // The refused save leaves the totals at the demo's 500,00.
        QCOMPARE(d.totals(), (QStringList{"500,00", "R$ 0,00", "R$ 0,00", "R$ 500,00"}));

        // Once the other workstation is done, the same typing saves.
        d.click("btnSalvar");
        QCOMPARE(sink.last(), QStringLiteral("Movimento registrado com sucesso"));
        // 500,00 + 80,00 = 580,00.
        QCOMPARE(d.totals(), (QStringList{"500,00", "R$ 80,00", "R$ 0,00", "R$ 580,00"}));
    }

    // The "Caixa" and "Banco" menus open their windows.
    void menuOpensTheWindows()
    {
        test::UiSession s;
        test::RecordingSink sink;
        registerCashBankWindows();
        TFrm_principal main(s.session);
        QStringList opened;
        // Each dialog a command opens is recorded by its title and closed as cancelled, so
        // runCommand returns; it must be set before the commands run.
        s.modal.next = [&](QDialog& dlg) {
            opened << dlg.windowTitle();
            return int(QDialog::Rejected);
        };
        for (const char* handler : {"Movimento1Click", "Movimento2Click"})
            main.runCommand(QString::fromLatin1(handler));
        // Movimento1Click opens the cash window and Movimento2Click the bank window.
        QCOMPARE(opened, (QStringList{"Movimento de Caixa", "Movimento Bancario"}));
    }
};

// The class is declared in this .cpp, so the .moc generated for it is included at the end.
QTEST_MAIN(CashBankWindowsTest)
#include "cashbank_mov_test.moc"
