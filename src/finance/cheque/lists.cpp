/*
 * Loads, in one transaction, the company names and every customer row ordered by legal name, which
 * the cheque search panels offer for picking.
 */
#include "finance/cheque/lists.h"

#include "data/database.h"
#include "finance/common/lists.h"

namespace fin::finance {

ChequeSearchLists loadChequeSearchLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        ChequeSearchLists l;
        l.companies = companyNames(tx);
        l.customers = data::Statement(tx, QStringLiteral(
            "SELECT COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CNPJ_CIC, NOM_FANTASIA FROM CLIENTE "
            "ORDER BY NOM_RAZAO_SOCIAL")).query();
        return l;
    });
}

} // namespace fin::finance
