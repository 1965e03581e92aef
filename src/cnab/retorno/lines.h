#pragma once

// Where a return reader takes its lines from: the whole file in memory (or
// mapped), or a stream read piece by piece, so that a pipe or a device is
// read in constant memory. A reader needs one line at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace fin::cnab {

// No bank record comes near this: a longer line is not a return file (a
// binary file, a device that never ends a line) and is refused rather than
// held in memory.
inline constexpr std::size_t kMaxReturnLine = 65536;

// Thrown by a source for a line past kMaxReturnLine; the reader turns it into
// a ReturnFileError naming the line.
struct LineTooLong {};

// Hands out raw lines, without their end (LF, CR LF or a lone CR); the last
// line may lack its end.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line; false at the end of the input. The view stays valid
    // until the next call. A line longer than kMaxReturnLine throws LineTooLong.
    virtual bool next(std::string_view& line) = 0;
};

// Reads through `read(buffer, capacity)`, which returns the bytes it put in
// the buffer, 0 at the end, and throws on a read error.
class StreamLines : public LineSource {
public:
    using Read = std::function<std::size_t(char* buffer, std::size_t capacity)>;
    explicit StreamLines(Read read);
    bool next(std::string_view& line) override;

private:
    bool fill();

    Read m_read;
    std::string m_buffer;
    std::size_t m_begin = 0;   // start of the unread bytes in m_buffer
    bool m_ended = false;
    bool m_skipLf = false;     // a CR ended the last line: an LF right after belongs to it
};

// What a reader reads: bytes already in memory, or a source of lines.
class ReturnInput {
public:
    ReturnInput(std::string_view bytes) : m_bytes(bytes) {}
    ReturnInput(const std::string& bytes) : m_bytes(bytes) {}
    ReturnInput(const char* bytes) : m_bytes(bytes) {}
    ReturnInput(LineSource& source) : m_source(&source) {}

    std::string_view bytes() const { return m_bytes; }
    LineSource* source() const { return m_source; }

private:
    std::string_view m_bytes;
    LineSource* m_source = nullptr;
};

// Where the first line of `text` ends: the position of its first CR or LF,
// text.size() when it has neither, or a position past kMaxReturnLine when
// the line is longer than that. Looks no further than that limit (a file of
// lone CRs is not scanned to its end for every line); memchr beats a search
// character by character.
inline std::size_t lineEnd(std::string_view text)
{
    const char* begin = text.data();
    const std::size_t window = text.size() < kMaxReturnLine + 1 ? text.size() : kMaxReturnLine + 1;
    const void* lf = window == 0 ? nullptr : std::memchr(begin, '\n', window);
    const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : window;
    const void* cr = end == 0 ? nullptr : std::memchr(begin, '\r', end);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : end;
}

// The error for a line past kMaxReturnLine, numbered from 1.
[[noreturn]] void refuseLongLine(std::int64_t lineNumber);

} // namespace fin::cnab
