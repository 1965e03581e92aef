/*
 * Provides two commands. criar-banco creates a database at a path, optionally with demonstration
 * data, and refuses a local file that already exists. info reads the connection configuration,
 * opens the connections, and prints the server time and the row count of a fixed list of tables.
 * Usage errors exit with 2, database errors with 1, and success with 0.
 */
#include "cli/commands.h"

#include "data/config.h"
#include "data/connections.h"
#include "data/errors.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/timestamp.h"

#include <QFileInfo>

#include <cstdio>

namespace fin::cli {

namespace {

void err(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void out(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
}

} // namespace

int criarBanco(const QStringList& args)
{
    QString path;
    bool demo = false;
    // --demo may appear anywhere. The first word without dashes is the path. A second word, or any
    // other dashed word, is refused.
    for (const QString& a : args) {
        if (a == QStringLiteral("--demo"))
            demo = true;
        else if (path.isEmpty() && !a.startsWith(QStringLiteral("--")))
            path = a;
        else {
            err(QStringLiteral("Argumento inválido: %1").arg(a));
            return 2;
        }
    }
    if (path.isEmpty()) {
        err(QStringLiteral("Uso: financeiro-cli criar-banco CAMINHO [--demo]"));
        return 2;
    }
    // Only a path that is not a server path is checked for an existing file.
    if (!data::isServerPath(path) && QFileInfo::exists(path)) {
        err(QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(path));
        return 1;
    }
    // Starts from the built-in connection, points it at the new path and clears the role.
    data::ConnectionParams p = data::builtInConnection(data::Locations::standard());
    p.database = path;
    p.role.clear();
    try {
        // Built under a temporary name: a run killed part-way leaves nothing
        // at the final path, and the next run starts afresh.
        data::createDatabaseFile(p, demo);
    } catch (const data::DbError& e) {
        err(QStringLiteral("Não foi possível criar o banco %1: %2").arg(path, e.message()));
        return 1;
    }
    out(QStringLiteral("Banco criado: %1%2").arg(path, demo ? QStringLiteral(" (com dados de demonstração)") : QString()));
    return 0;
}

int info(const QStringList& args)
{
    try {
        const data::Locations where = data::Locations::standard();
        // An optional first argument names the configuration file; otherwise the default
        // configuration is ensured. Any further arguments are ignored.
        const QString ini = args.isEmpty() ? data::ensureDefaultConfiguration(where) : args.first();
        const data::ConnectionsFile cfg = data::readConnectionsFile(ini, where);
        out(QStringLiteral("Configuração: %1").arg(cfg.path.isEmpty() ? QStringLiteral("(nenhuma)") : cfg.path));
        // A failing maintenance connection is reported but does not stop the listing.
        data::Connections c = data::openConnections(cfg, [](const QString& e) { err(QStringLiteral("Conexão de manutenção: %1").arg(e)); });
        out(QStringLiteral("Banco de dados: %1").arg(cfg.main.database));
        // The server time and every count are read in this one transaction.
        data::Transaction tx(*c.main);
        out(QStringLiteral("Hora do servidor: %1").arg(QString::fromStdString(data::serverTimestamp(tx).toIso())));
        for (const char* table : {"EMPRESA", "CLIENTE", "FORNECEDOR", "CONTA_PAGAR", "CONTA_RECEBER", "MOVIMENTO_CAIXA", "MOVIMENTO_BANCO"}) {
            data::Statement q(tx, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QString::fromLatin1(table)));
            out(QStringLiteral("  %1: %2").arg(QString::fromLatin1(table), q.queryOne()->at(0).toString()));
        }
        return 0;
    } catch (const data::DbError& e) {
        err(e.message());
        return 1;
    }
}

} // namespace fin::cli
