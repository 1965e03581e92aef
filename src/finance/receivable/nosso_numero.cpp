#include "finance/receivable/nosso_numero.h"

#include "data/database.h"
#include "finance/receivable/texts.h"

namespace fin::finance {

namespace {

// A prefix taken literally (a typed % or _ is an ordinary character, a blank
// counts), and one the index on the number can serve.
const char* const kByNossoNumero =
    "select conta_receber.cod_doc, conta_receber.cod_parc, conta_receber.cod_nota_fiscal, conta_receber.dat_cadastro,\n"
    "conta_receber.dat_vencimento, conta_receber.dat_pgto_total, conta_receber.vlr_titulo,\n"
    "conta_receber.cod_nosso_numero, cliente.cod_cliente, cliente.nom_razao_social\n"
    "from conta_receber\n"
    "join cliente on (cliente.cod_cliente = conta_receber.cod_cliente and cliente.cod_emp = conta_receber.cod_emp)\n"
    "where conta_receber.tip_pgto = 1\n"
    "and conta_receber.cod_nosso_numero starting with :cod_nosso\n"
    "order by 5, 1, 2";

constexpr int kNossoNumeroWidth = 20;   // CONTA_RECEBER.COD_NOSSO_NUMERO

} // namespace

NossoNumeroResult searchByNossoNumero(data::Database& db, const QString& typed)
{
    NossoNumeroResult r;
    // No stored number (20 characters at most) starts with a longer text.
    if (typed.size() > kNossoNumeroWidth) {
        r.message = ReceivableTexts::nothingFound;
        return r;
    }
    r.rows = db.inTransaction([&](data::Transaction& tx) {
        return data::Statement(tx, QString::fromUtf8(kByNossoNumero))
            .set(QStringLiteral("cod_nosso"), typed)
            .query();
    });
    if (r.rows.empty())
        r.message = ReceivableTexts::nothingFound;
    return r;
}

} // namespace fin::finance
