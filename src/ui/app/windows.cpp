#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerRemessaWindows();
void registerReportWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerRemessaWindows();
    registerReportWindows();
}

} // namespace fin::ui
