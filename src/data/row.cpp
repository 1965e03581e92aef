/*
 * Builds INSERT and UPDATE text from column lists and binds the same lists to named parameters, so
 * the statement text and its bindings come from one source. insertRow and updateRows prepare a
 * fresh Statement on each call. RowWriter keeps its prepared statements, keyed by their SQL text,
 * and reuses them within its transaction.
 */
#include "data/row.h"

#include "data/statement.h"

#include <QStringList>

namespace fin::data {

namespace {

QString insertSql(Name table, const ColumnValues& values)
{
    QStringList columns;
    QStringList params;
    for (const auto& [column, value] : values) {
        columns << column.text();
        // Each value is bound under its column's name: table T with columns A and B gives INSERT
        // INTO T (A, B) VALUES (:A, :B).
        params << QStringLiteral(":") + column.text();
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table.text(), columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

void bindInsert(Statement& st, const ColumnValues& values)
{
    for (const auto& [column, value] : values)
        st.set(column.text(), value);
}

QString updateSql(const RowUpdate& u)
{
    QStringList sets;
    // The prefixes let one column appear in several lists: setting NAME by key ID gives UPDATE T
    // SET NAME = :NEW_NAME WHERE ID = :KEY_ID.
    for (const auto& [column, value] : u.set)
        sets << QStringLiteral("%1 = :NEW_%1").arg(column.text());
    QStringList where;
    for (const auto& [column, value] : u.key)
        where << QStringLiteral("%1 = :KEY_%1").arg(column.text());
    for (const auto& [column, value] : u.unchanged)
        where << QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%1").arg(column.text());
    // These conditions take no parameter, so bindUpdate binds nothing for them.
    for (const Name& column : u.isNull)
        where << QStringLiteral("%1 IS NULL").arg(column.text());
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(u.table.text(), sets.join(QStringLiteral(", ")));
    // With no key, unchanged or isNull columns there is no WHERE clause, and every row of the
    // table is updated.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql;
}

void bindUpdate(Statement& st, const RowUpdate& u)
{
    // These prefixes must match updateSql's exactly, or the values will not bind to its
    // parameters.
    for (const auto& [column, value] : u.set)
        st.set(QStringLiteral("NEW_") + column.text(), value);
    for (const auto& [column, value] : u.key)
        st.set(QStringLiteral("KEY_") + column.text(), value);
    for (const auto& [column, value] : u.unchanged)
        st.set(QStringLiteral("OLD_") + column.text(), value);
}

} // namespace

std::int64_t insertRow(Transaction& tx, Name table, const ColumnValues& values)
{
    Statement st(tx, insertSql(table, values));
    bindInsert(st, values);
    return st.execute();
}

std::int64_t updateRows(Transaction& tx, const RowUpdate& u)
{
    Statement st(tx, updateSql(u));
    bindUpdate(st, u);
    return st.execute();
}

RowWriter::RowWriter(Transaction& tx)
    : m_tx(tx)
{
}

RowWriter::~RowWriter() = default;

Statement& RowWriter::prepared(const QString& sql)
{
    // Rows with the same columns in the same order give identical text and share one prepared
    // statement; a different column order prepares another.
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<Statement>(m_tx, sql)).first;
    return *it->second;
}

std::int64_t RowWriter::insert(Name table, const ColumnValues& values)
{
    Statement& st = prepared(insertSql(table, values));
    bindInsert(st, values);
    return st.execute();
}

std::int64_t RowWriter::update(const RowUpdate& u)
{
    Statement& st = prepared(updateSql(u));
    bindUpdate(st, u);
    return st.execute();
}

} // namespace fin::data
