#pragma once

#include "ui/cheques/cheque_register_window.h"

namespace fin::ui {

// "Cadastro de Cheque Recebido": the cheques the company receives from customers.
class TFrm_cad_ch_receber : public ChequeRegisterWindow {
    Q_OBJECT

public:
    explicit TFrm_cad_ch_receber(Session& session, QWidget* parent = nullptr);
};

} // namespace fin::ui
