// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "finance/receivable/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/session.h"
#include "ui/receivable/cad_contas_receber.h"
#include "ui_session.h"
#endif

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::ReceivableTexts;

namespace {

// Adds three helpers to the window fixture: one picks a bank account, one fills a complete
// receivable title the way a clerk would, and one counts the CONTA_RECEBER rows that the duplicate
// check compares against.
struct Window : WindowFixture<Tfrm_Cad_conta_receber> {
    // Picks the account of that bank in "Banco/agencia/conta corrente".
    void chooseAccount(const QString& bank)
    {
        // Every item whose text starts with the bank code followed by " - " is made current in
        // turn, so the last match wins. When nothing matches, the combo keeps whatever it had,
        // which can be -1, meaning no account.
        QComboBox* c = combo("cmbContaCorrente");
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(bank + QStringLiteral(" - ")))
                c->setCurrentIndex(i);
    }
    // "&Incluir", then a complete title of customer 3 on the Sicoob account.
    void typeCompleteTitle(const QString& doc = QStringLiteral("4711"))
    {
        // "&Incluir" has to come first. While the window is idle edtCodEmp is disabled, as the
        // idle test checks, so typing into it would do nothing.
        press("btnIncluir");
        type(edit("edtCodEmp"), "1");
        type(edit("edtCodDoc"), doc);
        type(edit("edtCodParc"), "1");
        type(edit("edtTipPgto"), "1");
        type(edit("edtCodCliente"), "3");
        // Amounts are typed in the Brazilian form, with a comma for decimals. This matches the
        // default locale that initTestCase sets.
        type(edit("edtVlrFatura"), "300,00");
        type(edit("edtVlrTitulo"), "150,00");
        // The Tab out of the title value is what makes the window suggest the daily interest and
        // the fine. Without it, the suggestions that savesWithTheAccountsNextNumber checks would
        // not appear.
        leave();
        // The account is chosen last. Choosing it fills the read-only bank boxes and the last
        // number the account has given.
        chooseAccount(QStringLiteral("756"));
    }
    // Counts every row in the table, including the seeded demo rows, not only those saved by the
    // test.
    int titles() { return count(s.session.db(), "SELECT COUNT(*) FROM CONTA_RECEBER"); }
};

} // namespace

class ReceivableEntryTest : public QObject {
    Q_OBJECT

private slots:
    // Every amount in this file is typed and compared with a comma for decimals and a dot for
    // thousands. The default locale is set once, for the whole run, to match.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // The clock is fixed before each test so that the default due date and DAT_CADASTRO equal the
    // date of kNow. cleanup releases it again.
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    void opensIdleWithItsGroupsAndLabels()
    {
        Window f;
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Cadastro de Título a Receber"));
        QStringList groups;
        // The comparison is order-sensitive, so it also pins the order in which findChildren
        // yields the group boxes.
        for (QGroupBox* g : f.w.findChildren<QGroupBox*>())
            groups << g->title();
        QCOMPARE(groups, (QStringList{"  Dados do título  ", "  Informações comerciais  ", "  Informações financeiras  ",
                                      "Observação", "  Dados bancário  "}));
        QCOMPARE(labelTexts(child<QGroupBox>(&f.w, "grpDadosTitulo")),
                 (QStringList{"Num. Doc.", "Parcela", "Cód.Tipo", "Descrição do tipo de documento"}));
        QCOMPARE(labelTexts(child<QGroupBox>(&f.w, "grpInformacoesFinanceiras")),
                 (QStringList{"Vencimento", "Núm. Nota", "Valor nota fiscal", "Desc. Financeiro", "Valor do título",
                              "Valor juro diário", "Valor da multa"}));
        QCOMPARE(labelTexts(child<QGroupBox>(&f.w, "grpDadosBancario")),
                 (QStringList{"Banco/agencia/conta corrente", "Cód. Banco", "Agência", "Núm. Conta", "Díg.",
                              "Nosso Número"}));
        QVERIFY(labelTexts(child<QGroupBox>(&f.w, "grpInformacoesComerciais")).contains("Nome vendedor"));
        // Idle until "&Incluir"; the due date shows today.
        QVERIFY(!f.w.isEditing());
        QVERIFY(!f.edit("edtCodEmp")->isEnabled());
        QCOMPARE(child<QDateEdit>(&f.w, "dtpVencimento")->date(), kNow.date());
        // These boxes are filled from the chosen account and customer, never typed, so they must
        // stay read-only.
        for (const char* name : {"edtCodBanco", "edtAgencia", "edtNumConta", "edtDigito", "edtNossoNumero",
                                 "edtNomeCliente"})
            QVERIFY(f.edit(name)->isReadOnly());
        test::screenshot(&f.w, "cad_contas_receber_ocioso");

        // "&Salvar" while idle finds the fields empty.
        f.press("btnSalvar");
        // Exactly one message is recorded: the missing-data refusal. No other message may come
        // before or after it.
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::missingData});
    }

    void savesWithTheAccountsNextNumber()
    {
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        QCOMPARE(focused(), QStringLiteral("edtCodEmp"));
        // -1 means no account is preselected. That is why typeCompleteTitle has to pick one before
        // a save can succeed.
        QCOMPARE(f.combo("cmbContaCorrente")->count(), 6);   // every account, whatever its company
        QCOMPARE(f.combo("cmbContaCorrente")->currentIndex(), -1);
        QCOMPARE(f.combo("cmbVendedor")->count(), 2);

        f.typeCompleteTitle();
        // Leaving the title value suggests 0,3 % a day and a fine of 2 %.
        QCOMPARE(f.edit("edtVlrJuroDiario")->text(), QStringLiteral("0,45"));
        QCOMPARE(f.edit("edtVlrMulta")->text(), QStringLiteral("3"));
        // The account chosen shows its data and the last number given.
        QCOMPARE(f.edit("edtCodBanco")->text(), QStringLiteral("756"));
        QCOMPARE(f.edit("edtAgencia")->text(), QStringLiteral("3069"));
        QCOMPARE(f.edit("edtNumConta")->text(), QStringLiteral("987654"));
        QCOMPARE(f.edit("edtDigito")->text(), QStringLiteral("2"));
        // 601 is the last number the Sicoob account has given. The saved title takes the next one,
        // 602, as the check after the save confirms.
        QCOMPARE(f.edit("edtNossoNumero")->text(), QStringLiteral("601"));
        // A customer typed by hand shows its name.
        QCOMPARE(f.edit("edtNomeCliente")->text(), QStringLiteral("José Antônio da Conceição-José Antônio"));
        f.combo("cmbVendedor")->setFocus();
        // Typing a prefix into the seller combo selects the matching seller, and the code box
        // follows with that seller's code.
        QTest::keyClicks(f.combo("cmbVendedor"), "Mar");
        QCOMPARE(f.edit("edtCodVendedor")->text(), QStringLiteral("2"));
        test::screenshot(&f.w, "cad_contas_receber_preenchido");

        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{ReceivableTexts::registered});
        QVERIFY(!f.w.isEditing());
        QVERIFY(f.edit("edtNomeCliente")->text().isEmpty());
        // at(0) assumes the save wrote a row for document 4711. The checks after it read that
        // single row.
        const auto row = query(f.s.session.db(), "SELECT * FROM CONTA_RECEBER WHERE COD_DOC = 4711").at(0);
        QCOMPARE(row["COD_NOSSO_NUMERO"].toString(), QStringLiteral("602"));
        QCOMPARE(row["COD_BANCO"].toInt(), 756);
        QCOMPARE(row["COD_CLIENTE"].toInt(), 3);
        QCOMPARE(row["COD_VENDEDOR"].toInt(), 2);
        QCOMPARE(row["VLR_JURO_DIARIO"].toMoney(), base::Money::fromCents(45));
        QCOMPARE(row["VLR_MULTA"].toMoney(), base::Money::fromUnits(3));
        QCOMPARE(row["DAT_CADASTRO"].toDate(), base::Date::fromYmd(2031, 3, 14));

        // "&Incluir" again reloads the accounts: the advanced number shows.
        f.sink.clear();
        // A different document number keeps the identity unique. The reloaded account now shows
        // 602, so this save stores 603.
        f.typeCompleteTitle(QStringLiteral("4712"));
        QCOMPARE(f.edit("edtNossoNumero")->text(), QStringLiteral("602"));
        f.press("btnSalvar");
        QCOMPARE(query(f.s.session.db(), "SELECT COD_NOSSO_NUMERO FROM CONTA_RECEBER WHERE COD_DOC = 4712").at(0).at(0)
                     .toString(),
                 QStringLiteral("603"));
    }

    void refusalsPutTheCursorInTheirField()
    {
        Window f;
        QVERIFY(f.show());
        // No account chosen.
        f.typeCompleteTitle();
        // Clearing the account selection also empties the bank boxes. The save is then refused
        // with the cursor on the account combo.
        f.combo("cmbContaCorrente")->setCurrentIndex(-1);
        QVERIFY(f.edit("edtCodBanco")->text().isEmpty());
        f.press("btnSalvar");
        QCOMPARE(f.sink.last(), ReceivableTexts::noAccountChosen);
        QCOMPARE(focused(), QStringLiteral("cmbContaCorrente"));
        QVERIFY(f.w.isEditing());   // what was typed stays

        // A title value below 1,00.
        f.chooseAccount(QStringLiteral("756"));
        // A title value of 0,50 is below the 1,00 minimum. The refusal is the generic missing-data
        // one, and the cursor goes to the first field, not to the value.
        type(f.edit("edtVlrTitulo"), "0,50");
        f.press("btnSalvar");
        QCOMPARE(f.sink.last(), ReceivableTexts::missingData);
        QCOMPARE(focused(), QStringLiteral("edtCodEmp"));

        // An account whose last number is not a whole number is named.
        exec(f.s.session.db(), "UPDATE CONTA_CORRENTE SET COD_NOSSO_NUM = 'A1' WHERE COD_BANCO = 756");
        type(f.edit("edtVlrTitulo"), "150,00");
        f.press("btnSalvar");
        QVERIFY(f.sink.last().contains(QStringLiteral("conta corrente 987654 (banco 756, agência 3069)")));
        QCOMPARE(focused(), QStringLiteral("cmbContaCorrente"));
        exec(f.s.session.db(), "UPDATE CONTA_CORRENTE SET COD_NOSSO_NUM = '601' WHERE COD_BANCO = 756");

        // The same identity twice.
        f.press("btnSalvar");
        QCOMPARE(f.sink.last(), ReceivableTexts::registered);
        // Document 4711 is typed again with the same identity. The refusal puts the cursor on the
        // document number, and the row count stays where it was.
        f.typeCompleteTitle();
        f.press("btnSalvar");
        QCOMPARE(f.sink.last(), ReceivableTexts::duplicate);
        QCOMPARE(focused(), QStringLiteral("edtCodDoc"));
        QCOMPARE(f.titles(), 8);

        // Esc discards the title: idle, nothing stored, the window stays.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.w.isEditing());
        QVERIFY(f.w.isVisible());
        QVERIFY(f.edit("edtCodDoc")->text().isEmpty());
        // Leaving editing empties the combos. A new "&Incluir" has to load the accounts again,
        // which is also why the second title in the save test sees the advanced number.
        QCOMPARE(f.combo("cmbContaCorrente")->count(), 0);   // the lists are released
    }

    void theCustomerSearchFillsCodeAndName()
    {
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        // The handler stands in for the dialog's own run. It shows the search, types "emp",
        // confirms with OK and returns the dialog's result, which here should yield customer 5.
        f.s.modal.next = [](QDialog& d) {
            d.show();
            QTest::keyClicks(child<QLineEdit>(&d, "Edit_Pesquisa"), "emp");
            child<QPushButton>(&d, "BitBtn_OK")->click();
            return d.result();
        };
        f.press("btnConsultaCliente");
        QCOMPARE(f.edit("edtCodCliente")->text(), QStringLiteral("5"));
        QCOMPARE(f.edit("edtNomeCliente")->text(), QStringLiteral("Empório Cerrado Alimentos Ltda-Empório Cerrado"));
        // Cancelled: nothing changes.
        f.s.modal.next = {};
        f.press("btnConsultaCliente");
        QCOMPARE(f.edit("edtCodCliente")->text(), QStringLiteral("5"));
        QVERIFY(f.sink.shown.empty());
    }

    void enterWalksTheFieldsInScreenOrder()
    {
        Window f;
        QVERIFY(f.show());
        EnterNavigation::install();
        f.press("btnIncluir");
        // Counts how many times a dialog is opened. Each dialog is rejected at once, so the walk
        // never changes the form.
        int lookups = 0;
        f.s.modal.next = [&](QDialog& d) {
            ++lookups;
            d.reject();
            return int(QDialog::Rejected);
        };
        QStringList walk{focused()};
        // Sixteen key presses after the starting field give the 17 names that are compared.
        for (int i = 0; i < 16; ++i) {
            QWidget* w = QApplication::focusWidget();
            if (auto* d = qobject_cast<QDateTimeEdit*>(w))
                d->setCurrentSectionIndex(d->sectionCount() - 1);
            // Enter on the search button opens the customer search (below); Tab moves on.
            const bool lookup = w->objectName() == QStringLiteral("btnConsultaCliente");
            // Tab is pressed on the search button so that the walk does not open the customer
            // search. The Enter pressed afterwards must then open it exactly once, which is what
            // lookups == 1 proves.
            QTest::keyClick(w, lookup ? Qt::Key_Tab : Qt::Key_Return);
            walk << focused();
        }
        QCOMPARE(walk, (QStringList{"edtCodEmp", "cmbEmpresa", "edtCodDoc", "edtCodParc", "edtTipPgto", "cmbTipoDoc",
                                    "edtCodCliente", "btnConsultaCliente", "edtCodVendedor", "cmbVendedor",
                                    "dtpVencimento", "edtNumNota", "edtVlrFatura", "edtVlrDesconto", "edtVlrTitulo",
                                    "mmObs", "cmbContaCorrente"}));
        child<QPushButton>(&f.w, "btnConsultaCliente")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(lookups, 1);
        QVERIFY(f.sink.shown.empty());
    }

    void tabSkipsTheSuggestedAmounts()
    {
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        f.edit("edtVlrTitulo")->setFocus();
        // Starting from the title value, the first control Tab reaches must be the memo. The
        // suggested interest and fine boxes must not appear among the first two stops.
        const QStringList walk = tabWalk(2);
        QVERIFY2(!walk.contains("edtVlrJuroDiario") && !walk.contains("edtVlrMulta"), qPrintable(walk.join(',')));
        QCOMPARE(walk.first(), QStringLiteral("mmObs"));
    }
};

QTEST_MAIN(ReceivableEntryTest)
#include "receivable_entry_test.moc"
