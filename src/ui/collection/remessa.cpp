/*
 * The CNAB 400 remittance window: the shared remittance dialog with the 400 layout and its own
 * caption and labels.
 */
#include "ui/collection/remessa.h"

namespace fin::ui {

Tfrm_remessa::Tfrm_remessa(Session& session, QWidget* parent)
    : RemessaWindow(session, cnab::CnabLayout::Cnab400,
                    {QStringLiteral("K.V.T - Gera Remessa Bancária Parcial"), QStringLiteral("  Todos"),
                     QStringLiteral("Data Remessa")},
                    parent)
{
    setObjectName(QStringLiteral("frm_remessa"));
}

} // namespace fin::ui
