/*
 * Builds the generic HTML and CSV of a whole model, for layouts without their own. Each cell's
 * format comes from its own value through naturalFormat, not from a column description.
 */
#include "reports/layout.h"

#include "reports/cells.h"
#include "reports/frame.h"

namespace fin::reports {

QString tableHtml(const QString& title, const ReportModel& model, const ReportContext& context)
{
    // One multi-argument arg fills %1, %2 and %3 in a single pass, so a company name holding "%3"
    // is not replaced again. %1 fills both the title and the heading.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>%1</title>"
                                 "</head><body>\n<p>%2</p>\n<h1>%1</h1>\n<p>%3</p>\n<table border=\"1\">\n<tr>")
                      .arg(title.toHtmlEscaped(), context.companyName.toHtmlEscaped(),
                           context.parameterLine.toHtmlEscaped());
    const QStringList names = model.columnNames();
    for (const QString& n : names)
        out += QStringLiteral("<th>%1</th>").arg(n.toHtmlEscaped());
    out += QStringLiteral("</tr>\n");
    for (int r = 0; r < model.rowCount(); ++r) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < names.size(); ++c) {
            const data::Value& v = model.value(r, c);
            out += QStringLiteral("<td>%1</td>").arg(displayText(v, naturalFormat(v)).toHtmlEscaped());
        }
        out += QStringLiteral("</tr>\n");
    }
    if (model.rowCount() == 0)
        out += QStringLiteral("<tr><td>Nenhum registro</td></tr>\n");
    return out + QStringLiteral("</table>\n<p>%1</p>\n</body></html>\n").arg(printedAtText(context.printedAt));
}

QByteArray tableCsv(const ReportModel& model)
{
    const QStringList names = model.columnNames();
    QStringList fields;
    for (const QString& n : names)
        fields << csvField(n, true);
    QString out = fields.join(u';') + QStringLiteral("\r\n");
    for (int r = 0; r < model.rowCount(); ++r) {
        fields.clear();
        for (int c = 0; c < names.size(); ++c) {
            const data::Value& v = model.value(r, c);
            const Format f = naturalFormat(v);
            fields << csvField(csvText(v, f), f == Format::Text);
        }
        out += fields.join(u';') + QStringLiteral("\r\n");
    }
    // The byte-order mark lets spreadsheets read the file as UTF-8. Each row ends in CRLF.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace fin::reports
