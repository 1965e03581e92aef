#pragma once

#include "data/statement.h"
#include "ui/common/date_box.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QGridLayout;
class QLabel;

namespace fin::ui {

// A row of command buttons: ("&Incluir", "btnIncluir"), ... in that order.
class ButtonPanel : public QWidget {
    Q_OBJECT

public:
    ButtonPanel(QWidget* parent, std::initializer_list<std::pair<QString, QString>> captionsAndNames);
    QPushButton* button(const QString& objectName) const;
};

// The entry panel of the entry windows: "&Incluir", "&Cancelar", "&Salvar", "&Sair".
ButtonPanel* entryButtons(QWidget* parent);

// A line edit with its object name; `maxLength` 0 leaves it free.
QLineEdit* makeEdit(QWidget* parent, const QString& objectName, int maxLength = 0);
// A code box wide enough for nine digits.
QLineEdit* makeCodeEdit(QWidget* parent, const QString& objectName);
// A pick list at least `minChars` characters wide.
QComboBox* makeList(QWidget* parent, const QString& objectName, int minChars);
// What is typed in the box turns into upper case.
void setUpperCase(QLineEdit* edit);
// A box that turns what is typed into upper case; `maxLength` 0 leaves it free.
QLineEdit* makeUpperEdit(QWidget* parent, const QString& objectName, int maxLength);
// An amount box, right-aligned.
QLineEdit* makeAmount(QWidget* parent, const QString& objectName);
// The date box of every window (DateBox), typed and shown dd/mm/yyyy, with a calendar.
DateBox* makeDateEdit(QWidget* parent, const QString& objectName);
// A date typed as dd/mm/yyyy in a mask ("99/99/9999") that may stay blank; the
// operation reading it refuses an impossible date ("Data inválida: ...").
QLineEdit* makeMaskedDate(QWidget* parent, const QString& objectName);
// A read-only box (shows a value the user cannot change).
QLineEdit* makeReadOnly(QWidget* parent, const QString& objectName);

// Fills a combo with one entry per row: the shown text from `textColumns`
// (joined by " - ") and the item data from `keyColumn`.
void fillCombo(QComboBox* combo, const data::Rows& rows, const QString& keyColumn, const QStringList& textColumns);
// Selects the entry whose data equals `key` (as text); -1 when none.
int selectComboKey(QComboBox* combo, const QString& key);

// A code box and its list: choosing in the list fills the code, a code in
// the box shows its entry in the list (none when the code is unknown).
void bindCodeToList(QLineEdit* code, QComboBox* list);

// A label bound to a control: the label's mnemonic focuses it.
QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent);
// A caption above its control, in a grid: the label at (row, column), the
// control under it, both `span` columns wide.
void above(QGridLayout* g, const QString& text, QWidget* w, int row, int column, int span = 1);

// A box prefilled with a prompt: a click empties it while it still shows the
// prompt (what the user typed is never thrown away by a click).
void clearPromptOnClick(QLineEdit* edit, const QString& prompt);

// Runs `check` whenever the user leaves `w` for another control of the same
// window (Tab, Enter, a click); not when another window takes the focus, nor
// while a refusal puts the cursor back in another field.
void onLeave(QWidget* w, std::function<void()> check);

} // namespace fin::ui
