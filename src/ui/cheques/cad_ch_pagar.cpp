/*
 * Registers cheques the company issues: the shared cheque register window is opened on the Issued
 * register, with the supplier as the party and the buyer as the second person.
 */
#include "ui/cheques/cad_ch_pagar.h"

namespace fin::ui {

TFrm_cad_ch_pagar::TFrm_cad_ch_pagar(Session& session, QWidget* parent)
    : ChequeRegisterWindow(session, finance::ChequeRegister::Issued,
                           Texts{QStringLiteral("Frm_cad_ch_pagar"), QStringLiteral("Cadastro de Cheques Emitidos"),
                                 QStringLiteral("Razão social fornecedor"), QStringLiteral("Nome comprador")},
                           parent)
{
}

} // namespace fin::ui
