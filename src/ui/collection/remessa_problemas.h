#pragma once

#include "finance/remessa/check.h"

#include <QDialog>

#include <vector>

class QTableWidget;

namespace fin::ui {

// The problems the check before sending found, all at once: title, payer,
// field, problem and whether it blocks. The user unmarks the titles that
// block, goes back to fix them, or (warnings only) generates all the same.
class Tfrm_remessa_problemas : public QDialog {
public:
    enum Choice { Voltar = 0, GerarAssimMesmo = 1, Desmarcar = 2 };

    Tfrm_remessa_problemas(const std::vector<finance::RemittanceProblem>& problems, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table = nullptr;
};

} // namespace fin::ui
