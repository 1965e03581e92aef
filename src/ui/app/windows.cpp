#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerRemessaWindows();
void registerReceivableWindows();
void registerChequeWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerRemessaWindows();
    registerReceivableWindows();
    registerChequeWindows();
}

} // namespace fin::ui
