/*
 * The CNAB 400 return window: RetornoWindow with the 400 caption, an empty name suffix and the
 * Cnab400 layout.
 */
#include "ui/collection/retorno.h"

#include "finance/retorno/texts.h"

namespace fin::ui {

Tfrm_retorno::Tfrm_retorno(Session& session, QWidget* parent)
    : RetornoWindow(session, {finance::ReturnTexts::caption400, QString(), cnab::ReturnLayout::Cnab400}, parent)
{
    setObjectName(QStringLiteral("frm_retorno"));
}

} // namespace fin::ui
