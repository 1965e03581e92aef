/*
 * Registers cheques the company receives: the shared cheque register window is opened on the
 * Received register, with the customer as the party and the seller as the second person.
 */
#include "ui/cheques/cad_ch_receber.h"

namespace fin::ui {

TFrm_cad_ch_receber::TFrm_cad_ch_receber(Session& session, QWidget* parent)
    : ChequeRegisterWindow(session, finance::ChequeRegister::Received,
                           Texts{QStringLiteral("Frm_cad_ch_receber"), QStringLiteral("Cadastro de Cheque Recebido"),
                                 QStringLiteral("Razão social cliente"), QStringLiteral("Nome vendedor")},
                           parent)
{
}

} // namespace fin::ui
