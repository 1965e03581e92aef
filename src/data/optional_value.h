#pragma once

// Columns where null differs from 0 or an empty text: read, nothing for
// null, else the value; written, null for an empty text.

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

// An optional text column written from a field: an empty text is stored as null.
inline Value textOrNull(const QString& s)
{
    return s.isEmpty() ? Value::null() : Value(s);
}

} // namespace fin::data
