#pragma once

#include "ui/collection/retorno_base.h"

namespace fin::ui {

// "Processa retorno bancário CNAB 400": the returns of Bradesco, Itaú,
// Banco do Brasil and Santander; settles occurrences 6 and 15.
class Tfrm_retorno : public RetornoWindow {
    Q_OBJECT

public:
    explicit Tfrm_retorno(Session& session, QWidget* parent = nullptr);
};

} // namespace fin::ui
