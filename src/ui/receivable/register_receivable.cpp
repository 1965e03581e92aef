/*
 * Registers the receivable windows with the main window under the names of its menu handlers. Each
 * factory builds a new dialog for the session and parent it is given.
 */
#include "ui/app/principal.h"
#include "ui/receivable/cad_contas_receber.h"
#include "ui/receivable/cons_nosso_numero.h"
#include "ui/receivable/ct_receber_consulta.h"
#include "ui/receivable/ficha_finan.h"
#include "ui/receivable/ficha_fornecedor.h"

namespace fin::ui {

// Wires the receivable commands of the main menu, and the supplier record, to their windows.
void registerReceivableWindows()
{
    // The key is the main-menu handler name. The factory returns a new, not yet shown dialog.
    TFrm_principal::registerWindow(QStringLiteral("Cadastro2Click"), [](Session& s, QWidget* p) -> QDialog* {
        return new Tfrm_Cad_conta_receber(s, p);
    });
    TFrm_principal::registerWindow(QStringLiteral("Consulta2Click"), [](Session& s, QWidget* p) -> QDialog* {
        return new Tfrm_ct_receber_consulta(s, p);
    });
    TFrm_principal::registerWindow(QStringLiteral("fichafinClick"), [](Session& s, QWidget* p) -> QDialog* {
        return new Tfrm_ficha_finan(s, p);
    });
    TFrm_principal::registerWindow(QStringLiteral("FichaFinanceira1Click"), [](Session& s, QWidget* p) -> QDialog* {
        return new Tfrm_ficha_Fornecedor(s, p);
    });
    TFrm_principal::registerWindow(QStringLiteral("ConsultarpeloNossoNmero1Click"),
                                   [](Session& s, QWidget* p) -> QDialog* { return new Tfrm_cons_nosso_numero(s, p); });
}

} // namespace fin::ui
