// financeiro-cli retorno --banco N --layout 400|240 ARQUIVO
//
// Reads a bank return file and prints one JSON object per row of the return
// table, keys in the table's column order, as the file is read: one pass,
// constant memory beyond the mapped file (a pipe or device is read in
// pieces, a line at a time).

#include "cli/commands.h"
#include "cli/output.h"

#include "cnab/retorno/retorno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <charconv>
#include <optional>
#include <cstring>
#include <string>
#include <type_traits>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fin::cli {

namespace {

const QString kNoDetail = QStringLiteral("Nenhum registro de detalhe no arquivo");

// Writes into a buffer that has room for everything written (the caller
// reserved a bound for the whole row).
struct Cursor {
    char* p;

    void put(char c) { *p++ = c; }
    void put(std::string_view s)
    {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    }
    void twoDigits(int n)
    {
        p[0] = static_cast<char>('0' + n / 10 % 10);
        p[1] = static_cast<char>('0' + n % 10);
        p += 2;
    }
    template <class Int>
    void number(Int n)
    {
        p = std::to_chars(p, p + 24, n).ptr;
    }

    void string(std::string_view text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        put('"');
        std::size_t plain = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto u = static_cast<unsigned char>(text[i]);
            if (u >= 0x20 && u != '"' && u != '\\')
                continue;
            put(text.substr(plain, i - plain));
            plain = i + 1;
            put('\\');
            switch (u) {
            case '"': put('"'); break;
            case '\\': put('\\'); break;
            case '\n': put('n'); break;
            case '\r': put('r'); break;
            case '\t': put('t'); break;
            default:
                put("u00");
                put(kHex[u >> 4]);
                put(kHex[u & 0xF]);
            }
        }
        put(text.substr(plain));
        put('"');
    }

    // "1234.56", as Money::toString(2) writes it.
    void amount(const base::Money& m)
    {
        const std::int64_t raw = m.raw();
        constexpr std::int64_t kPerCent = base::Money::kScale / 100;
        if (raw % kPerCent != 0 || raw == INT64_MIN) {
            string(m.toString(2));
            return;
        }
        std::int64_t cents = raw / kPerCent;
        put('"');
        if (cents < 0) {
            put('-');
            cents = -cents;
        }
        number(cents / 100);
        put('.');
        twoDigits(static_cast<int>(cents % 100));
        put('"');
    }

    void date(const base::Date& d)
    {
        if (d.year() < 0 || d.year() > 9999) {
            string(d.toIso());
            return;
        }
        put('"');
        twoDigits(d.year() / 100);
        twoDigits(d.year() % 100);
        put('-');
        twoDigits(d.month());
        put('-');
        twoDigits(d.day());
        put('"');
    }
};

// The key of each column with its punctuation, made once: `{"IDREG":`,
// `,"TP_INSCRICAO":` ...
struct ColumnKeys {
    std::array<std::string, cnab::kReturnColumnCount> keys;
    std::size_t totalSize = 0;
};

const ColumnKeys& columnKeys()
{
    static const ColumnKeys made = [] {
        ColumnKeys k;
        for (std::size_t i = 0; i < k.keys.size(); ++i) {
            k.keys[i].assign(1, i == 0 ? '{' : ',');
            k.keys[i] += '"';
            k.keys[i] += cnab::kReturnColumns[i].name;
            k.keys[i] += "\":";
            k.totalSize += k.keys[i].size();
        }
        return k;
    }();
    return made;
}

// The most a value can take once written: an escaped text six bytes a byte,
// anything else a few dozen.
template <class Column>
std::size_t writtenBound(const Column& value)
{
    using T = std::decay_t<decltype(*value)>;
    if constexpr (std::is_integral_v<T> || std::is_same_v<T, base::Money> || std::is_same_v<T, base::Date>)
        return 48;
    else
        return value ? std::string_view(*value).size() * 6 + 2 : 4;
}

// One row as a JSON object on one line. Written by hand: the keys keep the
// table's order, and the output is the command's whole cost.
void appendRow(Output& output, const cnab::ReturnRow& row)
{
    const ColumnKeys& keys = columnKeys();
    std::size_t bound = keys.totalSize + 2;
    cnab::forEachColumn(row, [&](const cnab::ReturnColumn&, const auto& value) { bound += writtenBound(value); });
    std::string spill;
    const bool fits = bound <= output.capacity();
    if (!fits)
        spill.resize(bound);
    Cursor out{fits ? output.reserve(bound) : spill.data()};
    char* const begin = out.p;
    std::size_t i = 0;
    cnab::forEachColumn(row, [&](const cnab::ReturnColumn&, const auto& value) {
        out.put(keys.keys[i++]);
        if (!value) {
            out.put("null");
            return;
        }
        using T = std::decay_t<decltype(*value)>;
        if constexpr (std::is_integral_v<T>)
            out.number(*value);
        else if constexpr (std::is_same_v<T, base::Money>)
            out.amount(*value);
        else if constexpr (std::is_same_v<T, base::Date>)
            out.date(*value);
        else
            out.string(std::string_view(*value));
    });
    out.put("}\n");
    if (fits)
        output.commit(out.p);
    else
        output.append(std::string_view(begin, static_cast<std::size_t>(out.p - begin)));
}

int usage()
{
    std::fputs("Uso: financeiro-cli retorno --banco N --layout 400|240 ARQUIVO\n", stderr);
    return 2;
}

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The file open for reading: mapped when it is a regular file, read in
// pieces otherwise (a pipe, a device).
class InputFile {
public:
    explicit InputFile(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        if (m_fd < 0) {
            m_error = systemError(errno);
            return;
        }
        struct stat st {};
        if (::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            m_error = systemError(EISDIR);
            return;
        }
        if (::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, m_fd, 0);
            if (p != MAP_FAILED) {
                ::madvise(p, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
                m_map = p;
                m_size = static_cast<std::size_t>(st.st_size);
            }
        }
        if (!m_map)
            m_stream.emplace([this](char* buffer, std::size_t capacity) { return readSome(buffer, capacity); });
    }
    ~InputFile()
    {
        if (m_map)
            ::munmap(m_map, m_size);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const QString& error() const { return m_error; }

    cnab::ReturnInput input()
    {
        if (m_map)
            return std::string_view(static_cast<const char*>(m_map), m_size);
        if (m_stream)
            return *m_stream;
        return std::string_view();
    }

private:
    std::size_t readSome(char* buffer, std::size_t capacity)
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, capacity);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                throw ReadError{systemError(errno)};
        }
    }

public:
    struct ReadError {
        QString message;
    };

private:
    int m_fd = -1;
    void* m_map = nullptr;
    std::size_t m_size = 0;
    std::optional<cnab::StreamLines> m_stream;
    QString m_error;
};

} // namespace

// Exit codes: 0 read, 1 file that cannot be opened or read (or output that
// cannot be written), 2 usage, 3 bank without a reader for the layout.
int retorno(const QStringList& args)
{
    QString banco, layout, arquivo;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == "--banco" && i + 1 < args.size())
            banco = args[++i];
        else if (args[i] == "--layout" && i + 1 < args.size())
            layout = args[++i];
        else if (!args[i].startsWith("--") && arquivo.isEmpty())
            arquivo = args[i];
        else
            return usage();
    }
    bool bancoOk = false;
    const int bankCode = banco.toInt(&bancoOk);
    if (!bancoOk || (layout != "400" && layout != "240") || arquivo.isEmpty())
        return usage();

    const auto choice = cnab::chooseReturnReader(
        bankCode, layout == "240" ? cnab::ReturnLayout::Cnab240 : cnab::ReturnLayout::Cnab400);
    if (!choice.reader) {
        if (!choice.message.empty())
            printError(QString::fromUtf8(choice.message.data(), static_cast<qsizetype>(choice.message.size())));
        else
            printError(QStringLiteral("Nenhum leitor de retorno para o banco %1 no layout %2").arg(banco, layout));
        return 3;
    }

    InputFile file(arquivo);
    if (!file.error().isEmpty()) {
        printError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, file.error()));
        return 1;
    }
    const std::string path = QDir::toNativeSeparators(QFileInfo(arquivo.trimmed()).absoluteFilePath()).toStdString();

    Output output;
    long long rows = 0;
    try {
        try {
            choice.read(file.input(), path, [&](cnab::ReturnRow&& row) {
                appendRow(output, row);
                ++rows;
            });
        } catch (const cnab::FieldError& e) {
            // The rows before the line that cannot be read are printed; the
            // status says the file was not read whole.
            output.finish();
            printError(QStringLiteral("Arquivo %1: %2").arg(arquivo, QString::fromUtf8(e.what())));
            return 1;
        } catch (const InputFile::ReadError& e) {
            output.finish();
            printError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, e.message));
            return 1;
        }
        output.finish();
    } catch (const OutputError& e) {
        printError(e.message);
        return 1;
    }
    if (rows == 0)
        printError(kNoDetail);
    return 0;
}

} // namespace fin::cli
