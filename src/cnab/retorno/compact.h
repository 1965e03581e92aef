#pragma once

// How a return row keeps its columns. A window holds every detail of the
// files loaded (hundreds of thousands), so each column takes the least that
// still reads like a std::optional: `if (value)`, `*value`, `value->`,
// `value_or(...)`. Numbers, amounts and dates are packed into a few bytes
// with one stored pattern meaning "empty"; short texts live inside the row;
// texts that many rows share (the file's path, an occurrence description, a
// customer's name) are held once.

#include "base/date.h"
#include "base/money.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace fin::cnab {

namespace detail {

// What `value->member` reaches when `*value` is made on the fly.
template <class T>
struct Arrow {
    T value;
    const T* operator->() const { return &value; }
};

} // namespace detail

// How a kind of value is packed: the stored integer and the one pattern
// kept for "empty", which no real value may pack to.
template <class T>
struct PackedCodec;

template <>
struct PackedCodec<int> {
    using Raw = std::int32_t;
    static constexpr Raw kEmpty = std::numeric_limits<Raw>::min();
    static Raw pack(int v)
    {
        if (v == kEmpty)
            throw std::out_of_range("número fora do limite da coluna");
        return v;
    }
    static int unpack(Raw r) { return r; }
};

template <>
struct PackedCodec<base::Money> {
    using Raw = std::int64_t;
    static constexpr Raw kEmpty = std::numeric_limits<Raw>::min();
    static Raw pack(base::Money v)
    {
        if (v.raw() == kEmpty)
            throw std::out_of_range("valor fora do limite da coluna");
        return v.raw();
    }
    static base::Money unpack(Raw r) { return base::Money::fromRaw(r); }
};

// Year, month and day side by side; the null date packs to 0 like any other.
template <>
struct PackedCodec<base::Date> {
    using Raw = std::int32_t;
    static constexpr Raw kEmpty = -1;
    static Raw pack(const base::Date& d) { return (d.year() << 9) | (d.month() << 5) | d.day(); }
    static base::Date unpack(Raw r)
    {
        return r == 0 ? base::Date() : base::Date::fromYmd(r >> 9, (r >> 5) & 0xF, r & 0x1F);
    }
};

// An optional number, amount or date in as many bytes as its packed form,
// with no alignment of its own (rows pack without gaps).
template <class T>
class Packed {
    using Codec = PackedCodec<T>;
    using Raw = typename Codec::Raw;

public:
    Packed() noexcept { store(Codec::kEmpty); }
    Packed(std::nullopt_t) noexcept : Packed() {}
    Packed(const T& value) { store(Codec::pack(value)); }
    Packed(const std::optional<T>& value) { store(value ? Codec::pack(*value) : Codec::kEmpty); }

    bool has_value() const noexcept { return raw() != Codec::kEmpty; }
    explicit operator bool() const noexcept { return has_value(); }
    // Only on a filled column, as with std::optional.
    T operator*() const { return Codec::unpack(raw()); }
    detail::Arrow<T> operator->() const { return {**this}; }
    T value_or(const T& fallback) const { return has_value() ? **this : fallback; }
    std::optional<T> get() const { return has_value() ? std::optional<T>(**this) : std::nullopt; }

    // (Two columns compare only with each other: a value compares as a value.)
    template <class U>
        requires std::is_same_v<U, Packed>
    friend bool operator==(const Packed& a, const U& b)
    {
        return a.raw() == b.raw();
    }
    friend bool operator==(const Packed& a, const T& b) { return a.has_value() && *a == b; }
    friend bool operator==(const Packed& a, const std::optional<T>& b) { return a.get() == b; }

private:
    Raw raw() const noexcept
    {
        Raw r;
        std::memcpy(&r, m_bytes, sizeof r);
        return r;
    }
    void store(Raw r) noexcept { std::memcpy(m_bytes, &r, sizeof r); }

    unsigned char m_bytes[sizeof(Raw)];
};

// An optional UTF-8 text of a fixed-width file field: up to 15 bytes inside
// the object (every field the readers take fits), a longer one on the heap.
// Sixteen bytes, no alignment of its own.
class CompactText {
public:
    CompactText() noexcept = default;
    CompactText(std::nullopt_t) noexcept {}
    CompactText(std::string_view text) { assign(text); }
    CompactText(const std::string& text) { assign(text); }
    CompactText(const char* text) { assign(text); }
    CompactText(const std::optional<std::string>& text)
    {
        if (text)
            assign(*text);
    }
    CompactText(const CompactText& other)
    {
        if (other)
            assign(other.view());
    }
    CompactText(CompactText&& other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        m_tag = other.m_tag;
        other.m_tag = kEmpty;
    }
    CompactText& operator=(const CompactText& other)
    {
        if (this != &other)
            *this = CompactText(other);
        return *this;
    }
    CompactText& operator=(CompactText&& other) noexcept
    {
        if (this != &other) {
            release();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            m_tag = other.m_tag;
            other.m_tag = kEmpty;
        }
        return *this;
    }
    ~CompactText() { release(); }

    bool has_value() const noexcept { return m_tag != kEmpty; }
    explicit operator bool() const noexcept { return has_value(); }
    // The text; empty for an empty column.
    std::string_view view() const noexcept
    {
        if (m_tag == kEmpty)
            return {};
        if (m_tag != kHeap)
            return {reinterpret_cast<const char*>(m_bytes), m_tag};
        return {heapData(), heapSize()};
    }
    std::string operator*() const { return std::string(view()); }
    detail::Arrow<std::string> operator->() const { return {**this}; }
    std::string value_or(std::string_view fallback) const { return std::string(has_value() ? view() : fallback); }

    friend bool operator==(const CompactText& a, std::string_view b) { return a.has_value() && a.view() == b; }
    template <class U>
        requires std::is_same_v<U, CompactText>
    friend bool operator==(const CompactText& a, const U& b)
    {
        return a.has_value() == b.has_value() && a.view() == b.view();
    }

private:
    static constexpr std::size_t kInline = 15;
    static constexpr unsigned char kHeap = 0xFE;
    static constexpr unsigned char kEmpty = 0xFF;

    void assign(std::string_view text)
    {
        if (text.size() <= kInline) {
            std::memcpy(m_bytes, text.data(), text.size());
            m_tag = static_cast<unsigned char>(text.size());
            return;
        }
        if (text.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("texto longo demais para a coluna");
        char* data = new char[text.size()];
        std::memcpy(data, text.data(), text.size());
        const auto size = static_cast<std::uint32_t>(text.size());
        std::memcpy(m_bytes, &data, sizeof data);
        std::memcpy(m_bytes + sizeof data, &size, sizeof size);
        m_tag = kHeap;
    }
    void release() noexcept
    {
        if (m_tag == kHeap)
            delete[] heapData();
        m_tag = kEmpty;
    }
    char* heapData() const noexcept
    {
        char* data;
        std::memcpy(&data, m_bytes, sizeof data);
        return data;
    }
    std::uint32_t heapSize() const noexcept
    {
        std::uint32_t size;
        std::memcpy(&size, m_bytes + sizeof(char*), sizeof size);
        return size;
    }

    unsigned char m_bytes[kInline] = {};
    unsigned char m_tag = kEmpty;
};

// An optional text held once and shared by every row that carries it.
class SharedText {
public:
    SharedText() noexcept = default;
    SharedText(std::nullopt_t) noexcept {}
    SharedText(std::string text) : m_text(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(std::string_view text) : SharedText(std::string(text)) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    bool has_value() const noexcept { return m_text != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    const std::string& operator*() const { return *m_text; }
    const std::string* operator->() const { return m_text.get(); }
    std::string_view view() const noexcept { return m_text ? std::string_view(*m_text) : std::string_view(); }
    std::string value_or(std::string_view fallback) const { return std::string(has_value() ? view() : fallback); }

    friend bool operator==(const SharedText& a, std::string_view b) { return a.has_value() && a.view() == b; }
    template <class U>
        requires std::is_same_v<U, SharedText>
    friend bool operator==(const SharedText& a, const U& b)
    {
        return a.has_value() == b.has_value() && a.view() == b.view();
    }

private:
    std::shared_ptr<const std::string> m_text;
};

} // namespace fin::cnab
