#include "finance/receivable/lists.h"

#include "data/database.h"

namespace fin::finance {

namespace {

data::Rows rows(data::Transaction& tx, const char* sql)
{
    return data::Statement(tx, QString::fromUtf8(sql)).query();
}

data::Rows companies(data::Transaction& tx)
{
    return rows(tx, "SELECT COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA FROM EMPRESA ORDER BY NOM_RAZAO_SOCIAL");
}

data::Rows customers(data::Transaction& tx)
{
    return rows(tx, "SELECT COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, NOM_FANTASIA FROM CLIENTE ORDER BY NOM_RAZAO_SOCIAL");
}

data::Rows accounts(data::Transaction& tx)
{
    return rows(tx,
        "SELECT COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, DIGITO_AGENCIA, DIGITO_CONTA_CORRENTE, "
        "COD_NOSSO_NUM FROM CONTA_CORRENTE ORDER BY COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, COD_EMP");
}

} // namespace

ReceivableEntryLists loadReceivableEntryLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        ReceivableEntryLists l;
        l.companies = companies(tx);
        l.documentTypes = rows(tx, "SELECT COD_EMP, COD_TIP_DOC, DES_TIP_DOC FROM TIP_DOCUMENTO ORDER BY DES_TIP_DOC");
        l.sellers = rows(tx, "SELECT COD_EMP, COD_VENDEDOR, NOM_VENDEDOR FROM VENDEDOR ORDER BY NOM_VENDEDOR");
        l.customers = customers(tx);
        l.accounts = accounts(tx);
        return l;
    });
}

ReceivableQueryLists loadReceivableQueryLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) { return ReceivableQueryLists{companies(tx), customers(tx)}; });
}

ReceiptLists loadReceiptLists(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        ReceiptLists l;
        l.histories = rows(tx, "SELECT * FROM HISTORICO_FIN WHERE HISTORICO_FIN.TIP_DEBITO = 'N' ORDER BY COD_HISTORICO");
        l.banks = rows(tx, "SELECT COD_BANCO, NOM_BANCO FROM BANCO ORDER BY COD_BANCO");
        l.agencies = rows(tx,
            "SELECT COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE FROM AGENCIA ORDER BY COD_BANCO, COD_AGENCIA");
        l.accounts = accounts(tx);
        return l;
    });
}

data::Rows loadCompanies(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) { return companies(tx); });
}

} // namespace fin::finance
