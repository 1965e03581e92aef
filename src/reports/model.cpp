/*
 * Serves report rows by position through two models. RowsModel wraps a dataset's rows and takes
 * column positions and names from its first row. TableModel keeps rows built in memory with its
 * own upper-cased name index. Every lookup upper-cases the name, so any spelling case finds the
 * column.
 */
#include "reports/model.h"

#include <stdexcept>

namespace fin::reports {

RowsModel::RowsModel(data::Rows rows)
    : m_rows(std::move(rows))
{
}

int RowsModel::column(const QString& name) const
{
    if (m_rows.empty())
        return -1;
    // Every row is read through the first row's column layout; with no rows there is no layout, so
    // any name gives -1.
    return m_rows.front().columns().index.value(name.toUpper(), -1);
}

QStringList RowsModel::columnNames() const
{
    return m_rows.empty() ? QStringList() : m_rows.front().columns().names;
}

const data::Value& RowsModel::value(int row, int column) const
{
    return m_rows[static_cast<std::size_t>(row)].at(column);
}

TableModel::TableModel(QStringList columns)
    : m_columns(std::move(columns))
{
    // When two names differ only in case, the later position wins, because insert replaces the
    // earlier key.
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].toUpper(), i);
}

void TableModel::append(std::vector<data::Value> row)
{
    if (row.size() != static_cast<std::size_t>(m_columns.size()))
        throw std::invalid_argument("a row of the report table has the wrong number of values");
    m_rows.push_back(std::move(row));
}

int TableModel::column(const QString& name) const
{
    return m_index.value(name.toUpper(), -1);
}

const data::Value& TableModel::value(int row, int column) const
{
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

} // namespace fin::reports
