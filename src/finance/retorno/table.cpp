#include "finance/retorno/table.h"

#include <algorithm>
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

    std::vector<cnab::ReturnRow> allRows = std::move(m_rows);
    std::vector<RowInfo> allInfo = std::move(m_info);
    allRows.reserve(allRows.size() + rows.size());
    allInfo.reserve(allInfo.size() + rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int32_t t = matches.rowTitle[i];
        allRows.push_back(std::move(rows[i]));
        allInfo.push_back({t >= 0 ? t + titleBase : t, fileIndex});
    }

    // Occurrence code, then due date; an empty value sorts first, and equal
    // keys keep the order in which they were read.
    std::vector<std::size_t> order(allRows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const cnab::ReturnRow& x = allRows[a];
        const cnab::ReturnRow& y = allRows[b];
        const auto xCode = x.COD_MOT_OCORRENCIA.get();
        const auto yCode = y.COD_MOT_OCORRENCIA.get();
        if (xCode != yCode)
            return xCode < yCode;
        return x.DT_VENCIMENTO.get() < y.DT_VENCIMENTO.get();
    });
    m_rows.clear();
    m_info.clear();
    m_rows.reserve(order.size());
    m_info.reserve(order.size());
    for (std::size_t i : order) {
        m_rows.push_back(std::move(allRows[i]));
        m_info.push_back(allInfo[i]);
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
