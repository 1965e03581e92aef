/*
 * A dialog that issues a receipt of receipt or payment for a customer or supplier and prints it.
 * It starts locked; Incluir loads companies and histories through beginReceipt, resets the radios
 * and unlocks; Salvar copies the fields into IssueReceiptInput, calls IssueReceipt, locks again
 * and then prints; Cancelar clears and locks. m_editing is the shared state read by setEditing,
 * cashChanged, hasTypedData and the Escape key. The management account group is enabled only while
 * editing with "Sim" chosen for cash movement.
 */
#include "ui/cheques/recibo.h"

#include "finance/receipt/receipt.h"
#include "ui/cheques/cheque_widgets.h"
#include "ui/cheques/receipt_print.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/enter_nav.h"
#include "ui/common/entry_window.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/lookups.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"
#include "ui/receivable/receivable_widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace fin::ui {

using F = finance::ReceiptFields;

namespace {

// The receipt text's limit, in characters.
constexpr int kTextoWidth = 600;

// A radio group: its items, the first checked.
QGroupBox* radioGroup(QWidget* parent, const QString& title, const QString& name,
                      std::initializer_list<std::pair<QString, QRadioButton**>> items)
{
    // Buttons are made in the order given, only the first checked, and each is written back
    // through its pointer so the caller can connect and rename it.
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* l = new QVBoxLayout(box);
    bool first = true;
    for (const auto& [caption, out] : items) {
        auto* r = new QRadioButton(caption, box);
        r->setChecked(first);
        first = false;
        l->addWidget(r);
        *out = r;
    }
    return box;
}

} // namespace

Tfrm_recibo::Tfrm_recibo(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frm_recibo"));
    setWindowTitle(QStringLiteral("Emitir recibo de recebimento / pagamento"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildCompany());
    layout->addWidget(buildParty());
    layout->addWidget(buildMovement());
    m_buttons = entryButtons(this);
    layout->addWidget(m_buttons);
    onSignal(m_buttons->button(QStringLiteral("btnIncluir")), &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    onSignal(m_buttons->button(QStringLiteral("btnCancelar")), &QPushButton::clicked, this,
             [this] { btnCancelarClick(); });
    onSave(m_buttons->button(QStringLiteral("btnSalvar")), this, [this] { btnSalvarClick(); });
    connect(m_buttons->button(QStringLiteral("btnSair")), &QPushButton::clicked, this, &QDialog::close);

    cheques::tabChain({m_codEmp, m_empresa, m_cliente, m_cnpjCpf, m_razao, m_buscaCliFor, m_valor, m_texto,
                       m_recebimento, m_umaVia, m_caixaNao});
    // Called after every builder has run, since it uses the buttons, the groups and the cash radio
    // they create.
    setEditing(false);
    // The width is fixed; the height follows the layout.
    resize(646, sizeHint().height());
    // What was typed is not lost by a close; "&Cancelar" is the discard.
    makeEntryWindow(this, [this] { return hasTypedData(); });
}

QWidget* Tfrm_recibo::buildCompany()
{
    const cheques::CompanyPanel company = cheques::makeCompanyPanel(this, F::codEmp);
    m_codEmp = company.code;
    m_empresa = company.list;
    return company.panel;
}

QWidget* Tfrm_recibo::buildParty()
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("grpParte"));
    auto* g = new QGridLayout(box);
    QRadioButton* fornecedor = nullptr;
    // The customer button comes first, so a new dialog issues to customers.
    m_tipoCliFor = radioGroup(box, QStringLiteral("  Tipo  "), QStringLiteral("rgtipoclifor"),
                              {{QStringLiteral("  Emitir recibo para Cliente"), &m_cliente},
                               {QStringLiteral("  Emitir recibo para Fornecedor"), &fornecedor}});
    m_cliente->setObjectName(QStringLiteral("rbCliente"));
    fornecedor->setObjectName(QStringLiteral("rbFornecedor"));
    m_cnpjCpf = makeEdit(box, QStringLiteral("edtcnpjcpf"), 18);
    bindField(m_cnpjCpf, F::cpfCnpj);
    m_razao = makeEdit(box, QStringLiteral("edtrazao"), 80);
    bindField(m_razao, F::nomeRazao);
    m_buscaCliFor = receivable::makeLookupButton(box, QStringLiteral("btnbuscaclifor"));
    g->addWidget(m_tipoCliFor, 0, 0, 4, 1);
    above(g, QStringLiteral("CPF/CNPJ"), m_cnpjCpf, 0, 1);
    above(g, QStringLiteral("Nome / Razão Social"), m_razao, 2, 1, 2);
    g->addWidget(m_buscaCliFor, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    // Another kind of party: what was typed for the first one goes.
    connect(m_cliente, &QRadioButton::toggled, this, [this] {
        m_cnpjCpf->clear();
        m_razao->clear();
    });
    onSignal(m_buscaCliFor, &QPushButton::clicked, this, [this] { btnbuscacliforClick(); });
    return box;
}

QWidget* Tfrm_recibo::buildMovement()
{
    m_dados = new QGroupBox(QStringLiteral("  Dados do Movimento  "), this);
    m_dados->setObjectName(QStringLiteral("grpDadosMovimento"));
    auto* g = new QGridLayout(m_dados);
    m_valor = makeAmount(m_dados, QStringLiteral("edtVlrMov"));
    // Digits and commas only: unlike the cheque value, no dots can be typed.
    m_valor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), m_valor));
    bindField(m_valor, F::vlrRecibo);
    m_tipoMov = makeReadOnly(m_dados, QStringLiteral("edtTipoMov"));
    m_tipoMov->setMaximumWidth(m_tipoMov->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
    m_historico = makeList(m_dados, QStringLiteral("cmbHistorico"), 24);
    // The history is not chosen by hand; kindChanged selects it from the receipt kind.
    m_historico->setEnabled(false);
    m_texto = new QPlainTextEdit(m_dados);
    m_texto->setObjectName(QStringLiteral("MemoTextoRec"));
    // Tab leaves the text instead of inserting a tab, so the tab chain goes on to the radios.
    m_texto->setTabChangesFocus(true);
    m_texto->setMaximumHeight(m_texto->fontMetrics().height() * 5 + 12);
    bindField(m_texto, F::textoRecibo);
    above(g, QStringLiteral("Valor do recibo"), m_valor, 0, 0);
    above(g, QStringLiteral("Cód.Tipo"), m_tipoMov, 0, 1);
    above(g, QStringLiteral("Descrição do tipo de documento"), m_historico, 0, 2);
    above(g, QStringLiteral("Texto do recibo"), m_texto, 2, 0, 3);

    auto* radios = new QHBoxLayout;
    radios->addWidget(radioGroup(m_dados, QStringLiteral("  Tipo  "), QStringLiteral("rgtiporecibo"),
                                 {{QStringLiteral("  Recibo de recebimento"), &m_recebimento},
                                  {QStringLiteral("  Recibo de pagamento"), &m_pagamento}}));
    radios->addWidget(radioGroup(m_dados, QStringLiteral("  Quantidade de vias  "), QStringLiteral("rgQtdVias"),
                                 {{QStringLiteral("  1 Via"), &m_umaVia}, {QStringLiteral("  2 Vias"), &m_duasVias}}));
    radios->addWidget(radioGroup(m_dados, QStringLiteral("  Movimenta caixa  "), QStringLiteral("rgMovCaixa"),
                                 {{QStringLiteral("  Nao"), &m_caixaNao}, {QStringLiteral("  Sim"), &m_caixaSim}}));
    m_recebimento->setObjectName(QStringLiteral("rbRecebimento"));
    m_pagamento->setObjectName(QStringLiteral("rbPagamento"));
    m_umaVia->setObjectName(QStringLiteral("rbUmaVia"));
    m_duasVias->setObjectName(QStringLiteral("rbDuasVias"));
    m_caixaNao->setObjectName(QStringLiteral("rbCaixaNao"));
    m_caixaSim->setObjectName(QStringLiteral("rbCaixaSim"));
    g->addLayout(radios, 4, 0, 1, 3);

    m_gerenciais = new QGroupBox(QStringLiteral("  Informações gerenciais  "), m_dados);
    m_gerenciais->setObjectName(QStringLiteral("grpInfGerenciais"));
    auto* gg = new QGridLayout(m_gerenciais);
    m_codConta = makeReadOnly(m_gerenciais, QStringLiteral("DBEdtCodConta"));
    bindField(m_codConta, F::codConta);
    m_codConta->setMaximumWidth(m_codConta->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 14);
    m_descConta = makeReadOnly(m_gerenciais, QStringLiteral("edtDescConta"));
    auto* filtro = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), m_gerenciais);
    filtro->setObjectName(QStringLiteral("btnfiltro"));
    filtro->setToolTip(QStringLiteral("Click aqui para consultar as contas gerenciais."));
    filtro->setAutoDefault(true);
    markBitmapButton(filtro);
    above(gg, QStringLiteral("Código"), m_codConta, 0, 0);
    above(gg, QStringLiteral("Descrição da conta gerencial"), m_descConta, 0, 1);
    gg->addWidget(filtro, 1, 2);
    gg->setColumnStretch(1, 1);
    g->addWidget(m_gerenciais, 5, 0, 1, 3);
    g->setColumnStretch(2, 1);

    // toggled fires for both check and uncheck; the radios of a group are exclusive, so watching
    // one button covers a change in either direction.
    connect(m_recebimento, &QRadioButton::toggled, this, [this] { kindChanged(); });
    connect(m_caixaSim, &QRadioButton::toggled, this, [this] { cashChanged(); });
    connect(m_texto, &QPlainTextEdit::textChanged, this, [this] {
        // The receipt holds 600 characters: no more can be typed.
        if (m_texto->toPlainText().size() > kTextoWidth) {
            QTextCursor c = m_texto->textCursor();
            m_texto->setPlainText(m_texto->toPlainText().left(kTextoWidth));
            c.movePosition(QTextCursor::End);
            m_texto->setTextCursor(c);
        }
    });
    onSignal(filtro, &QPushButton::clicked, this, [this] { btnfiltroClick(); });
    return m_dados;
}

bool Tfrm_recibo::hasTypedData() const
{
    // A locked dialog holds nothing unsaved.
    if (!m_editing)
        return false;
    const QString valor = m_valor->text().trimmed();
    // A value of "0,00" or blank counts as untyped, so a freshly opened entry with no text and no
    // party closes without a question; the radios and the account are not considered.
    return (!valor.isEmpty() && valor != u"0,00") || !m_texto->toPlainText().trimmed().isEmpty()
           || !m_cnpjCpf->text().trimmed().isEmpty() || !m_razao->text().trimmed().isEmpty();
}

void Tfrm_recibo::keyPressEvent(QKeyEvent* event)
{
    // Plain Escape while editing acts as Cancelar; while locked it is swallowed, so QDialog's own
    // Escape never closes the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_editing)
            m_buttons->button(QStringLiteral("btnCancelar"))->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrm_recibo::setEditing(bool editing)
{
    m_editing = editing;
    m_tipoCliFor->setEnabled(editing);
    m_dados->setEnabled(editing);
    m_buttons->button(QStringLiteral("btnSalvar"))->setEnabled(editing);
    m_buttons->button(QStringLiteral("btnCancelar"))->setEnabled(editing);
    // The account group also needs "Sim" for cash movement.
    m_gerenciais->setEnabled(editing && m_caixaSim->isChecked());
}

void Tfrm_recibo::kindChanged()
{
    // The history code follows the kind; it is shown and then selected in the history list by key,
    // which needs the list already filled.
    const int history = finance::receiptHistory(m_recebimento->isChecked() ? finance::ReceiptKind::Recebimento
                                                                            : finance::ReceiptKind::Pagamento);
    m_tipoMov->setText(QString::number(history));
    selectComboKey(m_historico, QString::number(history));
}

void Tfrm_recibo::cashChanged()
{
    m_gerenciais->setEnabled(m_editing && m_caixaSim->isChecked());
    // Choosing "Nao" drops any account chosen before.
    if (!m_caixaSim->isChecked()) {
        // No cash movement: no account either.
        m_codConta->clear();
        m_descConta->clear();
    }
}

void Tfrm_recibo::btnIncluirClick()
{
    const finance::ReceiptEntryStart start = finance::beginReceipt(m_session.db());
    // The lists are filled before kindChanged so the history key can be found.
    fillCombo(m_empresa, start.companies, QStringLiteral("COD_EMP"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    // A company code typed before the list existed names its company now.
    selectComboKey(m_empresa, m_codEmp->text().trimmed());
    fillCombo(m_historico, start.histories, QStringLiteral("COD_HISTORICO"), {QStringLiteral("DES_HISTORICO")});
    m_valor->setText(start.valor);
    m_texto->clear();
    // Checking these fires their toggled handlers only when they change; checking "Nao" clears the
    // account through cashChanged.
    m_recebimento->setChecked(true);
    m_umaVia->setChecked(true);
    m_caixaNao->setChecked(true);
    // Called directly because an already checked "Recebimento" fires no toggled signal.
    kindChanged();
    // Unlocked last, so the account group ends disabled under "Nao".
    setEditing(true);
    m_codEmp->setFocus();
}

void Tfrm_recibo::btnCancelarClick()
{
    // Checking "Nao" also clears the account through cashChanged; value and text are reset by the
    // next Incluir.
    m_caixaNao->setChecked(true);
    m_cnpjCpf->clear();
    m_razao->clear();
    m_empresa->clear();
    m_historico->clear();
    setEditing(false);
}

void Tfrm_recibo::btnbuscacliforClick()
{
    const bool cliente = m_cliente->isChecked();
    // The checked party kind picks the lookup; an empty result, when nothing was chosen, leaves
    // the fields as they were.
    const auto row = cliente ? lookupCustomerForReceipt(m_session, this) : lookupSupplierForReceipt(m_session, this);
    if (!row)
        return;
    m_cnpjCpf->setText((*row)[QStringLiteral("CNPJ/CPF")].toString().trimmed());
    m_razao->setText(receivable::partyName(*row));
    // The start of a long name stays in view.
    m_razao->setCursorPosition(0);
}

void Tfrm_recibo::btnfiltroClick()
{
    // The chosen account is read back from the session's filter; a code below zero means nothing
    // was chosen, and the fields stay.
    chooseManagementAccount(m_session, this);
    const TFiltro& f = m_session.filtro();
    if (f.codConta < 0)
        return;
    m_codConta->setText(QString::number(f.codConta));
    m_descConta->setText(f.desConta);
}

void Tfrm_recibo::btnSalvarClick()
{
    finance::IssueReceiptInput in;
    in.codEmp = m_codEmp->text();
    in.cpfCnpj = m_cnpjCpf->text();
    in.nomeRazao = m_razao->text();
    in.valor = m_valor->text();
    in.texto = m_texto->toPlainText();
    in.kind = m_recebimento->isChecked() ? finance::ReceiptKind::Recebimento : finance::ReceiptKind::Pagamento;
    in.movimentaCaixa = m_caixaSim->isChecked();
    // An empty account leaves codConta at its default in the input.
    if (!m_codConta->text().isEmpty())
        in.codConta = m_codConta->text().toInt();
    // Today's date, in the form the base stores.
    in.hoje = toBaseDate(Clock::today());
    const finance::ReceiptIssued issued = finance::IssueReceipt(m_session.db(), in);
    // Locked before the message and the printing, so the saved entry cannot be saved twice.
    setEditing(false);
    messages().info(issued.message);

    // Printed after the receipt is saved: a printing failure leaves it saved.
    finance::ReportInput report;
    report.receipt = issued.codRecibo;
    // The report is chosen by the number of copies; cashMovement decides whether a failure message
    // adds the cash book hint.
    printReceipt(m_session, this, m_duasVias->isChecked() ? finance::kReceiptTwoCopies : finance::kReceiptOneCopy,
                 report, issued.codRecibo, issued.cashMovement);
}

} // namespace fin::ui
