/*
 * Implements the checks that decide whether a title's values travel unchanged in a block, so that
 * a title failing any of them is settled one by one instead.
 */
#include "finance/retorno/work_table.h"

namespace fin::finance {

namespace work {

bool fitsText(const QString& s, std::size_t width)
{
    if (static_cast<std::size_t>(s.size()) > width)
        return false;
    // Any character below space or above tilde fails, so every accented letter keeps its title out
    // of the blocks.
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

bool fitsText(const std::optional<QString>& s, std::size_t width)
{
    return !s || fitsText(*s, width);
}

bool fitsMoney(const std::optional<base::Money>& m)
{
    return !m || (m->raw() <= kMaxRaw && m->raw() >= -kMaxRaw);
}

bool fitsDate(const base::Date& d)
{
    return d.isNull() || (d.year() >= 1 && d.year() <= 9999);
}

} // namespace work

} // namespace fin::finance
