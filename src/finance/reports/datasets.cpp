/*
 * Builds the SQL text and named parameters for each report dataset, then runs it. datasetStatement
 * checks the input, starts from the fixed query fragments below, and adds period, filter and order
 * clauses along with their parameters. openDataset binds every parameter by name and runs the text
 * in one transaction, so the order of the parameters never matters. datasetName and datasetByName
 * translate between ids and dataset names through the kNames table; the name lookup ignores case.
 * monthOf gives the first and last day of a date's month.
 */
#include "finance/reports/datasets.h"

#include "common/errors.h"
#include "data/database.h"

#include <array>

namespace fin::finance {

namespace {

using common::UserError;

// ---- Payables ---------------------------------------------------------------

// Buyers are optional at entry: an outer join keeps a title without one.
const char* const kOpenPayables =
    "SELECT CONTA_PAGAR.COD_DOC, CONTA_PAGAR.COD_PARC, CONTA_PAGAR.COD_FORNECEDOR, CONTA_PAGAR.DAT_CADASTRO, "
    "CONTA_PAGAR.DAT_VENCIMENTO, CONTA_PAGAR.DAT_PGTO_TOTAL, CONTA_PAGAR.VLR_TITULO, CONTA_PAGAR.COD_COMPRADOR, "
    "CONTA_PAGAR.COD_EMP, CONTA_PAGAR.DAT_EMISSAO, FORNECEDOR.NOM_RAZAO_SOCIAL, COMPRADOR.DES_NOM, "
    "EMPRESA.NOM_FANTASIA, CONTA_PAGAR.COD_TIP_DOC, TIP_DOCUMENTO.DES_TIP_DOC, CONTA_PAGAR.DES_OBS "
    "FROM CONTA_PAGAR "
    "JOIN FORNECEDOR ON (FORNECEDOR.COD_EMP = CONTA_PAGAR.COD_EMP "
    "AND FORNECEDOR.COD_FORNECEDOR = CONTA_PAGAR.COD_FORNECEDOR) "
    "LEFT JOIN COMPRADOR ON (COMPRADOR.COD_EMP = CONTA_PAGAR.COD_EMP "
    "AND COMPRADOR.COD_COMPRADOR = CONTA_PAGAR.COD_COMPRADOR) "
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_PAGAR.COD_EMP) "
    "JOIN TIP_DOCUMENTO ON (TIP_DOCUMENTO.COD_EMP = CONTA_PAGAR.COD_EMP "
    "AND TIP_DOCUMENTO.COD_TIP_DOC = CONTA_PAGAR.COD_TIP_DOC) "
    "WHERE CONTA_PAGAR.DAT_PGTO_TOTAL IS NULL "
    "AND CONTA_PAGAR.DAT_VENCIMENTO BETWEEN :DAT_INICIO AND :DAT_FIM ";
// The order is kept apart from kOpenPayables so the supplier filter can be appended between the
// WHERE clause and the ORDER BY. For this reason, kOpenPayables ends in a space after its last
// condition.
const char* const kOpenPayablesOrder =
    "ORDER BY CONTA_PAGAR.DAT_VENCIMENTO, CONTA_PAGAR.COD_EMP, CONTA_PAGAR.COD_DOC, CONTA_PAGAR.COD_PARC";

// The settlement rows of payable titles. The moment of the settlement is the
// row's key: a range on it compares the date alone and uses the key's index.
const char* const kPayments =
    "SELECT HIST_CONTA_PAGAR.COD_HISTORICO, HIST_CONTA_PAGAR.COD_EMP, HIST_CONTA_PAGAR.COD_DOC, "
    "HIST_CONTA_PAGAR.COD_PARC, HIST_CONTA_PAGAR.COD_FORNECEDOR, HIST_CONTA_PAGAR.DAT_CADASTRO, "
    "HIST_CONTA_PAGAR.DAT_EMISSAO, HIST_CONTA_PAGAR.DAT_PGTO_TOTAL, HIST_CONTA_PAGAR.DAT_VENCIMENTO, "
    "HIST_CONTA_PAGAR.DES_OBS, HIST_CONTA_PAGAR.VLR_TITULO, HIST_CONTA_PAGAR.VLR_PGTO, "
    "HIST_CONTA_PAGAR.DES_OBS_TITULO, FORNECEDOR.NOM_RAZAO_SOCIAL, EMPRESA.NOM_FANTASIA, "
    "COALESCE(HIST_CONTA_PAGAR.COD_BANCO_PAGTO, 0) AS COD_BANCO_PAGTO "
    "FROM HIST_CONTA_PAGAR "
    "JOIN FORNECEDOR ON (FORNECEDOR.COD_EMP = HIST_CONTA_PAGAR.COD_EMP "
    "AND FORNECEDOR.COD_FORNECEDOR = HIST_CONTA_PAGAR.COD_FORNECEDOR) "
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = HIST_CONTA_PAGAR.COD_EMP) "
    "WHERE HIST_CONTA_PAGAR.STA_BAIXA = 'S' ";

// A complete statement with its own ORDER BY; the caller only binds DT_INICIAL and DT_FINAL. Only
// cheques whose STATUS is the literal 'Aberto' are listed, unlike the received-cheque query, which
// takes the status as a parameter.
const char* const kOpenChequesIssued =
    "SELECT CONTA_CHEQUE_PG.COD_EMP, CONTA_CHEQUE_PG.COD_AGENCIA, CONTA_CHEQUE_PG.COD_BANCO, "
    "CONTA_CHEQUE_PG.COD_CONTA, CONTA_CHEQUE_PG.NUMERO_CHEQUE, CONTA_CHEQUE_PG.DATA_EMISSAO, "
    "CONTA_CHEQUE_PG.DAT_VENCIMENTO, CONTA_CHEQUE_PG.OBSERVACAO, CONTA_CHEQUE_PG.STATUS, "
    "CONTA_CHEQUE_PG.VLR_CHEQUE, CONTA_CHEQUE_PG.COD_FORNECEDOR, FORNECEDOR.NOM_RAZAO_SOCIAL, EMPRESA.NOM_FANTASIA "
    "FROM CONTA_CHEQUE_PG "
    "JOIN FORNECEDOR ON (FORNECEDOR.COD_EMP = CONTA_CHEQUE_PG.COD_EMP "
    "AND FORNECEDOR.COD_FORNECEDOR = CONTA_CHEQUE_PG.COD_FORNECEDOR) "
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_CHEQUE_PG.COD_EMP) "
    "WHERE CONTA_CHEQUE_PG.DAT_VENCIMENTO BETWEEN :DT_INICIAL AND :DT_FINAL "
    "AND CONTA_CHEQUE_PG.STATUS = 'Aberto' "
    "ORDER BY CONTA_CHEQUE_PG.DAT_VENCIMENTO, CONTA_CHEQUE_PG.COD_BANCO, CONTA_CHEQUE_PG.NUMERO_CHEQUE";

// ---- Receivables -------------------------------------------------------------

const char* const kReceivableColumns =
    "SELECT CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC, CONTA_RECEBER.COD_CLIENTE, CONTA_RECEBER.DAT_CADASTRO, "
    "CONTA_RECEBER.DAT_VENCIMENTO, CONTA_RECEBER.DAT_PGTO_TOTAL, CONTA_RECEBER.VLR_FATURA, CONTA_RECEBER.VLR_TITULO, "
    "CONTA_RECEBER.COD_VENDEDOR, CONTA_RECEBER.COD_NOTA_FISCAL, CONTA_RECEBER.COD_EMP, CONTA_RECEBER.COD_PEDIDO, "
    "CONTA_RECEBER.DES_OBS, CONTA_RECEBER.COD_CARGA, CONTA_RECEBER.VLR_RECEBIDO, CLIENTE.NOM_RAZAO_SOCIAL, "
    "VENDEDOR.NOM_VENDEDOR, EMPRESA.NOM_FANTASIA, TIP_DOCUMENTO.DES_TIP_DOC "
    "FROM CONTA_RECEBER "
    "JOIN CLIENTE ON (CLIENTE.COD_EMP = CONTA_RECEBER.COD_EMP AND CLIENTE.COD_CLIENTE = CONTA_RECEBER.COD_CLIENTE) "
    // Sellers are optional at entry: a title without one is still listed.
    "LEFT JOIN VENDEDOR ON (VENDEDOR.COD_EMP = CONTA_RECEBER.COD_EMP "
    "AND VENDEDOR.COD_VENDEDOR = CONTA_RECEBER.COD_VENDEDOR) "
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_RECEBER.COD_EMP) ";

// The payment type is a document type code kept as text; a text that is not
// a number matches no type instead of failing the whole report.
const char* const kTipPgto =
    "(CASE WHEN TRIM(CONTA_RECEBER.TIP_PGTO) SIMILAR TO '[0-9]+' THEN CAST(TRIM(CONTA_RECEBER.TIP_PGTO) AS INTEGER) "
    "WHEN CONTA_RECEBER.TIP_PGTO IS NULL THEN 0 END)";

// Still to receive: not all received, never settled in full, not cancelled.
const char* const kStillOpen =
    "(CONTA_RECEBER.VLR_RECEBIDO < CONTA_RECEBER.VLR_TITULO OR CONTA_RECEBER.VLR_RECEBIDO IS NULL) "
    "AND CONTA_RECEBER.DAT_PGTO_TOTAL IS NULL "
    "AND COALESCE(CONTA_RECEBER.STA_CANCELADO, 'N') <> 'S' ";

// The document-type join is done through the parsed payment type. A non-numeric TIP_PGTO makes the
// CASE null, so the inner join drops that title instead of failing the cast. A null TIP_PGTO looks
// for type 0. Example: ' 12 ' joins type 12, 'A1' joins nothing, and null joins type 0.
QString typeByPayment()
{
    return QStringLiteral("JOIN TIP_DOCUMENTO ON (TIP_DOCUMENTO.COD_EMP = CONTA_RECEBER.COD_EMP "
                          "AND TIP_DOCUMENTO.COD_TIP_DOC = %1) ").arg(QLatin1String(kTipPgto));
}

// Takes the document type from the title's invoice instead of its payment type. The inner joins
// drop a title that has no invoice with the same company, customer and invoice number.
const char* const kTypeByInvoice =
    "JOIN NOTA_CAB ON (NOTA_CAB.COD_EMP = CONTA_RECEBER.COD_EMP AND NOTA_CAB.COD_CLIENTE = CONTA_RECEBER.COD_CLIENTE "
    "AND NOTA_CAB.COD_NOTA_FISCAL = CONTA_RECEBER.COD_NOTA_FISCAL) "
    "JOIN TIP_DOCUMENTO ON (TIP_DOCUMENTO.COD_EMP = NOTA_CAB.COD_EMP AND TIP_DOCUMENTO.COD_TIP_DOC = NOTA_CAB.COD_TIP_DOC) ";

// Receivable history with a word for the event each row records.
const char* const kReceivableHistory =
    "SELECT HIST_CONTA_RECEBER.COD_HISTORICO, HIST_CONTA_RECEBER.COD_EMP, HIST_CONTA_RECEBER.COD_DOC, "
    "HIST_CONTA_RECEBER.COD_PARC, HIST_CONTA_RECEBER.COD_CLIENTE, HIST_CONTA_RECEBER.DAT_CADASTRO, "
    "HIST_CONTA_RECEBER.DAT_PGTO_TOTAL, HIST_CONTA_RECEBER.DAT_VENCIMENTO, HIST_CONTA_RECEBER.DES_OBS, "
    "HIST_CONTA_RECEBER.VLR_TITULO, HIST_CONTA_RECEBER.VLR_RECEBIDO, CLIENTE.NOM_RAZAO_SOCIAL, EMPRESA.NOM_FANTASIA, "
    "CAST(CASE WHEN HIST_CONTA_RECEBER.STA_BAIXA = 'S' THEN CAST(:EV_BAIXA AS VARCHAR(20)) "
    "WHEN HIST_CONTA_RECEBER.STA_BX_PARCIAL = 'S' THEN CAST(:EV_PARCIAL AS VARCHAR(20)) "
    "WHEN HIST_CONTA_RECEBER.STA_ALT_VENC = 'S' THEN CAST(:EV_VENC AS VARCHAR(20)) "
    "WHEN HIST_CONTA_RECEBER.STA_ABATIMENTO = 'S' THEN CAST(:EV_ABAT AS VARCHAR(20)) ELSE '' END AS VARCHAR(20)) AS DES_EVENTO "
    "FROM HIST_CONTA_RECEBER "
    "JOIN CLIENTE ON (CLIENTE.COD_EMP = HIST_CONTA_RECEBER.COD_EMP "
    "AND CLIENTE.COD_CLIENTE = HIST_CONTA_RECEBER.COD_CLIENTE) "
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = HIST_CONTA_RECEBER.COD_EMP) ";

// Besides the period, the status is bound as :STATUS, so one text serves every cheque state the
// window offers.
const char* const kChequesReceived =
    "SELECT CONTA_CHEQUE_RC.COD_EMP, CONTA_CHEQUE_RC.COD_AGENCIA, CONTA_CHEQUE_RC.COD_BANCO, CONTA_CHEQUE_RC.COD_CONTA, "
    "CONTA_CHEQUE_RC.NUMERO_CHEQUE, CONTA_CHEQUE_RC.DATA_EMISSAO, CONTA_CHEQUE_RC.DAT_VENCIMENTO, "
    "CONTA_CHEQUE_RC.OBSERVACAO, CONTA_CHEQUE_RC.STATUS, CONTA_CHEQUE_RC.VLR_CHEQUE, CONTA_CHEQUE_RC.COD_CLIENTE, "
    "CONTA_CHEQUE_RC.DAT_PRIMEIRA_DEV, CONTA_CHEQUE_RC.MOT_PRIMEIRA_DEV, CONTA_CHEQUE_RC.DAT_SEGUNDA_DEV, "
    "CONTA_CHEQUE_RC.MOT_SEGUNDA_DEV, CONTA_CHEQUE_RC.DAT_BAIXA, CLIENTE.NOM_RAZAO_SOCIAL, EMPRESA.NOM_FANTASIA "
    "FROM CONTA_CHEQUE_RC "
    "JOIN CLIENTE ON (CLIENTE.COD_EMP = CONTA_CHEQUE_RC.COD_EMP AND CLIENTE.COD_CLIENTE = CONTA_CHEQUE_RC.COD_CLIENTE) "
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_CHEQUE_RC.COD_EMP) "
    "WHERE CONTA_CHEQUE_RC.DAT_VENCIMENTO BETWEEN :DT_INICIAL AND :DT_FINAL AND CONTA_CHEQUE_RC.STATUS = :STATUS "
    "ORDER BY CONTA_CHEQUE_RC.DAT_VENCIMENTO, CONTA_CHEQUE_RC.COD_BANCO, CONTA_CHEQUE_RC.NUMERO_CHEQUE";

// ---- Management result, cash and bank, sales -----------------------------------

const char* const kManagementResult =
    "SELECT CONTA_PAGAR.COD_CONTA, CONTA.DES_CONTA, GRUPO_CONTA.COD_GRUPO, GRUPO_CONTA.DES_GRUPO, "
    "CONTA_PAGAR.COD_FORNECEDOR, FORNECEDOR.NOM_RAZAO_SOCIAL, CONTA_PAGAR.COD_DOC, CONTA_PAGAR.COD_PARC, "
    "CONTA_PAGAR.DAT_PGTO_TOTAL, CONTA_PAGAR.VLR_PGTO, CONTA_PAGAR.DES_OBS "
    "FROM CONTA_PAGAR "
    "JOIN FORNECEDOR ON (FORNECEDOR.COD_EMP = CONTA_PAGAR.COD_EMP "
    "AND FORNECEDOR.COD_FORNECEDOR = CONTA_PAGAR.COD_FORNECEDOR) "
    "JOIN CONTA ON (CONTA.COD_CONTA = CONTA_PAGAR.COD_CONTA) "
    "JOIN GRUPO_CONTA ON (GRUPO_CONTA.COD_GRUPO = CONTA.COD_GRUPO) "
    "WHERE CONTA_PAGAR.DAT_PGTO_TOTAL BETWEEN :DT_INICIO AND :DT_FIM "
    "ORDER BY GRUPO_CONTA.DES_GRUPO, CONTA.DES_CONTA, CONTA_PAGAR.DAT_PGTO_TOTAL, CONTA_PAGAR.COD_DOC, "
    "CONTA_PAGAR.COD_PARC";

// The direction comes from the history code; the words are bound so that
// they reach the database in the connection's own character set.
QString movements(const QString& table)
{
    // %1 is the table name pasted into the text; only the two literal table names passed by
    // movementsOf reach it. Example: TIP_DEBITO 'S' with VLR_MOVIMENTO 50 gives VLR_DEBITO 50 and
    // VLR_CREDITO 0, 'N' gives the reverse, and a null value counts as 0. Any other TIP_DEBITO
    // gives the third word and 0 in both columns. Rows whose history code has no HISTORICO_FIN row
    // are dropped by the inner join.
    return QStringLiteral(
               "SELECT %1.COD_MOVIMENTO, %1.DATA_MOVIMENTO, %1.DES_COMPLEMENTO, "
               "COALESCE(%1.VLR_MOVIMENTO, 0) AS VLR_MOVIM, "
               "CAST(CASE HISTORICO_FIN.TIP_DEBITO WHEN 'S' THEN CAST(:TXT_DEBITO AS VARCHAR(11)) WHEN 'N' THEN CAST(:TXT_CREDITO AS VARCHAR(11)) "
               "ELSE CAST(:TXT_INEXISTENTE AS VARCHAR(11)) END AS VARCHAR(11)) AS TIPO_MOVIMENTO, "
               "CAST(CASE HISTORICO_FIN.TIP_DEBITO WHEN 'S' THEN COALESCE(%1.VLR_MOVIMENTO, 0) ELSE 0 END "
               "AS NUMERIC(15,2)) AS VLR_DEBITO, "
               "CAST(CASE HISTORICO_FIN.TIP_DEBITO WHEN 'N' THEN COALESCE(%1.VLR_MOVIMENTO, 0) ELSE 0 END "
               "AS NUMERIC(15,2)) AS VLR_CREDITO, "
               "HISTORICO_FIN.DES_HISTORICO "
               "FROM %1 JOIN HISTORICO_FIN ON (HISTORICO_FIN.COD_HISTORICO = %1.COD_HISTORICO) "
               "WHERE %1.DATA_MOVIMENTO BETWEEN :DT_INICIO AND :DT_FIM "
               "ORDER BY %1.COD_MOVIMENTO")
        .arg(table);
}

// Lists invoices issued in the period whose STA_DEV_CANCEL is 'N'. The inner joins drop an invoice
// whose customer, payment condition or document type is missing.
const char* const kSalesSummary =
    "SELECT TIP_DOCUMENTO.COD_TIP_DOC, TIP_DOCUMENTO.DES_TIP_DOC, COND_PGTO.COD_COND_PGTO, COND_PGTO.DES_COND_PGTO, "
    "NOTA_CAB.DAT_EMISSAO, NOTA_CAB.COD_NOTA_FISCAL, NOTA_CAB.COD_SERIE, NOTA_CAB.COD_CLIENTE, "
    "CLIENTE.NOM_RAZAO_SOCIAL, NOTA_CAB.VLR_TOT_NOTA "
    "FROM NOTA_CAB "
    "JOIN CLIENTE ON (CLIENTE.COD_EMP = NOTA_CAB.COD_EMP AND CLIENTE.COD_CLIENTE = NOTA_CAB.COD_CLIENTE) "
    "JOIN COND_PGTO ON (COND_PGTO.COD_COND_PGTO = NOTA_CAB.COD_COND_PGTO) "
    "JOIN TIP_DOCUMENTO ON (TIP_DOCUMENTO.COD_EMP = NOTA_CAB.COD_EMP AND TIP_DOCUMENTO.COD_TIP_DOC = NOTA_CAB.COD_TIP_DOC) "
    "WHERE NOTA_CAB.DAT_EMISSAO BETWEEN :DT_INICIO AND :DT_FIM AND NOTA_CAB.STA_DEV_CANCEL = 'N' "
    "ORDER BY NOTA_CAB.DAT_EMISSAO, TIP_DOCUMENTO.DES_TIP_DOC, NOTA_CAB.COD_SERIE, NOTA_CAB.COD_NOTA_FISCAL";

// ---- Receipts -------------------------------------------------------------------

// Payer and receiver lines: for money received (history 3) the party pays
// the company, for a payment (history 1) the other way round.
const char* const kReceipt =
    "SELECT FIRST 1 CAST(EMPRESA.CAMINHO_LOGO AS VARCHAR(80)) AS IMGLOGO, "
    "CAST(CASE RECIBO.COD_HISTORICO "
    "WHEN 3 THEN 'CPF/CNPJ: ' || TRIM(COALESCE(RECIBO.CPF_CNPJ, '')) || ' - ' || COALESCE(RECIBO.NOME_RAZAO, '') "
    "WHEN 1 THEN 'CPF/CNPJ: ' || TRIM(COALESCE(EMPRESA.COD_CNPJ, '')) || ' - ' || COALESCE(EMPRESA.NOM_RAZAO_SOCIAL, '') "
    "ELSE '' END AS VARCHAR(111)) AS NOME_CLIENTE, "
    "CAST(CASE RECIBO.COD_HISTORICO "
    "WHEN 3 THEN 'CPF/CNPJ: ' || TRIM(COALESCE(EMPRESA.COD_CNPJ, '')) || ' - ' || COALESCE(EMPRESA.NOM_RAZAO_SOCIAL, '') "
    "WHEN 1 THEN 'CPF/CNPJ: ' || TRIM(COALESCE(RECIBO.CPF_CNPJ, '')) || ' - ' || COALESCE(RECIBO.NOME_RAZAO, '') "
    "ELSE '' END AS VARCHAR(111)) AS NOME_EMPRESA, "
    "RECIBO.VLR_MOVIMENTO, RECIBO.TEXTO_RECIBO, RECIBO.COD_RECIBO, RECIBO.COD_MOVIMENTO, RECIBO.DATA_MOVIMENTO, "
    "RECIBO.COD_HISTORICO, CIDADE.DES_NOME AS DES_CIDADE, CIDADE.COD_UF "
    "FROM RECIBO "
    "LEFT JOIN EMPRESA ON (EMPRESA.COD_EMP = RECIBO.COD_EMP) "
    "LEFT JOIN CIDADE ON (CIDADE.COD_CIDADE = EMPRESA.COD_CIDADE) ";

// ---- Binding ----------------------------------------------------------------------

struct Names {
    DatasetId id;
    const char* name;
};
// The size 21 is written out, so adding a dataset means adding its entry and raising the count.
// The two lookups scan this table in order; an id without an entry gets an empty name.
constexpr std::array<Names, 21> kNames = {{
    {DatasetId::ContPagar, "sdscontpagar"},
    {DatasetId::ContasPagarForn, "sdsContasPagarForn"},
    {DatasetId::ContasPagas, "sdscontaspagas"},
    {DatasetId::ContPagDatPag, "sdscontpagdatpag"},
    {DatasetId::RelChpgavencer, "sdsRelChpgavencer"},
    {DatasetId::ContRec, "sdscontrec"},
    {DatasetId::ContaRecCliente, "sdscontareccliente"},
    {DatasetId::ContaRecVendedor, "sdscontarecvendedor"},
    {DatasetId::ContaRecTpDoc, "sdsContaRecTpDoc"},
    {DatasetId::ContaRecTpDocClie, "sdsContaRecTpDocClie"},
    {DatasetId::ContaRecTpDocVenc, "sdsContaRecTpDocVenc"},
    {DatasetId::ContaRecTpDocClieVenc, "sdsContaRecTpDocClieVenc"},
    {DatasetId::ContasRecebidas, "sdscontasrecebidas"},
    {DatasetId::ContRecDatPag, "sdscontrecdatpag"},
    {DatasetId::RelChReceberVencer, "sdsRelChReceberVencer"},
    {DatasetId::RelGerenAnal, "sdsRelGerenAnal"},
    {DatasetId::MovCaixa, "sdsMovCaixa"},
    {DatasetId::MovBanco, "sdsMovBanco"},
    {DatasetId::RelResumoCaixa, "sdsRelResumoCaixa"},
    {DatasetId::Recibo, "sdsRecibo"},
    {DatasetId::ReemRecibo, "sdsReemRecibo"},
}};

// Unwraps a code the chosen dataset needs, or throws UserError with the given message and `field`,
// so a missing code is refused before any SQL is built.
int required(const std::optional<int>& code, const QString& message, const char* field)
{
    if (!code)
        throw UserError(message, QString::fromLatin1(field));
    return *code;
}

// A period compared on a timestamp: from the first moment of `from` up to,
// not including, the first moment of the day after `to`.
void timestampPeriod(DatasetStatement& s, const ReportInput& in, const char* column)
{
    // This is a half-open range. From day 5 to day 7 it binds >= day 5 at 00:00 and < day 8 at
    // 00:00, so a settlement late on day 7 still counts. `column` is pasted into the text, so it
    // must be one of this file's fixed column names.
    s.sql += QStringLiteral("AND %1 >= :DAT_INICIO AND %1 < :DAT_SEGUINTE ").arg(QLatin1String(column));
    s.params.emplace_back(QStringLiteral("DAT_INICIO"), base::DateTime{in.from, {}});
    s.params.emplace_back(QStringLiteral("DAT_SEGUINTE"), base::DateTime{in.to.addDays(1), {}});
}

// Only binds the two dates under the given names. The caller writes the matching BETWEEN, which
// includes both ends, into the SQL.
void datePeriod(DatasetStatement& s, const ReportInput& in, const char* first, const char* last)
{
    s.params.emplace_back(QString::fromLatin1(first), in.from);
    s.params.emplace_back(QString::fromLatin1(last), in.to);
}

// Assembles, in this order: the columns, the type join chosen by byInvoice, the still-open filter,
// the inclusive period on dateColumn, `extra` and the order. `extra` must start with AND and end
// with a space, or be empty, because it sits between the period and ORDER BY. dateColumn and order
// are pasted in as text and come only from fixed strings in this file.
DatasetStatement openReceivables(const ReportInput& in, bool byInvoice, const char* dateColumn, const QString& extra,
                                 const char* order)
{
    DatasetStatement s;
    s.sql = QLatin1String(kReceivableColumns) + (byInvoice ? QLatin1String(kTypeByInvoice) : typeByPayment())
            + QStringLiteral("WHERE ") + QLatin1String(kStillOpen)
            + QStringLiteral("AND CONTA_RECEBER.%1 BETWEEN :DAT_INICIO AND :DAT_FIM ").arg(QLatin1String(dateColumn))
            + extra + QStringLiteral("ORDER BY ") + QLatin1String(order);
    datePeriod(s, in, "DAT_INICIO", "DAT_FIM");
    return s;
}

// The type code is required before anything is built. The filter repeats the parsed-type
// expression, so a non-numeric TIP_PGTO never equals the chosen code. With byInvoice the join
// takes the invoice's type, while this filter still compares the title's own payment type.
DatasetStatement byPaymentType(const ReportInput& in, bool byInvoice, const char* dateColumn, const char* order)
{
    const int type = required(in.code, ReportTexts::missingDocumentType, "codTpPgto");
    DatasetStatement s = openReceivables(in, byInvoice, dateColumn,
                                         QStringLiteral("AND %1 = :COD_TP_PGTO ").arg(QLatin1String(kTipPgto)), order);
    s.params.emplace_back(QStringLiteral("COD_TP_PGTO"), type);
    return s;
}

// kPayments already ends inside its WHERE, so every added condition starts with AND. By payment
// date, DAT_PGTO_TOTAL is compared with both ends included. Otherwise the settlement moment kept
// in COD_HISTORICO is compared as a half-open timestamp range.
DatasetStatement payments(const ReportInput& in, bool byPaymentDate)
{
    DatasetStatement s;
    s.sql = QLatin1String(kPayments);
    if (byPaymentDate) {
        s.sql += QStringLiteral("AND HIST_CONTA_PAGAR.DAT_PGTO_TOTAL BETWEEN :DAT_INICIO AND :DAT_FIM ");
        datePeriod(s, in, "DAT_INICIO", "DAT_FIM");
    } else {
        timestampPeriod(s, in, "HIST_CONTA_PAGAR.COD_HISTORICO");
    }
    // Exactly the bank chosen; a payment without a bank counts as bank 0.
    if (in.bank) {
        s.sql += QStringLiteral("AND COALESCE(HIST_CONTA_PAGAR.COD_BANCO_PAGTO, 0) = :COD_BANCO ");
        s.params.emplace_back(QStringLiteral("COD_BANCO"), *in.bank);
    }
    // Settlements on the same payment date are ordered by their moment, so the list stays stable.
    s.sql += byPaymentDate ? QStringLiteral("ORDER BY HIST_CONTA_PAGAR.DAT_PGTO_TOTAL, HIST_CONTA_PAGAR.COD_HISTORICO")
                           : QStringLiteral("ORDER BY HIST_CONTA_PAGAR.COD_HISTORICO");
    return s;
}

// kReceivableHistory has no WHERE, so each branch opens one. 'WHERE 1 = 1' lets timestampPeriod
// append its clause with a leading AND. Only the payment-date form is limited to settled rows
// (STA_BAIXA 'S'); the other form lists every event recorded in the period.
DatasetStatement receivableHistory(const ReportInput& in, bool byPaymentDate)
{
    DatasetStatement s;
    s.sql = QLatin1String(kReceivableHistory);
    if (byPaymentDate) {
        s.sql += QStringLiteral("WHERE HIST_CONTA_RECEBER.STA_BAIXA = 'S' "
                                "AND HIST_CONTA_RECEBER.DAT_PGTO_TOTAL BETWEEN :DAT_INICIO AND :DAT_FIM "
                                "ORDER BY HIST_CONTA_RECEBER.DAT_PGTO_TOTAL, HIST_CONTA_RECEBER.COD_HISTORICO");
        datePeriod(s, in, "DAT_INICIO", "DAT_FIM");
    } else {
        s.sql += QStringLiteral("WHERE 1 = 1 ");
        timestampPeriod(s, in, "HIST_CONTA_RECEBER.COD_HISTORICO");
        s.sql += QStringLiteral("ORDER BY HIST_CONTA_RECEBER.COD_HISTORICO");
    }
    // The event words are bound for every form, because kReceivableHistory always names all four.
    // The CASE takes the first flag that matches, so a row flagged as both settled and partial
    // reads "Baixa".
    s.params.emplace_back(QStringLiteral("EV_BAIXA"), QStringLiteral("Baixa"));
    s.params.emplace_back(QStringLiteral("EV_PARCIAL"), QStringLiteral("Baixa parcial"));
    s.params.emplace_back(QStringLiteral("EV_VENC"), QStringLiteral("Novo vencimento"));
    s.params.emplace_back(QStringLiteral("EV_ABAT"), QStringLiteral("Abatimento"));
    return s;
}

DatasetStatement movementsOf(const ReportInput& in, const char* table)
{
    DatasetStatement s;
    s.sql = movements(QString::fromLatin1(table));
    // These parameter names are DT_INICIO and DT_FIM, matching the text built by movements, not
    // the DAT_ names the other receivable and payable queries use.
    datePeriod(s, in, "DT_INICIO", "DT_FIM");
    s.params.emplace_back(QStringLiteral("TXT_DEBITO"), QStringLiteral("Débito"));
    s.params.emplace_back(QStringLiteral("TXT_CREDITO"), QStringLiteral("Crédito"));
    s.params.emplace_back(QStringLiteral("TXT_INEXISTENTE"), QStringLiteral("Inexistente"));
    return s;
}

// A reprint (byMovement) needs a movement code and selects by it. Otherwise, a given receipt code
// selects that receipt, and with neither, every receipt qualifies. Since kReceipt takes FIRST 1,
// the descending order keeps the receipt with the highest code.
DatasetStatement receipt(const ReportInput& in, bool byMovement)
{
    DatasetStatement s;
    s.sql = QLatin1String(kReceipt);
    if (byMovement) {
        if (!in.movement)
            throw UserError(ReportTexts::missingMovement, QStringLiteral("codMovimento"));
        s.sql += QStringLiteral("WHERE RECIBO.COD_MOVIMENTO = :CODMOV ");
        s.params.emplace_back(QStringLiteral("CODMOV"), *in.movement);
    } else if (in.receipt) {
        // The receipt a workstation has just issued, not another one's.
        s.sql += QStringLiteral("WHERE RECIBO.COD_RECIBO = :COD_RECIBO ");
        s.params.emplace_back(QStringLiteral("COD_RECIBO"), *in.receipt);
    }
    s.sql += QStringLiteral("ORDER BY RECIBO.COD_RECIBO DESC");
    return s;
}

// Document and parcel break ties after the main key, so titles with the same due date or customer
// always come out in the same order.
const char* const kByDueDate = "CONTA_RECEBER.DAT_VENCIMENTO, CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC";
const char* const kByCustomer = "CLIENTE.NOM_RAZAO_SOCIAL, CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC";

} // namespace

// Gives empty text for an id with no entry in kNames.
QString datasetName(DatasetId id)
{
    for (const Names& n : kNames)
        if (n.id == id)
            return QString::fromLatin1(n.name);
    return {};
}

// The match ignores case, so "SDSCONTPAGAR" and "sdscontpagar" both give ContPagar. An unknown
// name gives nullopt.
std::optional<DatasetId> datasetByName(const QString& name)
{
    for (const Names& n : kNames)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.id;
    return std::nullopt;
}

DatasetStatement datasetStatement(DatasetId id, const ReportInput& in)
{
    // Every dataset except the two receipt ones needs both ends of the period. The refusal points
    // at datInicio even when only the end is missing.
    const bool dated = id != DatasetId::Recibo && id != DatasetId::ReemRecibo;
    if (dated && (in.from.isNull() || in.to.isNull()))
        throw UserError(ReportTexts::missingPeriod, QStringLiteral("datInicio"));

    DatasetStatement s;
    switch (id) {
    // Both open-payable datasets share one statement. The supplier filter is appended before
    // kOpenPayablesOrder, and its code is required only for ContasPagarForn.
    case DatasetId::ContPagar:
    case DatasetId::ContasPagarForn:
        s.sql = QLatin1String(kOpenPayables);
        datePeriod(s, in, "DAT_INICIO", "DAT_FIM");
        if (id == DatasetId::ContasPagarForn) {
            s.sql += QStringLiteral("AND CONTA_PAGAR.COD_FORNECEDOR = :COD_FORN ");
            s.params.emplace_back(QStringLiteral("COD_FORN"), required(in.code, ReportTexts::missingSupplier, "codForn"));
        }
        s.sql += QLatin1String(kOpenPayablesOrder);
        return s;
    case DatasetId::ContasPagas:
        return payments(in, false);
    case DatasetId::ContPagDatPag:
        return payments(in, true);
    case DatasetId::RelChpgavencer:
        s.sql = QLatin1String(kOpenChequesIssued);
        datePeriod(s, in, "DT_INICIAL", "DT_FINAL");
        return s;
    case DatasetId::ContRec:
        // Plain open receivables take the document type from the payment type. Of all the
        // datasets, only ContaRecTpDoc joins through the invoice.
        return openReceivables(in, false, "DAT_VENCIMENTO", {}, kByDueDate);
    case DatasetId::ContaRecCliente: {
        const int customer = required(in.code, ReportTexts::missingCustomer, "codCliente");
        s = openReceivables(in, false, "DAT_VENCIMENTO", QStringLiteral("AND CONTA_RECEBER.COD_CLIENTE = :COD_CLIENTE "),
                            kByDueDate);
        s.params.emplace_back(QStringLiteral("COD_CLIENTE"), customer);
        return s;
    }
    case DatasetId::ContaRecVendedor: {
        const int seller = required(in.code, ReportTexts::missingSeller, "codVendedor");
        s = openReceivables(in, false, "DAT_VENCIMENTO",
                            QStringLiteral("AND CONTA_RECEBER.COD_VENDEDOR = :COD_VENDEDOR "), kByDueDate);
        s.params.emplace_back(QStringLiteral("COD_VENDEDOR"), seller);
        return s;
    }
    // Only this dataset filters on the registration date using the invoice's document type, and it
    // orders by registration date and then due date.
    case DatasetId::ContaRecTpDoc:
        return byPaymentType(in, true, "DAT_CADASTRO",
                             "CONTA_RECEBER.DAT_CADASTRO, CONTA_RECEBER.DAT_VENCIMENTO, CONTA_RECEBER.COD_DOC, "
                             "CONTA_RECEBER.COD_PARC");
    case DatasetId::ContaRecTpDocClie:
        return byPaymentType(in, false, "DAT_CADASTRO", kByCustomer);
    case DatasetId::ContaRecTpDocVenc:
        return byPaymentType(in, false, "DAT_VENCIMENTO", kByDueDate);
    case DatasetId::ContaRecTpDocClieVenc:
        return byPaymentType(in, false, "DAT_VENCIMENTO", kByCustomer);
    case DatasetId::ContasRecebidas:
        return receivableHistory(in, false);
    case DatasetId::ContRecDatPag:
        return receivableHistory(in, true);
    case DatasetId::RelChReceberVencer:
        s.sql = QLatin1String(kChequesReceived);
        datePeriod(s, in, "DT_INICIAL", "DT_FINAL");
        s.params.emplace_back(QStringLiteral("STATUS"), in.status);
        return s;
    case DatasetId::RelGerenAnal:
        s.sql = QLatin1String(kManagementResult);
        datePeriod(s, in, "DT_INICIO", "DT_FIM");
        return s;
    case DatasetId::MovCaixa:
        return movementsOf(in, "MOVIMENTO_CAIXA");
    case DatasetId::MovBanco:
        return movementsOf(in, "MOVIMENTO_BANCO");
    case DatasetId::RelResumoCaixa:
        s.sql = QLatin1String(kSalesSummary);
        datePeriod(s, in, "DT_INICIO", "DT_FIM");
        return s;
    case DatasetId::Recibo:
        return receipt(in, false);
    case DatasetId::ReemRecibo:
        return receipt(in, true);
    }
    return s;
}

// The last day comes from daysInMonth. Example: any day of February in a leap year gives the 1st
// and the 29th; in other years, the 1st and the 28th.
std::pair<base::Date, base::Date> monthOf(base::Date day)
{
    return {base::Date::fromYmd(day.year(), day.month(), 1),
            base::Date::fromYmd(day.year(), day.month(), base::Date::daysInMonth(day.year(), day.month()))};
}

// The statement is built, and its input checked, before a transaction is opened, so a UserError
// for a missing period or code never reaches the database.
data::Rows openDataset(data::Database& db, DatasetId id, const ReportInput& in)
{
    const DatasetStatement s = datasetStatement(id, in);
    return db.inTransaction([&](data::Transaction& tx) {
        data::Statement st(tx, s.sql);
        for (const auto& [name, value] : s.params)
            st.set(name, value);
        return st.query();
    });
}

} // namespace fin::finance
