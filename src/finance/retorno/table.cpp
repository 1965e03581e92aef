#include "finance/retorno/table.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <stdexcept>

namespace fin::finance {

ReturnMatch ReturnTable::match(int i) const
{
    const std::int32_t t = m_info[static_cast<std::size_t>(i)].title;
    if (t >= 0)
        return ReturnMatch::Found;
    return t == FileMatches::kAmbiguous ? ReturnMatch::Ambiguous : ReturnMatch::NotFound;
}

const MatchedTitle* ReturnTable::title(int i) const
{
    const std::int32_t t = m_info[static_cast<std::size_t>(i)].title;
    return t >= 0 ? &m_titles[static_cast<std::size_t>(t)] : nullptr;
}

const LoadedReturnFile& ReturnTable::file(int i) const
{
    return m_files[m_info[static_cast<std::size_t>(i)].file];
}

void ReturnTable::append(LoadedReturnFile file, std::vector<cnab::ReturnRow> rows, FileMatches matches)
{
    if (matches.rowTitle.size() != rows.size())
        throw std::logic_error("return table: one match per row");
    if (m_files.size() >= 0xFFFF)
        throw std::length_error("return table: too many files");
    const auto fileIndex = static_cast<std::uint16_t>(m_files.size());
    const auto titleBase = static_cast<std::int32_t>(m_titles.size());
    m_files.push_back(std::move(file));
    m_titles.insert(m_titles.end(), std::make_move_iterator(matches.titles.begin()),
                    std::make_move_iterator(matches.titles.end()));

    // The new rows join the table where they lie: a list of a company's size
    // is large, and a second or third copy of it is what a load's memory
    // peaked on.
    if (m_rows.empty()) {
        m_rows = std::move(rows);
    } else {
        m_rows.reserve(m_rows.size() + rows.size());
        std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
    }
    rows = {};
    m_info.reserve(m_rows.size());
    for (const std::int32_t t : matches.rowTitle)
        m_info.push_back({t >= 0 ? t + titleBase : t, fileIndex});

    // Occurrence code, then due date; an empty value sorts first, and equal
    // keys keep the order in which they were read.
    std::vector<std::size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const cnab::ReturnRow& x = m_rows[a];
        const cnab::ReturnRow& y = m_rows[b];
        const auto xCode = x.COD_MOT_OCORRENCIA.get();
        const auto yCode = y.COD_MOT_OCORRENCIA.get();
        if (xCode != yCode)
            return xCode < yCode;
        return x.DT_VENCIMENTO.get() < y.DT_VENCIMENTO.get();
    });

    // Each place k takes the row at order[k], following the permutation's
    // cycles, one row held aside per cycle.
    std::vector<bool> placed(order.size(), false);
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start] || order[start] == start) {
            placed[start] = true;
            continue;
        }
        cnab::ReturnRow heldRow = std::move(m_rows[start]);
        const RowInfo heldInfo = m_info[start];
        std::size_t k = start;
        for (;;) {
            placed[k] = true;
            const std::size_t from = order[k];
            if (from == start) {
                m_rows[k] = std::move(heldRow);
                m_info[k] = heldInfo;
                break;
            }
            m_rows[k] = std::move(m_rows[from]);
            m_info[k] = m_info[from];
            k = from;
        }
    }
}

void ReturnTable::clear()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_info.clear();
    m_info.shrink_to_fit();
    m_titles.clear();
    m_titles.shrink_to_fit();
    m_files.clear();
}

bool settlesOccurrence(cnab::ReturnLayout layout, int code)
{
    return code == 6 || code == (layout == cnab::ReturnLayout::Cnab400 ? 15 : 17);
}

} // namespace fin::finance
