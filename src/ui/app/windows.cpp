/*
 * Calls each area's registration function in turn. If two areas registered the same handler,
 * QHash::insert would keep the later one.
 */
#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerRemessaWindows();
void registerReceivableWindows();
void registerReportWindows();
void registerRetornoWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerRemessaWindows();
    registerReceivableWindows();
    registerReportWindows();
    registerRetornoWindows();
}

} // namespace fin::ui
