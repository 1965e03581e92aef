// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "common/brformat.h"
#include "finance/common/input.h"
#include "finance/payable/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/app/principal.h"
#include "ui/app/startup.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/session.h"
#include "ui/payable/ct_pagar.h"
#include "ui/payable/ct_pagar_consulta.h"
#include "ui_session.h"
#endif

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::PayableTexts;

namespace {

// Fixture for the payable-entry form that adds a date-box lookup, a helper that fills in a whole
// savable title, and a count of stored titles. The form, session, message sink and
// press/edit/combo helpers come from WindowFixture.
struct Window : WindowFixture<TFrm_ct_pagar> {
    // Finds a QDateEdit child by its object name. The C string is read as UTF-8.
    QDateEdit* date(const char* name) { return child<QDateEdit>(&w, QString::fromUtf8(name)); }
    // "&Incluir", then the fields of a complete title (buyer left empty).
    void typeCompleteTitle(const QString& doc = QStringLiteral("4711"))
    {
        press("btnIncluir");
        type(edit("edtCodEmp"), "1");
        type(edit("edtCodDoc"), doc);
        type(edit("edtCodParc"), "2");
        type(edit("edtCodTipDoc"), "3");
        type(edit("edtCodFornecedor"), "2");
        // Sets the shared choice before pressing the look-up button, because pressing it copies
        // this pair into edtCodConta and edtDesConta. Here that pair is account 3, "FRETES E
        // CARRETOS".
        s.session.filtro() = {3, QStringLiteral("FRETES E CARRETOS")};
        press("btnContaGerencial");
        // Amounts use the Brazilian comma decimal. Both values are at least 1, so neither amount
        // check refuses them.
        type(edit("edtVlrNotaFiscal"), "1234,5");
        type(edit("edtVlrTitulo"), "617,25");
        // Moving focus to the memo leaves the last amount, so it is checked. Callers such as the
        // Alt+S test expect the cursor to be in mmObs afterwards.
        edit("mmObs")->setFocus();
    }
    // Tests read this before and after a save to prove whether a row was actually stored.
    int titles() { return count(s.session.db(), "SELECT COUNT(*) FROM CONTA_PAGAR"); }
};

} // namespace

// Each slot builds its own Window, so no test inherits typed fields or messages from another.
class PayableEntryTest : public QObject {
    Q_OBJECT

private slots:
    // Sets the default locale to Brazilian Portuguese once for the whole run, so the locale-aware
    // date boxes and amount texts follow the day/month/year and comma conventions the tests type.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Every test sees the same fixed "now". The pickers' initial date, the emission-date check and
    // DAT_CADASTRO (14/03/2031) are all compared against kNow.
    void init() { Clock::setFixed(kNow); }
    // Releases the fixed clock after each test so it cannot leak into code that runs later.
    void cleanup() { Clock::setFixed(std::nullopt); }

    void opensIdleWithItsGroupsLabelsAndHiddenPaidValue()
    {
        Window f;
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Cadastro de título a pagar"));
        QStringList groups;
        for (QGroupBox* g : f.w.findChildren<QGroupBox*>())
            groups << g->title();
        // Titles are compared exactly, including their padding spaces, in the order findChildren
        // returns the boxes.
        QCOMPARE(groups, (QStringList{"  Dados do título  ", "  Informações comerciais  ", "  Informações gerenciais  ",
                                      "  Informações financeiras  ", "Observação"}));
        const QStringList financial = labelTexts(child<QGroupBox>(&f.w, "grpInformacoesFinanceiras"));
        QCOMPARE(financial, (QStringList{"Data emissão", "Vencimento", "Dias", "Valor nota fiscal", "Desc. Financeiro",
                                         "Valor do título", "Valor juro diário", "Perc. da multa"}));
        QCOMPARE(labelTexts(child<QGroupBox>(&f.w, "grpDadosTitulo")),
                 (QStringList{"Num. Doc.", "Parcela", "Cód.Tipo"}));
        // The paid value exists on the form but stays hidden on this screen.
        QVERIFY(f.edit("edtVlrPago")->isHidden());
        QCOMPARE(child<QPushButton>(&f.w, "btnContaGerencial")->toolTip(),
                 QStringLiteral("Click aqui para consultar as contas gerenciais."));
        // Interest and fine in bold red.
        for (const char* name : {"edtVlrJuroDiario", "edtPerMulta"}) {
            QVERIFY(f.edit(name)->font().bold());
            QCOMPARE(f.edit(name)->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        }
        QVERIFY(!f.edit("edtVlrTitulo")->font().bold());
        // Idle: nothing can be typed until "&Incluir"; both pickers show today.
        QVERIFY(!f.w.isEditing());
        QVERIFY(!f.edit("edtCodEmp")->isEnabled());
        QCOMPARE(f.date("dtpEmissao")->date(), kNow.date());
        QCOMPARE(f.date("dtpVencimento")->date(), kNow.date());
        // Captures the idle screen for the visual record.
        test::screenshot(&f.w, "ct_pagar_ocioso");

        // "&Salvar" while idle finds the fields empty.
        f.press("btnSalvar");
        // Saving with nothing typed yields exactly one message, the missing-data one.
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::missingData});
    }

    void incluirStartsABlankTitleAndEnterFollowsTheScreen()
    {
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        QVERIFY(f.w.isEditing());
        QCOMPARE(focused(), QStringLiteral("edtCodEmp"));
        for (const char* name : {"edtVlrNotaFiscal", "edtVlrDesconto", "edtVlrTitulo", "edtVlrJuroDiario", "edtPerMulta"})
            QCOMPARE(f.edit(name)->text(), QStringLiteral("0,00"));
        // Counts come from the demo database the UiSession opens.
        QCOMPARE(f.combo("cmbEmpresa")->count(), 1);
        QCOMPARE(f.combo("cmbFornecedor")->count(), 4);
        QCOMPARE(f.combo("cmbComprador")->count(), 2);
        QStringList types;
        for (int i = 0; i < f.combo("cmbTipoDoc")->count(); ++i)
            types << f.combo("cmbTipoDoc")->itemText(i);
        QVERIFY(types.contains("NOTA FISCAL"));
        QStringList sorted = types;
        sorted.sort();
        // Comparing with a sorted copy proves the combo lists document types in alphabetical order
        // of description.
        QCOMPARE(types, sorted);   // by description

        // Valid amounts, so that leaving them is accepted, then walk with Enter.
        f.edit("edtVlrNotaFiscal")->setText("10,00");
        f.edit("edtVlrTitulo")->setText("10,00");
        EnterNavigation::install();
        f.edit("edtCodEmp")->setFocus();
        QStringList walked{focused()};
        // The 25-step cap keeps a broken Enter chain from looping forever. The mismatch then shows
        // up in the comparison below.
        for (int i = 0; i < 25 && focused() != "btnContaGerencial"; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            walked << focused();
        }
        QCOMPARE(walked, (QStringList{"edtCodEmp", "cmbEmpresa", "edtCodDoc", "edtCodParc", "edtCodTipDoc", "cmbTipoDoc",
                                      "edtCodFornecedor", "cmbFornecedor", "edtCodComprador", "cmbComprador",
                                      "btnContaGerencial"}));
        // The look-up button keeps Enter: it opens the look-up.
        f.s.session.filtro() = {2, QStringLiteral("COMPRA DE MERCADORIAS")};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("btnContaGerencial"));
        QCOMPARE(f.edit("edtCodConta")->text(), QStringLiteral("2"));
        QCOMPARE(f.edit("edtDesConta")->text(), QStringLiteral("COMPRA DE MERCADORIAS"));
        // Fourteen Tab presses from the look-up button cover the rest of the order, and the last
        // entry proves the cycle wraps back to the company code.
        QCOMPARE(tabWalk(14), (QStringList{"dtpEmissao", "dtpVencimento", "edtDias", "edtVlrNotaFiscal", "edtVlrDesconto",
                                    "edtVlrTitulo", "edtVlrJuroDiario", "edtPerMulta", "mmObs", "btnIncluir",
                                    "btnCancelar", "btnSalvar", "btnSair", "edtCodEmp"}));
        // No message was raised, because both checked amounts were made valid before walking.
        QVERIFY(f.sink.shown.empty());
    }

    void oneEntryIsStored()
    {
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        type(f.edit("edtCodEmp"), "1");
        QCOMPARE(f.combo("cmbEmpresa")->currentText(), QStringLiteral("Distribuidora Horizonte Ltda"));
        type(f.edit("edtCodDoc"), "4711");
        type(f.edit("edtCodParc"), "2");
        // Choosing in a list fills the code.
        f.combo("cmbTipoDoc")->setFocus();
        // Typing into the combo selects the first matching item. That selection writes its code,
        // 3, back into the code edit.
        QTest::keyClicks(f.combo("cmbTipoDoc"), "NOTA");
        QCOMPARE(f.edit("edtCodTipDoc")->text(), QStringLiteral("3"));
        f.combo("cmbFornecedor")->setFocus();
        // "Moi" selects the supplier whose code is 2.
        QTest::keyClicks(f.combo("cmbFornecedor"), "Moi");
        QCOMPARE(f.edit("edtCodFornecedor")->text(), QStringLiteral("2"));
        // The account comes from the look-up's shared choice.
        f.s.session.filtro() = {3, QStringLiteral("FRETES E CARRETOS")};
        f.press("btnContaGerencial");
        QCOMPARE(f.edit("edtCodConta")->text(), QStringLiteral("3"));
        QCOMPARE(f.edit("edtDesConta")->text(), QStringLiteral("FRETES E CARRETOS"));
        // The account code is read-only, so only the look-up can fill it.
        QVERIFY(f.edit("edtCodConta")->isReadOnly());

        // Dates typed with their slashes: each "/" moves to the next part of the same box.
        f.date("dtpEmissao")->setFocus(Qt::TabFocusReason);
        // Emission 10/03/2031 lies before the fixed today of 14/03/2031, so the emission check
        // accepts it.
        QTest::keyClicks(f.date("dtpEmissao"), "10/03/2031");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("dtpVencimento"));
        // The due date is earlier than the emission date and is still stored, as the row check
        // below shows.
        QTest::keyClicks(f.date("dtpVencimento"), "20/03/2027");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("edtDias"));
        // Leaving an amount rewrites it with two decimals.
        const std::pair<const char*, const char*> amounts[] = {
            {"edtVlrNotaFiscal", "1234,5"}, {"edtVlrDesconto", "10"}, {"edtVlrTitulo", "1.234,5"},
            {"edtVlrJuroDiario", "0,4"},    {"edtPerMulta", "2,5"}};
        // Each amount is typed and then left, so the leave-time rewrite and check run on every
        // one. The last leave lands in mmObs.
        for (const auto& [name, typed] : amounts) {
            type(f.edit(name), QString::fromUtf8(typed));
            leave();
        }
        // The thousands dot typed in "1.234,5" is dropped in the field, and both amounts show as
        // 1234,50. Only formatMoney on the stored values adds the dot back.
        QCOMPARE(f.edit("edtVlrNotaFiscal")->text(), QStringLiteral("1234,50"));
        QCOMPARE(f.edit("edtVlrDesconto")->text(), QStringLiteral("10,00"));
        QCOMPARE(f.edit("edtVlrTitulo")->text(), QStringLiteral("1234,50"));
        QCOMPARE(f.edit("edtPerMulta")->text(), QStringLiteral("2,50"));
        QCOMPARE(focused(), QStringLiteral("mmObs"));
        QTest::keyClicks(f.edit("mmObs"), "frete de mar");
        // The ç is sent as event text with Key_unknown, so the widget receives the character
        // itself rather than a key code.
        QTest::sendKeyEvent(QTest::Click, f.edit("mmObs"), Qt::Key_unknown, QStringLiteral("ç"), Qt::NoModifier);
        QTest::keyClicks(f.edit("mmObs"), "o");
        // The memo stores what is typed in upper case, ç included.
        QCOMPARE(f.edit("mmObs")->text(), QStringLiteral("FRETE DE MARÇO"));
        QVERIFY(f.sink.shown.empty());
        test::screenshot(&f.w, "ct_pagar_editando");

        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{"Título cadastrado com sucesso ..."});
        QVERIFY(!f.w.isEditing());
        // A successful save ends editing and clears the fields.
        QVERIFY(f.edit("edtCodDoc")->text().isEmpty());

        const data::Rows rows = query(f.s.session.db(), "SELECT * FROM CONTA_PAGAR WHERE COD_DOC = 4711");
        QCOMPARE(rows.size(), size_t(1));
        const data::Row& r = rows[0];
        QCOMPARE(r["COD_EMP"].toInt(), 1);
        QCOMPARE(r["COD_PARC"].toInt(), 2);
        QCOMPARE(r["COD_TIP_DOC"].toInt(), 3);
        QCOMPARE(r["COD_FORNECEDOR"].toInt(), 2);
        // The buyer was never chosen, so its column is NULL rather than zero.
        QVERIFY(r["COD_COMPRADOR"].isNull());
        QCOMPARE(r["COD_CONTA"].toInt(), 3);
        QCOMPARE(common::formatDate(r["DAT_CADASTRO"].toDate()), QStringLiteral("14/03/2031"));   // the workstation's date
        QCOMPARE(common::formatDate(r["DAT_EMISSAO"].toDate()), QStringLiteral("10/03/2031"));
        QCOMPARE(common::formatDate(r["DAT_VENCIMENTO"].toDate()), QStringLiteral("20/03/2027"));
        // The column name VLR_NOTA_FICAL is spelled as the table has it.
        QCOMPARE(common::formatMoney(r["VLR_NOTA_FICAL"].toMoney()), QStringLiteral("1.234,50"));
        QCOMPARE(common::formatMoney(r["VLR_DESCONTO"].toMoney()), QStringLiteral("10,00"));
        QCOMPARE(common::formatMoney(r["VLR_TITULO"].toMoney()), QStringLiteral("1.234,50"));
        // The daily interest typed as "0,4" is stored as 0,40.
        QCOMPARE(common::formatMoney(r["VLR_JURO_DIARIO"].toMoney()), QStringLiteral("0,40"));
        QCOMPARE(common::formatMoney(r["PER_MULTA"].toMoney()), QStringLiteral("2,50"));
        QCOMPARE(r["DES_OBS"].toString(), QStringLiteral("FRETE DE MARÇO"));
        // A newly entered title has no total payment date.
        QVERIFY(r["DAT_PGTO_TOTAL"].isNull());
    }

    void altSSavesTheTitleFromTheFieldBeingTyped()
    {
        Window f;
        QVERIFY(f.show());
        const int before = f.titles();
        f.typeCompleteTitle();
        QCOMPARE(focused(), QStringLiteral("mmObs"));
        // Alt+S pressed inside the memo saves directly, and the memo's pending text is still part
        // of the stored title.
        QTest::keyClick(f.edit("mmObs"), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::registered});
        QCOMPARE(f.titles(), before + 1);
        QCOMPARE(count(f.s.session.db(), "SELECT COUNT(*) FROM CONTA_PAGAR WHERE COD_DOC = 4711"), 1);
        // Saving keeps the form open for the next title.
        QVERIFY(f.w.isVisible());
    }

    // Columns: the field to leave, what is typed, the text expected afterwards, and the expected
    // message. An empty message means the value is accepted.
    void leavingAFieldChecksIt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("nota 0,99") << "edtVlrNotaFiscal" << "0,99" << "0,99" << PayableTexts::notaTooSmall;
        QTest::newRow("nota 1") << "edtVlrNotaFiscal" << "1" << "1,00" << QString();
        // The invalid-amount message ends with the raw text typed.
        QTest::newRow("nota texto") << "edtVlrNotaFiscal" << "abc" << "abc" << fin::finance::InputTexts::invalidAmount + "abc";
        // A negative discount is refused and the field is emptied, not kept as typed.
        QTest::newRow("desconto -1 limpa") << "edtVlrDesconto" << "-1" << "" << PayableTexts::descontoNegative;
        // An empty discount is rewritten as 0,00 and accepted.
        QTest::newRow("desconto vazio") << "edtVlrDesconto" << "" << "0,00" << QString();
        QTest::newRow("titulo 0,50") << "edtVlrTitulo" << "0,50" << "0,50" << PayableTexts::tituloTooSmall;
        QTest::newRow("titulo 1,00") << "edtVlrTitulo" << "1,00" << "1,00" << QString();
        QTest::newRow("juro -0,01") << "edtVlrJuroDiario" << "-0,01" << "-0,01" << PayableTexts::juroNegative;
        // -2 is reformatted to -2,00 even though it is refused. By contrast, -0,01 for the
        // interest keeps its typed text.
        QTest::newRow("multa -2") << "edtPerMulta" << "-2" << "-2,00" << PayableTexts::multaNegative;
        QTest::newRow("multa 2,50") << "edtPerMulta" << "2,50" << "2,50" << QString();
    }

    void leavingAFieldChecksIt()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        // The two amounts that start refused get valid values, so that only `field` is judged.
        f.edit("edtVlrNotaFiscal")->setText("5,00");
        f.edit("edtVlrTitulo")->setText("5,00");
        // The field name from the data row is converted back to the C string the fixture's edit
        // lookup takes.
        QLineEdit* e = f.edit(field.toUtf8().constData());
        type(e, typed);
        leave();
        QCOMPARE(e->text(), shown);
        // Accepted branch: no message, and the cursor moves on.
        if (message.isEmpty()) {
            QVERIFY(f.sink.shown.empty());
            QVERIFY(focused() != field);
            // Left a second time, the same value is accepted again.
            e->setFocus();
            leave();
            QVERIFY(f.sink.shown.empty());
        } else {
            QCOMPARE(f.sink.texts(), QStringList{message});
            QCOMPARE(focused(), field);   // the cursor is back in the field
        }
    }

    void twoRefusedFieldsDoNotPullTheCursorBackAndForth()
    {
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        // "Valor nota fiscal" and "Valor do título" both hold 0,00: a click from one to the other.
        f.edit("edtVlrNotaFiscal")->setFocus();
        // A mouse click from the refused note value into the title value yields only the note's
        // message and returns the cursor to it. The title's own 0,00 check does not also fire, so
        // focus is not bounced back and forth.
        f.edit("edtVlrTitulo")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::notaTooSmall});
        QCOMPARE(focused(), QStringLiteral("edtVlrNotaFiscal"));
        // Going to "&Cancelar" or "&Sair" is not held up by the check.
        f.sink.clear();
        // Moving to Cancel by mouse skips the leave check, so cancelling is never blocked by a
        // refused field.
        child<QPushButton>(&f.w, "btnCancelar")->setFocus(Qt::MouseFocusReason);
        QVERIFY(f.sink.shown.empty());
        QCOMPARE(focused(), QStringLiteral("btnCancelar"));
    }

    void anEmissionDateAfterTodayIsRefusedOnLeaving()
    {
        Window f;
        QVERIFY(f.show());
        f.press("btnIncluir");
        f.date("dtpEmissao")->setFocus();
        // Tomorrow relative to the fixed clock is refused.
        f.date("dtpEmissao")->setDate(kNow.date().addDays(1));
        leave();
        QCOMPARE(f.sink.texts(), QStringList{"Data de emissão não pode ser maior que hoje ..."});
        QCOMPARE(focused(), QStringLiteral("dtpEmissao"));
        f.sink.clear();
        // Today itself is accepted, so the bound is "not after today".
        f.date("dtpEmissao")->setDate(kNow.date());
        leave();
        QVERIFY(f.sink.shown.empty());
    }

    void anImpossibleDateIsRefusedNotCorrected()
    {
        Window f;
        QVERIFY(f.show());
        const int before = f.titles();
        f.typeCompleteTitle();
        f.date("dtpVencimento")->setFocus(Qt::TabFocusReason);
        // 31 February does not exist. The form reports the date as typed instead of moving it to a
        // valid day.
        QTest::keyClicks(f.date("dtpVencimento"), "31/02/2032");
        QTest::keyClick(f.date("dtpVencimento"), Qt::Key_Tab);
        QCOMPARE(f.sink.texts(), QStringList{"Data inválida: 31/02/2032"});
        QCOMPARE(focused(), QStringLiteral("dtpVencimento"));
        // Saving from there refuses it too; nothing is stored as 29/02.
        f.sink.clear();
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{"Data inválida: 31/02/2032"});
        QCOMPARE(focused(), QStringLiteral("dtpVencimento"));
        // So does Alt+S typed from inside the box, once.
        f.sink.clear();
        QTest::keyClick(f.date("dtpVencimento"), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(f.sink.texts(), QStringList{"Data inválida: 31/02/2032"});
        QCOMPARE(focused(), QStringLiteral("dtpVencimento"));
        // None of the three refusals stored anything, and the form is still editing.
        QCOMPARE(f.titles(), before);
        QVERIFY(f.w.isEditing());
    }

    void refusedSavesKeepWhatWasTyped()
    {
        Window f;
        QVERIFY(f.show());
        const int before = f.titles();

        // Without the account: the presence check, cursor in the company code.
        f.typeCompleteTitle();
        // Clearing the account makes the presence check fail. The cursor goes to the first field,
        // not to the account.
        f.edit("edtCodConta")->clear();
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::missingData});
        QCOMPARE(focused(), QStringLiteral("edtCodEmp"));
        QVERIFY(f.w.isEditing());
        QCOMPARE(f.edit("edtCodDoc")->text(), QStringLiteral("4711"));

        // A title value of 0,99 never left: refused at saving too.
        f.sink.clear();
        // The shared choice is still account 3, so pressing the look-up restores it.
        f.press("btnContaGerencial");
        // setText bypasses the leave check. The save still refuses 0,99 with the same missing-data
        // message.
        f.edit("edtVlrTitulo")->setText("0,99");
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::missingData});

        // The identity of a demo title: the duplicate box, cursor in the document number.
        f.sink.clear();
        f.edit("edtVlrTitulo")->setText("617,25");
        // Document 10231, installment 1, supplier 1 and type 2 match a title already in the demo
        // data, so saving hits the duplicate refusal.
        f.edit("edtCodDoc")->setText("10231");
        f.edit("edtCodParc")->setText("1");
        f.edit("edtCodFornecedor")->setText("1");
        f.edit("edtCodTipDoc")->setText("2");
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(),
                 QStringList{"Título já cadastrado com estes dados!\nPortanto não será inserido novamente."});
        QCOMPARE(focused(), QStringLiteral("edtCodDoc"));
        QCOMPARE(f.titles(), before);

        // An account the look-up handed over but that no longer exists: cursor on the account.
        f.sink.clear();
        // The look-up hands over code 99, which no account has. The refusal names the code and
        // puts the cursor on the account.
        f.s.session.filtro() = {99, QStringLiteral("CONTA EXCLUÍDA")};
        f.press("btnContaGerencial");
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::unknownAccount + "99"});
        QCOMPARE(focused(), QStringLiteral("edtCodConta"));
        // Restoring a real account clears that refusal for the final save.
        f.s.session.filtro() = {3, QStringLiteral("FRETES E CARRETOS")};
        f.press("btnContaGerencial");

        // Another document type makes it a new title.
        f.sink.clear();
        // Changing only the document type is enough to make the identity differ from the existing
        // title.
        f.edit("edtCodTipDoc")->setText("3");
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::registered});
        QCOMPARE(f.titles(), before + 1);
    }

    void escapeCancelsTheTitleAndKeepsTheWindow()
    {
        Window f;
        QVERIFY(f.show());
        f.typeCompleteTitle();
        // Escape in the memo cancels the title but does not close the window.
        QTest::keyClick(f.edit("mmObs"), Qt::Key_Escape);
        QVERIFY(!f.w.isEditing());
        QVERIFY(f.w.isVisible());
        QVERIFY(f.edit("edtCodDoc")->text().isEmpty());
        QVERIFY(f.edit("edtCodConta")->text().isEmpty());
        // After cancelling, fields are empty again, so a save reports missing data.
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{PayableTexts::missingData});
        // Only Sair hides the window.
        f.press("btnSair");
        QVERIFY(!f.w.isVisible());
    }

    void theMenuOpensBothWindows()
    {
        test::UiSession s;
        test::RecordingSink sink;
        // The windows are registered before the main window is built, so its menu handlers can
        // open them.
        registerWindows();
        TFrm_principal main(s.session);
        // Each result pairs the opened window's object name with its title, joined by "|".
        const auto opened = [&](const QString& handler) { return test::windowOpenedBy(s, main, handler); };
        QCOMPARE(opened("Cadastro1Click"), QStringLiteral("Frm_ct_pagar|Cadastro de título a pagar"));
        QCOMPARE(opened("Consulta1Click"),
                 QStringLiteral("Frm_ct_pagar_consulta|Consultar, alterar vencimento e baixar título do contas pagar."));
        // Opening both windows raised no message.
        QVERIFY(sink.shown.empty());
    }
};

// Creates the Qt application and runs every private slot. init and cleanup run around each test.
// The moc include compiles the Q_OBJECT class defined in this file.
QTEST_MAIN(PayableEntryTest)
#include "payable_entry_test.moc"
