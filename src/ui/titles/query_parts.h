#pragma once

// What the payable and receivable query windows share: their command panel,
// the search that empties a refused code, and how an action on the selected
// title ends.

#include "finance/payable/errors.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"

#include <QLineEdit>

#include <functional>
#include <utility>

class QDialog;

namespace fin::ui {
class ButtonPanel;
}

namespace fin::ui::titles {

// "&Baixar título", "&Cancelar", "&Sair" (closes the window), "&Alterar
// vencimento", "Alterar valor", each pressing its handler under the guard.
struct QueryCommands {
    std::function<void()> baixar;
    std::function<void()> cancelar;
    std::function<void()> alterarVencimento;
    std::function<void()> alterarValor;
};
ButtonPanel* queryButtons(QDialog* window, QueryCommands commands);

// Enter after the reason of the due-date and value pages reaches that page's
// command: the panel lists "&Cancelar" before them, and a second Enter there
// threw the typed change away.
void enterReachesChangeCommands(ButtonPanel* buttons, QWidget* dueDateReason, QWidget* valueReason);

// Runs the search; a code it refuses is emptied before the refusal is shown.
template <class Search>
auto searchClearingRefusedCode(QWidget* window, Search&& search) -> decltype(search())
{
    try {
        return search();
    } catch (const finance::InvalidCodeError& e) {
        if (auto* field = qobject_cast<QLineEdit*>(fieldControl(window, e.field())))
            field->clear();
        throw;
    }
}

// Runs one action on `title` and shows its message. The result is closed on
// success, and also when the title was changed elsewhere: nothing was
// written then, but what is listed is out of date.
template <class Title, class Action>
void runTitleAction(const Title& title, Action&& action, const std::function<void()>& closeResult)
{
    decltype(action(title)) outcome;
    try {
        outcome = action(title);
    } catch (const finance::TitleChangedError&) {
        closeResult();
        throw;
    }
    closeResult();
    messages().info(outcome.message);
}

} // namespace fin::ui::titles
