#include "finance/retorno/match.h"

#include "common/errors.h"
#include "data/row_block.h"
#include "data/statement.h"
#include "finance/retorno/texts.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace fin::finance {

namespace {

// Numbers per query: each is one probe of the index on the bank title number,
// and a chunk's rows are held at once.
constexpr std::size_t kChunk = 8192;
// CONTA_RECEBER.COD_NOSSO_NUMERO: a longer number is on no title.
constexpr std::size_t kNumberWidth = 20;
constexpr int kNameWidth = 40;

// The open titles of the account among those of `from`, with their customer's name.
QString titlesSql(const QString& from, const QString& where)
{
    return QStringLiteral(
        "SELECT R.COD_NOSSO_NUMERO, R.COD_EMP, R.COD_DOC, R.COD_PARC, R.COD_CLIENTE, C.NOM_RAZAO_SOCIAL, "
        "R.DAT_VENCIMENTO, R.VLR_TITULO, R.VLR_RECEBIDO, R.VLR_JURO_RECEBIDO, R.VLR_ABATIMENTO, R.STA_CANCELADO "
        "FROM %1 "
        "LEFT JOIN CLIENTE C ON C.COD_EMP = R.COD_EMP AND C.COD_CLIENTE = R.COD_CLIENTE "
        "WHERE %2 "
        "AND R.COD_BANCO = :BANCO AND R.COD_AGENCIA = :AGENCIA AND R.COD_CONTA = :CONTA "
        "AND R.DAT_PGTO_TOTAL IS NULL AND R.TIP_PGTO = '1' AND R.STA_CANCELADO IS DISTINCT FROM 'S'")
        .arg(from, where);
}

// The numbers of the temporary table, each looked up once in the index.
QString chunkSql()
{
    return titlesSql(QStringLiteral("FIN_RETORNO_NUMERO N JOIN CONTA_RECEBER R ON R.COD_NOSSO_NUMERO = N.NUM"),
                     QStringLiteral("N.SEQ BETWEEN :DE AND :ATE"));
}

constexpr data::BlockField kNumberFields[] = {
    {"SEQ", data::BlockField::Int},
    {"NUM", data::BlockField::Text, kNumberWidth},
};

std::optional<base::Money> money(const data::Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<base::Money>(v.toMoney());
}

struct Found {
    int count = 0;
    std::int32_t title = FileMatches::kNotFound;
    cnab::SharedText name;
};

} // namespace

FileMatches matchTitles(data::Transaction& tx, const ReturnAccount& account, std::vector<cnab::ReturnRow>& rows,
                        const ReturnProgress& progress, int from, int to)
{
    // Each number once, however many details carry it.
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    std::unordered_map<std::string, Found> byNumber;
    byNumber.reserve(rows.size());
    std::vector<const std::string*> numbers;
    for (const cnab::ReturnRow& row : rows) {
        keys.push_back(row.titleKey());
        const std::string& key = keys.back();
        // A longer number is on no title; nor is one a reader would never
        // give (they give digits), which the temporary table could not carry.
        if (key.empty() || key.size() > kNumberWidth
            || !std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 0x7f; }))
            continue;
        const auto [it, added] = byNumber.try_emplace(key);
        if (added)
            numbers.push_back(&it->first);
    }

    // In numeric order: titles numbered one after another were entered one
    // after another, so their rows and index entries lie close together.
    std::sort(numbers.begin(), numbers.end(), [](const std::string* a, const std::string* b) {
        return a->size() != b->size() ? a->size() < b->size() : *a < *b;
    });

    FileMatches out;
    out.titles.reserve(numbers.size());
    const auto take = [&](const data::Rows& found) {
        for (const data::Row& r : found) {
            const auto it = byNumber.find(r.at(0).toString().trimmed().toStdString());
            if (it == byNumber.end())
                continue;
            Found& f = it->second;
            if (++f.count > 1)
                continue;
            MatchedTitle t;
            t.codNossoNumero = r.at(0).toString();
            t.codEmp = r.at(1).toInt();
            t.codDoc = r.at(2).toInt();
            t.codParc = r.at(3).toInt();
            t.codCliente = r.at(4).toInt();
            f.name = cnab::SharedText(cnab::cutToWidth(r.at(5).toString().toStdString(), kNameWidth));
            t.datVencimento = r.at(6).toDate();
            t.vlrTitulo = money(r.at(7));
            t.vlrRecebido = money(r.at(8));
            t.vlrJuroRecebido = money(r.at(9));
            t.vlrAbatimento = money(r.at(10));
            if (!r.at(11).isNull())
                t.staCancelado = r.at(11).toString();
            f.title = static_cast<std::int32_t>(out.titles.size());
            out.titles.push_back(std::move(t));
        }
    };
    // The numbers go into the temporary table (the readers hand over digits
    // only) and are joined a chunk at a time, each looked up once in the index.
    if (!numbers.empty()) {
        const auto fill = data::bulkInsert(tx, QStringLiteral("FIN_RETORNO_NUMERO"), kNumberFields);
        for (std::size_t i = 0; i < numbers.size(); ++i)
            fill->integer(static_cast<std::int64_t>(i)).text(QString::fromStdString(*numbers[i])).endRow();
        fill->finish();
        data::Statement q(tx, chunkSql());
        q.set(QStringLiteral("BANCO"), account.codBanco)
            .set(QStringLiteral("AGENCIA"), account.codAgencia)
            .set(QStringLiteral("CONTA"), account.codContaCorrente);
        for (std::size_t start = 0; start < numbers.size(); start += kChunk) {
            const std::size_t end = std::min(start + kChunk, numbers.size());
            q.set(QStringLiteral("DE"), static_cast<std::int32_t>(start))
                .set(QStringLiteral("ATE"), static_cast<std::int32_t>(end - 1));
            take(q.query());
            if (progress && !progress(from + static_cast<int>(static_cast<std::size_t>(to - from) * end / numbers.size())))
                throw common::SilentAbort();
        }
    }

    // Each name and message held once, whatever the number of rows showing it.
    const cnab::SharedText notFound(ReturnTexts::notFound.toStdString());
    const cnab::SharedText ambiguous(ReturnTexts::ambiguous.toStdString());
    out.rowTitle.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        cnab::ReturnRow& row = rows[i];
        const auto it = byNumber.find(keys[i]);
        const Found* f = it == byNumber.end() ? nullptr : &it->second;
        if (f && f->count == 1) {
            const MatchedTitle& t = out.titles[static_cast<std::size_t>(f->title)];
            row.COD_CLIENTE = t.codCliente;
            row.RAZAO_CLIENTE = f->name;
            out.rowTitle.push_back(f->title);
        } else {
            row.COD_CLIENTE = 0;
            row.RAZAO_CLIENTE = f && f->count > 1 ? ambiguous : notFound;
            out.rowTitle.push_back(f && f->count > 1 ? FileMatches::kAmbiguous : FileMatches::kNotFound);
        }
    }
    return out;
}

} // namespace fin::finance
