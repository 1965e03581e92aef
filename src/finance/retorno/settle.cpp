#include "finance/retorno/settle.h"

#include "common/errors.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/row.h"
#include "data/statement.h"
#include "data/timestamp.h"
#include "finance/retorno/fingerprint.h"
#include "finance/retorno/history_keys.h"
#include "finance/retorno/settle_batch.h"
#include "finance/retorno/texts.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>

namespace fin::finance {

namespace {

using Result = ReturnSettleLine::Result;

// Tries for one history row whose key other workstations keep taking.
constexpr int kKeyAttempts = 50;
// Rows skipped that the closing message lists one by one.
constexpr int kListedSkips = 20;

bool paidRow(const ReturnTable& table, int i)
{
    const auto& code = table.row(i).COD_MOT_OCORRENCIA;
    return code && settlesOccurrence(table.layout(), *code);
}

QString numberOf(const cnab::ReturnRow& row)
{
    const std::string_view n = row.NOSSO_NUMERO.view();
    return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
}

// The title, still open and as loaded, becomes paid. Returns false when it
// was changed or settled since.
bool updateTitle(data::RowWriter& w, const MatchedTitle& t, const ReturnAccount& account, const cnab::ReturnRow& row,
                 const base::Date& paidOn, const base::Date& today)
{
    const data::RowUpdate u{
        "CONTA_RECEBER",
        {{"VLR_RECEBIDO", row.VALOR_PAGO.value_or(base::Money{})},
         {"VLR_JURO_RECEBIDO", row.VALOR_JUROS.value_or(base::Money{})},
         {"DATA_RETORNO", today},
         {"DES_OBS", ReturnTexts::titleRemark},
         {"DAT_PGTO_TOTAL", paidOn}},
        {{"COD_EMP", t.codEmp}, {"COD_DOC", t.codDoc}, {"COD_PARC", t.codParc}, {"COD_CLIENTE", t.codCliente}},
        {{"DAT_VENCIMENTO", t.datVencimento},
         {"VLR_TITULO", t.vlrTitulo},
         {"VLR_RECEBIDO", t.vlrRecebido},
         {"VLR_JURO_RECEBIDO", t.vlrJuroRecebido},
         {"VLR_ABATIMENTO", t.vlrAbatimento},
         {"STA_CANCELADO", t.staCancelado},
         {"COD_NOSSO_NUMERO", t.codNossoNumero},
         {"TIP_PGTO", QStringLiteral("1")},
         {"COD_BANCO", account.codBanco},
         {"COD_AGENCIA", account.codAgencia},
         {"COD_CONTA", account.codContaCorrente}},
        {"DAT_PGTO_TOTAL"}};
    return w.update(u) == 1;
}

// The settlement history row under the title's own identity. The due date
// and face value are those the bank reports; a bank that leaves them empty
// gets the title's own.
void insertHistory(data::RowWriter& w, HistoryKeys& keys, const base::DateTime& key, const MatchedTitle& t,
                   const cnab::ReturnRow& row, const base::Date& paidOn)
{
    data::ColumnValues values = {
        {"COD_HISTORICO", key},
        {"COD_EMP", t.codEmp},
        {"COD_DOC", t.codDoc},
        {"COD_PARC", t.codParc},
        {"COD_CLIENTE", t.codCliente},
        {"DAT_VENCIMENTO", row.DT_VENCIMENTO ? *row.DT_VENCIMENTO : t.datVencimento},
        {"DAT_PGTO_TOTAL", paidOn},
        {"VLR_TITULO", row.VALOR_TITULO ? row.VALOR_TITULO.get() : t.vlrTitulo},
        {"VLR_RECEBIDO", row.VALOR_PAGO.value_or(base::Money{})},
        {"VLR_JURO_DIARIO", row.VALOR_JUROS.value_or(base::Money{})},
        {"DES_OBS", ReturnTexts::historyRemark},
        {"STA_BAIXA", QStringLiteral("S")},
    };
    for (int attempt = 1;; ++attempt) {
        try {
            w.insert("HIST_CONTA_RECEBER", values);
            return;
        } catch (const data::UniqueViolationError&) {
            // Another workstation took the key after it was chosen; the
            // failed insert left nothing behind.
            if (attempt >= kKeyAttempts)
                throw;
            values.front().value = keys.replacement();
        }
    }
}

QString closingMessage(const ReturnTable& table, const ReturnSettleOutcome& o)
{
    QString text = ReturnTexts::settled + QStringLiteral("\n\n")
        + ReturnTexts::settledSummary.arg(o.settled).arg(o.skipped).arg(o.notFound);
    if (o.skipped == 0)
        return text;
    text += QStringLiteral("\n\n") + ReturnTexts::skippedHeader;
    int listed = 0;
    for (const ReturnSettleLine& l : o.lines) {
        if (l.result != Result::Skipped)
            continue;
        if (listed++ == kListedSkips) {
            text += u'\n' + ReturnTexts::skippedMore.arg(o.skipped - kListedSkips);
            break;
        }
        text += QStringLiteral("\n%1: %2").arg(numberOf(table.row(l.row)), l.reason);
    }
    return text;
}

QString userOf(data::Transaction& tx, const QString& given)
{
    if (!given.isEmpty())
        return given;
    if (const QString login = workstationUser(); !login.isEmpty())
        return login;
    return data::Statement(tx, QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")).queryOne()->at(0).toString().trimmed();
}

} // namespace

ReturnSettleOutcome settleReturn(data::Database& db, const ReturnTable& table, const ReturnSettleOptions& options,
                                 const ReturnProgress& progress)
{
    ensureFingerprintTable(db);
    data::Transaction tx(db);

    // Files whose paid rows this settlement acts on, and how many it settles of each.
    std::vector<int> settledOfFile(table.files().size(), -1);
    for (int i = 0; i < table.size(); ++i) {
        if (!paidRow(table, i))
            continue;
        settledOfFile[static_cast<std::size_t>(table.fileIndex(i))] = 0;
    }
    for (std::size_t f = 0; f < table.files().size(); ++f) {
        const LoadedReturnFile& file = table.files()[f];
        if (settledOfFile[f] < 0)
            continue;
        if (const auto before = findSettledFile(tx, file.account.codBanco, file.sha256))
            throw common::UserError(alreadySettledMessage(*before));
    }

    ReturnSettleOutcome out;
    out.lines.reserve(static_cast<std::size_t>(table.size()));
    std::vector<int> tried;   // rows whose title is updated, in table order
    for (int i = 0; i < table.size(); ++i) {
        ReturnSettleLine line{i, Result::Passed, {}};
        if (!paidRow(table, i)) {
            // listed only
        } else if (table.match(i) == ReturnMatch::NotFound) {
            line.result = Result::NotFound;
            line.reason = ReturnTexts::notFound;
        } else if (table.match(i) == ReturnMatch::Ambiguous) {
            line.result = Result::Skipped;
            line.reason = ReturnTexts::ambiguous;
        } else if (!table.row(i).DT_OCORRENCIA) {
            line.result = Result::Skipped;
            line.reason = ReturnTexts::reasonNoDate;
        } else {
            tried.push_back(i);
        }
        out.lines.push_back(std::move(line));
    }

    // One key per row tried, increasing in table order.
    const base::DateTime now = data::serverTimestamp(tx);
    HistoryKeys keys(tx, now, static_cast<int>(tried.size()));
    std::vector<base::DateTime> keyOf;
    keyOf.reserve(tried.size());
    for (std::size_t j = 0; j < tried.size(); ++j)
        keyOf.push_back(keys.next());

    // The titles in their own order: their rows lie close together in the
    // database, and two rows of one title meet, the first in table order first.
    std::vector<std::size_t> order(tried.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto identity = [&](std::size_t j) {
        const MatchedTitle* t = table.title(tried[j]);
        return std::tuple{t->codEmp, t->codDoc, t->codParc, t->codCliente};
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return identity(a) < identity(b); });

    // The first row of each title goes in the blocks of the batch; the rest,
    // and the titles of any block a lock or a taken key stopped, go
    // one by one below, so every title ends as it would there.
    std::vector<std::optional<bool>> decided(tried.size());
    std::vector<std::size_t> batched;   // indices into `tried`, in the titles' order
    std::vector<BatchTitle> batch;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t j = order[k];
        if (k > 0 && identity(order[k - 1]) == identity(j))
            continue;
        const int i = tried[j];
        const cnab::ReturnRow& row = table.row(i);
        const MatchedTitle& t = *table.title(i);
        BatchTitle b{&t,
                     &table.file(i).account,
                     row.VALOR_PAGO.value_or(base::Money{}),
                     row.VALOR_JUROS.value_or(base::Money{}),
                     *row.DT_OCORRENCIA,
                     row.DT_VENCIMENTO ? *row.DT_VENCIMENTO : t.datVencimento,
                     row.VALOR_TITULO ? std::optional<base::Money>(row.VALOR_TITULO.get()) : t.vlrTitulo,
                     keyOf[j]};
        if (!BatchSettler::fits(b))
            continue;
        batched.push_back(j);
        batch.push_back(std::move(b));
    }
    std::size_t processed = 0;
    const auto report = [&](std::size_t done) {
        done = std::min(done, tried.size());   // a block undone is counted again below
        if (progress && !tried.empty()
            && !progress(static_cast<int>(static_cast<std::int64_t>(done) * 100 / static_cast<std::int64_t>(tried.size()))))
            throw common::SilentAbort();
    };
    if (!batch.empty()) {
        BatchSettler settler(tx, now.date);
        const std::vector<std::optional<bool>> ok = settler.settle(batch, report);
        for (std::size_t k = 0; k < batch.size(); ++k)
            decided[batched[k]] = ok[k];
        processed = batch.size();
        report(processed);
    }

    data::RowWriter w(tx);
    std::optional<std::tuple<int, int, int, int>> lastSettled;
    for (const std::size_t j : order) {
        const int i = tried[j];
        ReturnSettleLine& line = out.lines[static_cast<std::size_t>(i)];
        const cnab::ReturnRow& row = table.row(i);
        const MatchedTitle& t = *table.title(i);
        if (decided[j]) {
            if (*decided[j]) {
                lastSettled = identity(j);
                line.result = Result::Settled;
                ++settledOfFile[static_cast<std::size_t>(table.fileIndex(i))];
            } else {
                line.result = Result::Skipped;
                line.reason = ReturnTexts::reasonChanged;
            }
            continue;
        }
        if (lastSettled == identity(j)) {
            // Paid twice in the list (liquidated, then at the notary's): the first settles it.
            line.result = Result::Skipped;
            line.reason = ReturnTexts::reasonTwice;
        } else {
            bool updated = false;
            try {
                updated = updateTitle(w, t, table.file(i).account, row, *row.DT_OCORRENCIA, now.date);
            } catch (const data::LockConflictError&) {
                line.reason = ReturnTexts::reasonBusy;
            }
            if (updated) {
                insertHistory(w, keys, keyOf[j], t, row, *row.DT_OCORRENCIA);
                lastSettled = identity(j);
                line.result = Result::Settled;
                ++settledOfFile[static_cast<std::size_t>(table.fileIndex(i))];
            } else {
                line.result = Result::Skipped;
                if (line.reason.isEmpty())
                    line.reason = ReturnTexts::reasonChanged;
            }
        }
        if (++processed % 512 == 0)
            report(processed);
    }
    for (const ReturnSettleLine& line : out.lines) {
        switch (line.result) {
        case Result::Settled: ++out.settled; break;
        case Result::Skipped: ++out.skipped; break;
        case Result::NotFound: ++out.notFound; break;
        case Result::Passed: break;
        }
    }

    const QString user = userOf(tx, options.user);
    for (std::size_t f = 0; f < table.files().size(); ++f) {
        if (settledOfFile[f] < 0)
            continue;
        const LoadedReturnFile& file = table.files()[f];
        try {
            recordSettledFile(tx, file.account.codBanco, file.sha256, file.size, file.path, now, user, settledOfFile[f]);
        } catch (const data::UniqueViolationError&) {
            // Settled by another workstation while this one worked: keep nothing.
            tx.rollback();
            data::Transaction again(db);
            if (const auto before = findSettledFile(again, file.account.codBanco, file.sha256))
                throw common::UserError(alreadySettledMessage(*before));
            throw;
        }
    }
    out.message = closingMessage(table, out);
    if (options.simulate)
        tx.rollback();
    else
        tx.commit();
    return out;
}

} // namespace fin::finance
