/*
 * Writes shared by the payable actions on CONTA_PAGAR and HIST_CONTA_PAGAR. updateListedTitle
 * packs the caller's changes, the title's five key columns, the values the title had when listed
 * and the DAT_PGTO_TOTAL column into one RowUpdate, then passes it to updateListedRow. historyOf
 * seeds a HistoryRow from the listed title; the caller adds the event's values and flags;
 * insertHistory writes it under the key the caller passes. Both functions work in the caller's
 * transaction, so the title update and its history row commit or roll back together.
 */
#include "finance/payable/title_store.h"

#include "finance/common/listed_row.h"
#include "finance/payable/errors.h"
#include "finance/payable/texts.h"
#include "finance/payable/title.h"

namespace fin::finance::payable_store {

namespace {

// The listed columns of CONTA_PAGAR besides the identity and the open mark.
ColumnChanges listedValues(const PayableTitle& t)
{
    // These are the values the title showed when it was listed. VLR_PGTO is among them, so a
    // payment recorded on another workstation after listing counts as a change to the title.
    return {
        {"COD_COMPRADOR", t.codComprador},
        {"DAT_CADASTRO", t.datCadastro},
        {"DAT_EMISSAO", t.datEmissao},
        {"DAT_VENCIMENTO", t.datVencimento},
        {"VLR_TITULO", t.vlrTitulo},
        {"VLR_PGTO", t.vlrPgto},
        {"COD_PEDIDO", t.codPedido},
        {"VLR_NOTA_FICAL", t.vlrNotaFiscal},
        {"DES_OBS", t.desObs},
        {"VLR_JURO_DIARIO", t.vlrJuroDiario},
        {"VLR_MULTA_PG", t.vlrMultaPg},
        {"VLR_JURO_PG", t.vlrJuroPg},
        {"COD_BANCO_PAGTO", t.codBancoPagto},
        {"COD_AG_PAGTO", t.codAgPagto},
        {"COD_CONTA_PAGTO", t.codContaPagto},
    };
}

} // namespace

void updateListedTitle(data::Transaction& tx, const PayableTitle& listed, const ColumnChanges& changes)
{
    // The parts in order: the table, the new values, the five key columns that identify the title,
    // the listed values, and DAT_PGTO_TOTAL kept apart as the open mark.
    data::RowUpdate u{"CONTA_PAGAR", changes,
                      {{"COD_EMP", listed.codEmp},
                       {"COD_DOC", listed.codDoc},
                       {"COD_PARC", listed.codParc},
                       {"COD_FORNECEDOR", listed.codFornecedor},
                       {"COD_TIP_DOC", listed.codTipDoc}},
                      listedValues(listed),
                      {"DAT_PGTO_TOTAL"}};
    // TitleChangedError is the exception type raised on refusal, with titleBusy and titleChanged
    // as its messages for a held row and an altered title.
    updateListedRow<TitleChangedError>(tx, u, PayableTexts::titleBusy, PayableTexts::titleChanged);
}

// Only the identity, the three dates, the invoice value, the title value and the daily interest
// are copied. Payment values, observations, bank details and DAT_PGTO_TOTAL stay empty, and every
// event flag stays false until the caller sets them.
HistoryRow historyOf(const PayableTitle& t)
{
    HistoryRow h;
    h.codEmp = t.codEmp;
    h.codDoc = t.codDoc;
    h.codParc = t.codParc;
    h.codFornecedor = t.codFornecedor;
    h.codTipDoc = t.codTipDoc;
    h.datCadastro = t.datCadastro;
    h.datEmissao = t.datEmissao;
    h.datVencimento = t.datVencimento;
    h.vlrNotaFiscal = t.vlrNotaFiscal;
    h.vlrTitulo = t.vlrTitulo;
    h.vlrJuroDiario = t.vlrJuroDiario;
    return h;
}

void insertHistory(data::Transaction& tx, const HistoryRow& h, const base::DateTime& key)
{
    // Every HistoryRow field is written along with the key; empty optionals and a default date go
    // in as they are. Each flag passes through historyFlag, which makes the "S" or empty text the
    // header describes.
    data::insertRow(tx, "HIST_CONTA_PAGAR",
                    {{"COD_HISTORICO", key},
                     {"COD_EMP", h.codEmp},
                     {"COD_DOC", h.codDoc},
                     {"COD_PARC", h.codParc},
                     {"COD_FORNECEDOR", h.codFornecedor},
                     {"COD_TIP_DOC", h.codTipDoc},
                     {"DAT_CADASTRO", h.datCadastro},
                     {"DAT_EMISSAO", h.datEmissao},
                     {"DAT_VENCIMENTO", h.datVencimento},
                     {"DAT_PGTO_TOTAL", h.datPgtoTotal},
                     {"VLR_NOTA_FICAL", h.vlrNotaFiscal},
                     {"VLR_TITULO", h.vlrTitulo},
                     {"VLR_PGTO", h.vlrPgto},
                     {"VLR_JURO_DIARIO", h.vlrJuroDiario},
                     {"VLR_MULTA_PG", h.vlrMultaPg},
                     {"VLR_JURO_PG", h.vlrJuroPg},
                     {"DES_OBS", h.desObs},
                     {"DES_OBS_TITULO", h.desObsTitulo},
                     {"COD_BANCO_PAGTO", h.codBancoPagto},
                     {"COD_AG_PAGTO", h.codAgPagto},
                     {"COD_CONTA_PAGTO", h.codContaPagto},
                     {"STA_BAIXA", historyFlag(h.staBaixa)},
                     {"STA_BX_PARCIAL", historyFlag(h.staBxParcial)},
                     {"STA_ALT_VENC", historyFlag(h.staAltVenc)},
                     {"STA_ABATIMENTO", historyFlag(h.staAbatimento)}});
}

} // namespace fin::finance::payable_store
