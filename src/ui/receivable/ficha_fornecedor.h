#pragma once

#include "ui/receivable/record_window.h"

namespace fin::ui {

// "Ficha Financeiro do Fornecedor": every payable title of one supplier of
// one company; moves the selected one to another management account.
class Tfrm_ficha_Fornecedor : public receivable::RecordWindow {
    Q_OBJECT

public:
    explicit Tfrm_ficha_Fornecedor(Session& session, QWidget* parent = nullptr);

private:
    void btnReclassificarClick();
};

} // namespace fin::ui
