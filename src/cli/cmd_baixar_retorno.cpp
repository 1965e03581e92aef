// financeiro-cli baixar-retorno --banco N --layout 400|240 --conta AG/CONTA ARQUIVO [--simular]
//
// The return windows' load, match and settlement on the configured
// database, for scheduled runs: one line per detail saying what was done
// and why, then the closing summary.

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/output.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "data/config.h"
#include "data/errors.h"
#include "finance/retorno/load.h"
#include "finance/retorno/settle.h"
#include "finance/retorno/texts.h"

#include <cstdio>

namespace fin::cli {

namespace {

const char* const kUsage =
    "Uso: financeiro-cli baixar-retorno --banco N --layout 400|240 --conta AG/CONTA ARQUIVO [--simular]\n"
    "Saída: 0 baixado; 1 erro (nada foi baixado); 2 uso; 3 banco sem leitor; 4 baixado, com títulos ignorados\n";

// Prints the reason only when there is one, then the usage text. It returns 2, so callers can
// return its result directly.
int usage(const QString& why)
{
    if (!why.isEmpty())
        printError(why);
    std::fputs(kUsage, stderr);
    return 2;
}

// These are the three valued options, the bare file argument, and the --simular flag.
struct Options {
    QString banco, layout, conta, arquivo;
    bool simular = false;
};

// Empty when the options are complete; otherwise why they are not.
QString readOptions(const QStringList& args, Options& o)
{
    // A reason from readOptionWords is passed up unchanged. Only after it accepts the words are
    // the four required values checked for emptiness.
    if (QString why = readOptionWords(args, {{"--banco", &o.banco}, {"--layout", &o.layout}, {"--conta", &o.conta}},
                                      {{"--simular", &o.simular}}, &o.arquivo);
        !why.isEmpty())
        return why;
    if (o.banco.isEmpty() || o.layout.isEmpty() || o.conta.isEmpty() || o.arquivo.isEmpty())
        return QStringLiteral("Faltam opções");
    return {};
}

// A text column of a return row; empty when the reader left it empty.
template <class Column>
QString text(const Column& c)
{
    const std::string_view v = c.view();
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

template <class Column>
QString amount(const Column& m)
{
    // A missing amount prints as zero, the default Money.
    return common::formatMoney(m.value_or(base::Money{}));
}

// "nosso número 00000011, ocorrência 06 (LIQUIDAÇÃO NORMAL): baixado — ..."
QString describe(const finance::ReturnTable& table, const finance::ReturnSettleLine& line, bool simulate)
{
    using Result = finance::ReturnSettleLine::Result;
    const cnab::ReturnRow& row = table.row(line.row);
    QString out = QStringLiteral("nosso número %1, ocorrência %2 (%3): ")
                      .arg(text(row.NOSSO_NUMERO).trimmed(),
                           QStringLiteral("%1").arg(row.COD_MOT_OCORRENCIA.value_or(0), 2, 10, QLatin1Char('0')),
                           text(row.DESC_OCORRENCIA));
    // This is null when the row matched no title, and then the title text stays empty.
    const finance::MatchedTitle* t = table.title(line.row);
    const QString title = t ? QStringLiteral("empresa %1, documento %2, parcela %3, cliente %4")
                                  .arg(t->codEmp).arg(t->codDoc).arg(t->codParc).arg(t->codCliente)
                            : QString();
    // Only Settled changes its wording under simulation. NotFound never shows a title. Passed
    // leaves the switch and reaches the listing-only text below.
    switch (line.result) {
    case Result::Settled:
        return out + (simulate ? QStringLiteral("seria baixado — ") : QStringLiteral("baixado — ")) + title
            + QStringLiteral("; valor pago %1, juros %2, pago em %3")
                  .arg(amount(row.VALOR_PAGO), amount(row.VALOR_JUROS),
                       row.DT_OCORRENCIA ? common::formatDate(*row.DT_OCORRENCIA) : QString());
    case Result::Skipped:
        return out + QStringLiteral("ignorado (%1)").arg(line.reason) + (t ? QStringLiteral(" — ") + title : QString());
    case Result::NotFound:
        return out + QStringLiteral("não encontrado (%1)").arg(line.reason);
    case Result::Passed:
        break;
    }
    return out + QStringLiteral("só listado (ocorrência que não baixa títulos)")
        + (t ? QStringLiteral(" — ") + title : QString());
}

} // namespace

// Options, bank number, layout and the AGÊNCIA/CONTA shape are all checked before the database is
// touched, and each failure returns 2. Database work happens inside the try and exits with 1 or 3
// on failure. The listing is printed only after settlement has finished.
int baixarRetorno(const QStringList& args)
{
    Options o;
    if (const QString why = readOptions(args, o); !why.isEmpty())
        return usage(why);
    bool bancoOk = false;
    const int codBanco = o.banco.toInt(&bancoOk);
    if (!bancoOk)
        return usage(QStringLiteral("Banco inválido: %1").arg(o.banco));
    if (o.layout != QStringLiteral("400") && o.layout != QStringLiteral("240"))
        return usage(QStringLiteral("Leiaute inválido: %1 (use 400 ou 240)").arg(o.layout));
    const qsizetype slash = o.conta.indexOf(u'/');
    // The slash needs text on both sides, so "/123" and "0001/" are refused. "0001/123" gives
    // agência "0001" and conta "123".
    if (slash <= 0 || slash == o.conta.size() - 1)
        return usage(QStringLiteral("Conta inválida: %1 (use AGÊNCIA/CONTA)").arg(o.conta));
    const QString agencia = o.conta.left(slash).trimmed();
    const QString conta = o.conta.mid(slash + 1).trimmed();
    const cnab::ReturnLayout layout = o.layout == QStringLiteral("400") ? cnab::ReturnLayout::Cnab400
                                                                         : cnab::ReturnLayout::Cnab240;
    finance::ReturnTable table(layout);
    finance::ReturnSettleOutcome settled;
    try {
        const data::Locations where = data::Locations::standard();
        const data::ConnectionsFile cfg = data::readConnectionsFile(data::ensureDefaultConfiguration(where), where);
        data::Database db = data::Database::attach(cfg.main);

        std::optional<finance::ReturnAccount> account;
        // Compares trimmed stored values with trimmed input. If several accounts match, the last
        // one found is used.
        for (const finance::ReturnAccount& a : finance::listReturnAccounts(db))
            if (a.codBanco == codBanco && a.codAgencia.trimmed() == agencia && a.codContaCorrente.trimmed() == conta)
                account = a;
        if (!account) {
            printError(QStringLiteral("Conta corrente não cadastrada: banco %1, agência %2, conta %3")
                              .arg(o.banco, agencia, conta));
            return 1;
        }
        const auto loaded = finance::loadReturnFile(db, table, account, o.arquivo);
        // NotImplemented carries its own message. Any other result that is not Loaded gets the
        // generic no-reader text. Both exit with 3.
        if (loaded.kind != finance::ReturnLoadOutcome::Kind::Loaded) {
            printError(loaded.kind == finance::ReturnLoadOutcome::Kind::NotImplemented
                              ? loaded.message
                              : QStringLiteral("Nenhum leitor de retorno para o banco %1 no layout %2").arg(o.banco, o.layout));
            return 3;
        }
        // The simulate flag is passed through, and the user is left empty.
        settled = finance::settleReturn(db, table, {.simulate = o.simular, .user = {}});
    } catch (const common::UserError& e) {
        printError(e.message());
        return 1;
    } catch (const data::DbError& e) {
        printError(QStringLiteral("Erro no banco de dados; nada foi baixado: ") + e.message());
        return 1;
    }

    // The listing is built only after the try succeeds, so an early error exit prints no partial
    // listing.
    QString out;
    for (const finance::ReturnSettleLine& line : settled.lines)
        out += describe(table, line, o.simular) + u'\n';
    if (o.simular)
        out += QStringLiteral("Simulação: nada foi gravado.\n");
    out += settled.message + u'\n';
    try {
        Output stdOut;
        const QByteArray bytes = out.toUtf8();
        stdOut.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        stdOut.finish();
    } catch (const OutputError& e) {
        // When the write fails after a real run, the settlement is already stored, so the message
        // tells the user to check the titles.
        printError(e.message
                   + (o.simular ? QString() : QStringLiteral(" (a baixa foi gravada; confira os títulos no sistema)")));
        return 1;
    }
    // Exit 4 reports that settlement happened but some titles were skipped.
    return settled.skipped > 0 ? 4 : 0;
}

} // namespace fin::cli
