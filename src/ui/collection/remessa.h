#pragma once

#include "ui/collection/remessa_base.h"

namespace fin::ui {

// "K.V.T - Gera Remessa Bancária Parcial": the CNAB 400 files of Itaú,
// Bradesco, Caixa, Santander, Banco do Brasil and Sicoob.
class Tfrm_remessa : public RemessaWindow {
public:
    explicit Tfrm_remessa(Session& session, QWidget* parent = nullptr);
};

} // namespace fin::ui
