#include "ui/collection/retorno240.h"

#include "finance/retorno/texts.h"

namespace fin::ui {

// The suffix "240" is appended to the object names of the base window's children, so they differ
// from the 400 window's.
Tfrm_retorno240::Tfrm_retorno240(Session& session, QWidget* parent)
    : RetornoWindow(session, {finance::ReturnTexts::caption240, QStringLiteral("240"), cnab::ReturnLayout::Cnab240},
                    parent)
{
    setObjectName(QStringLiteral("frm_retorno240"));
}

} // namespace fin::ui
