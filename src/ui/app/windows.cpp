#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerReceivableWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerReceivableWindows();
}

} // namespace fin::ui
