/*
 * Loads the look-up lists of the three payable windows: entry, query and settlement. Each loader
 * reads all its lists inside one transaction, mixing shared loaders from finance/common/lists with
 * local queries. suppliers is local because both the entry and the query lists need it.
 */
#include "finance/payable/lists.h"

#include "data/database.h"
#include "finance/common/lists.h"

namespace fin::finance {

namespace {

data::Rows suppliers(data::Transaction& tx)
{
    // COD_EMP comes along because suppliers are kept per company, so the same code can appear for
    // two companies.
    return queryRows(tx, "SELECT COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL FROM FORNECEDOR ORDER BY NOM_RAZAO_SOCIAL");
}

} // namespace

PayableEntryLists loadPayableEntryLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        PayableEntryLists l;
        l.companies = companiesWithTradeName(tx);
        l.suppliers = suppliers(tx);
        // Buyers are per company too, hence COD_EMP.
        l.buyers = queryRows(tx, "SELECT COD_EMP, COD_COMPRADOR, DES_NOM FROM COMPRADOR ORDER BY DES_NOM");
        l.documentTypes = documentTypeList(tx);
        // The LEFT JOIN keeps accounts with no group; their group columns come back null.
        l.managementAccounts = queryRows(tx,
            "SELECT CONTA.COD_CONTA, CONTA.DES_CONTA, CONTA.COD_GRUPO, GRUPO_CONTA.DES_GRUPO, CONTA.TIPO "
            "FROM CONTA LEFT JOIN GRUPO_CONTA ON (GRUPO_CONTA.COD_GRUPO = CONTA.COD_GRUPO) ORDER BY CONTA.DES_CONTA");
        return l;
    });
}

PayableQueryLists loadPayableQueryLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        // The query window needs no buyers or management accounts.
        return PayableQueryLists{companiesWithTradeName(tx), suppliers(tx), documentTypeList(tx)};
    });
}

PayableSettlementLists loadPayableSettlementLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        PayableSettlementLists l;
        l.banks = bankList(tx);
        l.agencies = agencyList(tx);
        l.accounts = queryRows(tx,
            "SELECT COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, DIGITO_AGENCIA, DIGITO_CONTA_CORRENTE "
            "FROM CONTA_CORRENTE ORDER BY COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE");
        // Only rows whose TIP_DEBITO is 'S' are offered.
        l.histories = queryRows(tx, "SELECT * FROM HISTORICO_FIN WHERE HISTORICO_FIN.TIP_DEBITO = 'S' ORDER BY COD_HISTORICO");
        return l;
    });
}

} // namespace fin::finance
