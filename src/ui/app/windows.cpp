#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerRemessaWindows();
void registerRetornoWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerRemessaWindows();
    registerRetornoWindows();
}

} // namespace fin::ui
