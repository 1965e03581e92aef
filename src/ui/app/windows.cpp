#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerRemessaWindows();
void registerReceivableWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerRemessaWindows();
    registerReceivableWindows();
}

} // namespace fin::ui
