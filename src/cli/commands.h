#pragma once

#include <QStringList>

namespace fin::cli {

// Each command receives the arguments after its name and returns the exit code.
int criarBanco(const QStringList& args);
int remessa(const QStringList& args);
// The same command on the configured database (with --conta).
int remessaBanco(const QStringList& args);
int retorno(const QStringList& args);
int info(const QStringList& args);
// Takes the whole command line: a report needs its own (GUI) application.
int relatorio(int argc, char** argv);
int baixarRetorno(const QStringList& args);

} // namespace fin::cli
