#pragma once

#include "ui/collection/retorno_base.h"

namespace fin::ui {

// "Processa retorno bancário CNAB 240": the returns of Sicoob; settles
// occurrences 6 and 17.
class Tfrm_retorno240 : public RetornoWindow {
    Q_OBJECT

public:
    explicit Tfrm_retorno240(Session& session, QWidget* parent = nullptr);
};

} // namespace fin::ui
