#pragma once

// The two grids of "Recebe título com cheque": the customer's open titles,
// ticked with Space and painted white on teal, and the cheques received,
// typed line by line.

#include "finance/cheque/receive.h"
#include "ui/common/grid.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <vector>

namespace fin::ui::cheques {

inline const QColor kTeal(0x00, 0x80, 0x80);

// The open titles and their marks: "" at first, "T" ticked, "F" unticked.
class TitlesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TitlesModel(QObject* parent = nullptr);

    void setRows(data::Rows rows);
    void clear() { setRows({}); }
    const data::Rows& rows() const { return m_grid.rows(); }
    bool isMarked(int row) const;
    QString mark(int row) const { return m_marks.at(static_cast<std::size_t>(row)); }
    // Space: empty or "F" becomes "T", "T" becomes "F".
    void toggle(int row);
    std::vector<int> markedRows() const;
    QString title(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void marksChanged();

private:
    RowsModel m_grid;   // the title columns, formatted as every grid does
    std::vector<QString> m_marks;
};

// The title grid: Space ticks the current title; Ctrl+Delete deletes nothing.
class TitleGrid : public QTableView {
    Q_OBJECT

public:
    explicit TitleGrid(QWidget* parent = nullptr);
    TitlesModel* titles() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TitlesModel* m_model;
};

// The cheque lines as typed; the last line is where a new cheque is typed.
class ChequesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Banco, Agencia, Conta, Numero, Valor, Vencimento, Emissao, CpfCnpj, Nome, Observacao, Count };

    explicit ChequesModel(QObject* parent = nullptr);

    const std::vector<finance::ChequeLine>& lines() const { return m_lines; }
    // Empties the list down to one blank line.
    void reset();
    // Adds a blank line after the last when the last holds something; returns its row.
    int ensureBlankLine();
    void removeLine(int row);
    static int columnOf(const QString& field);   // a ChequeFields name; -1 when none

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static QString& cell(finance::ChequeLine& l, int column);
    static const QString& cell(const finance::ChequeLine& l, int column);
    std::vector<finance::ChequeLine> m_lines;
};

// The cheque grid: Enter moves to the next column; at the end of a line the
// line is stored (lineFinished) and a new one starts in "Cód. Banco".
// Ctrl+Delete removes the current cheque.
class ChequeGrid : public QTableView {
    Q_OBJECT

public:
    explicit ChequeGrid(QWidget* parent = nullptr);
    ChequesModel* cheques() const { return m_model; }
    // Enter: the next column, or the end of the line.
    void advance();
    // Puts the cursor in a cell and opens it for typing.
    void editCell(int row, int column);
    // What is being typed in a cell goes to its line.
    void finishEditing();
    // Whether Tab leaves the grid here: past the line's last cell, before its
    // first with Shift, and anywhere with Ctrl.
    bool tabLeaves(const QKeyEvent& event) const;
    void leave(bool forward);

signals:
    void lineFinished(int row);
    void removeRequested(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ChequesModel* m_model;
};

} // namespace fin::ui::cheques
