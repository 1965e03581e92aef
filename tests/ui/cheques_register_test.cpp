// moc cannot read the C++20 library headers these pull in; it needs none of them.
#ifndef Q_MOC_RUN
#include "finance/cheque/texts.h"
#include "payable_support.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/cheques/cad_ch_pagar.h"
#include "ui/cheques/cad_ch_receber.h"
#include "ui/common/clock.h"
#include "ui/common/enter_nav.h"
#include "ui/common/session.h"
#include "ui_session.h"
#endif

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace fin;
using namespace fin::ui;
using namespace fin::test::payable_ui;
using finance::ChequeTexts;

namespace {

// Fixture shared by both cheque windows: W is the window type, built on s.session once s exists.
template <class W>
struct Window {
    test::UiSession s;
    test::RecordingSink sink;
    W w{s.session};

    QLineEdit* edit(const char* name) { return child<QLineEdit>(&w, QString::fromUtf8(name)); }
    QComboBox* combo(const char* name) { return child<QComboBox>(&w, QString::fromUtf8(name)); }
    QDateEdit* date(const char* name) { return child<QDateEdit>(&w, QString::fromUtf8(name)); }
    void press(const char* name) { child<QPushButton>(&w, QString::fromUtf8(name))->click(); }
    bool show()
    {
        w.show();
        return QTest::qWaitForWindowActive(&w);
    }
    // Starts a new cheque with Incluir and fills company 1, bank 341, agency 801, account 12345,
    // the cheque number (850001 unless given) and party 2, then the value. Two calls with the
    // default number type the same cheque twice, which the duplicate test relies on.
    void typeCheque(const char* value, const char* numero = "850001")
    {
        press("btnIncluir");
        type(edit("DB_edt_cod_empresa"), "1");
        type(edit("DB_edt_codbanc"), "341");
        type(edit("DB_edt_agencia"), "801");
        type(edit("DB_edt_conta"), "12345");
        type(edit("DB_edt_numcheque"), QString::fromUtf8(numero));
        type(edit("DB_edt_cod_parte"), "2");
        type(edit("DB_edt_vlr_cheque"), QString::fromUtf8(value));
    }
    // Counts rows in the given table on the session's database.
    int rows(const char* table) { return test::countOf(s.session.db(), QString::fromLatin1(table)); }
};

} // namespace

class ChequeRegisterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { Clock::setFixed(kNow); }
    void cleanup() { Clock::setFixed(std::nullopt); }

    void theTwoWindowsDifferInTheirPartyAndSecondPerson()
    {
        Window<TFrm_cad_ch_pagar> pagar;
        QVERIFY(pagar.show());
        QCOMPARE(pagar.w.windowTitle(), QStringLiteral("Cadastro de Cheques Emitidos"));
        QStringList groups;
        for (QGroupBox* g : pagar.w.findChildren<QGroupBox*>())
            groups << g->title();
        QCOMPARE(groups, (QStringList{"  Dados do título  ", "  Informações comerciais  ", "  Informações financeiras  "}));
        QCOMPARE(labelTexts(child<QGroupBox>(&pagar.w, "grpDadosTitulo")),
                 (QStringList{"Cód. Banco", "Agencia", "Conta Corrente", "Numero do Cheque"}));
        QCOMPARE(labelTexts(child<QGroupBox>(&pagar.w, "grpInformacoesComerciais")),
                 (QStringList{"Código", "Razão social fornecedor", "Código", "Nome comprador"}));
        QCOMPARE(labelTexts(child<QGroupBox>(&pagar.w, "grpInformacoesFinanceiras")),
                 (QStringList{"Vencimento", "Valor Cheque", "Data emissão", "Observação"}));
        // Both dates start on kNow's day because init fixed the clock.
        QCOMPARE(pagar.date("DTmPckrVencimento")->date(), kNow.date());
        QCOMPARE(pagar.date("DTmPckrDataemissao")->date(), kNow.date());
        // The company code stays disabled until Incluir.
        QVERIFY(!pagar.edit("DB_edt_cod_empresa")->isEnabled());
        test::screenshot(&pagar.w, "cad_ch_pagar_ocioso");
        pagar.press("btnIncluir");
        QCOMPARE(focused(), QStringLiteral("DB_edt_cod_empresa"));
        // The party combo of the payable window lists four suppliers, and the second-person combo
        // lists two buyers.
        QCOMPARE(pagar.combo("dblkcbParte")->count(), 4);    // suppliers
        QCOMPARE(pagar.combo("dblkcbSegunda")->count(), 2);  // buyers
        // Setting the second-person code moves its combo to the matching buyer.
        pagar.edit("DB_edt_cod_segunda")->setText(QStringLiteral("2"));
        QCOMPARE(pagar.combo("dblkcbSegunda")->currentText(), QStringLiteral("Patrícia Gomes"));

        Window<TFrm_cad_ch_receber> receber;
        QVERIFY(receber.show());
        QCOMPARE(receber.w.windowTitle(), QStringLiteral("Cadastro de Cheque Recebido"));
        QCOMPARE(labelTexts(child<QGroupBox>(&receber.w, "grpInformacoesComerciais")),
                 (QStringList{"Código", "Razão social cliente", "Código", "Nome vendedor"}));
        receber.typeCheque("150,00");
        receber.edit("DB_edt_obs")->setText(QStringLiteral("Pagamento da nota 3001"));
        // In the receivable window party 2 is a client, shown by name in the party combo.
        QCOMPARE(receber.combo("dblkcbParte")->currentText(), QStringLiteral("Padaria D'Ouro Ltda"));
        test::screenshot(&receber.w, "cad_ch_receber_digitando");
    }

    void savesAndKeepsTheDatesForTheNextCheque()
    {
        Window<TFrm_cad_ch_receber> f;
        QVERIFY(f.show());
        // "&Salvar" before "&Incluir" finds every field empty.
        f.press("btnSalvar");
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::missingData});
        f.sink.clear();

        f.typeCheque("0,99");
        f.date("DTmPckrVencimento")->setDate(QDate(2031, 4, 20));
        f.press("btnSalvar");
        // Every field is filled and the value is 0,99, yet missingData is shown and focus goes to
        // the company code. The same cheque with 1,00 is saved below, so here the amount alone
        // decides.
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::missingData});
        QCOMPARE(focused(), QStringLiteral("DB_edt_cod_empresa"));
        QVERIFY(f.w.isEditing());
        QCOMPARE(f.rows("CONTA_CHEQUE_RC"), 0);

        f.sink.clear();
        type(f.edit("DB_edt_vlr_cheque"), "abc");
        f.press("btnSalvar");
        // A value that cannot be read is quoted in the message, and focus goes to the value field.
        QCOMPARE(f.sink.texts(), QStringList{"Valor inválido: abc"});
        QCOMPARE(focused(), QStringLiteral("DB_edt_vlr_cheque"));

        f.sink.clear();
        type(f.edit("DB_edt_vlr_cheque"), "1,00");
        f.press("btnSalvar");
        // A saved cheque writes one row, ends editing and empties the value field.
        QCOMPARE(f.sink.texts(), QStringList{ChequeTexts::registered});
        QCOMPARE(f.rows("CONTA_CHEQUE_RC"), 1);
        QVERIFY(!f.w.isEditing());
        QVERIFY(f.edit("DB_edt_vlr_cheque")->text().isEmpty());
        // Columns are read by name from the single row.
        const auto row = query(f.s.session.db(), "SELECT DAT_VENCIMENTO, DAT_CADASTRO, STATUS FROM CONTA_CHEQUE_RC").at(0);
        QCOMPARE(row[QStringLiteral("DAT_VENCIMENTO")].toDate(), base::Date::fromYmd(2031, 4, 20));
        QCOMPARE(row[QStringLiteral("DAT_CADASTRO")].toDate(), base::Date::fromYmd(2031, 3, 14));
        QCOMPARE(row[QStringLiteral("STATUS")].toString(), QStringLiteral("Aberto"));
        // The next cheque keeps the dates last chosen.
        f.press("btnIncluir");
        QCOMPARE(f.date("DTmPckrVencimento")->date(), QDate(2031, 4, 20));
    }

    // The second cheque repeats bank, agency, account and number with another value.
    void theSameChequeAgainIsSavedOnlyWhenTheUserSaysSo()
    {
        Window<TFrm_cad_ch_pagar> f;
        QVERIFY(f.show());
        f.typeCheque("150,00");
        f.press("btnSalvar");
        f.sink.clear();

        f.typeCheque("90,00");
        f.sink.answers = {MessageSink::Answer::No};
        f.press("btnSalvar");
        // With No, one YesNo question is shown, nothing is written, editing goes on, and focus
        // goes to the cheque number.
        QCOMPARE(f.sink.shown.size(), std::size_t(1));
        QCOMPARE(f.sink.shown.at(0).buttons, MessageSink::Buttons::YesNo);
        QVERIFY(f.sink.last().startsWith(QStringLiteral("Já existe cheque cadastrado com banco 341, agência 801")));
        QCOMPARE(f.rows("CONTA_CHEQUE_PG"), 1);
        QVERIFY(f.w.isEditing());   // what was typed stays
        QCOMPARE(focused(), QStringLiteral("DB_edt_numcheque"));

        f.sink.clear();
        // With Yes, the same cheque is written as a second row.
        f.sink.answers = {MessageSink::Answer::Yes};
        f.press("btnSalvar");
        QCOMPARE(f.sink.last(), ChequeTexts::registered);
        QCOMPARE(f.rows("CONTA_CHEQUE_PG"), 2);
    }

    void escapeDropsTheChequeAndEnterWalksTheFields()
    {
        Window<TFrm_cad_ch_receber> f;
        QVERIFY(f.show());
        // Enter navigation moves focus on Return. Thirteen presses from the company code give
        // fourteen names, the field order a user walks.
        EnterNavigation::install();
        f.press("btnIncluir");
        QStringList walk{focused()};
        for (int i = 0; i < 13; ++i) {
            QWidget* w = QApplication::focusWidget();
            QTest::keyClick(w, Qt::Key_Return);
            walk << focused();
        }
        QCOMPARE(walk, (QStringList{"DB_edt_cod_empresa", "cmbEmpresa", "DB_edt_codbanc", "DB_edt_agencia",
                                    "DB_edt_conta", "DB_edt_numcheque", "DB_edt_cod_parte", "dblkcbParte",
                                    "DB_edt_cod_segunda", "dblkcbSegunda", "DTmPckrVencimento", "DB_edt_vlr_cheque",
                                    "DTmPckrDataemissao", "DB_edt_obs"}));
        // Letters are refused by the code boxes as they are typed.
        f.edit("DB_edt_agencia")->setFocus();
        QTest::keyClicks(f.edit("DB_edt_agencia"), "8a0b1");
        // "8a0b1" keeps only its digits, "801".
        QCOMPARE(f.edit("DB_edt_agencia")->text(), QStringLiteral("801"));
        // Escape cancels editing, empties the fields and leaves the window open, with no row
        // written.
        QTest::keyClick(&f.w, Qt::Key_Escape);
        QVERIFY(!f.w.isEditing());
        QVERIFY(f.w.isVisible());
        QVERIFY(f.edit("DB_edt_agencia")->text().isEmpty());
        QCOMPARE(f.rows("CONTA_CHEQUE_RC"), 0);

        // Closing with something typed asks first; No keeps it, an empty cheque closes at once.
        f.press("btnIncluir");
        type(f.edit("DB_edt_numcheque"), "850001");
        f.sink.answers = {MessageSink::Answer::No};
        f.press("btnSair");
        QCOMPARE(f.sink.texts(), QStringList{"Descartar os dados digitados?"});
        QVERIFY(f.w.isVisible());
        QCOMPARE(f.edit("DB_edt_numcheque")->text(), QStringLiteral("850001"));
        f.sink.clear();
        type(f.edit("DB_edt_numcheque"), "");
        f.press("btnSair");
        // Once the number is emptied, Sair closes at once without asking, so an emptied field
        // counts as nothing typed.
        QVERIFY(f.sink.shown.empty());
        QVERIFY(!f.w.isVisible());
    }
};

QTEST_MAIN(ChequeRegisterTest)
#include "cheques_register_test.moc"
