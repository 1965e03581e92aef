#include "finance/retorno/work_table.h"

#include "data/statement.h"

#include <QStringList>

#include <cstdio>

namespace fin::finance {

namespace {

// One statement's worth of records (bytes).
constexpr std::size_t kTextBytes = 32000;

std::size_t widthOf(const WorkField& f)
{
    switch (f.kind) {
    case WorkField::Int: return work::kIntWidth;
    case WorkField::Date: return work::kDateWidth;
    case WorkField::Money: return work::kMoneyWidth;
    case WorkField::Stamp: return work::kStampWidth;
    case WorkField::Text: return f.width + 1;
    }
    return 0;
}

QString fillSql(const QString& table, std::span<const WorkField> fields, std::size_t recordWidth)
{
    QStringList columns, values;
    std::size_t at = 0;   // from the record's start
    for (const WorkField& f : fields) {
        columns << QString::fromLatin1(f.column);
        // In the block's own statements its variables take a colon; quoted,
        // they are not taken for the statement's parameters.
        const auto cut = [](std::size_t from, std::size_t width) {
            return QStringLiteral("SUBSTRING(:\"D\" FROM :\"P\" + %1 FOR %2)").arg(from).arg(width);
        };
        const QString field = cut(at, widthOf(f));
        switch (f.kind) {
        case WorkField::Int: values << QStringLiteral("CAST(%1 AS INTEGER)").arg(field); break;
        case WorkField::Date: values << QStringLiteral("CAST(NULLIF(TRIM(%1), '') AS DATE)").arg(field); break;
        case WorkField::Money: values << QStringLiteral("CAST(NULLIF(TRIM(%1), '') AS NUMERIC(18,4))").arg(field); break;
        case WorkField::Stamp: values << QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(field); break;
        case WorkField::Text:
            values << QStringLiteral("IIF(%1 = '1', %2, NULL)").arg(cut(at, 1), cut(at + 1, f.width));
            break;
        }
        at += widthOf(f);
    }
    return QStringLiteral(
               "EXECUTE BLOCK (D VARCHAR(%1) CHARACTER SET NONE = :D) AS "
               "DECLARE P INTEGER = 1; "
               "DECLARE N INTEGER; "
               "BEGIN "
               "N = OCTET_LENGTH(D); "
               "WHILE (P < N) DO BEGIN "
               "INSERT INTO %2 (%3) VALUES (%4); "
               "P = P + %5; "
               "END "
               "END")
        .arg(kTextBytes)
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
        .arg(recordWidth);
}

} // namespace

namespace work {

bool fitsText(const QString& s, std::size_t width)
{
    if (static_cast<std::size_t>(s.size()) > width)
        return false;
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

bool fitsText(const std::optional<QString>& s, std::size_t width)
{
    return !s || fitsText(*s, width);
}

bool fitsMoney(const std::optional<base::Money>& m)
{
    return !m || (m->raw() <= kMaxRaw && m->raw() >= -kMaxRaw);
}

bool fitsDate(const base::Date& d)
{
    return d.isNull() || (d.year() >= 1 && d.year() <= 9999);
}

} // namespace work

WorkTableFiller::WorkTableFiller(data::Transaction& tx, const QString& table, std::span<const WorkField> fields)
{
    for (const WorkField& f : fields)
        m_recordWidth += widthOf(f);
    m_perStatement = kTextBytes / m_recordWidth;
    m_fill = std::make_unique<data::Statement>(tx, fillSql(table, fields, m_recordWidth));
    m_text.reserve(kTextBytes);
}

WorkTableFiller::~WorkTableFiller() = default;

void WorkTableFiller::padLeft(const std::string& v, std::size_t width)
{
    m_text.append(width - v.size(), ' ');
    m_text += v;
}

void WorkTableFiller::integer(std::int64_t v)
{
    padLeft(std::to_string(v), work::kIntWidth);
}

void WorkTableFiller::date(const base::Date& d)
{
    padLeft(d.isNull() ? std::string() : d.toIso(), work::kDateWidth);
}

void WorkTableFiller::money(const std::optional<base::Money>& m)
{
    if (!m) {
        m_text.append(work::kMoneyWidth, ' ');
        return;
    }
    const std::int64_t raw = m->raw();
    const std::uint64_t abs = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::string frac = std::to_string(abs % 10000);
    frac.insert(0, 4 - frac.size(), '0');
    padLeft((raw < 0 ? "-" : "") + std::to_string(abs / 10000) + '.' + frac, work::kMoneyWidth);
}

void WorkTableFiller::stamp(const base::DateTime& t)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d.%03d", t.date.toIso().c_str(), t.time.hour, t.time.minute,
                  t.time.second, t.time.msec);
    padLeft(buf, work::kStampWidth);
}

void WorkTableFiller::text(const std::optional<QString>& s, std::size_t width)
{
    m_text += s ? '1' : '0';
    const std::string v = s ? s->toStdString() : std::string();
    m_text += v;
    m_text.append(width - v.size(), ' ');
}

void WorkTableFiller::endRecord()
{
    if (++m_pending == m_perStatement)
        finish();
}

void WorkTableFiller::finish()
{
    if (m_pending == 0)
        return;
    m_fill->set(QStringLiteral("D"), QString::fromLatin1(m_text.data(), static_cast<qsizetype>(m_text.size())));
    m_fill->execute();
    m_text.clear();
    m_pending = 0;
}

} // namespace fin::finance
