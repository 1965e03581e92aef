/*
 * Builds the read-only panel that shows a receivable title above each action page. One table lists
 * every box with its object name, label and value getter. Each layout is an ordered list of
 * indexes into that table. The constructor places the boxes two per row in that order, and
 * showTitle() refills the same boxes by object name from a title, or empties them.
 */
#include "ui/receivable/title_panel.h"

#include "common/brformat.h"
#include "finance/receivable/title.h"
#include "ui/common/forms.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace fin::ui::receivable {

namespace {

using Title = finance::ReceivableTitle;

// Missing money, numbers and dates show as empty text rather than zero.
QString money(const std::optional<base::Money>& m)
{
    return m ? common::formatMoney(*m) : QString();
}

QString number(const std::optional<int>& n)
{
    return n ? QString::number(*n) : QString();
}

QString date(const base::Date& d)
{
    return d.isNull() ? QString() : common::formatDate(d);
}

// `value` turns a title into the box's text.
struct Box {
    const char* name;
    const char* label;
    QString (*value)(const Title&);
};

const Box kBoxes[] = {
    {"edtCodCliente", "Cód. Cliente :", [](const Title& t) { return QString::number(t.codCliente); }},
    {"edtRazaoCliente", "Razão Cliente :", [](const Title& t) { return t.nomCliente; }},
    {"edtCodTitulo", "Cód. Título :", [](const Title& t) { return QString::number(t.codDoc); }},
    {"edtCodParcela", "Cód. Parcela :", [](const Title& t) { return QString::number(t.codParc); }},
    {"edtCodPedido", "Cód. Pedido :", [](const Title& t) { return number(t.codPedido); }},
    {"edtDataCadastro", "Data cadastro :", [](const Title& t) { return date(t.datCadastro); }},
    {"edtDataVencimento", "Data vencimento :", [](const Title& t) { return date(t.datVencimento); }},
    {"edtVlrJuroDiarioTit", "Valor juro diário :", [](const Title& t) { return money(t.vlrJuroDiario); }},
    {"edtObservacoes", "Observações :", [](const Title& t) { return t.desObs.value_or(QString()); }},
    {"edtVlrTituloTit", "Valor título :", [](const Title& t) { return money(t.vlrTitulo); }},
    {"edtVlrFaturaTit", "Valor Fatura :", [](const Title& t) { return money(t.vlrFatura); }},
    {"edtCodCarga", "Cód. Carga :", [](const Title& t) { return number(t.codCarga); }},
    {"edtVlrAbatimentoTit", "Valor abatimento :", [](const Title& t) { return money(t.vlrAbatimento); }},
};

// Indexes into kBoxes, in the order each page lays them out (two per row).
const std::vector<int> kReceipt = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// The change layout reorders the boxes and adds index 12, "Valor abatimento", which the receipt
// layout does not show.
const std::vector<int> kChange = {0, 1, 3, 2, 4, 5, 7, 10, 12, 11, 6, 8, 9};

} // namespace

TitlePanel::TitlePanel(QWidget* parent, Layout layout)
    : QWidget(parent)
    , m_boxes(layout == Layout::Receipt ? kReceipt : kChange)
{
    setObjectName(QStringLiteral("pnlTitulo"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const int index : m_boxes) {
        const Box& b = kBoxes[index];
        QLineEdit* e = makeReadOnly(this, QString::fromUtf8(b.name));
        // Boxes whose object name starts with "edtVlr" hold money and are right-aligned.
        if (QByteArray(b.name).startsWith("edtVlr"))
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // For example, the sixth box (i = 5) goes to row 2, column 2: its label in column 2 and
        // its edit in column 3.
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(labelFor(QString::fromUtf8(b.label), e, this), row, column, Qt::AlignRight);
        grid->addWidget(e, row, column + 1);
        ++i;
    }
    // The right-hand pair's edit column gets twice the spare width of the left one.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
}

// Looks the box up by object name among the panel's children.
QLineEdit* TitlePanel::box(const QString& objectName) const
{
    return findChild<QLineEdit*>(objectName);
}

// A null title empties every box. The cursor goes to the start so long texts show their beginning.
void TitlePanel::showTitle(const finance::ReceivableTitle* t)
{
    for (const int index : m_boxes) {
        const Box& b = kBoxes[index];
        QLineEdit* e = box(QString::fromUtf8(b.name));
        e->setText(t ? b.value(*t) : QString());
        e->setCursorPosition(0);
    }
}

} // namespace fin::ui::receivable
