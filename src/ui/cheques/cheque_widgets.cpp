/*
 * Builds the pieces the cheque windows share: digit-only code boxes, the company panel, the
 * customer search panel with its filter button, a Tab-order helper and a check for whether
 * anything was typed into an area. Each panel keeps its code box and its list in step through
 * bindCodeToList, and the search panel's fill loads the company and customer lists, with the
 * customer document columns added on request.
 */
#include "ui/cheques/cheque_widgets.h"

#include "finance/cheque/lists.h"
#include "ui/common/enter_nav.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace fin::ui::cheques {

QLineEdit* makeDigitsEdit(QWidget* parent, const QString& objectName)
{
    QLineEdit* e = makeCodeEdit(parent, objectName);
    // Accepts the empty text and up to nine digits; a tenth digit or any other character is
    // refused as it is typed. The validator is owned by the edit.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    return e;
}

CompanyPanel makeCompanyPanel(QWidget* parent, const QString& codeField)
{
    CompanyPanel c;
    c.panel = new QFrame(parent);
    c.panel->setObjectName(QStringLiteral("pnlEmpresa"));
    c.panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(c.panel);
    c.code = makeDigitsEdit(c.panel, QStringLiteral("DB_edt_cod_empresa"));
    bindField(c.code, codeField);
    c.list = makeList(c.panel, QStringLiteral("cmbEmpresa"), 30);
    row->addWidget(labelFor(QStringLiteral("Empresa :"), c.code, c.panel));
    row->addWidget(c.code);
    row->addWidget(c.list, 1);
    // Typing a code chooses the matching company in the list, and the list's choice is kept in
    // step with the code.
    bindCodeToList(c.code, c.list);
    return c;
}

CustomerSearchPanel makeCustomerSearchPanel(QWidget* parent, const QString& codEmpField, const QString& codClienteField)
{
    CustomerSearchPanel s;
    s.panel = new QFrame(parent);
    s.panel->setObjectName(QStringLiteral("pnlPesquisa"));
    s.panel->setFrameShape(QFrame::StyledPanel);
    s.grid = new QGridLayout(s.panel);
    // Unlike the company panel, these code boxes come from makeCodeEdit without the nine-digit
    // validator.
    s.codEmp = makeCodeEdit(s.panel, QStringLiteral("DB_edt_cod_empresa"));
    bindField(s.codEmp, codEmpField);
    s.empresa = makeList(s.panel, QStringLiteral("cmbEmpresa"), 34);
    s.codCliente = makeCodeEdit(s.panel, QStringLiteral("Db_edt_codclie"));
    bindField(s.codCliente, codClienteField);
    s.codClienteField = codClienteField;
    s.cliente = makeList(s.panel, QStringLiteral("dblkcbCliente"), 34);
    s.filtro = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), s.panel);
    s.filtro->setObjectName(QStringLiteral("btnfiltro"));
    s.filtro->setToolTip(QStringLiteral("Click para executar a pesquisa."));
    // Enter on the button searches instead of moving on.
    s.filtro->setAutoDefault(true);
    markBitmapButton(s.filtro);
    s.grid->addWidget(labelFor(QStringLiteral("Empresa:"), s.codEmp, s.panel), 0, 0, Qt::AlignRight);
    s.grid->addWidget(s.codEmp, 0, 1);
    s.grid->addWidget(s.empresa, 0, 2);
    s.grid->addWidget(labelFor(QStringLiteral("Razão Social do Cliente:"), s.codCliente, s.panel), 1, 0, Qt::AlignRight);
    s.grid->addWidget(s.codCliente, 1, 1);
    // The customer list spans columns 2 and 3, and the stretch on column 3 lets it widen with the
    // window while the filter button stays just after it in column 4.
    s.grid->addWidget(s.cliente, 1, 2, 1, 2);
    s.grid->addWidget(s.filtro, 1, 4, Qt::AlignLeft);
    s.grid->setColumnStretch(3, 1);
    bindCodeToList(s.codEmp, s.empresa);
    bindCodeToList(s.codCliente, s.cliente);
    return s;
}

void CustomerSearchPanel::fill(const finance::ChequeSearchLists& lists, bool withDocument) const
{
    fillCombo(empresa, lists.companies, QStringLiteral("COD_EMP"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    QStringList shown{QStringLiteral("NOM_RAZAO_SOCIAL")};
    // With the document shown, each customer item also carries the CNPJ/CIC and the fantasy name
    // after the corporate name.
    if (withDocument)
        shown << QStringLiteral("COD_CNPJ_CIC") << QStringLiteral("NOM_FANTASIA");
    fillCombo(cliente, lists.customers, QStringLiteral("COD_CLIENTE"), shown);
}

void tabChain(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        // Each widget is linked only to the one before it, so an empty or one-widget list sets no
        // order.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool anyTyped(QWidget* area)
{
    for (QLineEdit* e : area->findChildren<QLineEdit*>()) {
        // The line edits inside date boxes and lists are theirs, not typed here.
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue;
        // A box counts only if it is editable, enabled, holds more than spaces and differs from
        // its placeholder text.
        if (!e->isReadOnly() && e->isEnabled() && !e->text().trimmed().isEmpty() && e->text() != e->placeholderText())
            return true;
    }
    // Plain text areas count when enabled and holding more than whitespace.
    for (QPlainTextEdit* m : area->findChildren<QPlainTextEdit*>())
        if (m->isEnabled() && !m->toPlainText().trimmed().isEmpty())
            return true;
    return false;
}

} // namespace fin::ui::cheques
