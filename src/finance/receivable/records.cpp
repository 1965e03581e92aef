/*
 * Searches the customer and supplier records, reads the cheques of a receipt operation and
 * reassigns a payable title's management account. Both record searches go through search, which
 * validates the two panel codes with readSearchCodes before binding them to that query's own
 * parameter names. payableIdentityOf reads the key of a supplier-title row, and
 * ReclassifyPayableAccount uses that key, with the account shown when the row was listed, to
 * update that one row.
 */
#include "finance/receivable/records.h"

#include "common/errors.h"
#include "data/database.h"
#include "data/row.h"
#include "finance/common/listed_row.h"
#include "finance/receivable/query.h"
#include "finance/receivable/texts.h"

namespace fin::finance {

namespace {

using F = ReceivableFields;
using T = ReceivableTexts;

// Open, paid and cancelled titles alike. The seller is optional at entry:
// an outer join, so a title without one is listed.
const char* const kCustomerTitles =
    "SELECT CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC, CONTA_RECEBER.COD_CLIENTE, CONTA_RECEBER.DAT_CADASTRO,\n"
    "CONTA_RECEBER.DAT_VENCIMENTO, CONTA_RECEBER.DAT_PGTO_TOTAL, CONTA_RECEBER.VLR_TITULO, CONTA_RECEBER.COD_VENDEDOR,\n"
    "CONTA_RECEBER.COD_EMP, CONTA_RECEBER.VLR_RECEBIDO, CONTA_RECEBER.COD_PEDIDO, CONTA_RECEBER.VLR_FATURA,\n"
    "CONTA_RECEBER.DES_OBS, CONTA_RECEBER.VLR_JURO_DIARIO, CONTA_RECEBER.COD_CARGA, CONTA_RECEBER.VLR_ABATIMENTO,\n"
    "CONTA_RECEBER.COD_NOSSO_NUMERO, CONTA_RECEBER.COD_COBRADOR, CONTA_RECEBER.TIP_PGTO, CONTA_RECEBER.COD_USUARIO,\n"
    "CONTA_RECEBER.VLR_MULTA, CONTA_RECEBER.COD_BANCO, CONTA_RECEBER.COD_AGENCIA, CONTA_RECEBER.COD_CONTA,\n"
    "CONTA_RECEBER.STA_SUSPENSO, CONTA_RECEBER.PERC_MULTA, CONTA_RECEBER.DIGITO_AGENCIA, CONTA_RECEBER.COD_NOTA_FISCAL,\n"
    "CONTA_RECEBER.VLR_JURO_RECEBIDO, CONTA_RECEBER.DATA_ULT_PAGTO, CONTA_RECEBER.NUM_OPERACAO,\n"
    "CLIENTE.NOM_RAZAO_SOCIAL, VENDEDOR.NOM_VENDEDOR, EMPRESA.NOM_FANTASIA\n"
    "FROM CONTA_RECEBER\n"
    "JOIN CLIENTE ON ( CLIENTE.COD_CLIENTE = CONTA_RECEBER.COD_CLIENTE AND CLIENTE.COD_EMP = CONTA_RECEBER.COD_EMP)\n"
    "LEFT JOIN VENDEDOR ON ( VENDEDOR.COD_VENDEDOR = CONTA_RECEBER.COD_VENDEDOR\n"
    "    AND VENDEDOR.COD_EMP = CONTA_RECEBER.COD_EMP)\n"
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_RECEBER.COD_EMP)\n"
    "WHERE CONTA_RECEBER.COD_EMP = :EMP AND CONTA_RECEBER.COD_CLIENTE = :CODCLIE\n"
    "ORDER BY DAT_VENCIMENTO ASC";

// The num_operacao > 0 test means a non-positive operation number never lists any cheque.
const char* const kCheques =
    "select * from conta_cheque_rc\n"
    "where conta_cheque_rc.num_operacao = :num_oper and conta_cheque_rc.num_operacao > 0\n"
    "ORDER BY conta_cheque_rc.cod_banco, conta_cheque_rc.cod_agencia, conta_cheque_rc.cod_conta,\n"
    "conta_cheque_rc.numero_cheque, conta_cheque_rc.dat_vencimento";

// Lists every title of the supplier in the company, paid or not, ordered by due date.
const char* const kSupplierTitles =
    "select conta_pagar.*, fornecedor.nom_razao_social\n"
    "from conta_pagar, fornecedor\n"
    "where conta_pagar.cod_emp = :cod_emp\n"
    "and conta_pagar.cod_fornecedor = fornecedor.cod_fornecedor\n"
    "and conta_pagar.cod_emp = fornecedor.cod_emp\n"
    "and conta_pagar.cod_fornecedor = :cod_fornec\n"
    "order by conta_pagar.DAT_VENCIMENTO";

// The parameter names differ between the customer query (upper case) and the supplier query (lower
// case), so the caller passes them. No rows sets the not-found message.
RecordSearchResult search(data::Database& db, const char* sql, const QString& empParam, const QString& codeParam,
                          const SearchCodes& codes)
{
    RecordSearchResult r;
    r.rows = db.inTransaction([&](data::Transaction& tx) {
        return data::Statement(tx, QString::fromUtf8(sql)).set(empParam, codes.codEmp).set(codeParam, codes.code).query();
    });
    if (r.rows.empty())
        r.message = T::notFound;
    return r;
}

} // namespace

RecordSearchResult searchCustomerRecord(data::Database& db, const QString& codEmp, const QString& codCliente)
{
    return search(db, kCustomerTitles, QStringLiteral("EMP"), QStringLiteral("CODCLIE"),
                  readSearchCodes(codEmp, codCliente, F::codCliente));
}

// Unpaid and due strictly before today: a title due today is not overdue, and one with no due date
// never is.
bool isOverdue(const data::Row& title, const base::Date& today)
{
    const data::Value& due = title[QStringLiteral("DAT_VENCIMENTO")];
    return title[QStringLiteral("DAT_PGTO_TOTAL")].isNull() && !due.isNull() && due.toDate() < today;
}

// With no operation number, -1 is bound; the query's num_operacao > 0 test then yields no rows.
data::Rows chequesOfOperation(data::Database& db, const std::optional<int>& numOperacao)
{
    return db.inTransaction([&](data::Transaction& tx) {
        return data::Statement(tx, QString::fromUtf8(kCheques))
            .set(QStringLiteral("num_oper"), numOperacao.value_or(-1))
            .query();
    });
}

RecordSearchResult searchSupplierRecord(data::Database& db, const QString& codEmp, const QString& codFornecedor)
{
    return search(db, kSupplierTitles, QStringLiteral("cod_emp"), QStringLiteral("cod_fornec"),
                  readSearchCodes(codEmp, codFornecedor, F::codFornecedor));
}

// Reads the five key columns of a row from the supplier-record search, whose conta_pagar.*
// supplies them.
PayableIdentity payableIdentityOf(const data::Row& r)
{
    return {r[QStringLiteral("COD_EMP")].toInt(), r[QStringLiteral("COD_DOC")].toInt(),
            r[QStringLiteral("COD_PARC")].toInt(), r[QStringLiteral("COD_FORNECEDOR")].toInt(),
            r[QStringLiteral("COD_TIP_DOC")].toInt()};
}

// The new management account must exist in CONTA, or the message names the code typed. The update
// addresses the title by its key, with the account it was listed with given as the expected value.
// The helper reports its cases through T::titleBusy and T::recordChanged.
QString ReclassifyPayableAccount(data::Database& db, const PayableIdentity& t, const std::optional<int>& listedAccount,
                                 int codConta)
{
    db.inTransaction([&](data::Transaction& tx) {
        const bool known = data::Statement(tx, QStringLiteral("SELECT 1 FROM CONTA WHERE COD_CONTA = :COD"))
                               .set(QStringLiteral("COD"), codConta)
                               .queryOne()
                               .has_value();
        if (!known)
            throw common::UserError(T::unknownManagementAccount + QString::number(codConta));
        updateListedRow<common::UserError>(tx,
                                           {"CONTA_PAGAR",
                                            {{"COD_CONTA", codConta}},
                                            {{"COD_EMP", t.codEmp},
                                             {"COD_DOC", t.codDoc},
                                             {"COD_PARC", t.codParc},
                                             {"COD_FORNECEDOR", t.codFornecedor},
                                             {"COD_TIP_DOC", t.codTipDoc}},
                                            {{"COD_CONTA", listedAccount}},
                                            {}},
                                           T::titleBusy, T::recordChanged);
    });
    // Returned only after the transaction's lambda has finished without throwing.
    return T::reclassified;
}

} // namespace fin::finance
