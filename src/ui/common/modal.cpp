#include "ui/common/modal.h"

#include "ui/common/session.h"

#include <QDialog>

namespace fin::ui {

int runModal(QDialog& dialog)
{
    // A copy: the runner may open a window that replaces the runner.
    const ModalRunner runner = services().modalRunner;
    return runner ? runner(dialog) : dialog.exec();
}

void setModalRunner(ModalRunner runner)
{
    services().modalRunner = std::move(runner);
}

} // namespace fin::ui
