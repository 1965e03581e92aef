/*
 * Builds the three action pages of the payable query. Each is a widget with a TitlePanel on top,
 * and its fields are bound to the PayableFields names that operations refuse inputs under. Every
 * build function creates the controls, lays them out, wires them and ends by calling reset, so a
 * page opens in its reset state. reset and typed work as a pair: typed compares each field with
 * what reset put there, so a prompt left in place counts as nothing typed. SettlePage also fills
 * and empties its combo lists and gathers its fields into a PayableSettlementInput.
 */
#include "ui/payable/consulta_pages.h"

#include "finance/common/input.h"
#include "finance/payable/texts.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/payable/title_panel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fin::ui::payable {

using finance::PayableFields;
using finance::PayableTexts;
using titles::radioGroup;
using titles::settleCodeEdit;
using titles::uncheck;

namespace {

// Creates the page, its vertical layout and its TitlePanel; the layout and panel go back through
// the references, so the caller can add rows and keep the panel.
QWidget* newPage(QWidget* parent, const QString& name, TitlePanel*& title, QVBoxLayout*& layout)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    layout = new QVBoxLayout(page);
    title = new TitlePanel(page);
    layout->addWidget(title);
    return page;
}

} // namespace

SettlePage buildSettlePage(QWidget* parent)
{
    SettlePage p;
    QVBoxLayout* layout = nullptr;
    p.page = newPage(parent, QStringLiteral("tbsBaixarTitulo"), p.title, layout);

    auto* amounts = new QGridLayout;
    p.vlrMulta = bound(makeAmount(p.page, QStringLiteral("edtVlrMulta")), PayableFields::vlrMulta);
    p.vlrJuro = bound(makeAmount(p.page, QStringLiteral("edtVlrJuro")), PayableFields::vlrJuro);
    p.vlrPago = bound(makeAmount(p.page, QStringLiteral("edtVlrPago")), PayableFields::vlrPago);
    p.dataPagto = bound(makeMaskedDate(p.page, QStringLiteral("edtDataPagto")), PayableFields::dataPagto);
    // Each pair becomes a caption and an edit side by side in grid row 0, the caption
    // right-aligned in the column before its edit.
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"Valor Multa :", p.vlrMulta}, {"Valor juro :", p.vlrJuro}, {"Valor pago :", p.vlrPago},
        {"Data pagto. :", p.dataPagto}};
    int column = 0;
    for (const auto& [label, edit] : fields) {
        amounts->addWidget(labelFor(QString::fromUtf8(label), edit, p.page), 0, column++, Qt::AlignRight);
        amounts->addWidget(edit, 0, column++);
    }
    // After four pairs column is 8; stretching that empty column keeps the pairs packed to the
    // left.
    amounts->setColumnStretch(column, 1);
    layout->addLayout(amounts);

    auto* choices = new QHBoxLayout;
    choices->addWidget(radioGroup(p.page, QStringLiteral("  Tipo de pagamento"), QStringLiteral("rgTipoPagamento"),
                                  p.tipoPagamento, {{QStringLiteral("Parcial"), &p.parcial},
                                                    {QStringLiteral("Total"), &p.total}}));
    choices->addWidget(radioGroup(p.page, QStringLiteral("  Tipo de saída"), QStringLiteral("rgTipoSaida"),
                                  p.tipoSaida, {{QStringLiteral("Banco"), &p.banco},
                                                {QStringLiteral("Caixa"), &p.caixa}}));
    choices->addStretch();
    layout->addLayout(choices);

    // p is passed as the BankAccountBoxes it derives from; the bank, agency and account members it
    // sets there are the ones reset, typed, fillLists and clearLists use afterwards.
    p.dadosBancario = titles::buildBankAccountGroup(
        p.page, {PayableFields::codBanco, PayableFields::codAgencia, PayableFields::codContaCorrente}, p);
    layout->addWidget(p.dadosBancario);
    // The bank data only matter, and only show, while "Banco" is chosen.
    QObject::connect(p.banco, &QRadioButton::toggled, p.dadosBancario, &QWidget::setVisible);

    auto* history = new QGroupBox(QStringLiteral("  Histórico financeiro  "), p.page);
    history->setObjectName(QStringLiteral("grpHistoricoFinanceiro"));
    auto* hl = new QHBoxLayout(history);
    p.codHistorico = bound(settleCodeEdit(history, QStringLiteral("edtCodHistorico")), PayableFields::codHistorico);
    p.historicos = makeList(history, QStringLiteral("cmbHistorico"), 24);
    hl->addWidget(p.codHistorico);
    hl->addWidget(p.historicos, 1);
    bindCodeToList(p.codHistorico, p.historicos);
    layout->addWidget(history);

    p.complemento = bound(makeUpperEdit(p.page, QStringLiteral("mmComplemento"), 80), PayableFields::complemento);
    // The complement opens with the default complement, and typed counts it as typed only when its
    // text differs from that default.
    clearPromptOnClick(p.complemento, PayableTexts::defaultComplement);
    auto* cl = new QHBoxLayout;
    cl->addWidget(labelFor(QStringLiteral("Complemento :"), p.complemento, p.page));
    cl->addWidget(p.complemento, 1);
    layout->addLayout(cl);
    layout->addStretch();
    // The explicit reset hides the bank box and clears every choice before the page is first
    // shown.
    p.reset();
    return p;
}

void SettlePage::reset()
{
    // Includes the three bank-account edits of the base, so reset can only run once
    // buildBankAccountGroup has set them.
    for (QLineEdit* e : {vlrMulta, vlrJuro, vlrPago, dataPagto, codBanco, codAgencia, codContaCorrente, codHistorico})
        e->clear();
    uncheck(tipoPagamento);
    uncheck(tipoSaida);
    // Hidden here as well, because the toggled signal only fires when "Banco" goes from checked to
    // unchecked, not when it was never checked.
    dadosBancario->setVisible(false);
    complemento->setText(PayableTexts::defaultComplement);
}

bool SettlePage::typed() const
{
    // Any non-blank edit, a checked button in either group, or a complement other than the default
    // counts as typed; the combo lists are never looked at.
    for (QLineEdit* e : {vlrMulta, vlrJuro, vlrPago, dataPagto, codBanco, codAgencia, codContaCorrente, codHistorico})
        if (!finance::isBlank(e->text()))
            return true;
    return tipoPagamento->checkedButton() || tipoSaida->checkedButton()
        || complemento->text() != PayableTexts::defaultComplement;
}

void SettlePage::fillLists(const finance::PayableSettlementLists& l)
{
    titles::fillBankAccountLists(*this, l.banks, l.agencies, l.accounts);
    // History entries are keyed by COD_HISTORICO and show DES_HISTORICO.
    fillCombo(historicos, l.histories, QStringLiteral("COD_HISTORICO"), {QStringLiteral("DES_HISTORICO")});
}

// Only the four combos are emptied; every edit keeps its text.
void SettlePage::clearLists()
{
    for (QComboBox* c : {bancos, agencias, contas, historicos})
        c->clear();
}

// Texts go out as typed, untrimmed and unparsed; a radio group with no choice leaves its member of
// `in` as default-constructed.
finance::PayableSettlementInput SettlePage::input() const
{
    finance::PayableSettlementInput in;
    in.vlrMulta = vlrMulta->text();
    in.vlrJuro = vlrJuro->text();
    in.vlrPago = vlrPago->text();
    in.dataPagto = dataPagto->text();
    // The buttons are tested in order, and in an exclusive group at most one of them is checked.
    if (parcial->isChecked())
        in.tipoPagamento = finance::PayablePaymentType::Parcial;
    else if (total->isChecked())
        in.tipoPagamento = finance::PayablePaymentType::Total;
    if (banco->isChecked())
        in.tipoSaida = finance::PayablePaymentExit::Banco;
    else if (caixa->isChecked())
        in.tipoSaida = finance::PayablePaymentExit::Caixa;
    in.codBanco = codBanco->text();
    in.codAgencia = codAgencia->text();
    in.codContaCorrente = codContaCorrente->text();
    in.codHistorico = codHistorico->text();
    in.complemento = complemento->text();
    return in;
}

DueDatePage buildDueDatePage(QWidget* parent)
{
    DueDatePage p;
    QVBoxLayout* layout = nullptr;
    p.page = newPage(parent, QStringLiteral("tbsAlterarVencimento"), p.title, layout);
    p.novoVencimento = bound(makeMaskedDate(p.page, QStringLiteral("edtNovoVencimento")), PayableFields::novoVencimento);
    p.motivo = bound(makeUpperEdit(p.page, QStringLiteral("mmMotivoVencimento"), 80), PayableFields::motivoVencimento);
    // The reason opens with the due-date prompt, which typed treats as nothing typed.
    clearPromptOnClick(p.motivo, PayableTexts::dueDateReasonPrompt);
    titles::addChangeRows(p.page, layout, QStringLiteral("Novo vencimento"), p.novoVencimento, QStringLiteral("Motivo da alteração :"), p.motivo);
    p.reset();
    return p;
}

void DueDatePage::reset()
{
    novoVencimento->clear();
    // Restores the prompt rather than an empty reason.
    motivo->setText(finance::PayableTexts::dueDateReasonPrompt);
}

bool DueDatePage::typed() const
{
    // A reason cleared to empty differs from the prompt, so it counts as typed even though nothing
    // is written.
    return !finance::isBlank(novoVencimento->text()) || motivo->text() != PayableTexts::dueDateReasonPrompt;
}

ValuePage buildValuePage(QWidget* parent)
{
    ValuePage p;
    QVBoxLayout* layout = nullptr;
    p.page = newPage(parent, QStringLiteral("tbsAlterarValor"), p.title, layout);
    p.novoValor = bound(makeAmount(p.page, QStringLiteral("edtNovoValor")), PayableFields::novoValor);
    // Unlike the due-date reason, this one has no prompt and starts empty.
    p.motivo = bound(makeUpperEdit(p.page, QStringLiteral("mmMotivoValor"), 80), PayableFields::motivoValor);
    titles::addChangeRows(p.page, layout, QStringLiteral("Novo valor"), p.novoValor, QStringLiteral("Observações da alteração :"), p.motivo);
    p.reset();
    return p;
}

void ValuePage::reset()
{
    novoValor->clear();
    motivo->clear();
}

bool ValuePage::typed() const
{
    // Whitespace alone counts as nothing typed here, through trimming, where the other two pages
    // use finance::isBlank.
    return !novoValor->text().trimmed().isEmpty() || !motivo->text().trimmed().isEmpty();
}

} // namespace fin::ui::payable
