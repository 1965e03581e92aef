/*
 * Prepares a named report for output. It finds the catalogue entry, gets the rows from the
 * database or from the caller, builds the company context and the parameter line, and hands both
 * to the entry's layout. The parameter line depends on the entry's period and choice settings and
 * on the rows, so it is built after the rows are known.
 */
#include "reports/run.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "data/config.h"
#include "reports/cells.h"

#include <QFileInfo>

namespace fin::reports {

namespace {

using finance::ReportChoice;

// Each choice except None has a caption; None gives an empty string, which parameterLine never
// uses because it adds a caption only for the other choices.
QString choiceCaption(ReportChoice choice)
{
    switch (choice) {
    case ReportChoice::Bank:
        return QStringLiteral("Banco");
    case ReportChoice::Supplier:
        return QStringLiteral("Fornecedor");
    case ReportChoice::Customer:
        return QStringLiteral("Cliente");
    case ReportChoice::Seller:
        return QStringLiteral("Vendedor");
    case ReportChoice::DocumentType:
        return QStringLiteral("Tipo de documento");
    case ReportChoice::ChequeStatus:
        return QStringLiteral("Situação");
    case ReportChoice::None:
        break;
    }
    return {};
}

QImage loadLogo(const QString& stored)
{
    const data::Locations where = data::Locations::standard();
    // The stored path is tried first and the fixed default second. An empty path is skipped, and a
    // file that exists but does not decode falls through to the next path.
    for (const QString& path : {stored, QStringLiteral("C:\\KVT\\LOGO_EMP.bmp")}) {
        if (path.isEmpty())
            continue;
        const QString mapped = data::mapFixedPath(path, where);
        if (QFileInfo(mapped).isFile()) {
            QImage image(mapped);
            if (!image.isNull())
                return image;
        }
    }
    return {};
}

} // namespace

QString parameterLine(const ReportEntry& entry, const finance::ReportInput& input, const ReportModel& rows)
{
    QStringList parts;
    if (entry.period)
        parts << QStringLiteral("Período: %1 a %2").arg(common::formatDate(input.from), common::formatDate(input.to));
    QString value;
    switch (entry.choice) {
    case ReportChoice::Bank:
        value = input.bank ? QString::number(*input.bank) : QStringLiteral("todos");
        break;
    case ReportChoice::ChequeStatus:
        value = input.status;
        break;
    case ReportChoice::None:
        break;
    default:
        value = input.code ? QString::number(*input.code) : QString();
        // When the rows have the name field: names Ana, Ana turn the value for code 12 into "12 -
        // Ana", while Ana, Bia leave it as "12".
        if (const int c = entry.choiceNameField.isEmpty() ? -1 : rows.column(entry.choiceNameField);
            c >= 0 && rows.rowCount() > 0) {
            // The name as the rows give it, when they all agree (codes repeat across companies).
            const QString name = displayText(rows.value(0, c), Format::Text);
            bool same = true;
            for (int r = 1; r < rows.rowCount() && same; ++r)
                same = displayText(rows.value(r, c), Format::Text) == name;
            if (same && !name.isEmpty())
                value += QStringLiteral(" - ") + name;
        }
        break;
    }
    if (entry.choice != ReportChoice::None)
        parts << choiceCaption(entry.choice) + QStringLiteral(": ") + value;
    // Only reports without a dataset, whose rows came from the caller, look for the file column,
    // and only its first row is read.
    if (!entry.dataset && rows.rowCount() > 0) {
        // The return list names the file it came from.
        if (const int c = rows.column(QStringLiteral("DADOS_RETORNO")); c >= 0)
            parts << QStringLiteral("Arquivo: ") + displayText(rows.value(0, c), Format::Text);
    }
    return parts.join(QStringLiteral(" — "));
}

ReportContext companyContext(data::Database& db)
{
    const finance::ReportCompany company = finance::reportCompany(db);
    ReportContext context;
    context.companyName = company.name;
    context.logo = loadLogo(company.logoPath);
    return context;
}

std::unique_ptr<PreparedReport> prepareReport(data::Database& db, const ReportRequest& request, const QDateTime& printedAt)
{
    const ReportEntry* entry = findReport(request.name);
    if (!entry)
        throw common::UserError(reportNotFound(request.name));
    std::shared_ptr<const ReportModel> rows = request.rows;
    // A dataset entry always reads from the database, so rows passed in the request are not used
    // then.
    if (entry->dataset)
        rows = std::make_shared<RowsModel>(finance::openDataset(db, *entry->dataset, request.input));
    else if (!rows)
        rows = std::make_shared<TableModel>(QStringList());
    ReportContext context = companyContext(db);
    context.printedAt = printedAt;
    context.params = request.params;
    context.parameterLine = parameterLine(*entry, request.input, *rows);
    return entry->layout()->prepare(std::move(rows), std::move(context));
}

} // namespace fin::reports
