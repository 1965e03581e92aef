#include "finance/receivable/nosso_numero.h"

#include "data/database.h"
#include "finance/receivable/texts.h"

namespace fin::finance {

namespace {

const char* const kByNossoNumero =
    "select conta_receber.cod_doc, conta_receber.cod_parc, conta_receber.cod_nota_fiscal, conta_receber.dat_cadastro,\n"
    "conta_receber.dat_vencimento, conta_receber.dat_pgto_total, conta_receber.vlr_titulo,\n"
    "conta_receber.cod_nosso_numero, cliente.cod_cliente, cliente.nom_razao_social\n"
    "from conta_receber\n"
    "join cliente on (cliente.cod_cliente = conta_receber.cod_cliente and cliente.cod_emp = conta_receber.cod_emp)\n"
    "where conta_receber.tip_pgto = 1\n"
    "and conta_receber.cod_nosso_numero like :cod_nosso ||'%' escape '\\'\n"
    "order by 5, 1, 2";

// The typed text as a LIKE pattern that matches only itself.
QString literalPattern(const QString& typed)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

NossoNumeroResult searchByNossoNumero(data::Database& db, const QString& typed)
{
    NossoNumeroResult r;
    r.rows = db.inTransaction([&](data::Transaction& tx) {
        return data::Statement(tx, QString::fromUtf8(kByNossoNumero))
            .set(QStringLiteral("cod_nosso"), literalPattern(typed))
            .query();
    });
    if (r.rows.empty())
        r.message = ReceivableTexts::nothingFound;
    return r;
}

} // namespace fin::finance
