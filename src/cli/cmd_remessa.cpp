// financeiro-cli remessa --banco N --layout 400|240 --entrada ARQUIVO.json --saida ARQUIVO
//
// Writes a remittance file from a JSON document holding the company row and
// the listed titles (one document, or JSON lines: the header object, then one
// title a line), for tests and for other programs. An optional "conta"
// object carries the account's collection settings (COD_TRANSMISSAO,
// STA_MAIUSCULAS true/false, VARIACAO_CARTEIRA, COD_CARTEIRA); without it
// the layout's values are written and names go out as stored. The titles are
// read and written one at a time; the file appears whole or not at all.

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/remessa_input.h"

#include "cnab/remessa/checks.h"
#include "cnab/remessa/writer.h"
#include "common/wholefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fin::cli {

namespace {

const char* const kUsage =
    "Uso: financeiro-cli remessa --banco N --layout 400|240 --entrada ARQUIVO.json --saida ARQUIVO\n";

// Large enough that the writes cost little, small enough to stay in the
// processor's cache between building the records and copying them out.
constexpr std::size_t kBlock = std::size_t(1) << 20;

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

struct ReadFailure {
    QString message;
};

class InputFile {
public:
    explicit InputFile(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        struct stat st {};
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            errno = EISDIR;
        }
        if (m_fd < 0)
            m_error = systemError(errno);
    }
    ~InputFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const QString& error() const { return m_error; }

    std::size_t read(char* buffer, std::size_t capacity)
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, capacity);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                throw ReadFailure{systemError(errno)};
        }
    }

private:
    int m_fd = -1;
    QString m_error;
};

// A summary line on standard output; a failure to print it is a failure of
// the command.
void printLine(const std::string& line)
{
    Output out;
    out.append(line);
    out.append('\n');
    out.finish();
}

} // namespace

int remessa(const QStringList& args)
{
    if (args.contains(QStringLiteral("--conta")))
        return remessaBanco(args);
    QString bank, layout, input, output;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        QString* target = a == "--banco" ? &bank : a == "--layout" ? &layout
            : a == "--entrada" ? &input : a == "--saida" ? &output : nullptr;
        if (!target || i + 1 >= args.size()) {
            printError(target ? "Falta o valor de " + a : "Opção desconhecida: " + a);
            std::fputs(kUsage, stderr);
            return 2;
        }
        *target = args.at(++i);
    }
    if (bank.isEmpty() || layout.isEmpty() || input.isEmpty() || output.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bool ok = false;
    const long long bankCode = bank.trimmed().toLongLong(&ok);
    if (!ok) {
        printError("Código inválido: " + bank.trimmed());
        return 2;
    }
    if (layout != "400" && layout != "240") {
        printError("Leiaute inválido: " + layout + " (use 400 ou 240)");
        return 2;
    }
    const auto cnabLayout = layout == "400" ? cnab::CnabLayout::Cnab400 : cnab::CnabLayout::Cnab240;

    InputFile in(input);
    if (!in.error().isEmpty()) {
        printError("Não foi possível abrir o arquivo de entrada " + input + ": " + in.error());
        return 2;
    }
    std::unique_ptr<cnab::RemittanceWriter> writer;
    // The file is stored a block at a time as the titles come: memory stays
    // at one block, whatever the file's size. It is created with the first
    // block, under a temporary name, and takes its name only at the end: a
    // refusal or a failure halfway leaves no file and the earlier one as it was.
    std::optional<common::StreamedFile> file;
    auto store = [&](std::string_view bytes) {
        if (!file)
            file.emplace(output);
        file->write(bytes.data(), bytes.size());
    };
    std::vector<std::string> warnings;
    try {
        readRemittanceInput(
            [&in](char* buffer, std::size_t capacity) { return in.read(buffer, capacity); }, input.toStdString(),
            [&](const RemittanceHeader& h) {
                writer = std::make_unique<cnab::RemittanceWriter>(bankCode, cnabLayout, h.company, h.today, h.now,
                                                                  h.settings);
                writer->reserve(kBlock + 4096);
                for (const cnab::TextWarning& w : cnab::foreignCharacters(h.company))
                    warnings.push_back(w.message());
            },
            [&](const cnab::RemittanceTitle& t) {
                if (t.marcado)
                    for (const cnab::TextWarning& w : cnab::foreignCharacters(t))
                        warnings.push_back(w.message());
                writer->add(t);
                if (writer->heldBytes() >= kBlock)
                    writer->takeBytes(store);
            });
        const cnab::RemittanceFile rest = writer->finish();
        writer.reset();
        store(rest.bytes);
        // Every write, the flush and the sync checked, then the rename: a
        // full disk leaves no file and the earlier one as it was.
        file->publish(true);
        for (const std::string& w : warnings)
            printError(QStringLiteral("Aviso: ") + QString::fromStdString(w));
        printLine("Quantidade de Titulos: " + std::to_string(rest.titleCount) + "\nValor total da Remessa: R$ "
                  + cnab::totalText(rest.total));
        return 0;
    } catch (const InputError& e) {
        printError(QString::fromUtf8(e.what()));
        return 2;
    } catch (const ReadFailure& e) {
        printError("Não foi possível ler o arquivo de entrada " + input + ": " + e.message);
        return 2;
    } catch (const common::FileWriteError& e) {
        printError(e.message());
        return 1;
    } catch (const OutputError& e) {
        printError(e.message);
        return 1;
    } catch (const std::exception& e) {   // refusals of the writer, banks without writer
        printError(QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace fin::cli
