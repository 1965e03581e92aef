#pragma once

// Reading a column where null differs from 0 or an empty text (and must be
// written back as null): nothing for null, else the value.

#include "data/value.h"

#include <optional>

namespace fin::data {

inline std::optional<std::int32_t> optionalInt(const Value& v)
{
    return v.isNull() ? std::nullopt : std::optional(v.toInt());
}

inline std::optional<base::Money> optionalMoney(const Value& v)
{
    return v.isNull() ? std::nullopt : std::optional(v.toMoney());
}

inline std::optional<QString> optionalText(const Value& v)
{
    return v.isNull() ? std::nullopt : std::optional(v.toString());
}

inline std::optional<base::Date> optionalDate(const Value& v)
{
    return v.isNull() ? std::nullopt : std::optional(v.toDate());
}

} // namespace fin::data
