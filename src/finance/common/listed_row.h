#pragma once

// Writing back a row the user picked from a list. The window shows the row as
// it was read; another workstation may have changed it since, or hold it
// right now, and a change made over either would be lost or misapplied.

#include "data/errors.h"
#include "data/row.h"

#include <QString>

#include <cstdint>

namespace fin::finance {

using RowWrite = std::int64_t (*)(data::Transaction&, const data::RowUpdate&);

// Runs `update` (its `unchanged` columns hold the row as listed) and requires
// it to reach exactly one row: otherwise throws Error(changed), or
// Error(busy) when the row stays locked beyond the lock wait. The caller's
// transaction then writes nothing. `write` is data::updateOneRow for tables
// without a key, where a twin row matches too.
template <class Error>
void updateListedRow(data::Transaction& tx, const data::RowUpdate& update, const QString& busy,
                     const QString& changed, RowWrite write = data::updateRows)
{
    std::int64_t updated = 0;
    try {
        updated = write(tx, update);
    } catch (const data::LockConflictError&) {
        throw Error(busy);
    }
    if (updated != 1)
        throw Error(changed);
}

// An event flag of a history row: "S" when the event happened, else null.
inline data::Value historyFlag(bool set)
{
    return set ? data::Value(QStringLiteral("S")) : data::Value::null();
}

} // namespace fin::finance
