#pragma once

#include "ui/receivable/record_window.h"

class QLabel;

namespace fin::ui {

// "Ficha Financeira Cliente": every receivable title of one customer of one
// company, the overdue ones in red, and the cheques that paid the title
// clicked.
class Tfrm_ficha_finan : public receivable::RecordWindow {
    Q_OBJECT

public:
    explicit Tfrm_ficha_finan(Session& session, QWidget* parent = nullptr);

    ReadOnlyGrid* chequeGrid() const { return m_cheques; }

protected:
    void titleChanged() override;

private:
    ReadOnlyGrid* m_cheques = nullptr;
    QLabel* m_chequesLabel = nullptr;
};

} // namespace fin::ui
