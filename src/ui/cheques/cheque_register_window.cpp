/*
 * Builds and drives the cheque register dialog shared by the issued and received windows, which
 * differ only in the register value and the texts they pass in. The form is disabled until
 * "&Incluir" loads the company, party and second-person lists for the register and clears the
 * boxes; "&Salvar" gathers the boxes into a ChequeEntryInput and hands it to RegisterCheque with
 * today's date, and both save and cancel clear the boxes, empty the lists and disable the form
 * again. m_editing and the form's enabled state always change together through setEditing, and the
 * close guard relies on m_editing.
 */
#include "ui/cheques/cheque_register_window.h"

#include "finance/cheque/texts.h"
#include "ui/cheques/cheque_widgets.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/entry_window.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fin::ui {

using F = finance::ChequeFields;
using cheques::makeDigitsEdit;

namespace {

// Returns the same edit so that creating, binding and storing a box fit in one assignment.
QLineEdit* bound(QLineEdit* e, const QString& field)
{
    bindField(e, field);
    return e;
}

} // namespace

ChequeRegisterWindow::ChequeRegisterWindow(Session& session, finance::ChequeRegister reg, const Texts& texts,
                                           QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_register(reg)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    m_form = new QWidget(this);
    auto* formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(buildCompany());
    formLayout->addWidget(buildChequeGroup());
    formLayout->addWidget(buildCommercialGroup(texts));
    formLayout->addWidget(buildFinancialGroup());
    layout->addWidget(m_form);

    m_buttons = entryButtons(this);
    layout->addWidget(m_buttons);
    onSignal(m_buttons->button(QStringLiteral("btnIncluir")), &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    onSignal(m_buttons->button(QStringLiteral("btnCancelar")), &QPushButton::clicked, this,
             [this] { btnCancelarClick(); });
    onSave(m_buttons->button(QStringLiteral("btnSalvar")), this, [this] { btnSalvarClick(); });
    connect(m_buttons->button(QStringLiteral("btnSair")), &QPushButton::clicked, this, &QDialog::close);

    // Sets Tab order from the company code down to the observation box; the command buttons are
    // not part of this chain.
    cheques::tabChain({m_codEmp, m_empresa, m_codBanco, m_agencia, m_conta, m_numero, m_codParte, m_parte, m_codSegunda,
                 m_segunda, m_vencimento, m_valor, m_emissao, m_obs});
    // Width fixed to 535 while the height follows what the four groups need.
    resize(535, sizeHint().height());
    // The window opens with blank boxes, no list entry chosen and the form disabled.
    clearFields();
    setEditing(false);
    // What was typed is not lost by a close; "&Cancelar" is the discard.
    makeEntryWindow(this, [this] { return m_editing && cheques::anyTyped(m_form); });
}

QWidget* ChequeRegisterWindow::buildCompany()
{
    const cheques::CompanyPanel company = cheques::makeCompanyPanel(m_form, F::codEmp);
    m_codEmp = company.code;
    m_empresa = company.list;
    return company.panel;
}

QWidget* ChequeRegisterWindow::buildChequeGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Dados do título  "), m_form);
    box->setObjectName(QStringLiteral("grpDadosTitulo"));
    auto* g = new QGridLayout(box);
    m_codBanco = bound(makeDigitsEdit(box, QStringLiteral("DB_edt_codbanc")), F::codBanco);
    m_agencia = bound(makeDigitsEdit(box, QStringLiteral("DB_edt_agencia")), F::codAgencia);
    m_conta = bound(makeDigitsEdit(box, QStringLiteral("DB_edt_conta")), F::codConta);
    m_numero = bound(makeDigitsEdit(box, QStringLiteral("DB_edt_numcheque")), F::numeroCheque);
    above(g, QStringLiteral("Cód. Banco"), m_codBanco, 0, 0);
    above(g, QStringLiteral("Agencia"), m_agencia, 0, 1);
    above(g, QStringLiteral("Conta Corrente"), m_conta, 0, 2);
    above(g, QStringLiteral("Numero do Cheque"), m_numero, 0, 3);
    g->setColumnStretch(4, 1);
    return box;
}

QWidget* ChequeRegisterWindow::buildCommercialGroup(const Texts& texts)
{
    auto* box = new QGroupBox(QStringLiteral("  Informações comerciais  "), m_form);
    box->setObjectName(QStringLiteral("grpInformacoesComerciais"));
    auto* g = new QGridLayout(box);
    m_codParte = bound(makeDigitsEdit(box, QStringLiteral("DB_edt_cod_parte")), F::codParte);
    // The party and second-person lists stay empty until "&Incluir" fills them; bindCodeToList
    // below ties each code box to its list.
    m_parte = makeList(box, QStringLiteral("dblkcbParte"), 30);
    m_codSegunda = bound(makeDigitsEdit(box, QStringLiteral("DB_edt_cod_segunda")), F::codSegunda);
    m_segunda = makeList(box, QStringLiteral("dblkcbSegunda"), 30);
    above(g, QStringLiteral("Código"), m_codParte, 0, 0);
    above(g, texts.partyLabel, m_parte, 0, 1);
    above(g, QStringLiteral("Código"), m_codSegunda, 2, 0);
    above(g, texts.secondLabel, m_segunda, 2, 1);
    g->setColumnStretch(1, 1);
    bindCodeToList(m_codParte, m_parte);
    bindCodeToList(m_codSegunda, m_segunda);
    return box;
}

QWidget* ChequeRegisterWindow::buildFinancialGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Informações financeiras  "), m_form);
    box->setObjectName(QStringLiteral("grpInformacoesFinanceiras"));
    auto* g = new QGridLayout(box);
    m_vencimento = makeDateEdit(box, QStringLiteral("DTmPckrVencimento"));
    bindField(m_vencimento, F::datVencimento);
    m_valor = bound(makeAmount(box, QStringLiteral("DB_edt_vlr_cheque")), F::vlrCheque);
    m_emissao = makeDateEdit(box, QStringLiteral("DTmPckrDataemissao"));
    bindField(m_emissao, F::dataEmissao);
    m_obs = bound(makeEdit(box, QStringLiteral("DB_edt_obs"), 80), F::observacao);
    above(g, QStringLiteral("Vencimento"), m_vencimento, 0, 0);
    above(g, QStringLiteral("Valor Cheque"), m_valor, 0, 1);
    above(g, QStringLiteral("Data emissão"), m_emissao, 0, 2);
    above(g, QStringLiteral("Observação"), m_obs, 2, 0, 4);
    g->setColumnStretch(3, 1);
    return box;
}

void ChequeRegisterWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc drops the cheque being typed, as "&Cancelar" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_buttons->button(QStringLiteral("btnCancelar"))->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ChequeRegisterWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dates are set from the clock only on the first show; clearFields leaves the date boxes
    // alone, so later cheques keep whatever dates were last chosen.
    if (!m_datesSet) {
        m_vencimento->setDate(Clock::today());
        m_emissao->setDate(Clock::today());
        m_datesSet = true;
    }
}

void ChequeRegisterWindow::btnIncluirClick()
{
    // The lists are loaded afresh on every "&Incluir" for this window's register, since save and
    // cancel empty them.
    const finance::ChequeEntryLists lists = finance::loadChequeEntryLists(m_session.db(), m_register);
    fillCombo(m_empresa, lists.companies, QStringLiteral("COD_EMP"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    fillCombo(m_parte, lists.parties, QStringLiteral("CODIGO"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    fillCombo(m_segunda, lists.secondPersons, QStringLiteral("CODIGO"), {QStringLiteral("NOME")});
    // Run after filling, so that no company, party or second person starts out chosen.
    clearFields();
    setEditing(true);
    m_codEmp->setFocus();
}

void ChequeRegisterWindow::btnCancelarClick()
{
    clearFields();
    releaseLists();
    setEditing(false);
}

void ChequeRegisterWindow::btnSalvarClick()
{
    // Taken once, so the retry after a duplicate warning is registered with the same date as the
    // first attempt.
    const base::Date today = toBaseDate(Clock::today());
    QString message;
    try {
        message = finance::RegisterCheque(m_session.db(), m_register, input(), today);
    } catch (const finance::DuplicateChequeError& e) {
        // Answering no leaves the form as typed and still editable, with focus on the cheque
        // number; answering yes registers again with the extra true argument.
        if (!messages().askYesNo(kAppTitle, e.message())) {
            m_numero->setFocus();
            return;
        }
        message = finance::RegisterCheque(m_session.db(), m_register, input(), today, true);
    }
    // The next cheque starts with "&Incluir" and keeps the dates last chosen.
    clearFields();
    releaseLists();
    setEditing(false);
    messages().info(message);
}

void ChequeRegisterWindow::setEditing(bool editing)
{
    m_editing = editing;
    m_form->setEnabled(editing);
}

void ChequeRegisterWindow::clearFields()
{
    // The date boxes are not cleared, unlike every line edit.
    for (QLineEdit* e : {m_codEmp, m_codBanco, m_agencia, m_conta, m_numero, m_codParte, m_codSegunda, m_valor, m_obs})
        e->clear();
    // Index -1 shows no choice while keeping the loaded items; releaseLists is what drops them.
    for (QComboBox* c : {m_empresa, m_parte, m_segunda})
        c->setCurrentIndex(-1);
}

void ChequeRegisterWindow::releaseLists()
{
    for (QComboBox* c : {m_empresa, m_parte, m_segunda})
        c->clear();
}

finance::ChequeEntryInput ChequeRegisterWindow::input() const
{
    // The boxes' raw texts are passed on as typed; checking them is left to RegisterCheque.
    finance::ChequeEntryInput in;
    in.codEmp = m_codEmp->text();
    in.codBanco = m_codBanco->text();
    in.codAgencia = m_agencia->text();
    in.codConta = m_conta->text();
    in.numeroCheque = m_numero->text();
    in.codParte = m_codParte->text();
    in.codSegunda = m_codSegunda->text();
    in.vlrCheque = m_valor->text();
    in.datVencimento = toBaseDate(m_vencimento->date());
    in.dataEmissao = toBaseDate(m_emissao->date());
    in.observacao = m_obs->text();
    return in;
}

} // namespace fin::ui
