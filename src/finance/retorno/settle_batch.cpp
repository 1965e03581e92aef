#include "finance/retorno/settle_batch.h"

#include "data/bulk_insert.h"
#include "data/errors.h"
#include "data/statement.h"
#include "finance/retorno/texts.h"
#include "finance/retorno/work_table.h"

namespace fin::finance {

namespace {

constexpr std::size_t kStaWidth = 1;
constexpr std::size_t kNumberWidth = 20;    // CONTA_RECEBER.COD_NOSSO_NUMERO
constexpr std::size_t kAgencyWidth = 11;    // COD_AGENCIA
constexpr std::size_t kAccountWidth = 20;   // COD_CONTA

constexpr data::BulkColumn kFields[] = {
    {"SEQ", data::BulkColumn::Int},
    {"COD_EMP", data::BulkColumn::Int},
    {"COD_DOC", data::BulkColumn::Int},
    {"COD_PARC", data::BulkColumn::Int},
    {"COD_CLIENTE", data::BulkColumn::Int},
    {"DAT_VENCIMENTO", data::BulkColumn::Date},
    {"VLR_TITULO", data::BulkColumn::Money},
    {"VLR_RECEBIDO", data::BulkColumn::Money},
    {"VLR_JURO_RECEBIDO", data::BulkColumn::Money},
    {"VLR_ABATIMENTO", data::BulkColumn::Money},
    {"STA_CANCELADO", data::BulkColumn::Text, kStaWidth},
    {"COD_NOSSO_NUMERO", data::BulkColumn::Text, kNumberWidth},
    {"COD_BANCO", data::BulkColumn::Int},
    {"COD_AGENCIA", data::BulkColumn::Text, kAgencyWidth},
    {"COD_CONTA", data::BulkColumn::Text, kAccountWidth},
    {"VLR_PAGO", data::BulkColumn::Money},
    {"VLR_JUROS", data::BulkColumn::Money},
    {"DAT_PAGAMENTO", data::BulkColumn::Date},
    {"HIST_VENCIMENTO", data::BulkColumn::Date},
    {"HIST_VLR_TITULO", data::BulkColumn::Money},
    {"COD_HISTORICO", data::BulkColumn::Stamp},
};

// In the order of kFields.
void encode(data::BulkInsert& r, int seq, const BatchTitle& b)
{
    const MatchedTitle& t = *b.title;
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
    r.text(t.staCancelado);
    r.text(t.codNossoNumero);
    r.integer(b.account->codBanco);
    r.text(b.account->codAgencia);
    r.text(b.account->codContaCorrente);
    r.money(b.paid);
    r.money(b.interest);
    r.date(b.paidOn);
    r.date(b.historyDue);
    r.money(b.historyFace);
    r.stamp(b.historyKey);
    r.endRow();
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
    using namespace work;
    const MatchedTitle& t = *b.title;
    return fitsDate(t.datVencimento) && fitsDate(b.paidOn) && fitsDate(b.historyDue) && !b.paidOn.isNull()
        && fitsDate(b.historyKey.date) && !b.historyKey.date.isNull() && fitsMoney(t.vlrTitulo)
        && fitsMoney(t.vlrRecebido) && fitsMoney(t.vlrJuroRecebido) && fitsMoney(t.vlrAbatimento) && fitsMoney(b.paid)
        && fitsMoney(b.interest) && fitsMoney(b.historyFace) && fitsText(t.staCancelado, kStaWidth)
        && fitsText(t.codNossoNumero, kNumberWidth) && fitsText(b.account->codAgencia, kAgencyWidth)
        && fitsText(b.account->codContaCorrente, kAccountWidth);
}

void BatchSettler::load(const std::vector<BatchTitle>& titles)
{
    data::BulkInsert fill(m_tx, QStringLiteral("FIN_RETORNO_LOTE"), kFields);
    for (std::size_t i = 0; i < titles.size(); ++i)
        encode(fill, static_cast<int>(i), titles[i]);
    fill.finish();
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
            // When every title of the chunk settled, its rows need no second
            // look at the titles.
            data::Statement history(m_tx, QStringLiteral(
                "INSERT INTO HIST_CONTA_RECEBER (COD_HISTORICO, COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, "
                "DAT_VENCIMENTO, DAT_PGTO_TOTAL, VLR_TITULO, VLR_RECEBIDO, VLR_JURO_DIARIO, DES_OBS, STA_BAIXA) "
                "SELECT L.COD_HISTORICO, L.COD_EMP, L.COD_DOC, L.COD_PARC, L.COD_CLIENTE, "
                "L.HIST_VENCIMENTO, L.DAT_PAGAMENTO, L.HIST_VLR_TITULO, L.VLR_PAGO, L.VLR_JUROS, :OBS, 'S' "
                "FROM FIN_RETORNO_LOTE L %1 "
                "WHERE L.SEQ BETWEEN :DE AND :ATE %2")
                .arg(updated == count ? QString() : QStringLiteral("JOIN CONTA_RECEBER R ON ") + kSameTitle,
                     updated == count ? QString() : QStringLiteral("AND ") + ours));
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
