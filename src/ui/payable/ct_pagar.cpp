/*
 * Enters new payable titles in a modal dialog whose form stays disabled until "&Incluir". That
 * button loads the combo lists and a fresh entry; "&Salvar" registers the title and disables the
 * form again, and "&Cancelar" just discards it. The amount fields and the emission date are
 * checked as the user leaves them, and a refusal puts the cursor back through refuseAt. The
 * management account comes only from the session's shared selection record after the account
 * lookup. fill and input carry a PayableEntryInput into and out of the form, converting dates with
 * toQDate and toBaseDate.
 */
#include "ui/payable/ct_pagar.h"

#include "finance/payable/lists.h"
#include "finance/payable/texts.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/enter_nav.h"
#include "ui/common/entry_window.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/lookups.h"
#include "ui/common/messages.h"
#include "ui/common/refusal.h"
#include "ui/common/session.h"
#include "ui/titles/entry_parts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fin::ui {

using finance::PayableEntryAmount;
using finance::PayableFields;

namespace {

// The interest and fine stand out in bold red.
void boldRed(QWidget* w)
{
    // Bold on the widget's own font, so the size and family it inherited stay.
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {   // disabled stays grey
        // Text colours an edit's typed text and WindowText a label's caption, so one function
        // serves both kinds of widget.
        p.setColor(g, QPalette::Text, Qt::red);
        p.setColor(g, QPalette::WindowText, Qt::red);
    }
    w->setPalette(p);
}

} // namespace

TFrm_ct_pagar::TFrm_ct_pagar(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Frm_ct_pagar"));
    setWindowTitle(QStringLiteral("Cadastro de título a pagar"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    m_form = new QWidget(this);
    auto* formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    // buildCompany places its row straight into m_form, while the other builders return group
    // boxes for the layout; all of them need m_form to exist already.
    buildCompany();
    formLayout->addWidget(buildTitleGroup());
    formLayout->addWidget(buildCommercialGroup());
    formLayout->addWidget(buildManagementGroup());
    formLayout->addWidget(buildFinancialGroup());
    formLayout->addWidget(buildObservationGroup());
    layout->addWidget(m_form);

    // The three handlers are Incluir, Cancelar and Salvar; the returned box is kept for the Escape
    // key and for leavingToDiscard.
    m_buttons = titles::wireEntryButtons(this, [this] { btnIncluirClick(); }, [this] { btnCancelarClick(); },
                                         [this] { btnSalvarClick(); });
    layout->addWidget(m_buttons);

    // Wired only after every field has been built, since the checks capture their pointers.
    wireChecks();
    // The paid amount and its caption are built like the other amounts but stay hidden in this
    // window.
    m_lblVlrPago->hide();
    m_vlrPago->hide();
    // Clearing before disabling makes the window open empty and inactive, with both dates on
    // today.
    clearFields();
    setEditing(false);
    // The predicate reads m_editing at each call, so it always sees the current state rather than
    // the state at construction.
    makeEntryWindow(this, [this] { return m_editing; });
}

void TFrm_ct_pagar::buildCompany()
{
    const titles::CompanyRow company = titles::addCompanyRow(m_form, PayableFields::codEmp);
    m_codEmp = company.code;
    m_empresa = company.list;
}

QGroupBox* TFrm_ct_pagar::buildTitleGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Dados do título  "), m_form);
    box->setObjectName(QStringLiteral("grpDadosTitulo"));
    auto* g = new QGridLayout(box);
    m_codDoc = bound(makeCodeEdit(box, QStringLiteral("edtCodDoc")), PayableFields::codDoc);
    m_codParc = bound(makeCodeEdit(box, QStringLiteral("edtCodParc")), PayableFields::codParc);
    m_codTipDoc = bound(makeCodeEdit(box, QStringLiteral("edtCodTipDoc")), PayableFields::codTipDoc);
    m_tipoDoc = makeList(box, QStringLiteral("cmbTipoDoc"), 30);
    // above places the caption at (row, column) and the control one row below, so the code edits
    // sit on row 1, the row where the type list joins in column 3.
    above(g, QStringLiteral("Num. Doc."), m_codDoc, 0, 0);
    above(g, QStringLiteral("Parcela"), m_codParc, 0, 1);
    above(g, QStringLiteral("Cód.Tipo"), m_codTipDoc, 0, 2);
    g->addWidget(m_tipoDoc, 1, 3);
    g->setColumnStretch(3, 1);
    bindCodeToList(m_codTipDoc, m_tipoDoc);
    return box;
}

QGroupBox* TFrm_ct_pagar::buildCommercialGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Informações comerciais  "), m_form);
    box->setObjectName(QStringLiteral("grpInformacoesComerciais"));
    auto* g = new QGridLayout(box);
    m_codFornecedor = bound(makeCodeEdit(box, QStringLiteral("edtCodFornecedor")), PayableFields::codFornecedor);
    m_fornecedor = makeList(box, QStringLiteral("cmbFornecedor"), 30);
    m_codComprador = bound(makeCodeEdit(box, QStringLiteral("edtCodComprador")), PayableFields::codComprador);
    m_comprador = makeList(box, QStringLiteral("cmbComprador"), 30);
    above(g, QStringLiteral("Fornecedor"), m_codFornecedor, 0, 0);
    // Each list sits beside its code edit, one row under the caption, the supplier on row 1 and
    // the buyer on row 3.
    g->addWidget(m_fornecedor, 1, 1);
    above(g, QStringLiteral("Comprador"), m_codComprador, 2, 0);
    g->addWidget(m_comprador, 3, 1);
    g->setColumnStretch(1, 1);
    bindCodeToList(m_codFornecedor, m_fornecedor);
    bindCodeToList(m_codComprador, m_comprador);
    return box;
}

QGroupBox* TFrm_ct_pagar::buildManagementGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Informações gerenciais  "), m_form);
    box->setObjectName(QStringLiteral("grpInformacoesGerenciais"));
    auto* g = new QGridLayout(box);
    // Filled only by the account look-up.
    m_codConta = bound(makeCodeEdit(box, QStringLiteral("edtCodConta")), PayableFields::codConta);
    m_codConta->setReadOnly(true);
    // Without focus it is also passed over when the cursor moves through the form.
    m_codConta->setFocusPolicy(Qt::NoFocus);
    m_contaLookup = new QPushButton(QStringLiteral("..."), box);
    m_contaLookup->setObjectName(QStringLiteral("btnContaGerencial"));
    m_contaLookup->setToolTip(QStringLiteral("Click aqui para consultar as contas gerenciais."));
    // Just wide enough for the three dots plus 24 pixels of margin.
    m_contaLookup->setMaximumWidth(m_contaLookup->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    // Enter on the button opens the look-up instead of moving on.
    m_contaLookup->setAutoDefault(true);
    markBitmapButton(m_contaLookup);
    m_desConta = makeReadOnly(box, QStringLiteral("edtDesConta"));
    above(g, QStringLiteral("Conta gerencial"), m_codConta, 0, 0);
    g->addWidget(m_contaLookup, 1, 1);
    g->addWidget(m_desConta, 1, 2);
    g->setColumnStretch(2, 1);
    // Connected through onSignal, the click runs guarded, so an error of the lookup ends in the
    // standard error box instead of escaping the handler.
    onSignal(m_contaLookup, &QPushButton::clicked, this, [this] { btnContaGerencialClick(); });
    return box;
}

QGroupBox* TFrm_ct_pagar::buildFinancialGroup()
{
    auto* box = new QGroupBox(QStringLiteral("  Informações financeiras  "), m_form);
    box->setObjectName(QStringLiteral("grpInformacoesFinanceiras"));
    auto* g = new QGridLayout(box);
    m_emissao = bound(makeDateEdit(box, QStringLiteral("dtpEmissao")), PayableFields::datEmissao);
    m_vencimento = bound(makeDateEdit(box, QStringLiteral("dtpVencimento")), PayableFields::datVencimento);
    m_dias = makeCodeEdit(box, QStringLiteral("edtDias"));
    m_vlrNotaFiscal = bound(makeAmount(box, QStringLiteral("edtVlrNotaFiscal")), PayableFields::vlrNotaFiscal);
    m_vlrDesconto = bound(makeAmount(box, QStringLiteral("edtVlrDesconto")), PayableFields::vlrDesconto);
    m_vlrTitulo = bound(makeAmount(box, QStringLiteral("edtVlrTitulo")), PayableFields::vlrTitulo);
    m_vlrJuroDiario = bound(makeAmount(box, QStringLiteral("edtVlrJuroDiario")), PayableFields::vlrJuroDiario);
    m_perMulta = bound(makeAmount(box, QStringLiteral("edtPerMulta")), PayableFields::perMulta);
    m_vlrPago = makeAmount(box, QStringLiteral("edtVlrPago"));
    above(g, QStringLiteral("Data emissão"), m_emissao, 0, 0);
    above(g, QStringLiteral("Vencimento"), m_vencimento, 0, 1);
    above(g, QStringLiteral("Dias"), m_dias, 0, 2);
    above(g, QStringLiteral("Valor nota fiscal"), m_vlrNotaFiscal, 2, 0);
    above(g, QStringLiteral("Desc. Financeiro"), m_vlrDesconto, 2, 1);
    above(g, QStringLiteral("Valor do título"), m_vlrTitulo, 2, 2);
    above(g, QStringLiteral("Valor juro diário"), m_vlrJuroDiario, 4, 0);
    above(g, QStringLiteral("Perc. da multa"), m_perMulta, 4, 1);
    above(g, QStringLiteral("Valor pago"), m_vlrPago, 4, 2);
    // Position (4, 2) holds the caption that above placed for "Valor pago"; it is kept so the
    // constructor can hide it along with the edit.
    m_lblVlrPago = qobject_cast<QLabel*>(g->itemAtPosition(4, 2)->widget());
    // Rows 4 and 5 of columns 0 and 1 hold the captions and edits of the daily interest and the
    // fine percentage.
    for (int row : {5, 4}) {
        boldRed(g->itemAtPosition(row, 0)->widget());
        boldRed(g->itemAtPosition(row, 1)->widget());
    }
    // The empty column 3 takes the extra width, so the three field columns keep their own sizes.
    g->setColumnStretch(3, 1);
    return box;
}

QGroupBox* TFrm_ct_pagar::buildObservationGroup()
{
    auto* box = new QGroupBox(QStringLiteral("Observação"), m_form);
    box->setObjectName(QStringLiteral("grpObservacao"));
    auto* l = new QVBoxLayout(box);
    m_obs = bound(makeUpperEdit(box, QStringLiteral("mmObs"), 80), PayableFields::desObs);
    l->addWidget(m_obs);
    return box;
}

void TFrm_ct_pagar::wireChecks()
{
    // Each amount is checked as its own kind; the emission date has a separate check below.
    const std::pair<PayableEntryAmount, QLineEdit*> amounts[] = {
        {PayableEntryAmount::NotaFiscal, m_vlrNotaFiscal}, {PayableEntryAmount::Desconto, m_vlrDesconto},
        {PayableEntryAmount::Titulo, m_vlrTitulo},         {PayableEntryAmount::JuroDiario, m_vlrJuroDiario},
        {PayableEntryAmount::PerMulta, m_perMulta},
    };
    for (const auto& [which, field] : amounts)
        onLeave(field, [this, which = which, field = field] { checkAmount(which, field); });
    onLeave(m_emissao, [this] { checkEmission(); });
}

void TFrm_ct_pagar::keyPressEvent(QKeyEvent* event)
{
    // Only keys the helper does not take reach QDialog, whose own Escape handling would reject the
    // dialog.
    if (!titles::escapePressesCancelar(event, m_buttons))
        QDialog::keyPressEvent(event);
}

void TFrm_ct_pagar::btnIncluirClick()
{
    // The lists are reloaded from the main connection on every Incluir; if loading throws, the
    // form has not yet been touched.
    const finance::PayableEntryLists lists = finance::loadPayableEntryLists(m_session.db());
    fillCombo(m_empresa, lists.companies, QStringLiteral("COD_EMP"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    fillCombo(m_tipoDoc, lists.documentTypes, QStringLiteral("COD_TIP_DOC"), {QStringLiteral("DES_TIP_DOC")});
    fillCombo(m_fornecedor, lists.suppliers, QStringLiteral("COD_FORNECEDOR"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    fillCombo(m_comprador, lists.buyers, QStringLiteral("COD_COMPRADOR"), {QStringLiteral("DES_NOM")});
    // Clearing first means nothing of the previous title survives in a field that the new entry
    // leaves unset.
    clearFields();
    // The new entry is built for today's date as the base date, and fill then sets both date boxes
    // from it.
    fill(finance::newPayableEntry(toBaseDate(Clock::today())));
    setEditing(true);
    // Focus is set only after the form is enabled, because a disabled control cannot take it.
    m_codEmp->setFocus();
}

void TFrm_ct_pagar::btnCancelarClick()
{
    // Discards the title without asking, whatever was typed.
    clearFields();
    setEditing(false);
}

void TFrm_ct_pagar::btnSalvarClick()
{
    // If registering throws, the lines below never run, so the form keeps what was typed and stays
    // open for a correction.
    const finance::RegisterOutcome outcome =
        finance::RegisterPayableTitle(m_session.db(), input(), toBaseDate(Clock::today()));
    // The edit is released: a further title starts with "&Incluir".
    clearFields();
    setEditing(false);
    // The outcome's message is shown only after the form is already cleared and disabled.
    messages().info(outcome.message);
}

void TFrm_ct_pagar::btnContaGerencialClick()
{
    // The choice is read back from the session's TFiltro, not from a return value; that record
    // lasts the whole run, so whatever it holds after the call, including an earlier choice, is
    // applied.
    chooseManagementAccount(m_session, this);
    const TFiltro& f = m_session.filtro();
    if (f.codConta < 0)
        return;   // nothing was ever chosen
    m_codConta->setText(QString::number(f.codConta));
    m_desConta->setText(f.desConta);
    // Moves to the start so a long description shows its beginning rather than its end.
    m_desConta->setCursorPosition(0);
}

void TFrm_ct_pagar::setEditing(bool editing)
{
    m_editing = editing;
    // Disabling m_form disables every field, but not the buttons, which live outside it.
    m_form->setEnabled(editing);
}

void TFrm_ct_pagar::clearFields()
{
    // The date boxes cannot be empty, so after the general clear they are set to today.
    titles::clearEntryForm(m_form);
    m_emissao->setDate(Clock::today());
    m_vencimento->setDate(Clock::today());
}

void TFrm_ct_pagar::fill(const finance::PayableEntryInput& in)
{
    m_codEmp->setText(in.codEmp);
    m_codDoc->setText(in.codDoc);
    m_codParc->setText(in.codParc);
    m_codTipDoc->setText(in.codTipDoc);
    m_codFornecedor->setText(in.codFornecedor);
    m_codComprador->setText(in.codComprador);
    m_codConta->setText(in.codConta);
    m_emissao->setDate(toQDate(in.datEmissao));
    m_vencimento->setDate(toQDate(in.datVencimento));
    m_vlrNotaFiscal->setText(in.vlrNotaFiscal);
    m_vlrDesconto->setText(in.vlrDesconto);
    m_vlrTitulo->setText(in.vlrTitulo);
    m_vlrJuroDiario->setText(in.vlrJuroDiario);
    m_perMulta->setText(in.perMulta);
    m_obs->setText(in.desObs);
}

finance::PayableEntryInput TFrm_ct_pagar::input() const
{
    finance::PayableEntryInput in;
    in.codEmp = m_codEmp->text();
    in.codDoc = m_codDoc->text();
    in.codParc = m_codParc->text();
    in.codTipDoc = m_codTipDoc->text();
    in.codFornecedor = m_codFornecedor->text();
    in.codComprador = m_codComprador->text();
    in.codConta = m_codConta->text();
    // Dates go out as base dates through toBaseDate, the same conversion that today's date gets in
    // btnSalvarClick.
    in.datEmissao = toBaseDate(m_emissao->date());
    in.datVencimento = toBaseDate(m_vencimento->date());
    in.vlrNotaFiscal = m_vlrNotaFiscal->text();
    in.vlrDesconto = m_vlrDesconto->text();
    in.vlrTitulo = m_vlrTitulo->text();
    in.vlrJuroDiario = m_vlrJuroDiario->text();
    in.perMulta = m_perMulta->text();
    in.desObs = m_obs->text();
    return in;
}

bool TFrm_ct_pagar::leavingToDiscard() const
{
    // The focus has already moved when the field hears it was left. Going to
    // "&Cancelar" or "&Sair" throws the title away: nothing to check then.
    const QWidget* to = QApplication::focusWidget();
    // Only these two buttons count: leaving a field for "&Salvar" still runs its check.
    return to
        && (to == m_buttons->button(QStringLiteral("btnCancelar")) || to == m_buttons->button(QStringLiteral("btnSair")));
}

void TFrm_ct_pagar::checkAmount(PayableEntryAmount which, QLineEdit* field)
{
    // When the form is not being edited, for instance after Cancelar has cleared it, leaving a
    // field checks nothing.
    if (!m_editing || leavingToDiscard())
        return;
    const finance::FieldCheck c = finance::checkPayableEntryAmount(which, field->text());
    // The field takes the check's text whether or not it was accepted, so a refusal puts the
    // cursor back on the rewritten text.
    field->setText(c.text);
    if (!c.accepted())
        refuseAt(c.message, field);
}

void TFrm_ct_pagar::checkEmission()
{
    // An impossible date is refused by the box itself.
    if (!m_editing || leavingToDiscard() || !m_emissao->hasValidText())
        return;
    // The emission date is compared with Clock's today, which a test can fix through the session's
    // fixedNow.
    const finance::FieldCheck c =
        finance::checkPayableEmissionDate(toBaseDate(m_emissao->date()), toBaseDate(Clock::today()));
    if (!c.accepted())
        refuseAt(c.message, m_emissao);
}

} // namespace fin::ui
