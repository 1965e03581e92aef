#pragma once

#include "data/statement.h"

#include <QString>

namespace fin::data {
class Database;
}

namespace fin::finance {

struct NossoNumeroResult {
    // cod_doc, cod_parc, cod_nota_fiscal, dat_cadastro, dat_vencimento,
    // dat_pgto_total, vlr_titulo, cod_nosso_numero, cod_cliente,
    // nom_razao_social; by due date, document and parcel.
    data::Rows rows;
    QString message;   // "Não foi encontrado nenhum dado para a pesquisa !" when empty
};

// "Consultar Título Pelo Nosso Número": the bank-collected titles (TIP_PGTO
// 1), paid and cancelled included, whose bank title number starts with the
// typed text exactly as typed (blanks included). The text is a bound value
// and only ever a prefix: a typed % or _ is an ordinary character.
NossoNumeroResult searchByNossoNumero(data::Database& db, const QString& typed);

} // namespace fin::finance
