/*
 * Writes one cash or bank movement row through data::insertRow, mapping each struct field to its
 * column. The key comes from the caller rather than from the struct. Cash rows carry COD_CAIXA
 * kCodCaixa and the receipt columns, while bank rows carry bank, agency and current account
 * instead. The complement is cut to kComplementoWidth here as well.
 */
#include "finance/cashbank/movements.h"

#include "data/row.h"

namespace fin::finance {

void insertCashMovement(data::Transaction& tx, const CashMovement& m, const base::DateTime& key)
{
    // The key is passed in because the caller, through insertWithServerKey, chooses it.
    data::insertRow(tx, "MOVIMENTO_CAIXA",
                    {{"COD_EMP", m.codEmp},
                     {"COD_MOVIMENTO", key},
                     {"COD_CAIXA", kCodCaixa},
                     {"COD_HISTORICO", m.codHistorico},
                     {"COD_USUARIO", m.codUsuario},
                     {"DES_COMPLEMENTO", m.complemento.left(kComplementoWidth)},
                     {"VLR_MOVIMENTO", m.valor},
                     {"DATA_MOVIMENTO", m.data},
                     {"COD_CONTA", m.codConta},
                     {"LANC_INDIVIDUAL", m.lancIndividual},
                     {"CPF_CNPJ", m.cpfCnpj},
                     {"NOME_RAZAO", m.nomeRazao},
                     {"TEXTO_RECIBO", m.textoRecibo}});
}

void insertBankMovement(data::Transaction& tx, const BankMovement& m, const base::DateTime& key)
{
    // No COD_CAIXA, CPF_CNPJ, NOME_RAZAO or TEXTO_RECIBO columns are written for bank rows.
    data::insertRow(tx, "MOVIMENTO_BANCO",
                    {{"COD_EMP", m.codEmp},
                     {"COD_MOVIMENTO", key},
                     {"COD_BANCO", m.codBanco},
                     {"COD_AGENCIA", m.codAgencia},
                     {"COD_CONTA_CORRENTE", m.codContaCorrente},
                     {"COD_HISTORICO", m.codHistorico},
                     {"COD_USUARIO", m.codUsuario},
                     {"DES_COMPLEMENTO", m.complemento.left(kComplementoWidth)},
                     {"VLR_MOVIMENTO", m.valor},
                     {"DATA_MOVIMENTO", m.data},
                     {"COD_CONTA", m.codConta},
                     {"LANC_INDIVIDUAL", m.lancIndividual}});
}

} // namespace fin::finance
