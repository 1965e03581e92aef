/*
 * Converts decoded return rows into a TableModel whose columns are the kReturnColumns names in
 * order. Through forEachColumn, each row gives one value per column: an absent value becomes an
 * empty Value and an int becomes a 32-bit integer. Money and Date pass through, and any other
 * value is read as UTF-8 text.
 */
#include "reports/return_list.h"

#include <type_traits>

namespace fin::reports {

std::shared_ptr<TableModel> returnListModel(const std::vector<cnab::ReturnRow>& rows)
{
    QStringList names;
    for (const cnab::ReturnColumn& c : cnab::kReturnColumns)
        names << QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
    auto model = std::make_shared<TableModel>(names);
    model->reserve(rows.size());
    for (const cnab::ReturnRow& row : rows) {
        std::vector<data::Value> values;
        values.reserve(cnab::kReturnColumnCount);
        cnab::forEachColumn(row, [&](const cnab::ReturnColumn&, const auto& value) {
            if (!value) {
                values.emplace_back();
                return;
            }
            using T = std::decay_t<decltype(*value)>;
            if constexpr (std::is_same_v<T, int>)
                values.emplace_back(std::int32_t(*value));
            else if constexpr (std::is_same_v<T, base::Money> || std::is_same_v<T, base::Date>)
                values.emplace_back(*value);
            else
                values.emplace_back(QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size())));
        });
        // append throws std::invalid_argument if forEachColumn gave a different number of values
        // than there are names.
        model->append(std::move(values));
    }
    return model;
}

} // namespace fin::reports
