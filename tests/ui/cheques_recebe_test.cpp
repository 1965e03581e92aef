// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "finance/cheque/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/cheques/recebe_cheque.h"
#include "ui/cheques/recebe_grids.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/session.h"
#include "ui_session.h"
#endif

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::ChequeTexts;
using cheques::ChequesModel;

namespace {

// Fixture holding a session, a recording sink and the receive-with-cheques window. The session is
// declared first, so it exists before the window built from it.
struct Window {
    test::UiSession s;
    test::RecordingSink sink;
    Tfrm_recebe_cheque w{s.session};

    Window()
    {
        // Two small titles of customer 1, due before the demonstration ones (1.225,00 each).
        for (const auto& [doc, value] : {std::pair{1, "100.00"}, std::pair{2, "50.00"}})
            exec(db(),
                 "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_VENDEDOR, DAT_CADASTRO, "
                 "DAT_VENCIMENTO, VLR_FATURA, VLR_TITULO, TIP_PGTO) VALUES (1, :DOC, 1, 1, 1, DATE '2031-03-01', "
                 ":VENC, :VLR, :VLR, '2')",
                 {{"DOC", doc}, {"VENC", base::Date::fromYmd(2024, 3, doc)}, {"VLR", *base::Money::parse(value)}});
    }
    data::Database& db() { return s.session.db(); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(&w, QString::fromUtf8(name)); }
    void press(const char* name) { child<QPushButton>(&w, QString::fromUtf8(name))->click(); }
    // Both grids are reached through the window's own accessors, not by object name.
    cheques::TitleGrid* titles() { return w.titleGrid(); }
    cheques::ChequeGrid* cheques() { return w.chequeGrid(); }
    bool show()
    {
        w.show();
        return QTest::qWaitForWindowActive(&w);
    }
    // Fills both codes and presses the filter button. An empty or malformed customer code drives
    // the error paths.
    void search(const QString& emp, const QString& cliente)
    {
        type(edit("DB_edt_cod_empresa"), emp);
        type(edit("Db_edt_codclie"), cliente);
        press("btnfiltro");
    }
    // Ticks the title of that document with Space.
    void tick(int doc)
    {
        for (int r = 0; r < titles()->titles()->rowCount(); ++r)
            if (titles()->titles()->rows().at(static_cast<std::size_t>(r))[QStringLiteral("COD_DOC")].toInt() == doc) {
                titles()->setFocus();
                titles()->setCurrentIndex(titles()->titles()->index(r, 0));
                QTest::keyClick(titles(), Qt::Key_Space);
            }
    }
    // Types a cheque line as the user does: each field, then Enter.
    void typeLine(int row, const QStringList& fields)
    {
        cheques()->editCell(row, 0);
        for (const QString& f : fields) {
            if (!f.isEmpty())
                QTest::keyClicks(QApplication::focusWidget(), f);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
    // Used to see where the grid put its cursor after Return, Tab or a refused line.
    QModelIndex chequeCell() { return cheques()->currentIndex(); }
    // Reads the stored operation-number counter. The window shows the next number, counter() + 1,
    // and the checks below expect the counter unchanged when nothing is written.
    int counter() { return count(db(), "SELECT VLR_CODIGO FROM CONTROLE_NUM WHERE DES_CODIGO = 'NUM_OPERACAO'"); }
    int rows(const char* table) { return test::countOf(db(), QString::fromLatin1(table)); }
};

// Ten fields in column order: bank, agency, account, cheque number, value, due date 20/03/2031,
// issue date 14/03/2031, issuer document, issuer name and note. The cheque number defaults to
// "1001".
QStringList completeLine(const char* value, const char* numero = "1001")
{
    return {"237", "512", "98765", QString::fromUtf8(numero), QString::fromUtf8(value), "20032031", "14032031",
            "123.456.789-09", "JOSE ANTONIO", "PRE-DATADO"};
}

// Reads the display header of each column, in column order.
QStringList headers(QAbstractItemModel* m)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

} // namespace

class ReceiveWithChequesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        EnterNavigation::install();   // as the program runs: Enter moves on, grids keep it
    }
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    void opensWithTheNextNumberAndSearchesOneCustomer()
    {
        Window f;
        QVERIFY(f.show());
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Recebe título com cheque"));
        // The operation number is shown before anything is saved, and the user cannot edit it.
        QCOMPARE(f.edit("edtNumOper")->text(), QString::number(f.counter() + 1));
        QVERIFY(f.edit("edtNumOper")->isReadOnly());
        QCOMPARE(f.edit("edtVlrDh")->text(), QStringLiteral("0,00"));
        QCOMPARE(child<QPushButton>(&f.w, "btnfiltro")->toolTip(), QStringLiteral("Click para executar a pesquisa."));
        QCOMPARE(f.titles()->toolTip(), QStringLiteral("[Aperte a tecla de ESPAÇO para selecionar o título a ser baixado]"));
        QCOMPARE(headers(f.titles()->model()),
                 (QStringList{"Núm.Doc.", "Parc.", "Cliente", "Razão Social", "Data Cad.", "Data Vencto.", "Vlr. Fatura",
                              "Vlr. Titulo", "Vlr. Abat.", "Vlr. Rec.", "Observação", "Cód. Carga", "Nosso Número",
                              "Tipo Pagto", "Núm.NF", "Marcado"}));
        QCOMPARE(headers(f.cheques()->model()),
                 (QStringList{"Cód. Banco", "Cód. Agência", "Núm. Conta", "Núm. Cheque", "Valor Cheque", "Data Venc.",
                              "Data Emissão", "CPF/CNPJ Emitente", "Nome Emitente", "Observação"}));
        QStringList groups;
        for (QGroupBox* g : f.w.findChildren<QGroupBox*>())
            groups << g->title();
        QCOMPARE(groups, (QStringList{"Títulos a serem baixados  ", "Cadastrar Cheques"}));
        // The customer list shows the name, the CNPJ and the trade name.
        QComboBox* clientes = child<QComboBox>(&f.w, "dblkcbCliente");
        // Setting the code directly makes the customer combo look up and show that customer.
        f.edit("Db_edt_codclie")->setText(QStringLiteral("1"));
        QCOMPARE(clientes->currentText(), QStringLiteral("Supermercado Bom Preço Ltda - 23.456.789/0001-95 - Bom Preço"));

        f.search(QStringLiteral("1"), QString());
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::searchFieldsEmpty});
        QCOMPARE(focused(), QStringLiteral("DB_edt_cod_empresa"));
        QCOMPARE(f.titles()->titles()->rowCount(), 0);
        f.sink.clear();
        // A code that is not a number is named in the message, cleared, and focus returns to the
        // field.
        f.search(QStringLiteral("1"), QStringLiteral("1x"));
        QCOMPARE(f.sink.texts(), QStringList{"Código inválido: 1x"});
        QVERIFY(f.edit("Db_edt_codclie")->text().isEmpty());
        QCOMPARE(focused(), QStringLiteral("Db_edt_codclie"));
        f.sink.clear();
        f.search(QStringLiteral("1"), QStringLiteral("3"));
        QCOMPARE(f.titles()->titles()->rowCount(), 1);
        // Enter walks to the search button and presses it.
        type(f.edit("Db_edt_codclie"), "1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("dblkcbCliente"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("btnfiltro"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Customer 1 has four titles: the two seeded above, due in 2024, and two others. Doc 1
        // comes first because its due date is the earliest.
        QCOMPARE(f.titles()->titles()->rowCount(), 4);   // earliest due date first
        QCOMPARE(f.titles()->titles()->rows().at(0)[QStringLiteral("COD_DOC")].toInt(), 1);
        // A successful search shows no message at all.
        QVERIFY(f.sink.shown.empty());
    }

    void spaceTicksAndUnticksAndTheRowTurnsTeal()
    {
        Window f;
        QVERIFY(f.show());
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        cheques::TitlesModel* m = f.titles()->titles();
        f.tick(1);
        // "T" marks a ticked title. The totals run 100,00, then 150,00, then back to 100,00. The
        // difference equals the ticked titles minus cheques minus cash, here 150 − 0 − 0 = 150,00.
        QCOMPARE(m->mark(0), QStringLiteral("T"));
        QCOMPARE(f.edit("edtTotalTitulos")->text(), QStringLiteral("100,00"));
        f.tick(2);
        QCOMPARE(f.edit("edtTotalTitulos")->text(), QStringLiteral("150,00"));
        QCOMPARE(f.edit("edtDiferenca")->text(), QStringLiteral("150,00"));
        f.tick(2);   // ticked twice: not received
        QCOMPARE(m->mark(1), QStringLiteral("F"));
        QCOMPARE(f.edit("edtTotalTitulos")->text(), QStringLiteral("100,00"));
        // Ctrl+Delete deletes no title.
        QTest::keyClick(f.titles(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(m->rowCount(), 4);
        // A ticked title is worth a question before the window closes.
        f.sink.answers = {MessageSink::Answer::No};
        f.press("btnSair");
        QCOMPARE(f.sink.texts(), QStringList{"Descartar os dados digitados?"});
        QVERIFY(f.w.isVisible());

        // The ticked row, away from the cursor, is drawn on teal.
        f.titles()->setCurrentIndex(m->index(3, 0));
        QTest::qWait(20);
        const QImage shot = f.titles()->viewport()->grab().toImage();
        const QPoint marked = f.titles()->visualRect(m->index(0, 3)).center();
        const QPoint plain = f.titles()->visualRect(m->index(1, 3)).center();
        // Pixels are sampled 30 points left of the centre of column 3 in row 0 (ticked) and row 1
        // (not ticked).
        QCOMPARE(shot.pixelColor(marked.x() - 30, marked.y()), cheques::kTeal);
        QVERIFY(shot.pixelColor(plain.x() - 30, plain.y()) != cheques::kTeal);
        test::screenshot(&f.w, "recebe_cheque_marcados");
    }

    void receivesTheTickedTitlesWithTheChequesAndTheCash()
    {
        Window f;
        QVERIFY(f.show());
        // Taken before saving, because a save moves the shown number on.
        const int number = f.counter() + 1;
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        f.tick(1);
        f.tick(2);
        // Enter walks the line; at its end a new cheque starts in "Cód. Banco".
        f.typeLine(0, completeLine("120,00"));
        QCOMPARE(f.chequeCell().row(), 1);
        QCOMPARE(f.chequeCell().column(), int(ChequesModel::Banco));
        QCOMPARE(f.edit("edtTotalCheques")->text(), QStringLiteral("120,00"));
        // `leave()` moves focus away so the cash field is formatted as "30,00". 150 − 120 − 30 =
        // 0, so saving asks no question about a difference.
        type(f.edit("edtVlrDh"), "30");
        leave();
        QCOMPARE(f.edit("edtVlrDh")->text(), QStringLiteral("30,00"));
        QCOMPARE(f.edit("edtDiferenca")->text(), QStringLiteral("0,00"));
        test::screenshot(&f.w, "recebe_cheque_pronto");

        f.press("btnsalvar");
        QCOMPARE(f.sink.texts(), QStringList{QStringLiteral("Títulos baixados com sucesso. Operação nº %1.").arg(number)});
        // Both ticked titles carry the operation number and a total-payment date. The cheque's due
        // date 2031-03-20 comes from the typed "20032031", and one cash movement of 30 is written.
        QCOMPARE(count(f.db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE NUM_OPERACAO = :N AND DAT_PGTO_TOTAL IS NOT NULL",
                       {{"N", number}}),
                 2);
        const auto cheque = query(f.db(), "SELECT * FROM CONTA_CHEQUE_RC").at(0);
        QCOMPARE(cheque[QStringLiteral("NUM_OPERACAO")].toInt(), number);
        QCOMPARE(cheque[QStringLiteral("VLR_CHEQUE")].toMoney(), base::Money::fromUnits(120));
        QCOMPARE(cheque[QStringLiteral("DAT_VENCIMENTO")].toDate(), base::Date::fromYmd(2031, 3, 20));
        QCOMPARE(cheque[QStringLiteral("NOM_EMITENTE")].toString(), QStringLiteral("JOSE ANTONIO"));
        QCOMPARE(count(f.db(), "SELECT COUNT(*) FROM MOVIMENTO_CAIXA WHERE VLR_MOVIMENTO = 30"), 1);
        // Grids emptied, cash emptied, the next number shown.
        QCOMPARE(f.titles()->titles()->rowCount(), 0);
        // After a save the cheque grid keeps one line, ready for the next entry.
        QCOMPARE(f.cheques()->cheques()->lines().size(), std::size_t(1));
        QVERIFY(f.edit("edtVlrDh")->text().isEmpty());
        // Starting from the captured `number`, the window now shows `number + 1`.
        QCOMPARE(f.edit("edtNumOper")->text(), QString::number(number + 1));
    }

    void eachEmptyFieldOfALineHasItsMessageAndTheCursorGoesThere()
    {
        Window f;
        QVERIFY(f.show());
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        // Saving checks for a ticked title first, and only then for a cheque.
        f.press("btnsalvar");
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::noTitleMarked});
        f.sink.clear();
        f.tick(1);
        f.press("btnsalvar");
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::noCheque});

        f.sink.clear();
        QStringList noAgency = completeLine("100,00");
        // With the agency left empty, Return at the end of the line refuses it. The refusal shows
        // one "Financeiro" message, puts the cursor on row 0 in the "Agência" column and adds no
        // new line.
        noAgency[1].clear();
        f.typeLine(0, noAgency);
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::agenciaRequired});
        QCOMPARE(f.sink.shown.at(0).caption, QStringLiteral("Financeiro"));
        QCOMPARE(f.chequeCell().row(), 0);
        QCOMPARE(f.chequeCell().column(), int(ChequesModel::Agencia));
        QCOMPARE(f.cheques()->cheques()->rowCount(), 1);   // not stored: no new line

        // Receiving checks the line being typed too.
        f.sink.clear();
        // Saving also checks the line still being typed, so nothing reaches CONTA_CHEQUE_RC.
        f.press("btnsalvar");
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::agenciaRequired});
        QCOMPARE(f.rows("CONTA_CHEQUE_RC"), 0);

        f.sink.clear();
        // Focus is still in the agency cell, so these keys fill it.
        QTest::keyClicks(QApplication::focusWidget(), "512");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The date mask and the value: a value of zero is refused too.
        f.cheques()->editCell(0, ChequesModel::Valor);
        QTest::keyClicks(QApplication::focusWidget(), "0");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        f.press("btnsalvar");
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::valueNotPositive});
        QCOMPARE(f.chequeCell().column(), int(ChequesModel::Valor));
    }

    void aDifferenceIsAskedAndATitleChangedElsewhereIsNamed()
    {
        Window f;
        QVERIFY(f.show());
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        f.tick(1);
        f.tick(2);
        // Titles total 150,00 and the cheque 100,00, so saving asks a Yes/No question naming the
        // 50,00 difference. "No" writes nothing and leaves the counter as it was.
        f.typeLine(0, completeLine("100,00"));
        const int counter = f.counter();

        f.sink.answers = {MessageSink::Answer::No};
        f.press("btnsalvar");
        QCOMPARE(f.sink.shown.size(), std::size_t(1));
        QCOMPARE(f.sink.shown.at(0).buttons, MessageSink::Buttons::YesNo);
        QVERIFY(f.sink.last().contains(QStringLiteral("Diferença: R$ 50,00")));
        QCOMPARE(f.rows("CONTA_CHEQUE_RC"), 0);
        QCOMPARE(f.counter(), counter);

        // Another workstation changes title 2 meanwhile: nothing is written and the title is named.
        exec(f.db(), "UPDATE CONTA_RECEBER SET DES_OBS = 'OUTRA ESTAÇÃO' WHERE COD_DOC = 2");
        f.sink.clear();
        f.sink.answers = {MessageSink::Answer::Yes};
        f.press("btnsalvar");
        QCOMPARE(f.sink.last(), QStringLiteral("O título 2, parcela 1, foi alterado ou baixado em outra estação depois "
                                               "da pesquisa. Nada foi gravado. Pesquise novamente."));
        QCOMPARE(f.rows("CONTA_CHEQUE_RC"), 0);
        QCOMPARE(f.counter(), counter);
        QCOMPARE(count(f.db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE COD_DOC IN (1, 2) AND DAT_PGTO_TOTAL IS NULL"), 2);
        // What was typed stays for the user to decide.
        QCOMPARE(f.cheques()->cheques()->lines().at(0).vlrCheque, QStringLiteral("100,00"));

        // Esc cancels: lists and codes emptied.
        QTest::keyClick(&f.w, Qt::Key_Escape);
        QCOMPARE(f.titles()->titles()->rowCount(), 0);
        QVERIFY(f.edit("DB_edt_cod_empresa")->text().isEmpty());
        QVERIFY(f.w.isVisible());
    }

    // Tab walks a cheque line and, past its last cell, goes on to the cash field
    // (it used to wrap to the line's first cell, so the keyboard never left the grid).
    void tabWalksTheLineThenLeavesForTheCash()
    {
        Window f;
        QVERIFY(f.show());
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        f.cheques()->editCell(0, 0);
        // Tab after every field, including the last, so the final Tab must leave the grid.
        // `QTRY_COMPARE` waits because the focus change may not be immediate.
        for (const QString& field : completeLine("75,00")) {
            QTest::keyClicks(QApplication::focusWidget(), field);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTRY_COMPARE(QApplication::focusWidget(), f.edit("edtVlrDh"));
        QCOMPARE(f.cheques()->cheques()->lines().at(0).numeroCheque, QStringLiteral("1001"));
        QCOMPARE(f.edit("edtTotalCheques")->text(), QStringLiteral("75,00"));

        // Shift+Tab in the first cell goes back to the titles; Ctrl+Tab leaves from any cell.
        f.cheques()->editCell(0, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.titles()));
        f.cheques()->editCell(0, 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), f.edit("edtVlrDh"));
    }

    // A click past the end of an empty or half-typed date cell, then digits:
    // they are typed from the first empty place instead of being dropped.
    void aClickInADateCellThenDigitsTypesThem()
    {
        Window f;
        QVERIFY(f.show());
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        // Two rounds: an empty cell, and one already holding "20". The click near the right edge
        // puts the caret past the typed text, and the remaining digits still make "20/03/2031".
        // Escape closes the editor before the next round.
        for (const QString& before : {QString(), QStringLiteral("20")}) {
            f.cheques()->editCell(0, ChequesModel::Vencimento);
            auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(cell);
            cell->clear();   // whatever the line held before
            QTest::keyClicks(cell, before);
            QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() - 2, cell->height() / 2));
            QTest::keyClicks(cell, before.isEmpty() ? QStringLiteral("20032031") : QStringLiteral("032031"));
            QCOMPARE(cell->text(), QStringLiteral("20/03/2031"));
            QTest::keyClick(cell, Qt::Key_Escape);
        }
    }

    void ctrlDeleteRemovesACheque()
    {
        Window f;
        QVERIFY(f.show());
        f.search(QStringLiteral("1"), QStringLiteral("1"));
        // Two lines, numbered 1 and 2, total 30,00. Ctrl+Delete on row 0, answered Yes, removes
        // cheque 1, leaving 20,00 with cheque 2 as the first line.
        f.typeLine(0, completeLine("10,00", "1"));
        f.typeLine(1, completeLine("20,00", "2"));
        QCOMPARE(f.edit("edtTotalCheques")->text(), QStringLiteral("30,00"));
        f.cheques()->setCurrentIndex(f.cheques()->cheques()->index(0, 0));
        f.sink.answers = {MessageSink::Answer::Yes};
        QTest::keyClick(f.cheques(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.edit("edtTotalCheques")->text(), QStringLiteral("20,00"));
        QCOMPARE(f.cheques()->cheques()->lines().at(0).numeroCheque, QStringLiteral("2"));
    }
};

// Generates `main` for the slots. The `.moc` include is needed because the `Q_OBJECT` class is
// declared in this `.cpp`.
QTEST_MAIN(ReceiveWithChequesTest)
#include "cheques_recebe_test.moc"
