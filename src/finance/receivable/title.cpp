#include "finance/receivable/title.h"

#include "data/statement.h"

namespace fin::finance {

namespace {

std::optional<int> optInt(const data::Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

std::optional<base::Money> optMoney(const data::Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<base::Money>(v.toMoney());
}

std::optional<QString> optText(const data::Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

} // namespace

ReceivableTitle ReceivableTitle::fromRow(const data::Row& r)
{
    const auto at = [&r](const char* column) -> const data::Value& { return r[QString::fromLatin1(column)]; };
    ReceivableTitle t;
    t.codEmp = at("COD_EMP").toInt();
    t.codDoc = at("COD_DOC").toInt();
    t.codParc = at("COD_PARC").toInt();
    t.codCliente = at("COD_CLIENTE").toInt();
    t.codVendedor = optInt(at("COD_VENDEDOR"));
    t.datCadastro = at("DAT_CADASTRO").toDate();
    t.datVencimento = at("DAT_VENCIMENTO").toDate();
    t.datPgtoTotal = at("DAT_PGTO_TOTAL").toDate();
    t.vlrTitulo = optMoney(at("VLR_TITULO"));
    t.vlrRecebido = optMoney(at("VLR_RECEBIDO"));
    t.codPedido = optInt(at("COD_PEDIDO"));
    t.vlrFatura = optMoney(at("VLR_FATURA"));
    t.desObs = optText(at("DES_OBS"));
    t.vlrJuroDiario = optMoney(at("VLR_JURO_DIARIO"));
    t.codCarga = optInt(at("COD_CARGA"));
    t.vlrAbatimento = optMoney(at("VLR_ABATIMENTO"));
    t.codNossoNumero = optText(at("COD_NOSSO_NUMERO"));
    t.codCobrador = optInt(at("COD_COBRADOR"));
    t.tipPgto = optText(at("TIP_PGTO"));
    t.codUsuario = optInt(at("COD_USUARIO"));
    t.vlrMulta = optMoney(at("VLR_MULTA"));
    t.codBanco = optInt(at("COD_BANCO"));
    t.codAgencia = optText(at("COD_AGENCIA"));
    t.codConta = optText(at("COD_CONTA"));
    t.staSuspenso = optText(at("STA_SUSPENSO"));
    t.percMulta = optMoney(at("PERC_MULTA"));
    t.digitoAgencia = optText(at("DIGITO_AGENCIA"));
    t.codNotaFiscal = optInt(at("COD_NOTA_FISCAL"));
    t.vlrJuroRecebido = optMoney(at("VLR_JURO_RECEBIDO"));
    t.dataUltPagto = at("DATA_ULT_PAGTO").toDate();
    t.numOperacao = optInt(at("NUM_OPERACAO"));
    t.desTipDoc = at("DES_TIP_DOC").toString();
    t.nomCliente = at("NOM_RAZAO_SOCIAL").toString();
    t.nomVendedor = at("NOM_VENDEDOR").toString();
    t.nomFantasiaEmpresa = at("NOM_FANTASIA").toString();
    return t;
}

} // namespace fin::finance
