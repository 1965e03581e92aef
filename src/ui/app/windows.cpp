#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerReportWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerReportWindows();
}

} // namespace fin::ui
