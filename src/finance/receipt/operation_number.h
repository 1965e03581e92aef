#pragma once

// The operation number that receiving titles with cheques and the receipts
// share: CONTROLE_NUM row (1, "NUM_OPERACAO"), advanced by PRC_GERA_NUM.
// It is taken inside the transaction that saves, never before: two
// workstations never get the same number, and a save that fails or a window
// closed without saving consumes none.

#include "data/database.h"
#include "data/errors.h"

#include <QString>

#include <chrono>

namespace fin::finance {

// The number the next operation will probably get (the counter plus one),
// for display; nothing is reserved.
int nextOperationNumber(data::Database& db);

// Advances the counter and returns the number it now holds. The counter row
// stays locked by `tx` until it ends, so another workstation waits for it.
int takeOperationNumber(data::Transaction& tx);

inline const QString kCounterBusy = QStringLiteral(
    "O contador de operações está sendo usado por outra estação. Nada foi gravado; tente novamente.");

namespace operation_number_detail {
// Whether a lock conflict that ended `attempt` after `elapsed` was a race
// lost to another workstation (run again) rather than the lock wait running
// out; throws common::UserError(kCounterBusy) when it is time to give up.
bool retryAfterConflict(const data::Database& db, int attempt, std::chrono::steady_clock::duration elapsed);
} // namespace operation_number_detail

// Runs `action(tx)` in one transaction. The engine reports a workstation that
// waited for the counter while another one saved as an update conflict: the
// whole action then runs again from the start, on the counter as it now
// stands. Nothing of a failed attempt remains.
template <class F>
auto inNumberedTransaction(data::Database& db, F&& action)
{
    for (int attempt = 1;; ++attempt) {
        const auto started = std::chrono::steady_clock::now();
        try {
            return db.inTransaction(action);
        } catch (const data::LockConflictError&) {
            operation_number_detail::retryAfterConflict(db, attempt, std::chrono::steady_clock::now() - started);
        }
    }
}

} // namespace fin::finance
