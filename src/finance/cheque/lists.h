#pragma once

#include "data/statement.h"

namespace fin::data {
class Database;
}

namespace fin::finance {

// The search panels of receiving with cheques and of cheque maintenance.
struct ChequeSearchLists {
    data::Rows companies;   // COD_EMP, NOM_RAZAO_SOCIAL; by NOM_RAZAO_SOCIAL
    data::Rows customers;   // COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CNPJ_CIC, NOM_FANTASIA; by NOM_RAZAO_SOCIAL
};
ChequeSearchLists loadChequeSearchLists(data::Database& db);

} // namespace fin::finance
