#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QDialog;
class QWidget;

namespace fin::ui {

inline const QString kDiscardQuestion = QStringLiteral("Descartar os dados digitados?");

// Makes `window` an entry window, in one call at the end of its constructor:
// - Alt+S presses "&Salvar" (btnSalvar) whenever it is enabled, although
//   "&Sair" shares the mnemonic (otherwise each press only moves the focus
//   between the two, and a Space then closes the window);
// - closing the window (its close box, "&Sair", Alt+F4) while
//   `hasTypedData()` asks "Descartar os dados digitados?" first: Yes discards
//   and closes, No keeps the window and what was typed. "&Cancelar" and Esc
//   stay the explicit discard.
void makeEntryWindow(QDialog* window, std::function<bool()> hasTypedData);

// Connects "&Salvar" to its guarded handler: a date box of the window showing
// an impossible date is refused first (its message, the cursor in it).
QMetaObject::Connection onSave(QAbstractButton* salvar, QWidget* window, std::function<void()> handler);

// Asks "Descartar os dados digitados?"; true when the user answers Yes.
bool confirmDiscard();

} // namespace fin::ui
