#include "ui/app/principal.h"
#include "ui/collection/retorno.h"
#include "ui/collection/retorno240.h"

namespace fin::ui {

// Wires the two return commands of the receivables menu to their windows.
void registerRetornoWindows()
{
    TFrm_principal::registerWindow(QStringLiteral("Processarretornobanc1Click"), [](Session& s, QWidget* p) -> QDialog* {
        return new Tfrm_retorno(s, p);
    });
    TFrm_principal::registerWindow(QStringLiteral("ProcessarretornobancrioCnab2401Click"),
                                   [](Session& s, QWidget* p) -> QDialog* { return new Tfrm_retorno240(s, p); });
}

} // namespace fin::ui
