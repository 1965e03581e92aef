#include "cli/commands.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

void usage()
{
    std::fputs("Uso:\n"
               "  financeiro-cli criar-banco CAMINHO [--demo]\n"
               "  financeiro-cli remessa --banco N --layout 400|240 --entrada ARQUIVO.json --saida ARQUIVO\n"
               "  financeiro-cli remessa --banco N --layout 400|240 --conta AG/CONTA --de dd/mm/aaaa --ate dd/mm/aaaa\n"
               "                 [--listar a-transmitir|transmitidos|todos] [--saida PASTA] [--sobrescrever]\n"
               "  financeiro-cli retorno --banco N --layout 400|240 ARQUIVO\n"
               "  financeiro-cli info [CAMINHO]\n"
               "  financeiro-cli relatorio NOME --de dd/mm/aaaa --ate dd/mm/aaaa ... --saida ARQUIVO.pdf|.html|.csv\n",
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
    if (command == "baixar-retorno")
        return fin::cli::baixarRetorno(args);
    usage();
    return 2;
}

int dispatch(int argc, char** argv)
{
    // Reports draw with fonts: that command builds a GUI application of its own.
    if (argc > 1 && std::strcmp(argv[1], "relatorio") == 0)
        return fin::cli::relatorio(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Financeiro"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        usage();
        return 2;
    }
    const QString command = args.takeFirst();
    return run(command, args);
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit a write must fail with an error the command
    // reports, not kill the process with its output half written.
    std::signal(SIGXFSZ, SIG_IGN);
    // Whatever a command did not handle still ends in a message and a
    // failure status, never in an abort or a bare exception name.
    try {
        return dispatch(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("Memória insuficiente para concluir o comando.\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
    } catch (...) {
        std::fputs("Erro inesperado.\n", stderr);
    }
    return 1;
}
