#pragma once

// The pick lists several windows load alike.

#include "data/statement.h"

namespace fin::finance {

// Every row of a statement of this program's own.
data::Rows queryRows(data::Transaction& tx, const char* sql);

// COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA; by NOM_RAZAO_SOCIAL.
data::Rows companiesWithTradeName(data::Transaction& tx);

// COD_EMP, NOM_RAZAO_SOCIAL; by NOM_RAZAO_SOCIAL.
data::Rows companyNames(data::Transaction& tx);

// COD_EMP, COD_TIP_DOC, DES_TIP_DOC; by DES_TIP_DOC.
data::Rows documentTypeList(data::Transaction& tx);

// Every BANCO row: COD_BANCO, NOM_BANCO; by COD_BANCO.
data::Rows bankList(data::Transaction& tx);

// Every AGENCIA row: COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE; by bank and agency.
data::Rows agencyList(data::Transaction& tx);

} // namespace fin::finance
