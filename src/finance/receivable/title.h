#pragma once

#include "base/date.h"
#include "base/money.h"

#include <QString>

#include <optional>

namespace fin::data {
class Row;
}

namespace fin::finance {

// One open receivable as the search listed it. Empty columns stay empty
// (nullopt, null date): the title is later updated only if it still holds
// exactly these values.
struct ReceivableTitle {
    // Identity.
    int codEmp = 0;
    int codDoc = 0;
    int codParc = 0;
    int codCliente = 0;

    std::optional<int> codVendedor;
    base::Date datCadastro;
    base::Date datVencimento;
    base::Date datPgtoTotal;                    // null: open
    std::optional<base::Money> vlrTitulo;
    std::optional<base::Money> vlrRecebido;
    std::optional<int> codPedido;
    std::optional<base::Money> vlrFatura;
    std::optional<QString> desObs;
    std::optional<base::Money> vlrJuroDiario;
    std::optional<int> codCarga;
    std::optional<base::Money> vlrAbatimento;
    std::optional<QString> codNossoNumero;
    std::optional<int> codCobrador;
    std::optional<QString> tipPgto;
    std::optional<int> codUsuario;
    std::optional<base::Money> vlrMulta;
    std::optional<int> codBanco;
    std::optional<QString> codAgencia;
    std::optional<QString> codConta;
    std::optional<QString> staSuspenso;
    std::optional<base::Money> percMulta;
    std::optional<QString> digitoAgencia;
    std::optional<int> codNotaFiscal;
    std::optional<base::Money> vlrJuroRecebido;
    base::Date dataUltPagto;
    std::optional<int> numOperacao;

    // Joined, for display.
    QString desTipDoc;            // TIP_DOCUMENTO.DES_TIP_DOC
    QString nomCliente;           // CLIENTE.NOM_RAZAO_SOCIAL
    QString nomVendedor;          // VENDEDOR.NOM_VENDEDOR; empty when the title has no seller
    QString nomFantasiaEmpresa;   // EMPRESA.NOM_FANTASIA

    // A row of the open-receivables search.
    static ReceivableTitle fromRow(const data::Row& row);
};

} // namespace fin::finance
