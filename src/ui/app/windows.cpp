#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerRemessaWindows();
void registerReceivableWindows();
void registerRetornoWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerRemessaWindows();
    registerReceivableWindows();
    registerRetornoWindows();
}

} // namespace fin::ui
