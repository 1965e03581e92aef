/*
 * Runs one report from the command line. The arguments are parsed into a name and a map of values.
 * An optional grouping picks the report variant. The report entry is looked up, and a ReportInput
 * is built from the options that entry uses. A report without a dataset gets its rows from a bank
 * return file instead. The database is then attached, the report is prepared, the database is
 * detached, and the result is saved as PDF, HTML or CSV. Usage and user errors exit with 2; file,
 * database, return-file and stdout flush failures exit with 1.
 */
#include "cli/commands.h"

#include "cnab/retorno/retorno.h"
#include "common/errors.h"
#include "common/wholefile.h"
#include "data/config.h"
#include "data/errors.h"
#include "finance/common/input.h"
#include "reports/output.h"
#include "reports/return_list.h"
#include "reports/run.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace fin::cli {

namespace {

const char* const kUsage =
    "Uso: financeiro-cli relatorio NOME --de dd/mm/aaaa --ate dd/mm/aaaa\n"
    "         [--banco N | --cliente N | --fornecedor N | --vendedor N | --tipo N | --status S]\n"
    "         [--agrupar vencimento|cliente] [--recibo N] [--movimento aaaa-mm-ddThh:mm:ss]\n"
    "         [--retorno ARQUIVO --banco N [--layout 400|240]] [--config ARQUIVO.ini]\n"
    "         --saida ARQUIVO.pdf|.html|.csv\n";

void err(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

struct Options {
    QString name;
    QHash<QString, QString> values;   // option -> value, without the dashes
};

// Every option takes a value; the report's name is the one bare word.
std::optional<Options> parse(const QStringList& args)
{
    // Refuses an unknown key, a repeated key, or a key with no following word. The next word is
    // always taken as the value, even if it starts with dashes.
    static const QStringList kKnown{"de", "ate", "banco", "cliente", "fornecedor", "vendedor", "tipo", "status",
                                    "agrupar", "recibo", "movimento", "retorno", "layout", "config", "saida"};
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QStringLiteral("--"))) {
            const QString key = a.mid(2);
            if (!kKnown.contains(key) || i + 1 >= args.size() || o.values.contains(key))
                return std::nullopt;
            o.values.insert(key, args[++i]);
        } else if (o.name.isEmpty()) {
            o.name = a;
        } else {
            return std::nullopt;
        }
    }
    // Only the name and --saida are required here. The other options are checked against the
    // chosen report later.
    if (o.name.isEmpty() || !o.values.contains(QStringLiteral("saida")))
        return std::nullopt;
    return o;
}

// The grouping of the payment-type reports picks the report, as the window's
// radio group does.
QString groupedName(const QString& name, const QString& grouping)
{
    // Compares case-insensitively. Each of the four names maps onto its own by-due-date or
    // by-client family: for example, rptcontarectpdocvenc with "cliente" becomes
    // rptcontarectpdocclievenc.
    const QString n = name.toLower();
    const bool byDueDate = n == u"rptcontarectpdocvenc" || n == u"rptcontarectpdocclievenc";
    if (n != u"rptcontarectpdoc" && n != u"rptcontarectpdocclie" && !byDueDate)
        throw common::UserError(QStringLiteral("--agrupar vale só para os títulos a receber por tipo de documento."));
    if (grouping == u"vencimento")
        return byDueDate ? QStringLiteral("rptcontarectpdocvenc") : QStringLiteral("rptcontarectpdoc");
    if (grouping == u"cliente")
        return byDueDate ? QStringLiteral("rptcontarectpdocclievenc") : QStringLiteral("rptcontarectpdocclie");
    throw common::UserError(QStringLiteral("--agrupar aceita vencimento ou cliente: %1").arg(grouping));
}

// A cheque report run without a status lists the status it is named after.
QString defaultStatus(const QString& name)
{
    // Used only when --status is absent. Other reports get an empty status.
    const QString n = name.toLower();
    if (n == u"rptchreceber")
        return QStringLiteral("Aberto");
    if (n == u"rptchrecdevolvido")
        return QStringLiteral("Devolvido");
    if (n == u"rptchreccompensado")
        return QStringLiteral("Compensado");
    return {};
}

finance::ReportInput input(const Options& o, const reports::ReportEntry& entry)
{
    finance::ReportInput in;
    const auto& v = o.values;
    // The period is required only for entries that have one.
    if (entry.period) {
        const auto from = finance::parseOptionalDate(v.value(QStringLiteral("de")), QStringLiteral("de"));
        const auto to = finance::parseOptionalDate(v.value(QStringLiteral("ate")), QStringLiteral("ate"));
        if (!from || !to)
            throw common::UserError(QStringLiteral("Informe o período: --de dd/mm/aaaa --ate dd/mm/aaaa"));
        in.from = *from;
        in.to = *to;
    }
    // A dataset-less entry also parses --banco, because its return file needs a bank.
    if (entry.choice == finance::ReportChoice::Bank || !entry.dataset)
        in.bank = finance::parseOptionalCode(v.value(QStringLiteral("banco")), QStringLiteral("banco"));
    // All four keys write the same field, so if several are given the last in this order wins:
    // tipo over vendedor, fornecedor and cliente.
    for (const char* key : {"cliente", "fornecedor", "vendedor", "tipo"})
        if (v.contains(QString::fromLatin1(key)))
            in.code = finance::parseCode(v.value(QString::fromLatin1(key)), QString::fromLatin1(key));
    in.status = v.contains(QStringLiteral("status")) ? v.value(QStringLiteral("status")) : defaultStatus(entry.name);
    in.receipt = finance::parseOptionalCode(v.value(QStringLiteral("recibo")), QStringLiteral("recibo"));
    if (v.contains(QStringLiteral("movimento"))) {
        const auto moment = base::DateTime::parseIso(v.value(QStringLiteral("movimento")).toStdString());
        if (!moment)
            throw common::UserError(QStringLiteral("Movimento inválido (aaaa-mm-ddThh:mm:ss): %1")
                                        .arg(v.value(QStringLiteral("movimento"))));
        in.movement = *moment;
    }
    return in;
}

// The return list's rows straight from a bank's return file, as read.
std::shared_ptr<const reports::ReportModel> returnRows(const Options& o, const finance::ReportInput& in)
{
    // The layout defaults to 400. The path, the bank and the layout are all checked before a
    // reader is chosen.
    const QString path = o.values.value(QStringLiteral("retorno"));
    const QString layout = o.values.value(QStringLiteral("layout"), QStringLiteral("400"));
    if (path.isEmpty() || !in.bank || (layout != u"400" && layout != u"240"))
        throw common::UserError(QStringLiteral("O retorno pede --retorno ARQUIVO --banco N [--layout 400|240]."));
    const auto choice = cnab::chooseReturnReader(
        *in.bank, layout == u"240" ? cnab::ReturnLayout::Cnab240 : cnab::ReturnLayout::Cnab400);
    if (!choice.reader)
        throw common::UserError(choice.message.empty()
                                    ? QStringLiteral("Nenhum leitor de retorno para o banco %1 no layout %2")
                                          .arg(*in.bank)
                                          .arg(layout)
                                    : QString::fromUtf8(choice.message.data(), static_cast<qsizetype>(choice.message.size())));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw common::FileWriteError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file.errorString()));
    // Reads the whole file into memory and hands it to the reader as one view, together with the
    // absolute path.
    const QByteArray bytes = file.readAll();
    const std::string where = QFileInfo(path).absoluteFilePath().toStdString();
    return reports::returnListModel(choice.readAll(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), where));
}

int run(const QStringList& args)
{
    const auto options = parse(args);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const Options& o = *options;
    const QString output = o.values.value(QStringLiteral("saida"));
    // An unsupported extension exits with 2 before any report or database work.
    const auto format = reports::outputFormatFor(output);
    if (!format) {
        err(QStringLiteral("A saída deve terminar em .pdf, .html ou .csv: %1").arg(output));
        return 2;
    }
    try {
        reports::ReportRequest request;
        request.name = o.values.contains(QStringLiteral("agrupar"))
                           ? groupedName(o.name, o.values.value(QStringLiteral("agrupar")))
                           : o.name;
        const reports::ReportEntry* entry = reports::findReport(request.name);
        if (!entry)
            throw common::UserError(reports::reportNotFound(request.name));
        request.input = input(o, *entry);
        // Only a report without a dataset gets its rows from the return file.
        if (!entry->dataset)
            request.rows = returnRows(o, request.input);

        const data::Locations where = data::Locations::standard();
        // --config replaces the default configuration, which is then not created.
        const QString ini = o.values.contains(QStringLiteral("config")) ? o.values.value(QStringLiteral("config"))
                                                                        : data::ensureDefaultConfiguration(where);
        const data::ConnectionsFile cfg = data::readConnectionsFile(ini, where);
        data::Database db = data::Database::attach(cfg.main);
        const auto report = reports::prepareReport(db, request, QDateTime::currentDateTime());
        // The database is released before the output file is written.
        db.detach();
        reports::saveReport(*report, output, *format);
        std::printf("%s\n", QStringLiteral("Relatório %1 gravado em %2 (%3 página(s)).")
                                .arg(entry->name, output)
                                .arg(report->pageCount())
                                .toUtf8()
                                .constData());
    } catch (const common::UserError& e) {
        err(e.message());
        return 2;
    } catch (const common::FileWriteError& e) {
        err(e.message());
        return 1;
    } catch (const data::DbError& e) {
        err(e.message());
        return 1;
    } catch (const cnab::FieldError& e) {
        err(QString::fromUtf8(e.what()));
        return 1;
    }
    // A failed flush of stdout turns success into exit 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int relatorio(int argc, char** argv)
{
    // Pages are drawn with fonts, which need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Financeiro"));
    // Drops the program name and the command word, passing the rest to run.
    return run(app.arguments().mid(2));
}

} // namespace fin::cli
