/*
 * Builds the shared widgets of the settlement and change pages: narrow code boxes, radio groups
 * that start with no choice and can return to none, the bank, agency and account group, and the
 * two-row layout of a change page. buildBankAccountGroup creates the boxes and their code-to-list
 * bindings. fillBankAccountLists then loads the three lists and stores each account's bank and
 * agency on its item. The account list's activated handler copies those two values into the bank
 * and agency code boxes.
 */
#include "ui/titles/settle_parts.h"

#include "ui/common/forms.h"
#include "ui/common/guard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace fin::ui::titles {

namespace {

// Where the account list keeps the bank and agency of each account.
constexpr int kBankRole = Qt::UserRole + 1;
constexpr int kAgencyRole = Qt::UserRole + 2;

} // namespace

QLineEdit* settleCodeEdit(QWidget* parent, const QString& objectName)
{
    QLineEdit* e = makeEdit(parent, objectName, 20);
    // Ten zeros in the box's font plus 14 pixels, so a ten-digit code shows whole while the box
    // stays narrow.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 14);
    return e;
}

QGroupBox* radioGroup(QWidget* parent, const QString& title, const QString& objectName, QButtonGroup*& group,
                      std::initializer_list<std::pair<QString, QRadioButton**>> items)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    auto* l = new QHBoxLayout(box);
    // The button group is a child of box and is destroyed with it; the caller receives it through
    // the reference.
    group = new QButtonGroup(box);
    for (const auto& [caption, out] : items) {
        auto* r = new QRadioButton(caption, box);
        // The caption is used as it stands, so a caption "Dinheiro" gives "rbDinheiro", and any
        // "&" in it stays in the name.
        r->setObjectName(QStringLiteral("rb") + caption);
        group->addButton(r);
        l->addWidget(r);
        *out = r;
    }
    return box;
}

void uncheck(QButtonGroup* group)
{
    // An exclusive group keeps one button checked: lifted for the moment.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    // Exclusivity returns with nothing checked, and the next click checks a single button again.
    group->setExclusive(true);
}

QGroupBox* buildBankAccountGroup(QWidget* parent, const BankAccountFields& fields, BankAccountBoxes& p)
{
    auto* box = new QGroupBox(QStringLiteral("  Dados bancário  "), parent);
    box->setObjectName(QStringLiteral("grpDadosBancario"));
    auto* g = new QGridLayout(box);
    p.codBanco = bound(settleCodeEdit(box, QStringLiteral("edtCodBanco")), fields.codBanco);
    p.bancos = makeList(box, QStringLiteral("cmbBanco"), 24);
    p.codAgencia = bound(settleCodeEdit(box, QStringLiteral("edtCodAgencia")), fields.codAgencia);
    p.agencias = makeList(box, QStringLiteral("cmbAgencia"), 24);
    p.codContaCorrente = bound(settleCodeEdit(box, QStringLiteral("edtCodContaCorrente")), fields.codContaCorrente);
    p.contas = makeList(box, QStringLiteral("cmbContaCorrente"), 24);
    const std::tuple<const char*, QLineEdit*, QComboBox*> rows[] = {
        {"Banco :", p.codBanco, p.bancos}, {"Agência :", p.codAgencia, p.agencias},
        {"Conta :", p.codContaCorrente, p.contas}};
    int row = 0;
    // Each row holds a right-aligned label, the code box and then the list, which takes the spare
    // width from the stretch on column 2.
    for (const auto& [label, code, combo] : rows) {
        g->addWidget(labelFor(QString::fromUtf8(label), code, box), row, 0, Qt::AlignRight);
        g->addWidget(code, row, 1);
        g->addWidget(combo, row, 2);
        bindCodeToList(code, combo);
        ++row;
    }
    g->setColumnStretch(2, 1);
    // An account chosen in the list brings its own bank and agency.
    QObject::connect(p.contas, &QComboBox::activated, box, [p](int i) {
        // Reads the roles set in fillBankAccountLists; an item without them gives empty strings.
        p.codBanco->setText(p.contas->itemData(i, kBankRole).toString());
        p.codAgencia->setText(p.contas->itemData(i, kAgencyRole).toString());
    });
    return box;
}

void fillBankAccountLists(const BankAccountBoxes& p, const data::Rows& banks, const data::Rows& agencies,
                          const data::Rows& accounts)
{
    fillCombo(p.bancos, banks, QStringLiteral("COD_BANCO"), {QStringLiteral("NOM_BANCO")});
    fillCombo(p.agencias, agencies, QStringLiteral("COD_AGENCIA"), {QStringLiteral("NOM_GERENTE")});
    // Each account item shows its bank, agency and account codes side by side.
    fillCombo(p.contas, accounts, QStringLiteral("COD_CONTA_CORRENTE"),
              {QStringLiteral("COD_BANCO"), QStringLiteral("COD_AGENCIA"), QStringLiteral("COD_CONTA_CORRENTE")});
    // Item i receives row i's bank and agency, so the list must hold the accounts in row order
    // from index 0.
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        const int item = static_cast<int>(i);
        p.contas->setItemData(item, accounts[i][QStringLiteral("COD_BANCO")].toString(), kBankRole);
        p.contas->setItemData(item, accounts[i][QStringLiteral("COD_AGENCIA")].toString(), kAgencyRole);
    }
}

void addChangeRows(QWidget* page, QVBoxLayout* layout, const QString& newLabel, QLineEdit* newBox,
                   const QString& reasonLabel, QLineEdit* reason)
{
    auto* g = new QGridLayout;
    g->addWidget(labelFor(newLabel, newBox, page), 0, 0, Qt::AlignRight);
    g->addWidget(newBox, 0, 1, Qt::AlignLeft);
    g->addWidget(labelFor(reasonLabel, reason, page), 1, 0, Qt::AlignRight);
    g->addWidget(reason, 1, 1);
    // Column 1 takes the spare width so the reason box grows, and the trailing stretch keeps both
    // rows at the top of the page.
    g->setColumnStretch(1, 1);
    layout->addLayout(g);
    layout->addStretch();
}

} // namespace fin::ui::titles
