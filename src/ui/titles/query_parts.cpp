/*
 * Builds the five-button command panel of the title query windows. Four buttons are wired to the
 * caller's handlers and "&Sair" to closing the window. It also re-chains focus so that Enter after
 * a change reason lands on that change's command.
 */
#include "ui/titles/query_parts.h"

#include "ui/common/forms.h"

#include <QDialog>
#include <QPushButton>

namespace fin::ui::titles {

ButtonPanel* queryButtons(QDialog* window, QueryCommands commands)
{
    auto* buttons = new ButtonPanel(window,
                                    {{QStringLiteral("&Baixar título"), QStringLiteral("btnBaixar")},
                                     {QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar")},
                                     {QStringLiteral("&Sair"), QStringLiteral("btnSair")},
                                     {QStringLiteral("&Alterar vencimento"), QStringLiteral("btnAlterarVencimento")},
                                     {QStringLiteral("Alterar valor"), QStringLiteral("btnAlterarValor")}});
    // Each handler is moved out of commands once. "&Sair" has no entry here because it only closes
    // the window.
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"btnBaixar", std::move(commands.baixar)},
        {"btnCancelar", std::move(commands.cancelar)},
        {"btnAlterarVencimento", std::move(commands.alterarVencimento)},
        {"btnAlterarValor", std::move(commands.alterarValor)},
    };
    for (const auto& [name, handler] : handlers)
        onSignal(buttons->button(QString::fromLatin1(name)), &QPushButton::clicked, window, handler);
    QObject::connect(buttons->button(QStringLiteral("btnSair")), &QPushButton::clicked, window, &QDialog::close);
    return buttons;
}

void enterReachesChangeCommands(ButtonPanel* buttons, QWidget* dueDateReason, QWidget* valueReason)
{
    // Tab from each reason box goes straight to its own command button, passing over the panel's
    // order.
    QWidget::setTabOrder(dueDateReason, buttons->button(QStringLiteral("btnAlterarVencimento")));
    QWidget::setTabOrder(valueReason, buttons->button(QStringLiteral("btnAlterarValor")));
}

} // namespace fin::ui::titles
