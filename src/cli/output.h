#pragma once

// Standard output for commands that print a lot: a large buffer written
// straight to the descriptor, every write checked, so a full disk, a closed
// pipe or /dev/full is reported instead of the output being lost in silence.

#include <QString>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace fin::cli {

struct OutputError {
    QString message;   // "Não foi possível gravar a saída: No space left on device"
};

class Output {
public:
    explicit Output(int fd = 1, std::size_t capacity = 1 << 18);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Appends; writes the buffer out when it is full. Throws OutputError.
    void append(std::string_view bytes)
    {
        if (static_cast<std::size_t>(m_end - m_pos) < bytes.size()) {
            drain();
            if (bytes.size() > m_capacity) {
                writeAll(bytes.data(), bytes.size());
                return;
            }
        }
        std::memcpy(m_pos, bytes.data(), bytes.size());
        m_pos += bytes.size();
    }
    void append(char c)
    {
        if (m_pos == m_end)
            drain();
        *m_pos++ = c;
    }
    // For writers that format in place: a pointer with room for `bytes`
    // (at most the capacity), then commit() with where the writing ended.
    char* reserve(std::size_t bytes)
    {
        if (static_cast<std::size_t>(m_end - m_pos) < bytes)
            drain();
        return m_pos;
    }
    void commit(char* end) { m_pos = end; }
    std::size_t capacity() const { return m_capacity; }
    // Writes everything buffered; throws OutputError on any failure.
    void finish() { drain(); }

private:
    void drain();
    void writeAll(const char* p, std::size_t n);

    int m_fd;
    std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffer;
    char* m_pos;
    char* m_end;
};

// Prints a message on standard error, control characters shown as \xNN so
// that a NUL read from a file does not cut it.
void printError(const QString& text);

} // namespace fin::cli
