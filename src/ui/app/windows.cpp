#include "ui/app/startup.h"

namespace fin::ui {

void registerPayableWindows();
void registerCashBankWindows();
void registerRemessaWindows();

void registerWindows()
{
    registerPayableWindows();
    registerCashBankWindows();
    registerRemessaWindows();
}

} // namespace fin::ui
