/*
 * Implements two changes to a receivable title: a new due date, and a new value (the abatement).
 * Each public function parses and bounds its input first. It then builds a history row from the
 * listed title with the order, load and reason, and sets its own event flag. Finally it passes the
 * column changes to change(), which in one transaction runs the guarded update and then inserts
 * the history row.
 */
#include "finance/receivable/actions.h"

#include "common/errors.h"
#include "data/database.h"
#include "finance/common/input.h"
#include "finance/movement_key.h"
#include "finance/receivable/texts.h"
#include "finance/receivable/title_store.h"

namespace fin::finance {

namespace {

using F = ReceivableFields;
using T = ReceivableTexts;

// The history row of a change repeats the title's order and load.
receivable_store::HistoryRow changeHistory(const ReceivableTitle& t, const QString& motivo)
{
    receivable_store::HistoryRow h = receivable_store::historyOf(t);
    h.codPedido = t.codPedido;
    h.codCarga = t.codCarga;
    // The reason is stored both in the history row's DES_OBS and in the title's own DES_OBS.
    h.desObs = motivo;
    return h;
}

ReceivableActionOutcome change(data::Database& db, const ReceivableTitle& t,
                               const receivable_store::ColumnChanges& changes, const receivable_store::HistoryRow& h,
                               const QString& message)
{
    return db.inTransaction([&](data::Transaction& tx) {
        // The update runs first. If it throws TitleChangedError, no history row is inserted and
        // the transaction is abandoned.
        receivable_store::updateListedTitle(tx, t, changes);
        // The key passed to insertHistory is the key returned in the outcome.
        const base::DateTime key = insertWithServerKey(tx, [&](const base::DateTime& k) {
            receivable_store::insertHistory(tx, h, k);
        });
        return ReceivableActionOutcome{message, key};
    });
}

} // namespace

ReceivableActionOutcome ChangeReceivableDueDate(data::Database& db, const ReceivableTitle& t,
                                                const QString& novoVencimento, const QString& motivo)
{
    const base::Date date = parseRequiredDate(novoVencimento, F::novoVencimento, T::invalidDueDate);
    const QString reason = boundedText(motivo, F::motivoVencimento, kReceivableTextWidth);
    receivable_store::HistoryRow h = changeHistory(t, reason);
    h.datVencimento = date;
    h.staAltVenc = true;
    // Only the due date and the observation change on the title; the history row also records the
    // new date and staAltVenc.
    return change(db, t, {{"DAT_VENCIMENTO", date}, {"DES_OBS", reason}}, h, T::dueDateChanged);
}

ReceivableActionOutcome ChangeReceivableValue(data::Database& db, const ReceivableTitle& t, const QString& novoValor,
                                              const QString& motivo)
{
    const auto value = parseOptionalAmount(novoValor, F::novoValor);
    // A blank, zero or negative amount all give the same message; for example, "0,00" parses to
    // zero and is refused.
    if (!value || *value <= base::Money{})
        throw common::UserError(T::valueNotPositive, F::novoValor);
    const QString reason = boundedText(motivo, F::motivoValor, kReceivableTextWidth);
    receivable_store::HistoryRow h = changeHistory(t, reason);
    h.vlrTitulo = *value;
    h.staAbatimento = true;
    // VLR_ABATIMENTO writes back the listed abatement unchanged, or 0,00 when the title had none.
    return change(db, t,
                  {{"VLR_TITULO", *value},
                   {"VLR_ABATIMENTO", t.vlrAbatimento.value_or(base::Money{})},
                   {"DES_OBS", reason}},
                  h, T::valueChanged);
}

} // namespace fin::finance
