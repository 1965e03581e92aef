#pragma once

#include "finance/retorno/table.h"

#include <functional>
#include <optional>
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

// Settles many titles with one statement per few dozen instead of two per
// title: each title's update (only while it is still open and as loaded) and
// its history row travel together in a block, many titles to a block. The
// caller keeps the per-title path for what this one declines (`fits`) and for
// the titles of a block that a lock or a taken history key stopped (undone
// whole by the engine), so every title ends as that path would leave it.
class BatchSettler {
public:
    BatchSettler(data::Transaction& tx, const base::Date& today);

    // Whether the title's values travel unchanged (plain ASCII texts,
    // amounts and dates within the columns).
    static bool fits(const BatchTitle& t);

    // For each title, whether it was settled (false: changed or settled since
    // it was loaded); nothing for the titles of a block that another
    // workstation's lock or history key stopped. `progress` gets the number
    // of titles done now and then.
    std::vector<std::optional<bool>> settle(const std::vector<BatchTitle>& titles,
                                            const std::function<void(std::size_t)>& progress);

private:
    data::Transaction& m_tx;
    base::Date m_today;
};

} // namespace fin::finance
