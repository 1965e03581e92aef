/*
 * Converts one row of the open-receivables search into a ReceivableTitle, reading each column by
 * name. Empty listed columns stay empty, because the guarded update in title_store later requires
 * the row to still hold exactly these values. The joined names are read only for display.
 */
#include "finance/receivable/title.h"

#include "data/optional_value.h"
#include "data/statement.h"

namespace fin::finance {

ReceivableTitle ReceivableTitle::fromRow(const data::Row& r)
{
    // Wraps the lookup so each read names only its ASCII column.
    const auto at = [&r](const char* column) -> const data::Value& { return r[QString::fromLatin1(column)]; };
    ReceivableTitle t;
    // The four identity columns are plain ints; they become the key of every later update of the
    // title.
    t.codEmp = at("COD_EMP").toInt();
    t.codDoc = at("COD_DOC").toInt();
    t.codParc = at("COD_PARC").toInt();
    t.codCliente = at("COD_CLIENTE").toInt();
    t.codVendedor = data::optionalInt(at("COD_VENDEDOR"));
    // Dates are read as base::Date, which stays null for an empty column; a null DAT_PGTO_TOTAL
    // marks the title open.
    t.datCadastro = at("DAT_CADASTRO").toDate();
    t.datVencimento = at("DAT_VENCIMENTO").toDate();
    t.datPgtoTotal = at("DAT_PGTO_TOTAL").toDate();
    t.vlrTitulo = data::optionalMoney(at("VLR_TITULO"));
    t.vlrRecebido = data::optionalMoney(at("VLR_RECEBIDO"));
    t.codPedido = data::optionalInt(at("COD_PEDIDO"));
    t.vlrFatura = data::optionalMoney(at("VLR_FATURA"));
    t.desObs = data::optionalText(at("DES_OBS"));
    t.vlrJuroDiario = data::optionalMoney(at("VLR_JURO_DIARIO"));
    t.codCarga = data::optionalInt(at("COD_CARGA"));
    t.vlrAbatimento = data::optionalMoney(at("VLR_ABATIMENTO"));
    t.codNossoNumero = data::optionalText(at("COD_NOSSO_NUMERO"));
    t.codCobrador = data::optionalInt(at("COD_COBRADOR"));
    t.tipPgto = data::optionalText(at("TIP_PGTO"));
    t.codUsuario = data::optionalInt(at("COD_USUARIO"));
    t.vlrMulta = data::optionalMoney(at("VLR_MULTA"));
    t.codBanco = data::optionalInt(at("COD_BANCO"));
    t.codAgencia = data::optionalText(at("COD_AGENCIA"));
    t.codConta = data::optionalText(at("COD_CONTA"));
    t.staSuspenso = data::optionalText(at("STA_SUSPENSO"));
    t.percMulta = data::optionalMoney(at("PERC_MULTA"));
    t.digitoAgencia = data::optionalText(at("DIGITO_AGENCIA"));
    t.codNotaFiscal = data::optionalInt(at("COD_NOTA_FISCAL"));
    t.vlrJuroRecebido = data::optionalMoney(at("VLR_JURO_RECEBIDO"));
    t.dataUltPagto = at("DATA_ULT_PAGTO").toDate();
    t.numOperacao = data::optionalInt(at("NUM_OPERACAO"));
    // Joined display names are plain strings and take no part in the update guard.
    t.desTipDoc = at("DES_TIP_DOC").toString();
    t.nomCliente = at("NOM_RAZAO_SOCIAL").toString();
    t.nomVendedor = at("NOM_VENDEDOR").toString();
    t.nomFantasiaEmpresa = at("NOM_FANTASIA").toString();
    return t;
}

} // namespace fin::finance
