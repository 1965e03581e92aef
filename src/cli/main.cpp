#include "cli/commands.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>

namespace {

void usage()
{
    std::fputs("Uso:\n"
               "  financeiro-cli criar-banco CAMINHO [--demo]\n"
               "  financeiro-cli remessa --banco N --layout 400|240 --entrada ARQUIVO.json --saida ARQUIVO\n"
               "  financeiro-cli retorno --banco N --layout 400|240 ARQUIVO\n"
               "  financeiro-cli info [CAMINHO]\n",
               stderr);
}

int run(const QString& command, const QStringList& args)
{
    if (command == "criar-banco")
        return fin::cli::criarBanco(args);
    if (command == "remessa")
        return fin::cli::remessa(args);
    if (command == "info")
        return fin::cli::info(args);
    if (command == "retorno")
        return fin::cli::retorno(args);
    usage();
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit a write must fail with an error the command
    // reports, not kill the process with its output half written.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Financeiro"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        usage();
        return 2;
    }
    const QString command = args.takeFirst();
    // Whatever a command did not handle still ends in a message and a
    // failure status, never in an abort or a bare exception name.
    try {
        return run(command, args);
    } catch (const std::bad_alloc&) {
        std::fputs("Memória insuficiente para concluir o comando.\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
    } catch (...) {
        std::fputs("Erro inesperado.\n", stderr);
    }
    return 1;
}
