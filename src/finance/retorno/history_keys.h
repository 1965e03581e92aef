#pragma once

#include "base/date.h"

#include <cstdint>
#include <vector>

namespace fin::data {
class Transaction;
}

namespace fin::finance {

// Keys for the many history rows of one settlement. History rows are keyed
// by the server's timestamp, which moves one millisecond at a time: waiting
// for a fresh millisecond per row would make a long return take minutes. So
// the keys are the milliseconds just before the server's time (never before
// that day's start; past it when the day is too young), skipping any key
// already taken; the rows get them in increasing order. Other workstations
// key their rows by the time they read, which lies ahead of these, so they
// do not meet them.
class HistoryKeys {
public:
    HistoryKeys(data::Transaction& tx, const base::DateTime& now, int count);

    // The next key, in increasing order.
    base::DateTime next();
    // Another key, for a row whose key was taken meanwhile by another
    // workstation (the database refused it): one further back.
    base::DateTime replacement();

    static std::int64_t toMs(const base::DateTime& t);
    static base::DateTime fromMs(std::int64_t ms);

private:
    std::vector<std::int64_t> m_keys;   // increasing
    std::size_t m_next = 0;
    std::int64_t m_back = 0;            // the last key given back from the first
    std::int64_t m_forward = 0;         // the last key given past the last
    std::int64_t m_dayStart = 0;
};

} // namespace fin::finance
