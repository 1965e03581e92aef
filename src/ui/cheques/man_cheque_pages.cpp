/*
 * Builds the five cheque pages of the maintenance window and moves cheque data into and out of
 * them. Each page stacks a read-only ChequePanel above its own inputs, chosen by PageKind: a date
 * or value box in first, plus either a typed reason or a reason list with its code box. resetPage
 * fills those inputs from a cheque, ChequePanel::show refreshes only the read-only boxes, and
 * fillReasons and chosenReason load and read the return pages' reason lists.
 */
#include "ui/cheques/man_cheque_pages.h"

#include "common/brformat.h"
#include "finance/cheque/maintenance.h"
#include "finance/cheque/texts.h"
#include "ui/cheques/cheque_widgets.h"
#include "ui/common/dates.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fin::ui::cheques {

namespace {

using F = finance::ChequeFields;

// An absent number shows as an empty box.
QString number(const std::optional<int>& v)
{
    return v ? QString::number(*v) : QString();
}

// Lays the boxes left to right on a six-column grid, each taking one label column plus its span,
// and wraps at column 6: code and name (span 3) fill row 0, three boxes each fill rows 1 and 2,
// the value sits alone on row 3, and observations (span 5) take row 4 after the forced break.
ChequePanel buildPanel(QWidget* parent, const QString& prefix)
{
    ChequePanel p;
    p.widget = new QGroupBox(parent);
    auto* g = new QGridLayout(p.widget);
    int row = 0;
    int column = 0;
    const auto box = [&](const char* label, const char* name, QLineEdit*& out, int span = 1) {
        // The prefix keeps names apart per page: "edtVenc" plus "CodCliente" gives
        // "edtVencCodCliente".
        out = makeReadOnly(p.widget, prefix + QString::fromLatin1(name));
        g->addWidget(new QLabel(QString::fromUtf8(label), p.widget), row, column, Qt::AlignRight);
        g->addWidget(out, row, column + 1, 1, span);
        column += 1 + span;
        if (column >= 6) {
            column = 0;
            ++row;
        }
    };
    box("Cód. Cliente :", "CodCliente", p.codCliente);
    box("Razão Cliente :", "RazaoCliente", p.razaoCliente, 3);
    box("Cód. Banco:", "CodBanco", p.codBanco);
    box("Cód. Agência :", "CodAgencia", p.codAgencia);
    box("Núm. Conta :", "NumConta", p.numConta);
    box("Núm. Cheque :", "NumCheque", p.numCheque);
    box("Data cadastro :", "DatCadastro", p.datCadastro);
    box("Data vencimento :", "DatVencimento", p.datVencimento);
    box("Valor Cheque :", "VlrCheque", p.vlrCheque);
    column = 0;
    ++row;
    box("Observações :", "Observacoes", p.observacoes, 5);
    // Column 5, the last box column, takes the spare width.
    g->setColumnStretch(5, 1);
    return p;
}

// Each kind gets its own prefix for the page's and its boxes' object names; the empty fallback is
// reached only by a value outside the enum.
const char* prefixOf(PageKind kind)
{
    switch (kind) {
    case PageKind::Vencimento: return "Venc";
    case PageKind::Baixa: return "Baixa";
    case PageKind::Valor: return "Valor";
    case PageKind::Devolucao1: return "Dev1";
    case PageKind::Devolucao2: return "Dev2";
    }
    return "";
}

} // namespace

void ChequePanel::show(const finance::ReceivedCheque* c) const
{
    // A null cheque empties every box; razaoCliente is left alone, so the searched name stays.
    codCliente->setText(c ? number(c->codCliente) : QString());
    codBanco->setText(c ? number(c->codBanco) : QString());
    codAgencia->setText(c ? number(c->codAgencia) : QString());
    numConta->setText(c ? number(c->codConta) : QString());
    numCheque->setText(c ? number(c->numeroCheque) : QString());
    datCadastro->setText(c ? common::formatDate(c->datCadastro) : QString());
    datVencimento->setText(c ? common::formatDate(c->datVencimento) : QString());
    vlrCheque->setText(c && c->vlrCheque ? common::formatMoney(*c->vlrCheque) : QString());
    observacoes->setText(c ? c->observacao.value_or(QString()) : QString());
    // Back to the start, so a long observation shows its beginning.
    observacoes->setCursorPosition(0);
}

ChequePage buildChequePage(QWidget* parent, PageKind kind)
{
    ChequePage p;
    p.page = new QWidget(parent);
    const QString prefix = QString::fromLatin1(prefixOf(kind));
    p.page->setObjectName(QStringLiteral("tbs") + prefix);
    auto* l = new QVBoxLayout(p.page);
    p.panel = buildPanel(p.page, QStringLiteral("edt") + prefix);
    l->addWidget(p.panel.widget);

    auto* inputs = new QWidget(p.page);
    auto* g = new QGridLayout(inputs);
    // Each helper sets the members it builds (date sets first, reason sets motivo, reasons sets
    // codMotivo and motivos), so the switch decides which stay null.
    const auto date = [&](const char* label, const char* name, const QString& field) {
        p.first = makeMaskedDate(inputs, QString::fromLatin1(name));
        bindField(p.first, field);
        above(g, QString::fromUtf8(label), p.first, 0, 0);
    };
    const auto reason = [&](const char* label, const char* name, const QString& field, const QString& hint) {
        p.motivo = makeUpperEdit(inputs, QString::fromLatin1(name), 80);
        p.motivo->setToolTip(hint);
        bindField(p.motivo, field);
        // The reason box sits in grid row 2, spanning four columns under the first input.
        above(g, QString::fromUtf8(label), p.motivo, 2, 0, 4);
    };
    const auto reasons = [&](const char* codeName, const char* listName, const QString& field) {
        p.codMotivo = makeDigitsEdit(inputs, QString::fromLatin1(codeName));
        p.motivos = makeList(inputs, QString::fromLatin1(listName), 40);
        bindField(p.motivos, field);
        // The label takes row 2; the list spans columns 0 and 1 of row 3 with its code box in
        // column 2.
        g->addWidget(labelFor(QStringLiteral("Motivo da devolução do cheque :"), p.motivos, inputs), 2, 0, 1, 3);
        g->addWidget(p.motivos, 3, 0, 1, 2);
        g->addWidget(p.codMotivo, 3, 2);
        bindCodeToList(p.codMotivo, p.motivos);
    };
    switch (kind) {
    case PageKind::Vencimento:
        date("Novo vencimento :", "edtNovoVencimento", F::novoVencimento);
        reason("Motivo da alteração de vencimento :", "edtMotivoVencimento", F::motivoVencimento,
               QStringLiteral("Digite aqui a observação"));
        break;
    // Baixa gets only a date, so its motivo, codMotivo and motivos stay null.
    case PageKind::Baixa:
        date("Data pagto. :", "edtDataBaixa", F::dataBaixa);
        break;
    // The value page puts an amount box, not a date, in first.
    case PageKind::Valor:
        p.first = makeAmount(inputs, QStringLiteral("edtNovoValor"));
        bindField(p.first, F::novoValor);
        above(g, QStringLiteral("Novo Valor título :"), p.first, 0, 0);
        reason("Motivo da alteração de valor:", "edtMotivoValor", F::motivoValor,
               QStringLiteral("Digite aqui o motivo da alteração do valor"));
        break;
    case PageKind::Devolucao1:
        date("Data devolução :", "edtDataDevolucao1", F::dataDevolucao1);
        reasons("edtCodMotivo1", "cmbMotivo1", F::motivoDevolucao1);
        break;
    case PageKind::Devolucao2:
        date("Data devolução :", "edtDataDevolucao2", F::dataDevolucao2);
        reasons("edtCodMotivo2", "cmbMotivo2", F::motivoDevolucao2);
        break;
    }
    g->setColumnStretch(3, 1);
    l->addWidget(inputs);
    l->addStretch();
    return p;
}

void resetPage(const ChequePage& p, PageKind kind, const finance::ReceivedCheque* c)
{
    p.panel.show(c);
    // Typed reasons and reason codes are emptied; the selection of the reason list is not touched
    // here.
    if (p.motivo)
        p.motivo->clear();
    if (p.codMotivo)
        p.codMotivo->clear();
    // A null date gives an empty box rather than a formatted null.
    const auto dateText = [&](const base::Date& d) { return d.isNull() ? QString() : common::formatDate(d); };
    switch (kind) {
    case PageKind::Vencimento:
        // Each date input starts from the cheque's own date for that event: its current due date,
        // clearing date, or first or second return date, so an unrecorded event shows empty.
        p.first->setText(c ? dateText(c->datVencimento) : QString());
        break;
    case PageKind::Baixa:
        p.first->setText(c ? dateText(c->datBaixa) : QString());
        break;
    case PageKind::Valor:
        // The editable value uses kMoneyPlain while the read-only panel uses the default money
        // format; an absent value leaves the box empty.
        p.first->setText(c && c->vlrCheque ? common::formatMoney(*c->vlrCheque, common::kMoneyPlain) : QString());
        break;
    case PageKind::Devolucao1:
        p.first->setText(c ? dateText(c->datPrimeiraDev) : QString());
        break;
    case PageKind::Devolucao2:
        p.first->setText(c ? dateText(c->datSegundaDev) : QString());
        break;
    }
}

void fillReasons(const ChequePage& p, const data::Rows& reasons)
{
    // The list is filled from the CODIGO and DESCRICAO columns; chosenReason reads the chosen
    // item's data back as an int.
    fillCombo(p.motivos, reasons, QStringLiteral("CODIGO"), {QStringLiteral("DESCRICAO")});
}

std::optional<int> chosenReason(const ChequePage& p)
{
    // Used for the return pages, the only ones whose motivos is set; index -1 (nothing chosen)
    // gives no reason.
    const int i = p.motivos->currentIndex();
    if (i < 0)
        return std::nullopt;
    return p.motivos->itemData(i).toInt();
}

} // namespace fin::ui::cheques
