/*
 * Searches a customer's open receivables and reads the two codes every search panel asks for.
 * searchOpenReceivables first refuses empty or invalid codes, then loads the receipt page lists,
 * then runs the title query with the two codes bound. Each row is also converted into a
 * ReceivableTitle in the same order, so rows and titles share indexes.
 */
#include "finance/receivable/query.h"

#include "common/errors.h"
#include "data/database.h"
#include "finance/common/input.h"
#include "finance/receivable/texts.h"

namespace fin::finance {

namespace {

// The seller is optional at entry, so it is an outer join: a title without
// one is listed. Customer, company and document type are required; the
// tables keyed by company are joined on the title's company.
const char* const kOpenReceivables =
    "SELECT CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC, CONTA_RECEBER.COD_CLIENTE, CONTA_RECEBER.DAT_CADASTRO,\n"
    "CONTA_RECEBER.DAT_VENCIMENTO, CONTA_RECEBER.DAT_PGTO_TOTAL, CONTA_RECEBER.VLR_TITULO, CONTA_RECEBER.COD_VENDEDOR,\n"
    "CONTA_RECEBER.COD_EMP, CONTA_RECEBER.VLR_RECEBIDO, CONTA_RECEBER.COD_PEDIDO, CONTA_RECEBER.VLR_FATURA,\n"
    "CONTA_RECEBER.DES_OBS, CONTA_RECEBER.VLR_JURO_DIARIO, CONTA_RECEBER.COD_CARGA, CONTA_RECEBER.VLR_ABATIMENTO,\n"
    "CONTA_RECEBER.COD_NOSSO_NUMERO, CONTA_RECEBER.COD_COBRADOR, CONTA_RECEBER.TIP_PGTO, TIP_DOCUMENTO.DES_TIP_DOC,\n"
    "CONTA_RECEBER.COD_USUARIO, CONTA_RECEBER.VLR_MULTA, CONTA_RECEBER.COD_BANCO, CONTA_RECEBER.COD_AGENCIA,\n"
    "CONTA_RECEBER.COD_CONTA, CONTA_RECEBER.STA_SUSPENSO, CONTA_RECEBER.PERC_MULTA, CONTA_RECEBER.DIGITO_AGENCIA,\n"
    "CONTA_RECEBER.COD_NOTA_FISCAL, CONTA_RECEBER.VLR_JURO_RECEBIDO, CONTA_RECEBER.DATA_ULT_PAGTO,\n"
    "CONTA_RECEBER.NUM_OPERACAO, CLIENTE.NOM_RAZAO_SOCIAL, VENDEDOR.NOM_VENDEDOR, EMPRESA.NOM_FANTASIA\n"
    "FROM CONTA_RECEBER\n"
    "JOIN CLIENTE ON ( CLIENTE.COD_CLIENTE = CONTA_RECEBER.COD_CLIENTE AND CLIENTE.COD_EMP = CONTA_RECEBER.COD_EMP)\n"
    "LEFT JOIN VENDEDOR ON ( VENDEDOR.COD_VENDEDOR = CONTA_RECEBER.COD_VENDEDOR\n"
    "    AND VENDEDOR.COD_EMP = CONTA_RECEBER.COD_EMP)\n"
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_RECEBER.COD_EMP)\n"
    "JOIN tip_documento ON (tip_documento.cod_tip_doc = conta_receber.tip_pgto\n"
    "    AND tip_documento.cod_emp = conta_receber.cod_emp)\n"
    "WHERE DAT_PGTO_TOTAL IS NULL AND CONTA_RECEBER.COD_EMP = :EMP AND CONTA_RECEBER.COD_CLIENTE = :CODCLIE\n"
    "AND CONTA_RECEBER.STA_CANCELADO = 'N'\n"
    "ORDER BY DAT_VENCIMENTO ASC";

} // namespace

// Blank fields are refused before either code is parsed, so an empty panel always gets the fill-in
// message with the cursor on the company.
SearchCodes readSearchCodes(const QString& codEmp, const QString& code, const QString& codeField)
{
    if (isBlank(codEmp) || isBlank(code))
        throw common::UserError(ReceivableTexts::searchFieldsEmpty, ReceivableFields::codEmp);
    // Each code is named in its own message, so the user sees which one is wrong.
    return {parseSearchCode(codEmp, ReceivableFields::codEmp), parseSearchCode(code, codeField)};
}

ReceivableSearchResult searchOpenReceivables(data::Database& db, const ReceivableSearchInput& in)
{
    const SearchCodes codes = readSearchCodes(in.codEmp, in.codCliente, ReceivableFields::codCliente);
    ReceivableSearchResult r;
    // Loaded in its own transaction before the title query, and kept in the result even when no
    // title is found.
    r.lists = loadReceiptLists(db);
    // The query's joins to customer, company and document type are inner joins, so an open title
    // whose document type is missing from TIP_DOCUMENTO for its company is not listed.
    r.rows = db.inTransaction([&](data::Transaction& tx) {
        return data::Statement(tx, QString::fromUtf8(kOpenReceivables))
            .set(QStringLiteral("EMP"), codes.codEmp)
            .set(QStringLiteral("CODCLIE"), codes.code)
            .query();
    });
    // With no rows, titles stays empty and only the message is set.
    if (r.rows.empty()) {
        r.message = ReceivableTexts::notFound;
        return r;
    }
    // One title per row, in the same order, so titles[i] matches rows[i].
    r.titles.reserve(r.rows.size());
    for (const data::Row& row : r.rows)
        r.titles.push_back(ReceivableTitle::fromRow(row));
    return r;
}

} // namespace fin::finance
