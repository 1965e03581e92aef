#include "ui/app/principal.h"
#include "ui/reports/filtro.h"

namespace fin::ui {

// Wires every report command of the main menu to its parameter window.
void registerReportWindows()
{
    for (const ReportFilterSpec& spec : reportFilterSpecs())
        TFrm_principal::registerWindow(spec.handler, [&spec](Session& s, QWidget* p) -> QDialog* {
            return new ReportFilterWindow(s, spec, p);
        });
}

} // namespace fin::ui
