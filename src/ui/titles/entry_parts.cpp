/*
 * Holds the pieces that both title entry windows build the same way. These are a company code box
 * tied to its list, the four-button entry panel with its handlers, bare Esc routed to "&Cancelar",
 * and a form reset that leaves the inner editors of date boxes and lists alone.
 */
#include "ui/titles/entry_parts.h"

#include "ui/common/entry_window.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fin::ui::titles {

CompanyRow addCompanyRow(QWidget* form, const QString& codEmpField)
{
    CompanyRow c;
    auto* row = new QHBoxLayout;
    c.code = bound(makeCodeEdit(form, QStringLiteral("edtCodEmp")), codEmpField);
    c.list = makeList(form, QStringLiteral("cmbEmpresa"), 30);
    row->addWidget(labelFor(QStringLiteral("Empresa"), c.code, form));
    row->addWidget(c.code);
    row->addWidget(c.list, 1);
    // The cast is unchecked: form must already have a QVBoxLayout, and the row lands after
    // whatever that layout holds.
    static_cast<QVBoxLayout*>(form->layout())->addLayout(row);
    bindCodeToList(c.code, c.list);
    return c;
}

ButtonPanel* wireEntryButtons(QDialog* window, std::function<void()> incluir, std::function<void()> cancelar,
                              std::function<void()> salvar)
{
    ButtonPanel* buttons = entryButtons(window);
    onSignal(buttons->button(QStringLiteral("btnIncluir")), &QPushButton::clicked, window, std::move(incluir));
    onSignal(buttons->button(QStringLiteral("btnCancelar")), &QPushButton::clicked, window, std::move(cancelar));
    onSave(buttons->button(QStringLiteral("btnSalvar")), window, std::move(salvar));
    QObject::connect(buttons->button(QStringLiteral("btnSair")), &QPushButton::clicked, window, &QDialog::close);
    return buttons;
}

bool escapePressesCancelar(QKeyEvent* event, ButtonPanel* buttons)
{
    // Esc with any modifier, or any other key, is left to the caller.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    // Clicking runs the same guarded handler that pressing the button does.
    buttons->button(QStringLiteral("btnCancelar"))->click();
    return true;
}

void clearEntryForm(QWidget* form)
{
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !qobject_cast<QComboBox*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : form->findChildren<QComboBox*>())
        c->setCurrentIndex(-1);
}

} // namespace fin::ui::titles
