#pragma once

#include "finance/retorno/table.h"

#include <vector>

namespace fin::data {
class Transaction;
}

namespace fin::finance {

// One title a return settles, with everything its update and its history row need.
struct BatchTitle {
    const MatchedTitle* title = nullptr;   // as loaded
    const ReturnAccount* account = nullptr;
    base::Money paid;
    base::Money interest;
    base::Date paidOn;
    base::Date historyDue;                  // the bank's due date, or the title's own
    std::optional<base::Money> historyFace; // the bank's face value, or the title's own
    base::DateTime historyKey;
};

// Settles many titles with a few statements per chunk instead of two per
// title: the titles go once into the settlement's temporary table, then each
// chunk is one update of every title still open and as loaded, and one insert
// of their history rows. The caller keeps the per-title path for what this
// one declines (`fits`) and for a chunk that fails (`settle` throws, having
// undone the chunk), so every title ends as that path would leave it.
class BatchSettler {
public:
    BatchSettler(data::Transaction& tx, const base::Date& today);

    // Whether the title's values travel through the temporary table
    // unchanged (plain ASCII texts, amounts and dates within its columns).
    static bool fits(const BatchTitle& t);

    // Puts the titles into the temporary table; the i-th is number i.
    void load(const std::vector<BatchTitle>& titles);

    // Settles titles [from, to) of those loaded; returns, for each of them,
    // whether it was settled (false: changed or settled since it was loaded).
    // A lock or a history key held by another workstation throws
    // data::DbError with the chunk undone and the transaction still usable.
    std::vector<bool> settle(int from, int to);

private:
    data::Transaction& m_tx;
    base::Date m_today;
};

} // namespace fin::finance
