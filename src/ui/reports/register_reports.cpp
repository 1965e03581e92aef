#include "ui/app/principal.h"
#include "ui/reports/filtro.h"

namespace fin::ui {

// Wires every report command of the main menu to its parameter window.
void registerReportWindows()
{
    for (const ReportFilterSetup& setup : reportFilterSetups())
        TFrm_principal::registerWindow(setup.handler, [&setup](Session& s, QWidget* p) -> QDialog* {
            return new ReportFilterWindow(s, setup, p);
        });
}

} // namespace fin::ui
