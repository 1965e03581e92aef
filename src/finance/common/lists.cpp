/*
 * Each list runs one fixed SELECT in the caller's transaction through queryRows and returns every
 * row in the order of its ORDER BY. None takes parameters or filters by company.
 */
#include "finance/common/lists.h"

namespace fin::finance {

data::Rows queryRows(data::Transaction& tx, const char* sql)
{
    // A new Statement is built on each call, so lists share no prepared state.
    return data::Statement(tx, QString::fromUtf8(sql)).query();
}

data::Rows companiesWithTradeName(data::Transaction& tx)
{
    return queryRows(tx, "SELECT COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA FROM EMPRESA ORDER BY NOM_RAZAO_SOCIAL");
}

data::Rows companyNames(data::Transaction& tx)
{
    return queryRows(tx, "SELECT COD_EMP, NOM_RAZAO_SOCIAL FROM EMPRESA ORDER BY NOM_RAZAO_SOCIAL");
}

data::Rows documentTypeList(data::Transaction& tx)
{
    return queryRows(tx, "SELECT COD_EMP, COD_TIP_DOC, DES_TIP_DOC FROM TIP_DOCUMENTO ORDER BY DES_TIP_DOC");
}

data::Rows bankList(data::Transaction& tx)
{
    return queryRows(tx, "SELECT COD_BANCO, NOM_BANCO FROM BANCO ORDER BY COD_BANCO");
}

data::Rows agencyList(data::Transaction& tx)
{
    return queryRows(tx,
        "SELECT COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE FROM AGENCIA ORDER BY COD_BANCO, COD_AGENCIA");
}

} // namespace fin::finance
