// financeiro-cli remessa --banco N --layout 400|240 --conta AG/CONTA
//     --de dd/mm/aaaa --ate dd/mm/aaaa [--listar a-transmitir|transmitidos|todos]
//     [--saida PASTA] [--sobrescrever]
//
// The remittance screens' selection and generation on the configured
// database, for scheduled runs: every listed title is sent.

#include "cli/commands.h"
#include "cli/options.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "common/wholefile.h"
#include "data/config.h"
#include "data/errors.h"
#include "finance/remessa/generate.h"
#include "finance/remessa/texts.h"

#include <QDateTime>
#include <QDir>

#include <cstdio>

namespace fin::cli {

namespace {

const char* const kUsage =
    "Uso: financeiro-cli remessa --banco N --layout 400|240 --conta AG/CONTA --de dd/mm/aaaa --ate dd/mm/aaaa\n"
    "       [--listar a-transmitir|transmitidos|todos] [--saida PASTA] [--sobrescrever]\n";

// Appends the newline, converts to UTF-8 and writes to the given stream, stdout or stderr.
void print(std::FILE* to, const QString& text)
{
    std::fputs((text + u'\n').toUtf8().constData(), to);
}

// Prints the reason when there is one, then the usage text. It returns 2, the usage exit status,
// so callers can write return usage(...).
int usage(const QString& why)
{
    if (!why.isEmpty())
        print(stderr, why);
    std::fputs(kUsage, stderr);
    return 2;
}

// listar is a-transmitir when --listar is not given, and sobrescrever is true only with the flag.
// saida stays empty without --saida.
struct Options {
    QString banco, layout, conta, de, ate, listar = QStringLiteral("a-transmitir"), saida;
    bool sobrescrever = false;
};

// Empty when the options are complete; otherwise why they are not.
QString readOptions(const QStringList& args, Options& o)
{
    // No positional word is accepted, so any word that is not one of these options is refused. An
    // option given twice keeps its last value.
    if (QString why = readOptionWords(args,
                                      {{"--banco", &o.banco},
                                       {"--layout", &o.layout},
                                       {"--conta", &o.conta},
                                       {"--de", &o.de},
                                       {"--ate", &o.ate},
                                       {"--listar", &o.listar},
                                       {"--saida", &o.saida}},
                                      {{"--sobrescrever", &o.sobrescrever}});
        !why.isEmpty())
        return why;
    // Only --listar, --saida and --sobrescrever may be left out.
    if (o.banco.isEmpty() || o.layout.isEmpty() || o.conta.isEmpty() || o.de.isEmpty() || o.ate.isEmpty())
        return QStringLiteral("Faltam opções");
    return {};
}

base::Date toDate(const QDate& d)
{
    return base::Date::fromYmd(d.year(), d.month(), d.day());
}

} // namespace

int remessaBanco(const QStringList& args)
{
    Options o;
    if (const QString why = readOptions(args, o); !why.isEmpty())
        return usage(why);
    if (o.layout != QStringLiteral("400") && o.layout != QStringLiteral("240"))
        return usage(QStringLiteral("Leiaute inválido: %1 (use 400 ou 240)").arg(o.layout));
    // indexOf finds the first slash. "0001/12345" gives slash 4, agency "0001" and account
    // "12345". No slash (-1), "/123" (0) and "0001/" (last) are refused, and "1/2/3" gives account
    // "2/3".
    const qsizetype slash = o.conta.indexOf(u'/');
    if (slash <= 0 || slash == o.conta.size() - 1)
        return usage(QStringLiteral("Conta inválida: %1 (use AGÊNCIA/CONTA)").arg(o.conta));
    const auto de = common::parseDate(o.de);
    const auto ate = common::parseDate(o.ate);
    // When both dates fail, the message names --de, which is checked first.
    if (!de || !ate)
        return usage(QStringLiteral("Data inválida: %1").arg(!de ? o.de : o.ate));
    finance::RemittanceQuery q;
    q.codBanco = o.banco;
    q.codAgencia = o.conta.left(slash);
    q.codConta = o.conta.mid(slash + 1);
    q.inicio = *de;
    q.fim = *ate;
    // Any other word for --listar is a usage error.
    if (o.listar == QStringLiteral("a-transmitir"))
        q.mode = finance::RemittanceListMode::ToSend;
    else if (o.listar == QStringLiteral("transmitidos"))
        q.mode = finance::RemittanceListMode::Sent;
    else if (o.listar == QStringLiteral("todos"))
        q.mode = finance::RemittanceListMode::All;
    else
        return usage(QStringLiteral("Listagem inválida: %1 (use a-transmitir, transmitidos ou todos)").arg(o.listar));
    // The layout was already checked to be 400 or 240, so anything other than 400 is 240.
    const cnab::CnabLayout layout = o.layout == QStringLiteral("400") ? cnab::CnabLayout::Cnab400
                                                                       : cnab::CnabLayout::Cnab240;
    try {
        const data::Locations where = data::Locations::standard();
        const data::ConnectionsFile cfg = data::readConnectionsFile(data::ensureDefaultConfiguration(where), where);
        data::Database db = data::Database::attach(cfg.main);

        finance::RemittanceList list = finance::LoadRemittanceTitles(db, q);
        // Finding no titles is not a failure: the command prints the message, writes no file and
        // exits 0.
        if (list.titles.empty()) {
            print(stdout, finance::RemessaTexts::notFound + QStringLiteral("\nNenhum arquivo gerado."));
            return 0;
        }
        // The choice uses the bank code of the loaded list and the layout. Only Writer goes on;
        // the two other cases exit 1 before any check.
        switch (finance::remittanceDispatch(list.codBanco, layout)) {
        case finance::RemittanceDispatch::Nothing:
            print(stderr, QStringLiteral("Não há remessa CNAB %1 para o banco %2").arg(o.layout).arg(list.codBanco));
            return 1;
        case finance::RemittanceDispatch::NotImplemented:
            print(stderr, finance::RemessaTexts::notImplemented240);
            return 1;
        case finance::RemittanceDispatch::Writer:
            break;
        }
        // Both today and now come from one clock reading, so the date and the time written agree.
        const QDateTime now = QDateTime::currentDateTime();
        finance::RemittanceRequest r;
        r.layout = layout;
        r.today = toDate(now.date());
        r.now = {r.today, {now.time().hour(), now.time().minute(), now.time().second(), now.time().msec()}};
        // Every problem is printed, even one that does not block. Only a blocking problem stops
        // the run, before anything is generated.
        const auto problems = finance::CheckRemittanceList(list, layout, r.today);
        for (const finance::RemittanceProblem& p : problems)
            print(stderr, finance::problemLine(p));
        if (finance::hasBlockingProblem(problems)) {
            print(stderr, finance::RemessaTexts::refused);
            return 1;
        }
        // The list is moved into the request and is not used again.
        r.list = std::move(list);
        r.baseFolder = where.dataDir;
        // outputFolder is empty when --saida was not given.
        r.outputFolder = o.saida;
        r.overwrite = o.sobrescrever;
        const auto out = finance::GenerateRemittance(db, r);
        // An empty result exits 1 without printing anything here.
        if (!out)
            return 1;
        print(stdout, out->message);
        return 0;
    } catch (const finance::RemittanceFileExists& e) {
        print(stderr, QStringLiteral("O arquivo %1 já existe e pode já ter sido enviado ao banco; "
                                     "use --sobrescrever para substituí-lo. Nada foi gravado.")
                          .arg(QDir::toNativeSeparators(e.path())));
    } catch (const common::UserError& e) {
        print(stderr, e.message());
    } catch (const common::FileWriteError& e) {
        // Write and database failures add that nothing was saved.
        print(stderr, e.message() + QStringLiteral("\nNada foi gravado."));
    } catch (const data::DbError& e) {
        print(stderr, e.message() + QStringLiteral("\nNada foi gravado."));
    } catch (const std::exception& e) {
        print(stderr, QString::fromUtf8(e.what()));
    }
    // Each catch falls through to this line, so any exception ends with status 1.
    return 1;
}

} // namespace fin::cli
