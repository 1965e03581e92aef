/*
 * Writes the receivable rows that every action shares, inside the caller's transaction.
 * updateListedTitle builds a row update of CONTA_RECEBER keyed by the title's identity. That
 * update also requires every listed value, the active mark and the open DAT_PGTO_TOTAL. historyOf
 * and insertHistory then produce the HIST_CONTA_RECEBER row under a key the caller supplies, so
 * the row can match others written with the same key.
 */
#include "finance/receivable/title_store.h"

#include "finance/common/listed_row.h"
#include "finance/payable/errors.h"
#include "finance/receivable/texts.h"
#include "finance/receivable/title.h"

namespace fin::finance::receivable_store {

namespace {

// The listed columns of CONTA_RECEBER besides the identity and the open mark.
ColumnChanges listedValues(const ReceivableTitle& t)
{
    // Changed columns are compared too, at their listed values. When settling, VLR_RECEBIDO must
    // still hold the 40,00 the search showed before 100,00 is written, so a receipt made meanwhile
    // elsewhere stops this one.
    return {
        {"COD_VENDEDOR", t.codVendedor},
        {"DAT_CADASTRO", t.datCadastro},
        {"DAT_VENCIMENTO", t.datVencimento},
        {"VLR_TITULO", t.vlrTitulo},
        {"VLR_RECEBIDO", t.vlrRecebido},
        {"COD_PEDIDO", t.codPedido},
        {"VLR_FATURA", t.vlrFatura},
        {"DES_OBS", t.desObs},
        {"VLR_JURO_DIARIO", t.vlrJuroDiario},
        {"COD_CARGA", t.codCarga},
        {"VLR_ABATIMENTO", t.vlrAbatimento},
        {"COD_NOSSO_NUMERO", t.codNossoNumero},
        {"COD_COBRADOR", t.codCobrador},
        {"TIP_PGTO", t.tipPgto},
        {"COD_USUARIO", t.codUsuario},
        {"VLR_MULTA", t.vlrMulta},
        {"COD_BANCO", t.codBanco},
        {"COD_AGENCIA", t.codAgencia},
        {"COD_CONTA", t.codConta},
        {"STA_SUSPENSO", t.staSuspenso},
        {"PERC_MULTA", t.percMulta},
        {"DIGITO_AGENCIA", t.digitoAgencia},
        {"COD_NOTA_FISCAL", t.codNotaFiscal},
        {"VLR_JURO_RECEBIDO", t.vlrJuroRecebido},
        {"DATA_ULT_PAGTO", t.dataUltPagto},
        {"NUM_OPERACAO", t.numOperacao},
        // Listed only while active: a title cancelled meanwhile is not touched.
        {"STA_CANCELADO", QStringLiteral("N")},
    };
}

} // namespace

void updateListedTitle(data::Transaction& tx, const ReceivableTitle& listed, const ColumnChanges& changes)
{
    // The arguments are the table, the new values, the identity key, the expected listed values
    // and the open mark, which listedValues does not contain.
    data::RowUpdate u{"CONTA_RECEBER", changes,
                      {{"COD_EMP", listed.codEmp},
                       {"COD_DOC", listed.codDoc},
                       {"COD_PARC", listed.codParc},
                       {"COD_CLIENTE", listed.codCliente}},
                      listedValues(listed),
                      {"DAT_PGTO_TOTAL"}};
    // The two texts serve the lock-wait case and the changed-row case; both reach the caller as
    // TitleChangedError.
    updateListedRow<TitleChangedError>(tx, u, ReceivableTexts::titleBusy, ReceivableTexts::titleChanged);
}

// Copies only identity, dates, invoice, title and daily interest. Payment date, amounts received,
// order, load, observation and every flag stay at their defaults for the caller to set.
HistoryRow historyOf(const ReceivableTitle& t)
{
    HistoryRow h;
    h.codEmp = t.codEmp;
    h.codDoc = t.codDoc;
    h.codParc = t.codParc;
    h.codCliente = t.codCliente;
    h.datCadastro = t.datCadastro;
    h.datVencimento = t.datVencimento;
    h.vlrFatura = t.vlrFatura;
    h.vlrTitulo = t.vlrTitulo;
    h.vlrJuroDiario = t.vlrJuroDiario;
    return h;
}

void insertHistory(data::Transaction& tx, const HistoryRow& h, const base::DateTime& key)
{
    // COD_HISTORICO holds the caller's key; historyFlag turns each bool flag into its stored text.
    data::insertRow(tx, "HIST_CONTA_RECEBER",
                    {{"COD_HISTORICO", key},
                     {"COD_EMP", h.codEmp},
                     {"COD_DOC", h.codDoc},
                     {"COD_PARC", h.codParc},
                     {"COD_CLIENTE", h.codCliente},
                     {"DAT_CADASTRO", h.datCadastro},
                     {"DAT_VENCIMENTO", h.datVencimento},
                     {"DAT_PGTO_TOTAL", h.datPgtoTotal},
                     {"COD_PEDIDO", h.codPedido},
                     {"COD_CARGA", h.codCarga},
                     {"VLR_FATURA", h.vlrFatura},
                     {"VLR_TITULO", h.vlrTitulo},
                     {"VLR_RECEBIDO", h.vlrRecebido},
                     {"VLR_JURO_DIARIO", h.vlrJuroDiario},
                     {"VLR_MULTA", h.vlrMulta},
                     {"DES_OBS", h.desObs},
                     {"STA_BAIXA", historyFlag(h.staBaixa)},
                     {"STA_BX_PARCIAL", historyFlag(h.staBxParcial)},
                     {"STA_ALT_VENC", historyFlag(h.staAltVenc)},
                     {"STA_ABATIMENTO", historyFlag(h.staAbatimento)}});
}

} // namespace fin::finance::receivable_store
