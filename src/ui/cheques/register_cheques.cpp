/*
 * Registers five dialogs under main-menu command names: emitted cheques, received cheques,
 * receiving a title by cheque, cheque maintenance and the stand-alone receipt. Each entry pairs a
 * command name with a factory that builds the dialog on the session and parent it is given.
 */
#include "ui/app/principal.h"
#include "ui/cheques/cad_ch_pagar.h"
#include "ui/cheques/cad_ch_receber.h"
#include "ui/cheques/man_cheque.h"
#include "ui/cheques/recebe_cheque.h"
#include "ui/cheques/recibo.h"

namespace fin::ui {

// Wires the cheque and receipt commands of the main menu to their windows.
void registerChequeWindows()
{
    // Each factory only constructs the dialog; showing it and its lifetime are left to whoever
    // calls the factory.
    TFrm_principal::registerWindow(QStringLiteral("CadastrodeChequeEmitido1Click"),
                                   [](Session& s, QWidget* p) -> QDialog* { return new TFrm_cad_ch_pagar(s, p); });
    TFrm_principal::registerWindow(QStringLiteral("CadastrodeChequeRecebido1Click"),
                                   [](Session& s, QWidget* p) -> QDialog* { return new TFrm_cad_ch_receber(s, p); });
    TFrm_principal::registerWindow(QStringLiteral("RecebeTtulocomCheque1Click"),
                                   [](Session& s, QWidget* p) -> QDialog* { return new Tfrm_recebe_cheque(s, p); });
    TFrm_principal::registerWindow(QStringLiteral("Manutenodecheques1Click"),
                                   [](Session& s, QWidget* p) -> QDialog* { return new Tfrm_man_cheque(s, p); });
    TFrm_principal::registerWindow(QStringLiteral("EmitirReciboAvulso1Click"),
                                   [](Session& s, QWidget* p) -> QDialog* { return new Tfrm_recibo(s, p); });
}

} // namespace fin::ui
