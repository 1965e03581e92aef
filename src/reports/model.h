#pragma once

// The rows a report prints. A report reads its rows through this interface
// only, by position, so that a page is drawn straight from the data without
// copying it.

#include "data/statement.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace fin::reports {

class ReportModel {
public:
    virtual ~ReportModel() = default;
    virtual int rowCount() const = 0;
    // The position of a column (case-insensitive), -1 when the data has none.
    virtual int column(const QString& name) const = 0;
    virtual QStringList columnNames() const = 0;
    virtual const data::Value& value(int row, int column) const = 0;
};

// The rows of a dataset, held once.
class RowsModel final : public ReportModel {
public:
    explicit RowsModel(data::Rows rows);
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int column(const QString& name) const override;
    QStringList columnNames() const override;
    const data::Value& value(int row, int column) const override;

private:
    data::Rows m_rows;
};

// Rows built in memory (the return list, or data a window holds).
class TableModel final : public ReportModel {
public:
    explicit TableModel(QStringList columns);
    // One value per column, in column order.
    void append(std::vector<data::Value> row);
    void reserve(std::size_t rows) { m_rows.reserve(rows); }

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int column(const QString& name) const override;
    QStringList columnNames() const override { return m_columns; }
    const data::Value& value(int row, int column) const override;

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<std::vector<data::Value>> m_rows;
};

} // namespace fin::reports
