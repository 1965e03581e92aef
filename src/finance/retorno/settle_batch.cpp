/*
 * Settles many titles through one block statement. Each title's loaded values and its settlement
 * data become one row of a data::RowBlock laid out by kFields, and the engine runs perTitle's
 * update-then-insert for that row. `fits` keeps out titles whose values would not pass unchanged
 * through the block's column types and widths, and the caller handles those. `settle` writes every
 * title, finishes the block, and turns each block result into settled, changed, or undecided (a
 * block stopped by a lock or a taken key).
 */
#include "finance/retorno/settle_batch.h"

#include "data/errors.h"
#include "data/row_block.h"
#include "finance/retorno/texts.h"
#include "finance/retorno/work_table.h"

namespace fin::finance {

namespace {

constexpr std::size_t kStaWidth = 1;
// These widths are the ones `fits` checks the texts against, so `write` never has to cut a value
// short to fit a column.
constexpr std::size_t kNumberWidth = 20;    // CONTA_RECEBER.COD_NOSSO_NUMERO
constexpr std::size_t kAgencyWidth = 11;    // COD_AGENCIA
constexpr std::size_t kAccountWidth = 20;   // COD_CONTA
// Titles between two calls of the progress.
constexpr std::size_t kProgressEvery = 512;

using F = data::BlockField;
// This order must match the chain of calls in `write`, and each name must match a {placeholder} in
// perTitle; change one and the others must change with it.
constexpr F kFields[] = {
    {"EMP", F::Int},
    {"DOC", F::Int},
    {"PARC", F::Int},
    {"CLI", F::Int},
    {"VENC", F::Date},
    {"TITULO", F::Money},
    {"RECEBIDO", F::Money},
    {"JURO_RECEBIDO", F::Money},
    {"ABATIMENTO", F::Money},
    {"CANCELADO", F::Text, kStaWidth},
    {"NOSSO", F::Text, kNumberWidth},
    {"BANCO", F::Int},
    {"AGENCIA", F::Text, kAgencyWidth},
    {"CONTA", F::Text, kAccountWidth},
    {"PAGO", F::Money},
    {"JUROS", F::Money},
    {"PAGO_EM", F::Date},
    {"H_VENC", F::Date},
    {"H_TITULO", F::Money},
    {"H_CHAVE", F::Stamp},
};

// In the order of kFields.
void write(data::RowBlock& r, const BatchTitle& b)
{
    const MatchedTitle& t = *b.title;
    r.integer(t.codEmp)
        .integer(t.codDoc)
        .integer(t.codParc)
        .integer(t.codCliente)
        .date(t.datVencimento)
        .money(t.vlrTitulo)
        .money(t.vlrRecebido)
        .money(t.vlrJuroRecebido)
        .money(t.vlrAbatimento)
        .text(t.staCancelado)
        .text(t.codNossoNumero)
        .integer(b.account->codBanco)
        .text(b.account->codAgencia)
        .text(b.account->codContaCorrente)
        .money(b.paid)
        .money(b.interest)
        .date(b.paidOn)
        .date(b.historyDue)
        .money(b.historyFace)
        .stamp(b.historyKey)
        .endRow();
}

// A constant of this program as an SQL literal.
QString literal(const QString& text)
{
    // Doubles each single quote, so it's becomes 'it''s'; used only for the two remark constants
    // placed into the SQL text.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The title, if still open and as loaded, becomes paid, and its history row
// goes in with it: RESULT 1. Two tables: two contexts.
QString perTitle(const base::Date& today)
{
    // Every condition compares with IS NOT DISTINCT FROM, so a value loaded as NULL still matches
    // a stored NULL. Any change since the load makes the update touch no row, and the history
    // insert then runs only when exactly one row changed. Today's date is written in as a literal
    // because it is the same for every row.
    return QStringLiteral(
               "UPDATE CONTA_RECEBER SET VLR_RECEBIDO={PAGO},VLR_JURO_RECEBIDO={JUROS},DATA_RETORNO=DATE'%1',"
               "DES_OBS=%2,DAT_PGTO_TOTAL={PAGO_EM} "
               "WHERE COD_EMP={EMP} AND COD_DOC={DOC} AND COD_PARC={PARC} AND COD_CLIENTE={CLI} "
               "AND DAT_PGTO_TOTAL IS NULL "
               "AND DAT_VENCIMENTO IS NOT DISTINCT FROM {VENC} "
               "AND VLR_TITULO IS NOT DISTINCT FROM {TITULO} "
               "AND VLR_RECEBIDO IS NOT DISTINCT FROM {RECEBIDO} "
               "AND VLR_JURO_RECEBIDO IS NOT DISTINCT FROM {JURO_RECEBIDO} "
               "AND VLR_ABATIMENTO IS NOT DISTINCT FROM {ABATIMENTO} "
               "AND STA_CANCELADO IS NOT DISTINCT FROM {CANCELADO} "
               "AND COD_NOSSO_NUMERO IS NOT DISTINCT FROM {NOSSO} "
               "AND TIP_PGTO IS NOT DISTINCT FROM '1' "
               "AND COD_BANCO IS NOT DISTINCT FROM {BANCO} "
               "AND COD_AGENCIA IS NOT DISTINCT FROM {AGENCIA} "
               "AND COD_CONTA IS NOT DISTINCT FROM {CONTA};"
               "IF(ROW_COUNT=1)THEN BEGIN "
               "INSERT INTO HIST_CONTA_RECEBER(COD_HISTORICO,COD_EMP,COD_DOC,COD_PARC,COD_CLIENTE,DAT_VENCIMENTO,"
               "DAT_PGTO_TOTAL,VLR_TITULO,VLR_RECEBIDO,VLR_JURO_DIARIO,DES_OBS,STA_BAIXA)"
               "VALUES({H_CHAVE},{EMP},{DOC},{PARC},{CLI},{H_VENC},{PAGO_EM},{H_TITULO},{PAGO},{JUROS},%3,'S');"
               "RESULT=1;END")
        .arg(QString::fromStdString(today.toIso()), literal(ReturnTexts::titleRemark), literal(ReturnTexts::historyRemark));
}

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
    // Both paidOn and the history key's date must be present, since they become DAT_PGTO_TOTAL and
    // COD_HISTORICO. The other values only have to fit their columns.
    return fitsDate(t.datVencimento) && fitsDate(b.paidOn) && fitsDate(b.historyDue) && !b.paidOn.isNull()
        && fitsDate(b.historyKey.date) && !b.historyKey.date.isNull() && fitsMoney(t.vlrTitulo)
        && fitsMoney(t.vlrRecebido) && fitsMoney(t.vlrJuroRecebido) && fitsMoney(t.vlrAbatimento) && fitsMoney(b.paid)
        && fitsMoney(b.interest) && fitsMoney(b.historyFace) && fitsText(t.staCancelado, kStaWidth)
        && fitsText(t.codNossoNumero, kNumberWidth) && fitsText(b.account->codAgencia, kAgencyWidth)
        && fitsText(b.account->codContaCorrente, kAccountWidth);
}

std::vector<std::optional<bool>> BatchSettler::settle(const std::vector<BatchTitle>& titles,
                                                      const std::function<void(std::size_t)>& progress)
{
    data::RowBlock block(m_tx, kFields, perTitle(m_today), 2);
    // Only lock conflicts and unique violations are caught. Any other error propagates and takes
    // the caller's whole transaction with it.
    const auto stopped = [&](auto&& step) {
        try {
            step();
        } catch (const data::LockConflictError&) {
            // that block's titles are left to the per-title path
        } catch (const data::UniqueViolationError&) {
            // likewise: that path takes another key
        }
    };
    for (std::size_t i = 0; i < titles.size(); ++i) {
        stopped([&] { write(block, titles[i]); });
        // For 1100 titles, progress is called at 512 and at 1024; the caller reports the final
        // count itself.
        if (progress && (i + 1) % kProgressEvery == 0)
            progress(i + 1);
    }
    // Sends the last, partial block. If it is stopped, its titles are also left without a result.
    stopped([&] { block.finish(); });
    std::vector<std::optional<bool>> out;
    out.reserve(titles.size());
    // A missing result becomes nullopt, and the caller settles that title one by one. A result of
    // 1 means settled; any other value means it changed since the load.
    for (const std::optional<int>& r : block.results())
        out.push_back(r ? std::optional<bool>(*r == 1) : std::nullopt);
    // Each title must get exactly one entry. A mismatch throws rather than give a result to the
    // wrong title.
    if (out.size() != titles.size())
        throw data::DbError(QStringLiteral("Baixa em lote incompleta."));
    return out;
}

} // namespace fin::finance
