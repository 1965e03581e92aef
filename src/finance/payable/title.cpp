/*
 * Builds a PayableTitle from one row of the open-payables query, reading each column by name.
 * Nullable columns go through data::optionalInt, optionalMoney and optionalText, so their values
 * can stay absent. The key codes are read with toInt and the joined names with toString. DES_NOM
 * comes from the buyer left join, so it is null for a title without a buyer.
 */
#include "finance/payable/title.h"

#include "data/optional_value.h"
#include "data/statement.h"

namespace fin::finance {

PayableTitle PayableTitle::fromRow(const data::Row& r)
{
    PayableTitle t;
    t.codEmp = r[QStringLiteral("COD_EMP")].toInt();
    t.codDoc = r[QStringLiteral("COD_DOC")].toInt();
    t.codParc = r[QStringLiteral("COD_PARC")].toInt();
    t.codFornecedor = r[QStringLiteral("COD_FORNECEDOR")].toInt();
    t.codTipDoc = r[QStringLiteral("COD_TIP_DOC")].toInt();
    // Optional, since a title may be entered without a buyer.
    t.codComprador = data::optionalInt(r[QStringLiteral("COD_COMPRADOR")]);
    t.datCadastro = r[QStringLiteral("DAT_CADASTRO")].toDate();
    t.datEmissao = r[QStringLiteral("DAT_EMISSAO")].toDate();
    t.datVencimento = r[QStringLiteral("DAT_VENCIMENTO")].toDate();
    // The open-payables query only returns rows where this column is null.
    t.datPgtoTotal = r[QStringLiteral("DAT_PGTO_TOTAL")].toDate();
    t.vlrTitulo = data::optionalMoney(r[QStringLiteral("VLR_TITULO")]);
    t.vlrPgto = data::optionalMoney(r[QStringLiteral("VLR_PGTO")]);
    t.codPedido = data::optionalInt(r[QStringLiteral("COD_PEDIDO")]);
    // The column name is the one the entry inserts into CONTA_PAGAR.
    t.vlrNotaFiscal = data::optionalMoney(r[QStringLiteral("VLR_NOTA_FICAL")]);
    t.desObs = data::optionalText(r[QStringLiteral("DES_OBS")]);
    t.vlrJuroDiario = data::optionalMoney(r[QStringLiteral("VLR_JURO_DIARIO")]);
    t.vlrMultaPg = data::optionalMoney(r[QStringLiteral("VLR_MULTA_PG")]);
    t.vlrJuroPg = data::optionalMoney(r[QStringLiteral("VLR_JURO_PG")]);
    t.codBancoPagto = data::optionalInt(r[QStringLiteral("COD_BANCO_PAGTO")]);
    // Agency and account are read as text, while the bank code is an int.
    t.codAgPagto = data::optionalText(r[QStringLiteral("COD_AG_PAGTO")]);
    t.codContaPagto = data::optionalText(r[QStringLiteral("COD_CONTA_PAGTO")]);
    t.desTipDoc = r[QStringLiteral("DES_TIP_DOC")].toString();
    t.nomFornecedor = r[QStringLiteral("NOM_RAZAO_SOCIAL")].toString();
    t.nomComprador = r[QStringLiteral("DES_NOM")].toString();
    t.nomFantasiaEmpresa = r[QStringLiteral("NOM_FANTASIA")].toString();
    return t;
}

} // namespace fin::finance
