#include "ui/app/principal.h"
#include "ui/collection/remessa.h"
#include "ui/collection/remessa240.h"

namespace fin::ui {

// Wires the two remittance commands of the main menu to their windows.
void registerRemessaWindows()
{
    TFrm_principal::registerWindow(QStringLiteral("Geraremessa1Click"), [](Session& s, QWidget* p) -> QDialog* {
        return new Tfrm_remessa(s, p);
    });
    TFrm_principal::registerWindow(QStringLiteral("GeraarquivoderemessaCnab2401Click"),
                                   [](Session& s, QWidget* p) -> QDialog* { return new Tfrm_remessa240(s, p); });
}

} // namespace fin::ui
