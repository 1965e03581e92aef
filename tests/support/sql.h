#pragma once

// Reading and writing a test database directly, for the finance and the
// window tests alike.

#include "base/date.h"
#include "data/database.h"
#include "data/statement.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace fin::test {

using Params = std::initializer_list<std::pair<const char*, data::Value>>;

inline data::Rows query(data::Database& db, const char* sql, Params params = {})
{
    return db.inTransaction([&](data::Transaction& tx) {
        data::Statement st(tx, QString::fromUtf8(sql));
        for (const auto& [name, value] : params)
            st.set(QString::fromUtf8(name), value);
        return st.query();
    });
}

inline void exec(data::Database& db, const char* sql, Params params = {})
{
    db.inTransaction([&](data::Transaction& tx) {
        data::Statement st(tx, QString::fromUtf8(sql));
        for (const auto& [name, value] : params)
            st.set(QString::fromUtf8(name), value);
        st.execute();
    });
}

// The first column of the first row.
inline data::Value scalar(data::Database& db, const QString& sql)
{
    data::Transaction tx(db);
    return data::Statement(tx, sql).queryOne()->at(0);
}

inline int count(data::Database& db, const char* sql, Params params = {})
{
    return query(db, sql, params).at(0).at(0).toInt();
}

// The rows of `table` (a table name, optionally followed by a WHERE clause).
inline int countOf(data::Database& db, const QString& table)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

inline base::Date serverToday(data::Database& db)
{
    return scalar(db, QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate();
}

} // namespace fin::test
