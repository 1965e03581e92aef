/*
 * Loads the lists that report parameter windows offer, and the company that heads report pages.
 * reportChoiceList picks one fixed SQL text for the choice and runs it in its own transaction.
 * reportCompany reads the name and logo path of the company with the lowest code.
 */
#include "finance/reports/choices.h"

#include "data/database.h"

namespace fin::finance {

// Every list renames its columns to CODIGO and NOME, so one picker can show any of them. Ties on a
// name are broken by code to keep the order stable. None and ChequeStatus return an empty list
// without opening a transaction.
data::Rows reportChoiceList(data::Database& db, ReportChoice choice)
{
    const char* sql = nullptr;
    switch (choice) {
    case ReportChoice::Bank:
        sql = "SELECT COD_BANCO AS CODIGO, NOM_BANCO AS NOME FROM BANCO ORDER BY COD_BANCO";
        break;
    case ReportChoice::Supplier:
        sql = "SELECT COD_FORNECEDOR AS CODIGO, NOM_RAZAO_SOCIAL AS NOME FROM FORNECEDOR "
              "ORDER BY NOM_RAZAO_SOCIAL, COD_FORNECEDOR";
        break;
    case ReportChoice::Customer:
        sql = "SELECT COD_CLIENTE AS CODIGO, NOM_RAZAO_SOCIAL AS NOME FROM CLIENTE ORDER BY NOM_RAZAO_SOCIAL, COD_CLIENTE";
        break;
    case ReportChoice::Seller:
        sql = "SELECT COD_VENDEDOR AS CODIGO, NOM_VENDEDOR AS NOME FROM VENDEDOR ORDER BY NOM_VENDEDOR, COD_VENDEDOR";
        break;
    case ReportChoice::DocumentType:
        sql = "SELECT COD_TIP_DOC AS CODIGO, DES_TIP_DOC AS NOME FROM TIP_DOCUMENTO ORDER BY DES_TIP_DOC, COD_TIP_DOC";
        break;
    case ReportChoice::None:
    case ReportChoice::ChequeStatus:
        return {};
    }
    return db.inTransaction([&](data::Transaction& tx) { return data::Statement(tx, QString::fromLatin1(sql)).query(); });
}

ReportCompany reportCompany(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        data::Statement st(tx, QStringLiteral("SELECT FIRST 1 NOM_RAZAO_SOCIAL, CAMINHO_LOGO FROM EMPRESA ORDER BY COD_EMP"));
        const auto row = st.queryOne();
        // With no company row the result is an empty name and logo, not an error.
        if (!row)
            return ReportCompany{};
        return ReportCompany{(*row)[QStringLiteral("NOM_RAZAO_SOCIAL")].toString().trimmed(),
                             (*row)[QStringLiteral("CAMINHO_LOGO")].toString().trimmed()};
    });
}

} // namespace fin::finance
