#include "finance/cheque/lists.h"

#include "data/database.h"

namespace fin::finance {

ChequeSearchLists loadChequeSearchLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        ChequeSearchLists l;
        l.companies = data::Statement(tx, QStringLiteral(
            "SELECT COD_EMP, NOM_RAZAO_SOCIAL FROM EMPRESA ORDER BY NOM_RAZAO_SOCIAL")).query();
        l.customers = data::Statement(tx, QStringLiteral(
            "SELECT COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CNPJ_CIC, NOM_FANTASIA FROM CLIENTE "
            "ORDER BY NOM_RAZAO_SOCIAL")).query();
        return l;
    });
}

} // namespace fin::finance
