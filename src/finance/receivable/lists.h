#pragma once

#include "data/statement.h"

namespace fin::data {
class Database;
}

namespace fin::finance {

// The lists "&Incluir" of "Cadastro de Título a Receber" reloads. Choosing a
// row fills the code field; the columns are named as in the tables.
struct ReceivableEntryLists {
    data::Rows companies;       // COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA; by NOM_RAZAO_SOCIAL
    data::Rows documentTypes;   // COD_EMP, COD_TIP_DOC, DES_TIP_DOC; by DES_TIP_DOC
    data::Rows sellers;         // COD_EMP, COD_VENDEDOR, NOM_VENDEDOR; by NOM_VENDEDOR
    data::Rows customers;       // COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, NOM_FANTASIA; by NOM_RAZAO_SOCIAL
    // Every CONTA_CORRENTE row, whatever its company: COD_EMP, COD_BANCO,
    // COD_AGENCIA, COD_CONTA_CORRENTE, DIGITO_AGENCIA, DIGITO_CONTA_CORRENTE,
    // COD_NOSSO_NUM (the last number given); by bank, agency and account.
    data::Rows accounts;
};
ReceivableEntryLists loadReceivableEntryLists(data::Database& db);

// The search panels of the query and the customer record.
struct ReceivableQueryLists {
    data::Rows companies;
    data::Rows customers;
};
ReceivableQueryLists loadReceivableQueryLists(data::Database& db);

// The lists of the "Baixar título" page, loaded with each search.
struct ReceiptLists {
    data::Rows histories;   // HISTORICO_FIN credit codes (TIP_DEBITO = 'N'), every column
    data::Rows banks;       // every BANCO row: COD_BANCO, NOM_BANCO
    data::Rows agencies;    // every AGENCIA row: COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE
    data::Rows accounts;    // every CONTA_CORRENTE row: COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, ...
};
ReceiptLists loadReceiptLists(data::Database& db);

// The company list of the supplier record.
data::Rows loadCompanies(data::Database& db);

} // namespace fin::finance
