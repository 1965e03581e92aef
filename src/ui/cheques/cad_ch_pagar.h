#pragma once

#include "ui/cheques/cheque_register_window.h"

namespace fin::ui {

// "Cadastro de Cheques Emitidos": the cheques the company issues to suppliers.
class TFrm_cad_ch_pagar : public ChequeRegisterWindow {
    Q_OBJECT

public:
    explicit TFrm_cad_ch_pagar(Session& session, QWidget* parent = nullptr);
};

} // namespace fin::ui
