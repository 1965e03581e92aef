/*
 * Keeps every amount as a signed count of ten-thousandths and moves it between decimal scales by
 * multiplying by a power of ten, or by dividing with rounding half away from zero through one
 * 128-bit helper. Parsing collects digits in 128 bits, so an out-of-range value is refused before
 * it is narrowed. Percentages also multiply in 128 bits. Cents come out rounded half away from
 * zero through toScaled, or half to even through centsHalfEven.
 */
#include "base/money.h"

#include <cstdlib>
#include <limits>

namespace fin::base {

namespace {

// A zero or negative n gives 1.
constexpr std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// C++ division truncates toward zero and the remainder takes the sign of value, so the quotient
// moves one step away from zero when twice the remainder's size reaches the divisor. For example,
// -25 / 10 gives q -2 and r -5; twice is 10, so the result is -3.
__int128 divRoundHalfAway128(__int128 value, __int128 divisor)
{
    const __int128 q = value / divisor;
    const __int128 r = value % divisor;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= divisor)
        return value < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

std::int64_t divRoundHalfAway(std::int64_t value, std::int64_t divisor)
{
    return static_cast<std::int64_t>(divRoundHalfAway128(value, divisor));
}

// With scale 2, the value 1234 (12.34) becomes raw 123400. With scale 6, the value 1234567 is
// divided by 100, and 12345.67 rounds to 12346.
Money Money::fromScaled(std::int64_t value, int scale)
{
    if (scale <= 4)
        return Money(value * pow10(4 - scale));
    return Money(divRoundHalfAway(value, pow10(scale - 4)));
}

std::optional<Money> Money::parse(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    __int128 units = 0;
    int intDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        units = units * 10 + (text[i] - '0');
        // Fifteen digits times kScale can still pass the int64 range, so the check after assembly
        // is still needed.
        if (++intDigits > 15)
            return std::nullopt;
        ++i;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (fracDigits < 18) {
                frac = frac * 10 + (text[i] - '0');
                ++fracDigits;
            }
            ++i;
        }
    }
    // Refuses an empty text, a lone sign or point, and any character left over.
    if (i != text.size() || intDigits + fracDigits == 0)
        return std::nullopt;
    __int128 raw = units * kScale;
    if (fracDigits <= 4) {
        raw += frac * pow10(4 - fracDigits);
    } else {
        // For example, "0.12345" has frac 12345 and 5 digits, so it is divided by 10 and 1234.5
        // rounds to 1235. A carry can reach the units: "0.99995" adds 10000.
        raw += divRoundHalfAway128(frac, pow10(fracDigits - 4));
    }
    // What a signed 64-bit count cannot hold is refused, never wrapped.
    if (raw > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return Money(static_cast<std::int64_t>(negative ? -raw : raw));
}

std::int64_t Money::toScaled(int scale) const
{
    if (scale >= 4)
        return m_raw * pow10(scale - 4);
    return divRoundHalfAway(m_raw, pow10(4 - scale));
}

// For example, raw 250 gives q 2 with remainder 50 and stays 2, because 2 is even. Raw 350 becomes
// 4, and -350 becomes -4.
std::int64_t Money::centsHalfEven() const
{
    std::int64_t q = m_raw / 100;
    const std::int64_t r = m_raw % 100;
    const std::int64_t ar = r < 0 ? -r : r;
    if (ar > 50 || (ar == 50 && (q % 2 != 0)))
        q += m_raw < 0 ? -1 : 1;
    return q;
}

std::string Money::toString(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    const std::int64_t scaled = toScaled(decimals);
    // Taking the magnitude as -(scaled+1)+1 in unsigned arithmetic keeps the lowest int64 from
    // overflowing when it is negated.
    const std::uint64_t mag = scaled < 0 ? static_cast<std::uint64_t>(-(scaled + 1)) + 1
                                         : static_cast<std::uint64_t>(scaled);
    const auto div = static_cast<std::uint64_t>(pow10(decimals));
    std::string out = scaled < 0 ? "-" : "";
    out += std::to_string(mag / div);
    if (decimals > 0) {
        std::string frac = std::to_string(mag % div);
        out += '.';
        // Pads the fraction on the left, so 105 with 2 decimals prints "1.05".
        out.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
        out += frac;
    }
    return out;
}

Money Money::percent(Money rate) const
{
    // raw * rate.raw is in 1e-8 units of a percent; /100 for the percent, /1e4 back to raw.
    const __int128 product = static_cast<__int128>(m_raw) * rate.m_raw;
    // For example, 1000.00 (raw 10,000,000) times 2.00 (raw 20,000) gives 2e11. Dividing by 1e6
    // gives raw 200,000, which is 20.00.
    return Money(static_cast<std::int64_t>(divRoundHalfAway128(product, __int128(kScale) * 100)));
}

} // namespace fin::base
