/*
 * Keeps a flag raised while a refusal shows its message and puts the focus back.
 */
#include "ui/common/refusal.h"

#include "ui/common/messages.h"

#include <QWidget>

namespace fin::ui {

namespace {
bool g_refusing = false;
}

void refuseAt(const QString& message, QWidget* field)
{
    // Only the outermost call lowers the flag again.
    const bool outer = !g_refusing;
    g_refusing = true;
    messages().info(message);
    field->setFocus(Qt::OtherFocusReason);
    if (outer)
        g_refusing = false;
}

bool isRefusing()
{
    return g_refusing;
}

} // namespace fin::ui
