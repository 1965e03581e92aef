/*
 * The CNAB 240 remittance window: the shared remittance dialog with the 240 layout and its own
 * caption and labels.
 */
#include "ui/collection/remessa240.h"

namespace fin::ui {

Tfrm_remessa240::Tfrm_remessa240(Session& session, QWidget* parent)
    : RemessaWindow(session, cnab::CnabLayout::Cnab240,
                    {QStringLiteral("K.V.T - Gera Remessa Bancária Cnab 240"), QStringLiteral(" Todos"),
                     QStringLiteral("Dt Remessa")},
                    parent)
{
    setObjectName(QStringLiteral("frm_remessa240"));
}

} // namespace fin::ui
