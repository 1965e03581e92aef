#include "data/row.h"

#include "data/statement.h"

#include <QStringList>

namespace fin::data {

std::int64_t insertRow(Transaction& tx, Name table, const ColumnValues& values)
{
    QStringList columns;
    QStringList params;
    for (const auto& [column, value] : values) {
        columns << column.text();
        params << QStringLiteral(":") + column.text();
    }
    Statement st(tx, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table.text(), columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (const auto& [column, value] : values)
        st.set(column.text(), value);
    return st.execute();
}

namespace {

std::int64_t update(Transaction& tx, const RowUpdate& u, bool atMostOne)
{
    QStringList sets;
    for (const auto& [column, value] : u.set)
        sets << QStringLiteral("%1 = :NEW_%1").arg(column.text());
    QStringList where;
    for (const auto& [column, value] : u.key)
        where << QStringLiteral("%1 = :KEY_%1").arg(column.text());
    for (const auto& [column, value] : u.unchanged)
        where << QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%1").arg(column.text());
    for (const Name& column : u.isNull)
        where << QStringLiteral("%1 IS NULL").arg(column.text());
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(u.table.text(), sets.join(QStringLiteral(", ")));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (atMostOne)
        sql += QStringLiteral(" ROWS 1");

    Statement st(tx, sql);
    for (const auto& [column, value] : u.set)
        st.set(QStringLiteral("NEW_") + column.text(), value);
    for (const auto& [column, value] : u.key)
        st.set(QStringLiteral("KEY_") + column.text(), value);
    for (const auto& [column, value] : u.unchanged)
        st.set(QStringLiteral("OLD_") + column.text(), value);
    return st.execute();
}

} // namespace

std::int64_t updateRows(Transaction& tx, const RowUpdate& u)
{
    return update(tx, u, false);
}

std::int64_t updateOneRow(Transaction& tx, const RowUpdate& u)
{
    return update(tx, u, true);
}

} // namespace fin::data
