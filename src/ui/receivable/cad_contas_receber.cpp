/*
 * Registers one receivable title. The form stays disabled until "&Incluir" loads the company,
 * document type, seller and bank account lists into m_lists and their combos, clears the boxes and
 * proposes a due date. "&Salvar" sends input() with today's date to
 * finance::RegisterReceivableTitle. Both save and cancel then clear the boxes, empty the lists and
 * disable the form again. The account combo's index and the typed customer code both look up rows
 * in m_lists, so they resolve only while an edit has the lists loaded; m_editing also tells the
 * entry window whether an edit is open.
 */
#include "ui/receivable/cad_contas_receber.h"

#include "finance/receivable/texts.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/entry_window.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"
#include "ui/titles/entry_parts.h"
#include "ui/receivable/receivable_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fin::ui {

using F = finance::ReceivableFields;

namespace {

// Reads a column of a result row as text, with the column name given as a Latin-1 literal.
QString text(const data::Row& r, const char* column)
{
    return r[QString::fromLatin1(column)].toString();
}

} // namespace

Tfrm_Cad_conta_receber::Tfrm_Cad_conta_receber(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frm_Cad_conta_receber"));
    setWindowTitle(QStringLiteral("Cadastro de Título a Receber"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    m_form = new QWidget(this);
    auto* formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    // buildCompany runs after m_form and its layout exist, since it is handed m_form for the
    // company row.
    buildCompany();
    formLayout->addWidget(buildTitleGroup());
    formLayout->addWidget(buildCommercialGroup());
    formLayout->addWidget(buildFinancialGroup());
    formLayout->addWidget(buildObservationGroup());
    formLayout->addWidget(buildBankGroup());
    layout->addWidget(m_form);

    m_buttons = titles::wireEntryButtons(this, [this] { btnIncluirClick(); }, [this] { btnCancelarClick(); },
                                         [this] { btnSalvarClick(); });
    layout->addWidget(m_buttons);

    // The form starts cleared and disabled, so nothing can be typed before "&Incluir" loads the
    // lists.
    clearFields();
    setEditing(false);
    // m_editing is what tells the entry window that an edit is open.
    makeEntryWindow(this, [this] { return m_editing; });
}

void Tfrm_Cad_conta_receber::buildCompany()
{
    const titles::CompanyRow company = titles::addCompanyRow(m_form, F::codEmp);
    m_codEmp = company.code;
    m_empresa = company.list;
}

QGroupBox* Tfrm_Cad_conta_receber::buildTitleGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Dados do título  "), m_form);
    box->setObjectName(QStringLiteral("grpDadosTitulo"));
    auto* g = new QGridLayout(box);
    m_codDoc = bound(makeCodeEdit(box, QStringLiteral("edtCodDoc")), F::codDoc);
    m_codParc = bound(makeCodeEdit(box, QStringLiteral("edtCodParc")), F::codParc);
    m_tipPgto = bound(makeCodeEdit(box, QStringLiteral("edtTipPgto")), F::tipPgto);
    m_tipoDoc = makeList(box, QStringLiteral("cmbTipoDoc"), 30);
    above(g, QStringLiteral("Num. Doc."), m_codDoc, 0, 0);
    above(g, QStringLiteral("Parcela"), m_codParc, 0, 1);
    above(g, QStringLiteral("Cód.Tipo"), m_tipPgto, 0, 2);
    above(g, QStringLiteral("Descrição do tipo de documento"), m_tipoDoc, 0, 3);
    g->setColumnStretch(3, 1);
    bindCodeToList(m_tipPgto, m_tipoDoc);
    return box;
}

QGroupBox* Tfrm_Cad_conta_receber::buildCommercialGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Informações comerciais  "), m_form);
    box->setObjectName(QStringLiteral("grpInformacoesComerciais"));
    auto* g = new QGridLayout(box);
    m_codCliente = bound(makeCodeEdit(box, QStringLiteral("edtCodCliente")), F::codCliente);
    m_consultaCliente = receivable::makeLookupButton(box, QStringLiteral("btnConsultaCliente"));
    m_nomeCliente = makeReadOnly(box, QStringLiteral("edtNomeCliente"));
    m_codVendedor = bound(makeCodeEdit(box, QStringLiteral("edtCodVendedor")), F::codVendedor);
    m_vendedor = makeList(box, QStringLiteral("cmbVendedor"), 30);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), box), 0, 0, 1, 3);
    above(g, QStringLiteral("Código"), m_codCliente, 1, 0);
    g->addWidget(m_consultaCliente, 2, 1);
    g->addWidget(m_nomeCliente, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), box), 3, 0, 1, 3);
    above(g, QStringLiteral("Código"), m_codVendedor, 4, 0);
    g->addWidget(labelFor(QStringLiteral("Nome vendedor"), m_vendedor, box), 4, 2);
    g->addWidget(m_vendedor, 5, 2);
    g->setColumnStretch(2, 1);
    bindCodeToList(m_codVendedor, m_vendedor);
    // textEdited fires only for user typing, not for setText, so a code filled in by the customer
    // lookup does not trigger this search; the lookup is handed the name box as well.
    connect(m_codCliente, &QLineEdit::textEdited, this, [this] { showCustomerName(); });
    onSignal(m_consultaCliente, &QPushButton::clicked, this, [this] { btnConsultaClienteClick(); });
    return box;
}

QGroupBox* Tfrm_Cad_conta_receber::buildFinancialGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Informações financeiras  "), m_form);
    box->setObjectName(QStringLiteral("grpInformacoesFinanceiras"));
    auto* g = new QGridLayout(box);
    m_vencimento = bound(makeDateEdit(box, QStringLiteral("dtpVencimento")), F::datVencimento);
    m_numNota = bound(makeCodeEdit(box, QStringLiteral("edtNumNota")), F::codNotaFiscal);
    m_vlrFatura = bound(makeAmount(box, QStringLiteral("edtVlrFatura")), F::vlrFatura);
    m_vlrDesconto = bound(makeAmount(box, QStringLiteral("edtVlrDesconto")), F::vlrAbatimento);
    m_vlrTitulo = bound(makeAmount(box, QStringLiteral("edtVlrTitulo")), F::vlrTitulo);
    m_vlrJuroDiario = bound(makeAmount(box, QStringLiteral("edtVlrJuroDiario")), F::vlrJuroDiario);
    m_vlrMulta = bound(makeAmount(box, QStringLiteral("edtVlrMulta")), F::vlrMulta);
    above(g, QStringLiteral("Vencimento"), m_vencimento, 0, 0);
    above(g, QStringLiteral("Núm. Nota"), m_numNota, 0, 1);
    above(g, QStringLiteral("Valor nota fiscal"), m_vlrFatura, 0, 2);
    above(g, QStringLiteral("Desc. Financeiro"), m_vlrDesconto, 0, 3);
    above(g, QStringLiteral("Valor do título"), m_vlrTitulo, 2, 0);
    above(g, QStringLiteral("Valor juro diário"), m_vlrJuroDiario, 2, 1);
    above(g, QStringLiteral("Valor da multa"), m_vlrMulta, 2, 2);
    g->setColumnStretch(4, 1);
    // The suggested interest and fine are reached with the mouse: Tab skips them.
    m_vlrJuroDiario->setFocusPolicy(Qt::ClickFocus);
    m_vlrMulta->setFocusPolicy(Qt::ClickFocus);
    // Leaving the title value box proposes the daily interest and fine from it.
    onLeave(m_vlrTitulo, [this] { suggestInterestAndFine(); });
    return box;
}

QGroupBox* Tfrm_Cad_conta_receber::buildObservationGroup()
{
    auto* box = new QGroupBox(QStringLiteral("Observação"), m_form);
    box->setObjectName(QStringLiteral("grpObservacao"));
    auto* l = new QVBoxLayout(box);
    m_obs = bound(makeEdit(box, QStringLiteral("mmObs"), 80), F::desObs);
    l->addWidget(m_obs);
    return box;
}

QGroupBox* Tfrm_Cad_conta_receber::buildBankGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Dados bancário  "), m_form);
    box->setObjectName(QStringLiteral("grpDadosBancario"));
    auto* g = new QGridLayout(box);
    m_contaCorrente = makeList(box, QStringLiteral("cmbContaCorrente"), 34);
    // The account list itself is bound to the contaCorrente field; the boxes below only show the
    // chosen account's bank data.
    bindField(m_contaCorrente, F::contaCorrente);
    m_codBanco = makeReadOnly(box, QStringLiteral("edtCodBanco"));
    m_agencia = makeReadOnly(box, QStringLiteral("edtAgencia"));
    m_numConta = makeReadOnly(box, QStringLiteral("edtNumConta"));
    m_digito = makeReadOnly(box, QStringLiteral("edtDigito"));
    m_nossoNumero = makeReadOnly(box, QStringLiteral("edtNossoNumero"));
    above(g, QStringLiteral("Banco/agencia/conta corrente"), m_contaCorrente, 0, 0, 5);
    above(g, QStringLiteral("Cód. Banco"), m_codBanco, 2, 0);
    above(g, QStringLiteral("Agência"), m_agencia, 2, 1);
    above(g, QStringLiteral("Núm. Conta"), m_numConta, 2, 2);
    above(g, QStringLiteral("Díg."), m_digito, 2, 3);
    above(g, QStringLiteral("Nosso Número"), m_nossoNumero, 2, 4);
    // The digit box is held to the width of two digits plus 14 pixels.
    m_digito->setMaximumWidth(m_digito->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 14);
    g->setColumnStretch(4, 1);
    // accountChanged also runs with index -1 when releaseLists clears the list, which empties the
    // five bank boxes.
    connect(m_contaCorrente, &QComboBox::currentIndexChanged, this, [this](int i) { accountChanged(i); });
    return box;
}

void Tfrm_Cad_conta_receber::keyPressEvent(QKeyEvent* event)
{
    // escapePressesCancelar returns true when it has handled the key; anything else goes to
    // QDialog.
    if (!titles::escapePressesCancelar(event, m_buttons))
        QDialog::keyPressEvent(event);
}

void Tfrm_Cad_conta_receber::btnIncluirClick()
{
    // The lists are reloaded on each "&Incluir", so rows added since the last title are offered.
    m_lists = finance::loadReceivableEntryLists(m_session.db());
    fillCombo(m_empresa, m_lists.companies, QStringLiteral("COD_EMP"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    fillCombo(m_tipoDoc, m_lists.documentTypes, QStringLiteral("COD_TIP_DOC"), {QStringLiteral("DES_TIP_DOC")});
    fillCombo(m_vendedor, m_lists.sellers, QStringLiteral("COD_VENDEDOR"), {QStringLiteral("NOM_VENDEDOR")});
    // Each account entry is labelled from its bank, agency and account number columns.
    fillCombo(m_contaCorrente, m_lists.accounts, QStringLiteral("COD_CONTA_CORRENTE"),
              {QStringLiteral("COD_BANCO"), QStringLiteral("COD_AGENCIA"), QStringLiteral("COD_CONTA_CORRENTE")});
    // clearFields runs after the lists are filled and before the due date is set, so its today
    // date does not overwrite the proposal below.
    clearFields();
    // The proposed due date comes from finance::newReceivableEntry for today, converted from the
    // base date form to a QDate.
    m_vencimento->setDate(toQDate(finance::newReceivableEntry(toBaseDate(Clock::today())).datVencimento));
    // The form is enabled before the focus is set, since a disabled widget cannot take focus.
    setEditing(true);
    m_codEmp->setFocus();
}

void Tfrm_Cad_conta_receber::btnCancelarClick()
{
    clearFields();
    releaseLists();
    setEditing(false);
}

void Tfrm_Cad_conta_receber::btnSalvarClick()
{
    // input() is read before clearFields, which would otherwise wipe the typed values.
    const finance::ReceivableRegistered outcome =
        finance::RegisterReceivableTitle(m_session.db(), input(), toBaseDate(Clock::today()));
    // The edit and the lists are released: a further title starts with
    // "&Incluir", which shows the account's advanced number.
    clearFields();
    releaseLists();
    setEditing(false);
    // The outcome's message is shown after the form is released, whatever it says.
    messages().info(outcome.message);
}

void Tfrm_Cad_conta_receber::btnConsultaClienteClick()
{
    // The lookup is given both the code box and the name box to fill.
    receivable::chooseCustomer(m_session, this, m_codCliente, m_nomeCliente);
}

void Tfrm_Cad_conta_receber::setEditing(bool editing)
{
    m_editing = editing;
    // Disabling m_form disables every box placed on it.
    m_form->setEnabled(editing);
}

void Tfrm_Cad_conta_receber::clearFields()
{
    titles::clearEntryForm(m_form);
    // After the generic clearing, the due date is set back to today.
    m_vencimento->setDate(Clock::today());
}

void Tfrm_Cad_conta_receber::releaseLists()
{
    // Clearing each list raises its index change with -1, which for the account list empties the
    // bank boxes. m_lists is emptied afterwards, so no index can reach old rows.
    for (QComboBox* c : m_form->findChildren<QComboBox*>())
        c->clear();
    m_lists = {};
}

void Tfrm_Cad_conta_receber::accountChanged(int index)
{
    // The index is taken as a position in m_lists.accounts, the vector the combo was filled from.
    // An index of -1 or one past its end, as after releaseLists, empties all five boxes.
    const bool chosen = index >= 0 && index < static_cast<int>(m_lists.accounts.size());
    const data::Row* a = chosen ? &m_lists.accounts[static_cast<std::size_t>(index)] : nullptr;
    m_codBanco->setText(a ? text(*a, "COD_BANCO") : QString());
    m_agencia->setText(a ? text(*a, "COD_AGENCIA") : QString());
    m_numConta->setText(a ? text(*a, "COD_CONTA_CORRENTE") : QString());
    m_digito->setText(a ? text(*a, "DIGITO_CONTA_CORRENTE") : QString());
    m_nossoNumero->setText(a ? text(*a, "COD_NOSSO_NUM") : QString());
}

void Tfrm_Cad_conta_receber::showCustomerName()
{
    // A code typed by hand shows the customer's name, as the lookup would.
    const QString code = m_codCliente->text().trimmed();
    const QString emp = m_codEmp->text().trimmed();
    // The name is cleared first, so a code with no match leaves it empty.
    m_nomeCliente->clear();
    // The first matching row wins, and an empty company box matches any company. For code 12 with
    // company 3, only a row with COD_CLIENTE 12 and COD_EMP 3 fits, and the name shows as razão
    // social, a hyphen, then nome fantasia.
    for (const data::Row& r : m_lists.customers)
        if (text(r, "COD_CLIENTE") == code && (emp.isEmpty() || text(r, "COD_EMP") == emp)) {
            m_nomeCliente->setText(text(r, "NOM_RAZAO_SOCIAL") + u'-' + text(r, "NOM_FANTASIA"));
            // The cursor goes to the start so the beginning of a long name is visible.
            m_nomeCliente->setCursorPosition(0);
            return;
        }
}

void Tfrm_Cad_conta_receber::suggestInterestAndFine()
{
    // Leaving the value box while no edit is open proposes nothing.
    if (!m_editing)
        return;
    // When finance::suggestInterestAndFine gives no suggestion, whatever is already in the two
    // boxes stays.
    if (const auto s = finance::suggestInterestAndFine(m_vlrTitulo->text())) {
        m_vlrJuroDiario->setText(s->juroDiario);
        m_vlrMulta->setText(s->multa);
    }
}

finance::ReceivableEntryInput Tfrm_Cad_conta_receber::input() const
{
    finance::ReceivableEntryInput in;
    in.codEmp = m_codEmp->text();
    in.codDoc = m_codDoc->text();
    in.codParc = m_codParc->text();
    in.tipPgto = m_tipPgto->text();
    in.codCliente = m_codCliente->text();
    in.codVendedor = m_codVendedor->text();
    // The due date is the only field converted here; every other field goes as typed text.
    in.datVencimento = toBaseDate(m_vencimento->date());
    in.codNotaFiscal = m_numNota->text();
    in.vlrFatura = m_vlrFatura->text();
    in.vlrAbatimento = m_vlrDesconto->text();
    in.vlrTitulo = m_vlrTitulo->text();
    in.vlrJuroDiario = m_vlrJuroDiario->text();
    in.vlrMulta = m_vlrMulta->text();
    in.desObs = m_obs->text();
    // The account key is set only for a valid list index, so with no account chosen in.conta keeps
    // its default.
    const int i = m_contaCorrente->currentIndex();
    if (i >= 0 && i < static_cast<int>(m_lists.accounts.size())) {
        const data::Row& a = m_lists.accounts[static_cast<std::size_t>(i)];
        // The company and bank codes are read as integers, and the agency and account number as
        // text.
        in.conta = finance::BankAccountKey{a[QStringLiteral("COD_EMP")].toInt(), a[QStringLiteral("COD_BANCO")].toInt(),
                                           text(a, "COD_AGENCIA"), text(a, "COD_CONTA_CORRENTE")};
    }
    return in;
}

} // namespace fin::ui
