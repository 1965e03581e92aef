/*
 * Cuts a stream into lines by reading blocks of kChunk bytes into one buffer, and builds the error
 * for a line that runs past kMaxReturnLine. next() takes its lines from the unread part of the
 * buffer and calls fill() only when no line end is left in it.
 */
#include "cnab/retorno/lines.h"

#include "cnab/retorno/retorno.h"

namespace fin::cnab {

namespace {

// Bytes asked of the reader on each fill. A line with no end after kMaxReturnLine bytes throws, so
// the buffer never holds much more than kMaxReturnLine plus one chunk.
constexpr std::size_t kChunk = 1 << 16;

} // namespace

void refuseLongLine(std::int64_t lineNumber)
{
    throw ReturnFileError(lineNumber, "", "Linha " + std::to_string(lineNumber) + ": mais de "
                                              + std::to_string(kMaxReturnLine)
                                              + " caracteres sem fim de linha; não é um arquivo de retorno");
}

StreamLines::StreamLines(Read read)
    : m_read(std::move(read))
{
}

bool StreamLines::fill()
{
    if (m_ended)
        return false;
    // Keep the unread tail at the front, then read after it.
    if (m_begin > 0) {
        // Moving the tail to the front invalidates the view from the last next(). LineSource
        // allows this, since a view lasts only until the next call.
        m_buffer.erase(0, m_begin);
        m_begin = 0;
    }
    const std::size_t kept = m_buffer.size();
    m_buffer.resize(kept + kChunk);
    const std::size_t got = m_read(m_buffer.data() + kept, kChunk);
    // Cuts the buffer back to the bytes actually read. Once a read gives 0, m_ended stops every
    // later fill before the reader is asked again.
    m_buffer.resize(kept + got);
    if (got == 0)
        m_ended = true;
    return got > 0;
}

bool StreamLines::next(std::string_view& line)
{
    for (;;) {
        // The CR that ended the last line may have been the buffer's last byte, so its LF can come
        // only with the next fill. For example, "A\r" then "\nB" gives "A", then the LF is
        // skipped, then "B".
        if (m_skipLf) {
            if (m_begin == m_buffer.size() && !fill())
                return false;
            if (m_buffer[m_begin] == '\n')
                ++m_begin;
            m_skipLf = false;
        }
        const std::string_view rest(m_buffer.data() + m_begin, m_buffer.size() - m_begin);
        const std::size_t end = lineEnd(rest);
        // lineEnd returns more than the limit only when it found no CR or LF within kMaxReturnLine
        // + 1 bytes.
        if (end > kMaxReturnLine)
            throw LineTooLong{};
        if (end < rest.size()) {
            line = rest.substr(0, end);
            m_begin += end + 1;
            m_skipLf = rest[end] == '\r';
            return true;
        }
        // When the input has ended, leftover bytes become the last line, and the next call returns
        // false.
        if (!fill()) {
            if (m_begin == m_buffer.size())
                return false;
            // The last line without its end.
            line = std::string_view(m_buffer.data() + m_begin, m_buffer.size() - m_begin);
            m_begin = m_buffer.size();
            return true;
        }
    }
}

} // namespace fin::cnab
