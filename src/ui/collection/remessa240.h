#pragma once

#include "ui/collection/remessa_base.h"

namespace fin::ui {

// "K.V.T - Gera Remessa Bancária Cnab 240": the CNAB 240 files of Caixa and
// Sicoob; Banco do Brasil is not implemented for this layout.
class Tfrm_remessa240 : public RemessaWindow {
public:
    explicit Tfrm_remessa240(Session& session, QWidget* parent = nullptr);
};

} // namespace fin::ui
