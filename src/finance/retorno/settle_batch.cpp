#include "finance/retorno/settle_batch.h"

#include "data/errors.h"
#include "data/statement.h"
#include "finance/retorno/texts.h"

#include <QStringList>

#include <cstdlib>
#include <string>

namespace fin::finance {

namespace {

// The titles travel to the temporary table as fixed-width ASCII records, many
// to one statement: a statement per title is what made a long return slow.
// The text is declared without a character set, so that the engine cuts it
// by bytes; a record holds only ASCII, whatever the connection's set.
constexpr std::size_t kIntWidth = 11;
constexpr std::size_t kDateWidth = 10;      // YYYY-MM-DD, blank when null
constexpr std::size_t kMoneyWidth = 20;     // [-]digits.dddd, blank when null
constexpr std::size_t kStampWidth = 23;     // YYYY-MM-DD HH:MM:SS.mmm
constexpr std::size_t kStaWidth = 1;
constexpr std::size_t kNumberWidth = 20;    // CONTA_RECEBER.COD_NOSSO_NUMERO
constexpr std::size_t kAgencyWidth = 11;    // COD_AGENCIA
constexpr std::size_t kAccountWidth = 20;   // COD_CONTA
// Amounts above this do not fit NUMERIC(18,4).
constexpr std::int64_t kMaxRaw = 99'999'999'999'999'999;

// One statement's worth of records (bytes).
constexpr std::size_t kTextBytes = 32000;

// A field of the record: where it starts (1-based, as SQL counts) and how it reads.
struct Field {
    const char* column;
    std::size_t width;
    enum Kind { Int, Date, Money, Stamp, Text } kind;
};

// A text field is a null flag ('0' null, '1' a value) and the value, blank-padded.
constexpr Field kFields[] = {
    {"SEQ", kIntWidth, Field::Int},
    {"COD_EMP", kIntWidth, Field::Int},
    {"COD_DOC", kIntWidth, Field::Int},
    {"COD_PARC", kIntWidth, Field::Int},
    {"COD_CLIENTE", kIntWidth, Field::Int},
    {"DAT_VENCIMENTO", kDateWidth, Field::Date},
    {"VLR_TITULO", kMoneyWidth, Field::Money},
    {"VLR_RECEBIDO", kMoneyWidth, Field::Money},
    {"VLR_JURO_RECEBIDO", kMoneyWidth, Field::Money},
    {"VLR_ABATIMENTO", kMoneyWidth, Field::Money},
    {"STA_CANCELADO", kStaWidth + 1, Field::Text},
    {"COD_NOSSO_NUMERO", kNumberWidth + 1, Field::Text},
    {"COD_BANCO", kIntWidth, Field::Int},
    {"COD_AGENCIA", kAgencyWidth + 1, Field::Text},
    {"COD_CONTA", kAccountWidth + 1, Field::Text},
    {"VLR_PAGO", kMoneyWidth, Field::Money},
    {"VLR_JUROS", kMoneyWidth, Field::Money},
    {"DAT_PAGAMENTO", kDateWidth, Field::Date},
    {"HIST_VENCIMENTO", kDateWidth, Field::Date},
    {"HIST_VLR_TITULO", kMoneyWidth, Field::Money},
    {"COD_HISTORICO", kStampWidth, Field::Stamp},
};

constexpr std::size_t recordWidth()
{
    std::size_t w = 0;
    for (const Field& f : kFields)
        w += f.width;
    return w;
}
constexpr std::size_t kRecordWidth = recordWidth();
constexpr std::size_t kRecordsPerStatement = kTextBytes / kRecordWidth;

QString fillSql()
{
    QStringList columns, values;
    std::size_t at = 1;
    for (const Field& f : kFields) {
        columns << QString::fromLatin1(f.column);
        // In the block's own statements its variables take a colon; quoted,
        // they are not taken for the statement's parameters.
        const QString cut = QStringLiteral("SUBSTRING(:\"D\" FROM :\"P\" + %1 FOR %2)");
        switch (f.kind) {
        case Field::Int: values << QStringLiteral("CAST(%1 AS INTEGER)").arg(cut.arg(at - 1).arg(f.width)); break;
        case Field::Date:
            values << QStringLiteral("CAST(NULLIF(TRIM(%1), '') AS DATE)").arg(cut.arg(at - 1).arg(f.width));
            break;
        case Field::Money:
            values << QStringLiteral("CAST(NULLIF(TRIM(%1), '') AS NUMERIC(18,4))").arg(cut.arg(at - 1).arg(f.width));
            break;
        case Field::Stamp: values << QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(cut.arg(at - 1).arg(f.width)); break;
        case Field::Text:
            values << QStringLiteral("IIF(SUBSTRING(:\"D\" FROM :\"P\" + %1 FOR 1) = '1', %2, NULL)")
                          .arg(at - 1)
                          .arg(cut.arg(at).arg(f.width - 1));
            break;
        }
        at += f.width;
    }
    return QStringLiteral(
               "EXECUTE BLOCK (D VARCHAR(%1) CHARACTER SET NONE = :D) AS "
               "DECLARE P INTEGER = 1; "
               "DECLARE N INTEGER; "
               "BEGIN "
               "N = OCTET_LENGTH(D); "
               "WHILE (P < N) DO BEGIN "
               "INSERT INTO FIN_RETORNO_LOTE (%2) VALUES (%3); "
               "P = P + %4; "
               "END "
               "END")
        .arg(kTextBytes)
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
        .arg(kRecordWidth);
}

bool plainAscii(const QString& s, std::size_t width)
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
    return !s || plainAscii(*s, width);
}

bool fitsMoney(const std::optional<base::Money>& m)
{
    return !m || (m->raw() <= kMaxRaw && m->raw() >= -kMaxRaw);
}

bool fitsDate(const base::Date& d)
{
    return d.isNull() || (d.year() >= 1 && d.year() <= 9999);
}

class Record {
public:
    explicit Record(std::string& out) : m_out(out) {}

    void integer(std::int64_t v) { padLeft(std::to_string(v), kIntWidth); }
    void date(const base::Date& d) { padLeft(d.isNull() ? std::string() : d.toIso(), kDateWidth); }
    void money(const std::optional<base::Money>& m)
    {
        if (!m) {
            m_out.append(kMoneyWidth, ' ');
            return;
        }
        const std::int64_t raw = m->raw();
        const std::uint64_t abs = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
        std::string frac = std::to_string(abs % 10000);
        frac.insert(0, 4 - frac.size(), '0');
        padLeft((raw < 0 ? "-" : "") + std::to_string(abs / 10000) + '.' + frac, kMoneyWidth);
    }
    void stamp(const base::DateTime& t)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d.%03d", t.date.toIso().c_str(), t.time.hour, t.time.minute,
                      t.time.second, t.time.msec);
        padLeft(buf, kStampWidth);
    }
    void text(const std::optional<QString>& s, std::size_t width)
    {
        m_out += s ? '1' : '0';
        const std::string v = s ? s->toStdString() : std::string();
        m_out += v;
        m_out.append(width - v.size(), ' ');
    }

private:
    void padLeft(const std::string& v, std::size_t width)
    {
        m_out.append(width - v.size(), ' ');
        m_out += v;
    }
    std::string& m_out;
};

void encode(std::string& out, int seq, const BatchTitle& b)
{
    const MatchedTitle& t = *b.title;
    Record r(out);
    r.integer(seq);
    r.integer(t.codEmp);
    r.integer(t.codDoc);
    r.integer(t.codParc);
    r.integer(t.codCliente);
    r.date(t.datVencimento);
    r.money(t.vlrTitulo);
    r.money(t.vlrRecebido);
    r.money(t.vlrJuroRecebido);
    r.money(t.vlrAbatimento);
    r.text(t.staCancelado, kStaWidth);
    r.text(t.codNossoNumero, kNumberWidth);
    r.integer(b.account->codBanco);
    r.text(b.account->codAgencia, kAgencyWidth);
    r.text(b.account->codContaCorrente, kAccountWidth);
    r.money(b.paid);
    r.money(b.interest);
    r.date(b.paidOn);
    r.date(b.historyDue);
    r.money(b.historyFace);
    r.stamp(b.historyKey);
}

// The title as loaded, found by its identity in the chunk's rows.
const QString kSameTitle = QStringLiteral(
    "R.COD_EMP = L.COD_EMP AND R.COD_DOC = L.COD_DOC AND R.COD_PARC = L.COD_PARC AND R.COD_CLIENTE = L.COD_CLIENTE");

} // namespace

BatchSettler::BatchSettler(data::Transaction& tx, const base::Date& today)
    : m_tx(tx)
    , m_today(today)
{
}

bool BatchSettler::fits(const BatchTitle& b)
{
    const MatchedTitle& t = *b.title;
    return fitsDate(t.datVencimento) && fitsDate(b.paidOn) && fitsDate(b.historyDue) && !b.paidOn.isNull()
        && fitsDate(b.historyKey.date) && !b.historyKey.date.isNull() && fitsMoney(t.vlrTitulo)
        && fitsMoney(t.vlrRecebido) && fitsMoney(t.vlrJuroRecebido) && fitsMoney(t.vlrAbatimento) && fitsMoney(b.paid)
        && fitsMoney(b.interest) && fitsMoney(b.historyFace) && fitsText(t.staCancelado, kStaWidth)
        && plainAscii(t.codNossoNumero, kNumberWidth) && plainAscii(b.account->codAgencia, kAgencyWidth)
        && plainAscii(b.account->codContaCorrente, kAccountWidth);
}

void BatchSettler::load(const std::vector<BatchTitle>& titles)
{
    data::Statement fill(m_tx, fillSql());
    std::string text;
    text.reserve(kTextBytes);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        encode(text, static_cast<int>(i), titles[i]);
        if ((i + 1) % kRecordsPerStatement == 0 || i + 1 == titles.size()) {
            fill.set(QStringLiteral("D"), QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
            fill.execute();
            text.clear();
        }
    }
}

std::vector<bool> BatchSettler::settle(int from, int to)
{
    const int count = to - from;
    std::vector<bool> settled(static_cast<std::size_t>(count), false);
    if (count <= 0)
        return settled;
    // A chunk that fails leaves nothing of itself behind: its titles then go
    // one by one, and only the one held elsewhere is skipped.
    data::Statement(m_tx, QStringLiteral("SAVEPOINT FIN_RETORNO_LOTE")).execute();
    try {
        data::Statement merge(m_tx, QStringLiteral(
            "MERGE INTO CONTA_RECEBER R "
            "USING (SELECT * FROM FIN_RETORNO_LOTE WHERE SEQ BETWEEN :DE AND :ATE) L "
            "ON %1 AND R.DAT_PGTO_TOTAL IS NULL "
            "AND R.DAT_VENCIMENTO IS NOT DISTINCT FROM L.DAT_VENCIMENTO "
            "AND R.VLR_TITULO IS NOT DISTINCT FROM L.VLR_TITULO "
            "AND R.VLR_RECEBIDO IS NOT DISTINCT FROM L.VLR_RECEBIDO "
            "AND R.VLR_JURO_RECEBIDO IS NOT DISTINCT FROM L.VLR_JURO_RECEBIDO "
            "AND R.VLR_ABATIMENTO IS NOT DISTINCT FROM L.VLR_ABATIMENTO "
            "AND R.STA_CANCELADO IS NOT DISTINCT FROM L.STA_CANCELADO "
            "AND R.COD_NOSSO_NUMERO IS NOT DISTINCT FROM L.COD_NOSSO_NUMERO "
            "AND R.TIP_PGTO IS NOT DISTINCT FROM '1' "
            "AND R.COD_BANCO IS NOT DISTINCT FROM L.COD_BANCO "
            "AND R.COD_AGENCIA IS NOT DISTINCT FROM L.COD_AGENCIA "
            "AND R.COD_CONTA IS NOT DISTINCT FROM L.COD_CONTA "
            "WHEN MATCHED THEN UPDATE SET R.VLR_RECEBIDO = L.VLR_PAGO, R.VLR_JURO_RECEBIDO = L.VLR_JUROS, "
            "R.DATA_RETORNO = :HOJE, R.DES_OBS = :OBS, R.DAT_PGTO_TOTAL = L.DAT_PAGAMENTO").arg(kSameTitle));
        merge.set(QStringLiteral("DE"), from)
            .set(QStringLiteral("ATE"), to - 1)
            .set(QStringLiteral("HOJE"), m_today)
            .set(QStringLiteral("OBS"), ReturnTexts::titleRemark);
        const std::int64_t updated = merge.execute();

        // The titles this transaction has just written are those settled.
        const QString ours = QStringLiteral("R.RDB$RECORD_VERSION = CURRENT_TRANSACTION");
        if (updated == count) {
            settled.assign(settled.size(), true);
        } else if (updated > 0) {
            data::Statement which(m_tx, QStringLiteral(
                "SELECT L.SEQ FROM FIN_RETORNO_LOTE L JOIN CONTA_RECEBER R ON %1 "
                "WHERE L.SEQ BETWEEN :DE AND :ATE AND %2").arg(kSameTitle, ours));
            which.set(QStringLiteral("DE"), from).set(QStringLiteral("ATE"), to - 1);
            for (const data::Row& r : which.query())
                settled[static_cast<std::size_t>(r.at(0).toInt() - from)] = true;
        }
        if (updated > 0) {
            data::Statement history(m_tx, QStringLiteral(
                "INSERT INTO HIST_CONTA_RECEBER (COD_HISTORICO, COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, "
                "DAT_VENCIMENTO, DAT_PGTO_TOTAL, VLR_TITULO, VLR_RECEBIDO, VLR_JURO_DIARIO, DES_OBS, STA_BAIXA) "
                "SELECT L.COD_HISTORICO, L.COD_EMP, L.COD_DOC, L.COD_PARC, L.COD_CLIENTE, "
                "L.HIST_VENCIMENTO, L.DAT_PAGAMENTO, L.HIST_VLR_TITULO, L.VLR_PAGO, L.VLR_JUROS, :OBS, 'S' "
                "FROM FIN_RETORNO_LOTE L JOIN CONTA_RECEBER R ON %1 "
                "WHERE L.SEQ BETWEEN :DE AND :ATE AND %2").arg(kSameTitle, ours));
            history.set(QStringLiteral("DE"), from)
                .set(QStringLiteral("ATE"), to - 1)
                .set(QStringLiteral("OBS"), ReturnTexts::historyRemark);
            if (history.execute() != updated)
                throw data::DbError(QStringLiteral("Histórico da baixa incompleto."));
        }
    } catch (const data::DbError&) {
        data::Statement(m_tx, QStringLiteral("ROLLBACK TO SAVEPOINT FIN_RETORNO_LOTE")).execute();
        throw;
    }
    data::Statement(m_tx, QStringLiteral("RELEASE SAVEPOINT FIN_RETORNO_LOTE ONLY")).execute();
    return settled;
}

} // namespace fin::finance
