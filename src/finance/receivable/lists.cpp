/*
 * Loads the picker lists of the receivable screens, each loader reading all its lists in one
 * transaction. customers and accounts are shared by more than one loader, so the entry and receipt
 * pages show accounts in the same order.
 */
#include "finance/receivable/lists.h"

#include "data/database.h"
#include "finance/common/lists.h"

namespace fin::finance {

namespace {

// Rows of every company, ordered by name; the company column lets the screen match the chosen
// company.
data::Rows customers(data::Transaction& tx)
{
    return queryRows(tx, "SELECT COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, NOM_FANTASIA FROM CLIENTE ORDER BY NOM_RAZAO_SOCIAL");
}

// Ordered by bank, agency and account, then company, for rows that share those codes.
data::Rows accounts(data::Transaction& tx)
{
    return queryRows(tx,
        "SELECT COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, DIGITO_AGENCIA, DIGITO_CONTA_CORRENTE, "
        "COD_NOSSO_NUM FROM CONTA_CORRENTE ORDER BY COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, COD_EMP");
}

} // namespace

ReceivableEntryLists loadReceivableEntryLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        ReceivableEntryLists l;
        l.companies = companiesWithTradeName(tx);
        l.documentTypes = documentTypeList(tx);
        l.sellers = queryRows(tx, "SELECT COD_EMP, COD_VENDEDOR, NOM_VENDEDOR FROM VENDEDOR ORDER BY NOM_VENDEDOR");
        l.customers = customers(tx);
        l.accounts = accounts(tx);
        return l;
    });
}

ReceivableQueryLists loadReceivableQueryLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) { return ReceivableQueryLists{companiesWithTradeName(tx), customers(tx)}; });
}

ReceiptLists loadReceiptLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        ReceiptLists l;
        // Only credit histories: TIP_DEBITO = 'N'.
        l.histories = queryRows(tx, "SELECT * FROM HISTORICO_FIN WHERE HISTORICO_FIN.TIP_DEBITO = 'N' ORDER BY COD_HISTORICO");
        l.banks = bankList(tx);
        l.agencies = agencyList(tx);
        l.accounts = accounts(tx);
        return l;
    });
}

data::Rows loadCompanies(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) { return companiesWithTradeName(tx); });
}

} // namespace fin::finance
