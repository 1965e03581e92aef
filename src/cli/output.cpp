/*
 * Output collects bytes in one heap buffer of a fixed capacity and hands them to a file
 * descriptor. drain() empties the buffer through writeAll(), which keeps calling write() until
 * every byte is out: it retries on EINTR and turns any other error into an OutputError through
 * fail(). printError() does not use the buffer. It writes one escaped line to stderr through stdio
 * and flushes it at once.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace fin::cli {

namespace {

[[noreturn]] void fail(int err)
{
    // The message carries the system's text for errno. Callers catch OutputError and print this
    // message as it stands.
    throw OutputError{QStringLiteral("Não foi possível gravar a saída: %1").arg(QString::fromLocal8Bit(std::strerror(err)))};
}

} // namespace

Output::Output(int fd, std::size_t capacity)
    : m_fd(fd)
    , m_capacity(capacity)
    , m_buffer(new char[capacity])
    , m_pos(m_buffer.get())
    , m_end(m_buffer.get() + capacity)
{
}

void Output::writeAll(const char* p, std::size_t left)
{
    while (left > 0) {
        // write() may accept fewer bytes than asked, so the pointer and the count move by n and
        // the loop goes on.
        const ssize_t n = ::write(m_fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void Output::drain()
{
    const std::size_t n = static_cast<std::size_t>(m_pos - m_buffer.get());
    // The position is reset before the write. If writeAll throws, the buffer is already empty, so
    // a later finish() does not send the same bytes twice.
    m_pos = m_buffer.get();
    writeAll(m_buffer.get(), n);
}

void printError(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    QByteArray shown;
    shown.reserve(bytes.size() + 1);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x20 other than newline and tab, and 0x7F, become \xNN in upper-case hex:
        // NUL becomes \x00 and ESC becomes \x1B. Bytes from 0x80 upward pass through, so
        // multi-byte UTF-8 stays whole.
        if ((b < 0x20 && c != '\n' && c != '\t') || b == 0x7F)
            shown += QByteArray("\\x") + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
        else
            shown += c;
    }
    shown += '\n';
    std::fwrite(shown.constData(), 1, static_cast<std::size_t>(shown.size()), stderr);
    std::fflush(stderr);
}

} // namespace fin::cli
