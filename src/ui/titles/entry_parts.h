#pragma once

// What the payable and receivable entry windows share: the company row, the
// wired entry panel, Esc as "&Cancelar" and the emptying of the form.

#include <functional>

class QComboBox;
class QDialog;
class QKeyEvent;
class QLineEdit;
class QString;
class QWidget;

namespace fin::ui {
class ButtonPanel;
}

namespace fin::ui::titles {

// "Empresa" with its code box (edtCodEmp, bound to `codEmpField`) and its
// list (cmbEmpresa), as the first row of `form` (a QVBoxLayout).
struct CompanyRow {
    QLineEdit* code = nullptr;
    QComboBox* list = nullptr;
};
CompanyRow addCompanyRow(QWidget* form, const QString& codEmpField);

// "&Incluir", "&Cancelar", "&Salvar", "&Sair": the first two under the guard,
// "&Salvar" through onSave (an impossible date is refused first), "&Sair" closes.
ButtonPanel* wireEntryButtons(QDialog* window, std::function<void()> incluir, std::function<void()> cancelar,
                              std::function<void()> salvar);

// Esc discards the record being typed as "&Cancelar" does; it does not close
// the window. True when the key was Esc.
bool escapePressesCancelar(QKeyEvent* event, ButtonPanel* buttons);

// Empties the boxes of `form` (not the text inside its date boxes and lists)
// and leaves no list entry chosen.
void clearEntryForm(QWidget* form);

} // namespace fin::ui::titles
