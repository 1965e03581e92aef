/*
 * Turns a loaded remittance list into a bank file. remittanceDispatch first decides whether the
 * bank has a writer, and the marked titles are checked before any database work. Then one
 * transaction reads the server date, stamps each marked title, advances the account's remittance
 * number, writes the file and publishes it. The file is held in a pending object declared outside
 * the transaction and kept only after the commit returns, so the database and the file succeed or
 * fail together. Failures reach the caller as user errors: RemittanceRefused carries the blocking
 * problems and RemittanceFileExists carries the path to ask about.
 */
#include "finance/remessa/generate.h"

#include "cnab/remessa/sources.h"
#include "cnab/remessa/writer.h"
#include "common/wholefile.h"
#include "data/config.h"
#include "data/database.h"
#include "data/row.h"
#include "data/statement.h"
#include "finance/remessa/texts.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace fin::finance {

namespace {

using common::UserError;

// Builds the refusal message with the fixed heading on the first line and then one line per
// blocking problem. Warnings are left out, so a list holding only warnings yields just the
// heading.
QString joinedLines(const std::vector<RemittanceProblem>& problems)
{
    QStringList lines{RemessaTexts::refused};
    for (const RemittanceProblem& p : problems)
        if (p.bloqueia)
            lines << problemLine(p);
    return lines.join(u'\n');
}

// Missing account fields stay missing rather than becoming empty strings, so they can sit in the
// update's conditions next to the other listed values.
std::optional<QString> optQString(const std::optional<std::string>& s)
{
    return s ? std::optional<QString>(QString::fromStdString(*s)) : std::nullopt;
}

// Stamps one title written, provided it is still open, uncancelled,
// collected by the bank and exactly as it was listed.
void stampSendDate(data::Transaction& tx, const ListedTitle& listed, const base::Date& sent)
{
    const cnab::RemittanceTitle& t = listed.title;
    // The third group is the key and the fourth repeats every value as the title was listed. A row
    // changed since the list was loaded matches nothing, and n is then 0.
    const std::int64_t n = data::updateRows(tx, {
        "CONTA_RECEBER",
        {{"DATA_ENVIO_REMESSA", sent}},
        {{"COD_EMP", listed.codEmp},
         {"COD_DOC", static_cast<std::int32_t>(t.codDoc)},
         {"COD_PARC", static_cast<std::int32_t>(t.codParc)},
         {"COD_CLIENTE", static_cast<std::int32_t>(t.codCliente)}},
        {{"TIP_PGTO", QStringLiteral("1")},
         {"STA_CANCELADO", QStringLiteral("N")},
         {"DATA_ENVIO_REMESSA", t.dataEnvioRemessa},
         {"COD_NOSSO_NUMERO", optQString(t.codNossoNumero)},
         {"COD_BANCO", static_cast<std::int32_t>(t.codBanco)},
         {"COD_AGENCIA", optQString(t.codAgencia)},
         {"COD_CONTA", optQString(t.codConta)},
         {"DAT_CADASTRO", t.datCadastro},
         {"DAT_VENCIMENTO", t.datVencimento},
         {"VLR_TITULO", t.vlrTitulo},
         {"VLR_JURO_DIARIO", t.vlrJuroDiario}},
        {"DAT_PGTO_TOTAL"},
    });
    // Anything but exactly one row aborts the whole transaction, so no title is stamped and no
    // number is consumed.
    if (n != 1)
        throw UserError(RemessaTexts::titleChanged.arg(QString::fromStdString(cnab::src::docParc(t)))
                            .arg(t.codCliente));
}

// The account's remittance number advances by one for every file: banks
// refuse a number they have already received. Read and written in the
// generating transaction, so a failed generation consumes nothing and two
// workstations never write the same number.
long long advanceRemittanceNumber(data::Transaction& tx, const RemittanceList& list)
{
    data::Statement q(tx, QStringLiteral("SELECT COD_REMESSA FROM CONTA_CORRENTE WHERE COD_EMP = :COD_EMP "
                                         "AND COD_BANCO = :COD_BANCO AND COD_AGENCIA = :COD_AGENCIA "
                                         "AND COD_CONTA_CORRENTE = :COD_CONTA"));
    q.set(QStringLiteral("COD_EMP"), list.codEmp);
    q.set(QStringLiteral("COD_BANCO"), static_cast<std::int32_t>(list.codBanco));
    q.set(QStringLiteral("COD_AGENCIA"), list.codAgencia);
    q.set(QStringLiteral("COD_CONTA"), list.codConta);
    const auto row = q.queryOne();
    if (!row)
        throw UserError(RemessaTexts::accountGone);
    const data::Value old = (*row)[QStringLiteral("COD_REMESSA")];
    // A null number counts as zero, so the first file gets 1, and 41 becomes 42. The column is
    // 32-bit, so 2147483647 has no successor and is refused below.
    const std::int64_t next = (old.isNull() ? 0 : old.toInt64()) + 1;
    if (next > std::numeric_limits<std::int32_t>::max())
        throw UserError(RemessaTexts::numberExhausted);
    // The old value is repeated as a condition. If another workstation advanced the number after
    // the read, no row matches and the generation fails instead of reusing the number.
    const std::int64_t n = data::updateRows(tx, {
        "CONTA_CORRENTE",
        {{"COD_REMESSA", static_cast<std::int32_t>(next)}},
        {{"COD_EMP", list.codEmp},
         {"COD_BANCO", static_cast<std::int32_t>(list.codBanco)},
         {"COD_AGENCIA", list.codAgencia},
         {"COD_CONTA_CORRENTE", list.codConta}},
        {{"COD_REMESSA", old}},
        {},
    });
    if (n != 1)
        throw UserError(RemessaTexts::numberTaken);
    return next;
}

base::Date serverDate(data::Transaction& tx)
{
    // The stamp uses the database server's date, not the request's today, so every workstation
    // stamps by the same clock.
    return data::Statement(tx, QStringLiteral("SELECT CURRENT_DATE AS HOJE FROM RDB$DATABASE"))
        .queryOne()
        ->operator[](QStringLiteral("HOJE"))
        .toDate();
}

QString folderFor(const RemittanceRequest& r, const cnab::RemittanceFile& file)
{
    // An explicit output folder wins. Otherwise the writer's fixed folder is mapped onto the base
    // folder, or onto the standard data folder when no base folder is given.
    if (!r.outputFolder.isEmpty())
        return QDir::cleanPath(r.outputFolder);
    data::Locations where;
    where.dataDir = r.baseFolder.isEmpty() ? data::Locations::standard().dataDir : r.baseFolder;
    return data::mapFixedPath(QString::fromStdString(file.folder), where);
}

} // namespace

RemittanceFileExists::RemittanceFileExists(QString path)
    : UserError(RemessaTexts::fileExists.arg(QDir::toNativeSeparators(path)))
    , m_path(std::move(path))
{
}

RemittanceRefused::RemittanceRefused(std::vector<RemittanceProblem> problems)
    : UserError(joinedLines(problems))
    , m_problems(std::move(problems))
{
}

RemittanceDispatch remittanceDispatch(long long bank, cnab::CnabLayout layout)
{
    // A writer takes precedence. Only bank 1 on CNAB 240 without a writer is reported as not
    // implemented, and every other combination produces nothing.
    if (cnab::hasRemittanceWriter(bank, layout))
        return RemittanceDispatch::Writer;
    if (layout == cnab::CnabLayout::Cnab240 && bank == 1)
        return RemittanceDispatch::NotImplemented;
    return RemittanceDispatch::Nothing;
}

cnab::RemittanceInput remittanceInput(const RemittanceList& list, const base::Date& today, const base::DateTime& now)
{
    cnab::RemittanceInput in;
    in.today = today;
    in.now = now;
    in.company = list.company;
    in.settings = list.settings;
    // Titles are copied in list order with their marks, so a problem's row in the check is the
    // same index in list.titles.
    in.titles.reserve(list.titles.size());
    for (const ListedTitle& t : list.titles)
        in.titles.push_back(t.title);
    return in;
}

std::vector<RemittanceProblem> CheckRemittanceList(const RemittanceList& list, cnab::CnabLayout layout,
                                                   const base::Date& today)
{
    // The check gets a moment made of today with a default time, since only the generation
    // supplies a real one.
    return CheckRemittance(list.codBanco, layout, remittanceInput(list, today, {today, {}}));
}

QString remittanceMessage(const QString& path, int count, base::Money total)
{
    return RemessaTexts::generated + u'\n' + RemessaTexts::inFolder + QDir::toNativeSeparators(path) + u'\n'
        + RemessaTexts::titleCount + QString::number(count) + u'\n' + RemessaTexts::total
        + QString::fromStdString(cnab::totalText(total));
}

std::optional<RemittanceOutcome> GenerateRemittance(data::Database& db, const RemittanceRequest& r)
{
    const RemittanceList& list = r.list;
    switch (remittanceDispatch(list.codBanco, r.layout)) {
    case RemittanceDispatch::Nothing:
        return std::nullopt;
    case RemittanceDispatch::NotImplemented:
        throw UserError(RemessaTexts::notImplemented240);
    case RemittanceDispatch::Writer:
        break;
    }
    // An account that was not found leaves the list empty, and generation ends here, pointing at
    // the bank field.
    if (list.titles.empty())
        throw UserError(RemessaTexts::notFound, RemessaFields::codBanco);

    cnab::RemittanceInput input = remittanceInput(list, r.today, r.now);
    // The check runs before the transaction opens, so a blocking problem refuses the file without
    // touching the database.
    std::vector<RemittanceProblem> problems = CheckRemittance(list.codBanco, r.layout, input);
    if (hasBlockingProblem(problems))
        throw RemittanceRefused(std::move(problems));

    // Outside the transaction: a commit that fails takes the file back.
    std::optional<common::PendingFile> pending;
    RemittanceOutcome out = db.inTransaction([&](data::Transaction& tx) {
        const base::Date sent = serverDate(tx);
        // Stamping comes first, so a title changed since loading stops generation before the
        // number is advanced or any file exists.
        for (const ListedTitle& t : list.titles)
            if (t.title.marcado)
                stampSendDate(tx, t, sent);
        // The file carries the new number (the Caixa 240 file name too).
        const long long number = advanceRemittanceNumber(tx, list);
        // Every title, marked or not, gets the new number, because the writer reads it from the
        // titles.
        for (cnab::RemittanceTitle& t : input.titles)
            t.codRemessa = number;

        const cnab::RemittanceFile file = cnab::writeRemittance(list.codBanco, r.layout, input);
        const QString folder = folderFor(r, file);
        if (!QDir().mkpath(folder))
            throw common::FileWriteError(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)));
        const QString path = QDir(folder).filePath(QString::fromStdString(file.fileName));
        // The existence check runs inside the transaction, so refusing leaves nothing stamped, and
        // the screen can retry with overwrite set.
        if (!r.overwrite && QFileInfo::exists(path))
            throw RemittanceFileExists(path);
        pending.emplace(path, QByteArray::fromStdString(file.bytes));
        pending->publish(r.overwrite);

        RemittanceOutcome o;
        o.path = path;
        o.titleCount = file.titleCount;
        o.total = file.total;
        o.message = remittanceMessage(path, file.titleCount, file.total);
        return o;
    });
    // This is reached only after the commit returned. keep makes the published file permanent,
    // while an exception before this point lets the pending file be taken back.
    pending->keep();
    return out;
}

} // namespace fin::finance
