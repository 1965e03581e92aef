#pragma once

#include "finance/remessa/list.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

namespace fin::ui {

// Rows to be sent are drawn in white on teal.
inline const QColor kRemessaTeal(0x00, 0x80, 0x80);

// The titles list of a remittance screen: the visible columns over the
// listed titles, with their send marks.
class RemessaTitlesModel : public QAbstractTableModel {
public:
    RemessaTitlesModel(const QString& dataRemessaTitle, QObject* parent);

    // The list shown; nullptr empties the grid.
    void setList(finance::RemittanceList* list);
    finance::RemittanceList* list() const { return m_list; }
    bool isMarked(int row) const;
    // Flips the mark of one row.
    void toggle(int row);
    // Every row changed its mark.
    void marksChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_titles;
    finance::RemittanceList* m_list = nullptr;
};

// The grid: whole rows, read only; Space flips the current row's mark and
// Ctrl+Delete is swallowed (rows never leave the list here).
class RemessaGrid : public QTableView {
public:
    RemessaGrid(const QString& dataRemessaTitle, QWidget* parent);
    RemessaTitlesModel* titles() const { return m_model; }
    int currentRow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    RemessaTitlesModel* m_model;
};

} // namespace fin::ui
