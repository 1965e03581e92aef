/*
 * Loads a bank return file into a ReturnTable in stages. It picks the reader for the account's
 * bank and the table's layout, maps or reads the bytes, and refuses a file already in the table or
 * already settled. It then parses every detail, matches the details to open titles in one
 * transaction, and appends file, rows and matches together. Nothing reaches the table before the
 * last step, so a refusal or abort leaves it unchanged. Progress runs 0–49 while parsing and
 * 50–100 while matching.
 */
#include "finance/retorno/load.h"

#include "common/errors.h"
#include "data/database.h"
#include "data/schema_extension.h"
#include "data/statement.h"
#include "finance/common/input.h"
#include "finance/retorno/fingerprint.h"
#include "finance/retorno/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fin::finance {

namespace {

// The bytes of a file: mapped when the system allows, else read.
class FileBytes {
public:
    explicit FileBytes(const QString& path)
        : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw common::UserError(ReturnTexts::cannotOpen.arg(path, m_file.errorString()), ReturnFields::arquivo);
        // An empty file is never mapped, and a failed map falls back to reading into m_copy;
        // either way m_view points into memory this object holds, so it must outlive every use of
        // view().
        if (m_file.size() > 0) {
            if (const uchar* mapped = m_file.map(0, m_file.size())) {
                m_view = {reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(m_file.size())};
                return;
            }
        }
        m_copy = m_file.readAll();
        if (m_file.error() != QFileDevice::NoError)
            throw common::UserError(ReturnTexts::cannotOpen.arg(path, m_file.errorString()), ReturnFields::arquivo);
        m_view = {m_copy.constData(), static_cast<std::size_t>(m_copy.size())};
    }
    std::string_view view() const { return m_view; }

private:
    QFile m_file;
    QByteArray m_copy;
    std::string_view m_view;
};

// A detail line of each layout, line end included: to size the table and the progress.
std::size_t detailBytes(cnab::ReturnLayout layout)
{
    // Only an estimate: Cnab400 counts 402 bytes per detail, any other layout 484.
    return layout == cnab::ReturnLayout::Cnab400 ? 402 : 2 * 242;
}

} // namespace

std::vector<ReturnAccount> listReturnAccounts(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        std::vector<ReturnAccount> out;
        const data::Rows rows = data::Statement(tx, QStringLiteral(
            "SELECT COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, DIGITO_CONTA_CORRENTE FROM CONTA_CORRENTE "
            "ORDER BY COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE")).query();
        out.reserve(rows.size());
        for (const data::Row& r : rows)
            out.push_back({r.at(0).toInt(), r.at(1).toInt(), r.at(2).toString(), r.at(3).toString(), r.at(4).toString()});
        return out;
    });
}

ReturnLoadOutcome loadReturnFile(data::Database& db, ReturnTable& table, const std::optional<ReturnAccount>& account,
                                 const QString& path, const ReturnProgress& progress)
{
    if (!account)
        throw common::UserError(ReturnTexts::noAccount, ReturnFields::conta);
    ReturnLoadOutcome out;
    const cnab::ReaderChoice choice = cnab::chooseReturnReader(account->codBanco, table.layout());
    if (!choice.reader) {
        // No reader and no message means an unknown bank code; a message means a known bank
        // lacking a reader for this layout. Neither throws: the outcome tells the caller.
        out.kind = choice.message.empty() ? ReturnLoadOutcome::Kind::NoReader : ReturnLoadOutcome::Kind::NotImplemented;
        out.message = QString::fromUtf8(choice.message.data(), static_cast<qsizetype>(choice.message.size()));
        return out;
    }
    if (isBlank(path))
        throw common::UserError(ReturnTexts::noFile, ReturnFields::arquivo);

    const QString fullPath = QDir::toNativeSeparators(QFileInfo(path.trimmed()).absoluteFilePath());
    const FileBytes file(path.trimmed());
    const std::string_view bytes = file.view();
    LoadedReturnFile loaded;
    loaded.path = fullPath;
    loaded.account = *account;
    loaded.size = static_cast<qint64>(bytes.size());
    loaded.sha256 = fileFingerprint(bytes);
    // Duplicates are judged by bank and fingerprint, not by path: the same bytes under another
    // name are refused.
    for (const LoadedReturnFile& f : table.files())
        if (f.account.codBanco == account->codBanco && f.sha256 == loaded.sha256)
            throw common::UserError(ReturnTexts::alreadyLoaded.arg(fullPath), ReturnFields::arquivo);

    ensureFingerprintTable(db);
    data::ensureReturnWorkTables(db);
    if (const auto settled = db.inTransaction([&](data::Transaction& tx) {
            return findSettledFile(tx, account->codBanco, loaded.sha256);
        }))
        throw common::UserError(alreadySettledMessage(*settled), ReturnFields::arquivo);

    std::vector<cnab::ReturnRow> rows;
    // E.g. a 40,200-byte Cnab400 file gives 40,200 / 402 + 1 = 101; the +1 keeps the divisor below
    // nonzero.
    const std::size_t expected = bytes.size() / detailBytes(table.layout()) + 1;
    rows.reserve(expected);
    try {
        choice.read(bytes, fullPath.toStdString(), [&](cnab::ReturnRow&& row) {
            rows.push_back(std::move(row));
            // Every 4096 rows, progress gets rows × 50 / expected, capped at 49 because the
            // estimate can run short; a false answer aborts with SilentAbort.
            if (progress && rows.size() % 4096 == 0
                && !progress(static_cast<int>(std::min<std::size_t>(rows.size() * 50 / expected, 49))))
                throw common::SilentAbort();
        });
    } catch (const cnab::FieldError& e) {
        throw common::UserError(ReturnTexts::badFile.arg(fullPath, QString::fromUtf8(e.what())), ReturnFields::arquivo);
    }
    if (progress && !progress(50))
        throw common::SilentAbort();

    FileMatches matches = db.inTransaction([&](data::Transaction& tx) {
        return matchTitles(tx, *account, rows, progress, 50, 100);
    });
    out.details = static_cast<int>(rows.size());
    // Each detail lands in exactly one count: a non-negative index is found, kAmbiguous is
    // ambiguous, anything else is not found.
    for (std::int32_t t : matches.rowTitle) {
        if (t >= 0)
            ++out.found;
        else if (t == FileMatches::kAmbiguous)
            ++out.ambiguous;
        else
            ++out.notFound;
    }
    table.append(std::move(loaded), std::move(rows), std::move(matches));
    return out;
}

} // namespace fin::finance
