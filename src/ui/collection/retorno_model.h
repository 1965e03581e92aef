#pragma once

#include "finance/retorno/table.h"

#include <QAbstractTableModel>

#include <vector>

namespace fin::ui {

// One column of the return grid: the table's column, its title and width
// (pixels; -1 as wide as its title and contents), whether it is shown.
struct ReturnGridColumn {
    int column;   // index into cnab::kReturnColumns
    QString title;
    int width = -1;
    bool visible = true;
};

// The columns of the return windows' grid, shown then hidden, in their order.
const std::vector<ReturnGridColumn>& returnGridColumns();

// The return table as the grid shows it: read-only, drawn straight from the
// rows (nothing is copied per row), amounts with two decimals, dates
// dd/mm/yyyy.
class ReturnTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ReturnTableModel(const finance::ReturnTable& table, QObject* parent = nullptr);

    // The table changed (rows added or emptied).
    void refresh();
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const finance::ReturnTable& m_table;
};

} // namespace fin::ui
