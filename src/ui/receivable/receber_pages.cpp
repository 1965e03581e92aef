/*
 * Builds the three action pages of the receivable query: receipt ("Baixar título"), due-date
 * change and value change. Each page is a TitlePanel with the page's own fields below it. Each
 * page struct keeps plain pointers to its widgets. reset() returns the page to its starting state,
 * and typed() reports whether the user has changed anything since then, comparing against the
 * texts reset() put in. The receipt page also records the fine and paid amounts it showed
 * (shownMulta, shownPago) so that typed() can tell them from user edits. input() copies the
 * receipt page's texts and radio choices into a ReceiptInput without checking them.
 */
#include "ui/receivable/receber_pages.h"

#include "common/brformat.h"
#include "finance/common/input.h"
#include "finance/receivable/texts.h"
#include "ui/common/dates.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/receivable/title_panel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fin::ui::receivable {

using F = finance::ReceivableFields;
using T = finance::ReceivableTexts;
using titles::radioGroup;
using titles::settleCodeEdit;
using titles::uncheck;

namespace {

// Creates the page widget, its vertical layout and the title panel at the top. The layout and
// panel come back through the reference parameters, so the caller adds its own fields below the
// panel.
QWidget* newPage(QWidget* parent, const QString& name, TitlePanel::Layout layout, TitlePanel*& title,
                 QVBoxLayout*& pageLayout)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    pageLayout = new QVBoxLayout(page);
    title = new TitlePanel(page, layout);
    pageLayout->addWidget(title);
    return page;
}

// Each tuple gives the label text, the edit, the grid row and the label's column; the edit goes
// one column to the right. For example, "Valor juro :" at (0, 2) puts its label in column 2 and
// the edit in column 3.
void addAmounts(QVBoxLayout* layout, ReceiptPage& p)
{
    auto* g = new QGridLayout;
    p.vlrMulta = bound(makeAmount(p.page, QStringLiteral("edtVlrMulta")), F::vlrMultaBaixa);
    p.vlrJuro = bound(makeAmount(p.page, QStringLiteral("edtVlrJuro")), F::vlrJuro);
    p.vlrPago = bound(makeAmount(p.page, QStringLiteral("edtVlrPago")), F::vlrPago);
    p.dataPagto = bound(makeMaskedDate(p.page, QStringLiteral("edtDataPagto")), F::dataPagto);
    p.dataPagtoParcial = bound(makeMaskedDate(p.page, QStringLiteral("edtDataPagtoParcial")), F::dataPagtoParcial);
    p.vlrRecebido = makeReadOnly(p.page, QStringLiteral("edtVlrRecebido"));
    p.vlrAReceber = makeReadOnly(p.page, QStringLiteral("edtVlrAReceber"));
    // The two read-only totals are right-aligned like the money edits.
    for (QLineEdit* e : {p.vlrRecebido, p.vlrAReceber})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const std::tuple<const char*, QLineEdit*, int, int> fields[] = {
        {"Valor Multa :", p.vlrMulta, 0, 0},          {"Valor juro :", p.vlrJuro, 0, 2},
        {"Valor pago :", p.vlrPago, 0, 4},            {"Data pagto. :", p.dataPagto, 1, 0},
        {"Data pagto. Parcial :", p.dataPagtoParcial, 1, 2}, {"Valor recebido :", p.vlrRecebido, 2, 0},
        {"Valor à recer ::", p.vlrAReceber, 2, 2},
    };
    for (const auto& [label, edit, row, column] : fields) {
        QLabel* l = labelFor(QString::fromUtf8(label), edit, p.page);
        g->addWidget(l, row, column, Qt::AlignRight);
        g->addWidget(edit, row, column + 1);
        // The labels of the two date edits are kept so showDateOf can hide them along with their
        // edits.
        if (edit == p.dataPagto)
            p.lblDataPagto = l;
        else if (edit == p.dataPagtoParcial)
            p.lblDataPagtoParcial = l;
    }
    // Columns 0 to 5 hold the label and edit pairs. Column 6 takes the spare width, so the pairs
    // stay packed to the left.
    g->setColumnStretch(6, 1);
    layout->addLayout(g);
}

// "Parcial" shows only the partial date, "Total" only the total date.
void showDateOf(const ReceiptPage& p)
{
    // With neither button checked, as right after reset(), both `parcial` and `total` are false
    // and both date rows are shown.
    const bool parcial = p.parcial->isChecked();
    const bool total = p.total->isChecked();
    p.lblDataPagto->setVisible(!parcial);
    p.dataPagto->setVisible(!parcial);
    p.lblDataPagtoParcial->setVisible(!total);
    p.dataPagtoParcial->setVisible(!total);
}

} // namespace

ReceiptPage buildReceiptPage(QWidget* parent)
{
    ReceiptPage p;
    QVBoxLayout* layout = nullptr;
    p.page = newPage(parent, QStringLiteral("tbsBaixarTitulo"), TitlePanel::Layout::Receipt, p.title, layout);
    addAmounts(layout, p);

    auto* choices = new QHBoxLayout;
    choices->addWidget(radioGroup(p.page, QStringLiteral("  Tipo de recebimento  "),
                                  QStringLiteral("rgTipoRecebimento"), p.tipoRecebimento,
                                  {{QStringLiteral("Parcial"), &p.parcial}, {QStringLiteral("Total"), &p.total}}));
    choices->addWidget(radioGroup(p.page, QStringLiteral("  Tipo de entrada  "), QStringLiteral("rgTipoEntrada"),
                                  p.tipoEntrada,
                                  {{QStringLiteral("Banco"), &p.banco}, {QStringLiteral("Caixa"), &p.caixa}}));
    choices->addStretch();
    layout->addLayout(choices);
    // The lambda copies `p`. By this point addAmounts and radioGroup have filled the label, edit
    // and radio pointers that showDateOf reads; a copy taken earlier would hold null pointers.
    QObject::connect(p.tipoRecebimento, &QButtonGroup::buttonToggled, p.page, [p] { showDateOf(p); });

    // The page is passed as its own bank-account boxes. These are the bank, agency and account
    // fields that reset(), typed(), input() and fillLists() use.
    p.dadosBancario = titles::buildBankAccountGroup(p.page, {F::codBanco, F::codAgencia, F::codContaCorrente}, p);
    layout->addWidget(p.dadosBancario);
    // The bank data only matter, and only show, while "Banco" is chosen.
    QObject::connect(p.banco, &QRadioButton::toggled, p.dadosBancario, &QWidget::setVisible);

    auto* history = new QGroupBox(QStringLiteral("  Histórico financeiro  "), p.page);
    history->setObjectName(QStringLiteral("grpHistoricoFinanceiro"));
    auto* hl = new QHBoxLayout(history);
    p.codHistorico = bound(settleCodeEdit(history, QStringLiteral("edtCodHistorico")), F::codHistorico);
    p.historicos = makeList(history, QStringLiteral("cmbHistorico"), 24);
    hl->addWidget(p.codHistorico);
    hl->addWidget(p.historicos, 1);
    bindCodeToList(p.codHistorico, p.historicos);
    layout->addWidget(history);

    p.complemento = bound(makeUpperEdit(p.page, QStringLiteral("mmComplemento"), finance::kReceivableTextWidth),
                          F::complemento);
    // The complement starts with the default text. clearPromptOnClick gets the same text, and
    // typed() treats that text as untyped.
    p.complemento->setText(T::defaultComplement);
    clearPromptOnClick(p.complemento, T::defaultComplement);
    auto* cl = new QHBoxLayout;
    cl->addWidget(labelFor(QStringLiteral("Complemento :"), p.complemento, p.page));
    cl->addWidget(p.complemento, 1);
    layout->addLayout(cl);
    layout->addStretch();
    // Leaves the freshly built page in the no-title state: empty edits, no choices made, hidden
    // bank group and the no-title amounts.
    p.reset(nullptr);
    return p;
}

void ReceiptPage::reset(const finance::ReceivableTitle* t)
{
    // The complement is not in this list. It keeps its text from one title to the next.
    for (QLineEdit* e : {vlrJuro, vlrPago, dataPagto, dataPagtoParcial, codBanco, codAgencia, codContaCorrente,
                         codHistorico})
        e->clear();
    // The fine is the title's own, kept unless the user changes it.
    shownMulta = t && t->vlrMulta ? common::formatMoney(*t->vlrMulta, common::kMoneyPlain) : QString();
    vlrMulta->setText(shownMulta);
    uncheck(tipoRecebimento);
    uncheck(tipoEntrada);
    // Called directly rather than left to the button group's signal, so both date rows show again
    // after the choices are cleared.
    showDateOf(*this);
    // Set here rather than left to the "Banco" toggle, so the bank data are hidden whatever the
    // previous state was.
    dadosBancario->setVisible(false);
    showAmounts(t);
}

void ReceiptPage::showAmounts(const finance::ReceivableTitle* t)
{
    // With no title the amounts are filled locally: an empty paid value and the formatted zero of
    // an empty amount for the other two.
    const QString zero = common::formatMoney({}, common::kMoneyPlain);
    const finance::ReceiptAmounts a = t ? finance::receiptAmountsShown(*t) : finance::ReceiptAmounts{{}, zero, zero};
    // Kept so typed() does not count the paid amount shown on entry as a user edit.
    shownPago = a.vlrPago;
    vlrPago->setText(a.vlrPago);
    vlrRecebido->setText(a.vlrRecebido);
    vlrAReceber->setText(a.vlrAReceber);
}

bool ReceiptPage::typed() const
{
    // Any non-blank text in these boxes counts as typing. None of them is pre-filled by reset().
    for (QLineEdit* e : {vlrJuro, dataPagto, dataPagtoParcial, codBanco, codAgencia, codContaCorrente, codHistorico})
        if (!finance::isBlank(e->text()))
            return true;
    // The fine and paid boxes count only when they differ from what was shown. Retyping the same
    // fine, for example, still reads as untouched. Any checked radio button also counts.
    return vlrMulta->text() != shownMulta || vlrPago->text() != shownPago || tipoRecebimento->checkedButton()
        || tipoEntrada->checkedButton()
        // The complement outlives the title (a receipt empties it): only a text of the user's own counts.
        || (!finance::isBlank(complemento->text()) && complemento->text() != T::defaultComplement);
}

// The history list shows DES_HISTORICO and is keyed by COD_HISTORICO.
void ReceiptPage::fillLists(const finance::ReceiptLists& l)
{
    titles::fillBankAccountLists(*this, l.banks, l.agencies, l.accounts);
    fillCombo(historicos, l.histories, QStringLiteral("COD_HISTORICO"), {QStringLiteral("DES_HISTORICO")});
}

// Only the lists are emptied; codes already typed in the edits stay.
void ReceiptPage::clearLists()
{
    for (QComboBox* c : {bancos, agencias, contas, historicos})
        c->clear();
}

// Texts are copied as typed. When neither button of a group is checked, that choice keeps
// ReceiptInput's default. `verificaValor` is passed through unchanged.
finance::ReceiptInput ReceiptPage::input(bool verificaValor) const
{
    finance::ReceiptInput in;
    in.vlrMulta = vlrMulta->text();
    in.vlrJuro = vlrJuro->text();
    in.vlrPago = vlrPago->text();
    in.dataPagto = dataPagto->text();
    in.dataPagtoParcial = dataPagtoParcial->text();
    if (parcial->isChecked())
        in.tipoRecebimento = finance::ReceiptType::Parcial;
    else if (total->isChecked())
        in.tipoRecebimento = finance::ReceiptType::Total;
    if (banco->isChecked())
        in.tipoEntrada = finance::ReceiptEntry::Banco;
    else if (caixa->isChecked())
        in.tipoEntrada = finance::ReceiptEntry::Caixa;
    in.codBanco = codBanco->text();
    in.codAgencia = codAgencia->text();
    in.codContaCorrente = codContaCorrente->text();
    in.codHistorico = codHistorico->text();
    in.complemento = complemento->text();
    in.verificaValor = verificaValor;
    return in;
}

DueDatePage buildDueDatePage(QWidget* parent)
{
    DueDatePage p;
    QVBoxLayout* layout = nullptr;
    // Same structure as the receipt page, but with the title panel's Change layout.
    p.page = newPage(parent, QStringLiteral("tbsAlterarVencimento"), TitlePanel::Layout::Change, p.title, layout);
    p.novoVencimento = bound(makeMaskedDate(p.page, QStringLiteral("edtNovoVencimento")), F::novoVencimento);
    p.motivo = bound(makeUpperEdit(p.page, QStringLiteral("mmMotivoVencimento"), finance::kReceivableTextWidth),
                     F::motivoVencimento);
    // The reason box carries a prompt text. reset() puts the prompt back, and typed() treats the
    // prompt as empty.
    clearPromptOnClick(p.motivo, T::dueDateReasonPrompt);
    titles::addChangeRows(p.page, layout, QStringLiteral("Novo vencimento :"), p.novoVencimento, QStringLiteral("Motivo da alteração :"), p.motivo);
    p.reset();
    return p;
}

void DueDatePage::reset()
{
    novoVencimento->clear();
    motivo->setText(T::dueDateReasonPrompt);
}

bool DueDatePage::typed() const
{
    // A non-blank new date, or a reason other than the prompt, counts as typing.
    return !finance::isBlank(novoVencimento->text()) || motivo->text() != T::dueDateReasonPrompt;
}

ValuePage buildValuePage(QWidget* parent)
{
    ValuePage p;
    QVBoxLayout* layout = nullptr;
    p.page = newPage(parent, QStringLiteral("tbsAlterarValor"), TitlePanel::Layout::Change, p.title, layout);
    p.novoValor = bound(makeAmount(p.page, QStringLiteral("edtNovoValor")), F::novoValor);
    p.motivo = bound(makeUpperEdit(p.page, QStringLiteral("mmMotivoValor"), finance::kReceivableTextWidth),
                     F::motivoValor);
    // Unlike the due-date page, the reason here has no prompt text, only a tooltip. So reset()
    // empties it and typed() tests it for blank.
    p.motivo->setToolTip(QStringLiteral("Digite aqui o motivo da alteração do valor"));
    titles::addChangeRows(p.page, layout, QStringLiteral("Novo Valor título"), p.novoValor, QStringLiteral("Motivo da alteração de valor:"), p.motivo);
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
    return !finance::isBlank(novoValor->text()) || !finance::isBlank(motivo->text());
}

} // namespace fin::ui::receivable
