/*
 * Converts timestamps to and from milliseconds counted from base::Date's day zero, and on that
 * scale hands out HIST_CONTA_RECEBER keys for one settlement. The constructor reads the keys
 * already taken in a window around now. It collects count free milliseconds, first backwards from
 * now down to the day's start, then forwards past now, and sorts them. next walks that list; once
 * it runs out, or when a key is refused, replacement gives one below the lowest, or past the
 * highest once the day's start is reached.
 */
#include "finance/retorno/history_keys.h"

#include "data/statement.h"

#include <algorithm>
#include <unordered_set>

namespace fin::finance {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

} // namespace

std::int64_t HistoryKeys::toMs(const base::DateTime& t)
{
    const base::TimeOfDay& h = t.time;
    return static_cast<std::int64_t>(t.date.toDays()) * kMsPerDay
        + ((h.hour * 60 + h.minute) * 60 + h.second) * 1000 + h.msec;
}

base::DateTime HistoryKeys::fromMs(std::int64_t ms)
{
    std::int64_t days = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    // Division truncates toward zero, so ms = -1 gives days 0 and rest -1, corrected to day -1 and
    // rest 86,399,999, i.e. 23:59:59.999.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    base::TimeOfDay t;
    t.msec = static_cast<int>(rest % 1000);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.minute = static_cast<int>(rest / 60'000 % 60);
    t.hour = static_cast<int>(rest / 3'600'000);
    return {base::Date::fromDays(static_cast<long>(days)), t};
}

HistoryKeys::HistoryKeys(data::Transaction& tx, const base::DateTime& now, int count)
{
    const std::int64_t at = toMs(now);
    m_dayStart = at - at % kMsPerDay;
    // Twice the room needed, so that keys already taken can be passed over.
    const std::int64_t span = 2 * static_cast<std::int64_t>(count) + 1000;
    // The window never reaches into the previous day; with count 0 the query is skipped and no
    // keys are made.
    const std::int64_t from = std::max(m_dayStart, at - span);
    const std::int64_t to = at + span;
    std::unordered_set<std::int64_t> taken;
    if (count > 0) {
        const data::Rows rows = data::Statement(tx, QStringLiteral(
            "SELECT COD_HISTORICO FROM HIST_CONTA_RECEBER WHERE COD_HISTORICO BETWEEN :DE AND :ATE"))
            .set(QStringLiteral("DE"), fromMs(from))
            .set(QStringLiteral("ATE"), fromMs(to))
            .query();
        for (const data::Row& r : rows)
            taken.insert(toMs(r.at(0).toDateTime()));
    }
    m_keys.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = at; k >= m_dayStart && m_keys.size() < static_cast<std::size_t>(count); --k)
        if (!taken.count(k))
            m_keys.push_back(k);
    for (std::int64_t k = at + 1; m_keys.size() < static_cast<std::size_t>(count); ++k)
        if (!taken.count(k))
            m_keys.push_back(k);
    std::sort(m_keys.begin(), m_keys.end());
    m_back = m_keys.empty() ? at : m_keys.front();
    m_forward = m_keys.empty() ? at : std::max(at, m_keys.back());
}

base::DateTime HistoryKeys::next()
{
    if (m_next < m_keys.size())
        return fromMs(m_keys[m_next++]);
    return replacement();
}

base::DateTime HistoryKeys::replacement()
{
    // Back towards the day's start; a day too young to hold them goes on
    // past every key handed out.
    if (m_back > m_dayStart)
        return fromMs(--m_back);
    return fromMs(++m_forward);
}

} // namespace fin::finance
