/*
 * Records due-date and value changes to a payable title. Each public function parses and checks
 * its input, builds a history row from the title with the amounts paid so far and the reason as
 * observation, and then calls adjust. adjust runs two steps in one transaction: it updates the
 * listed title's single column and inserts the history row under a key from insertWithServerKey.
 * Input errors throw common::UserError before the transaction opens, so nothing is written then.
 * The outcome carries the success text and the key of the history row.
 */
#include "finance/payable/actions.h"

#include "common/errors.h"
#include "data/database.h"
#include "finance/movement_key.h"
#include "finance/common/input.h"
#include "finance/payable/texts.h"
#include "finance/payable/title_store.h"

namespace fin::finance {

namespace {

// The history row of an adjustment repeats what was paid so far (0 when empty).
payable_store::HistoryRow adjustmentHistory(const PayableTitle& t, const QString& motivo)
{
    payable_store::HistoryRow h = payable_store::historyOf(t);
    h.vlrPgto = t.vlrPgto.value_or(base::Money{});
    h.vlrMultaPg = t.vlrMultaPg.value_or(base::Money{});
    h.vlrJuroPg = t.vlrJuroPg.value_or(base::Money{});
    // The reason becomes the history row's observation, bounded to kPayableTextWidth by the
    // callers.
    h.desObs = motivo;
    return h;
}

PayableActionOutcome adjust(data::Database& db, const PayableTitle& t, const payable_store::ColumnChanges& changes,
                            const payable_store::HistoryRow& h, const QString& message)
{
    // The title update and the history insert run in the same transaction handed over by
    // inTransaction.
    return db.inTransaction([&](data::Transaction& tx) {
        payable_store::updateListedTitle(tx, t, changes);
        // The key the callback receives is the one returned here and reported to the caller in the
        // outcome.
        const base::DateTime key = insertWithServerKey(tx, [&](const base::DateTime& k) {
            payable_store::insertHistory(tx, h, k);
        });
        return PayableActionOutcome{message, key};
    });
}

} // namespace

PayableActionOutcome ChangePayableDueDate(data::Database& db, const PayableTitle& t, const QString& novoVencimento,
                                          const QString& motivo)
{
    // Parsed before anything else; a bad date throws with invalidDueDate and no history row is
    // built.
    const base::Date date =
        parseRequiredDate(novoVencimento, PayableFields::novoVencimento, PayableTexts::invalidDueDate);
    payable_store::HistoryRow h =
        adjustmentHistory(t, boundedText(motivo, PayableFields::motivoVencimento, kPayableTextWidth));
    h.datVencimento = date;
    // Marks the row as a due-date change; ChangePayableValue sets staAbatimento instead.
    h.staAltVenc = true;
    return adjust(db, t, {{"DAT_VENCIMENTO", date}}, h, PayableTexts::dueDateChanged);
}

PayableActionOutcome ChangePayableValue(data::Database& db, const PayableTitle& t, const QString& novoValor,
                                        const QString& motivo)
{
    const base::Money value = parseAmount(novoValor, PayableFields::novoValor);
    // Zero is accepted here; only values below zero are refused, unlike at entry, where the title
    // value must reach kMinimumValue.
    if (value.isNegative())
        throw common::UserError(PayableTexts::negativeValue, PayableFields::novoValor);
    payable_store::HistoryRow h = adjustmentHistory(t, boundedText(motivo, PayableFields::motivoValor, kPayableTextWidth));
    h.vlrTitulo = value;
    h.staAbatimento = true;
    return adjust(db, t, {{"VLR_TITULO", value}}, h, PayableTexts::valueChanged);
}

} // namespace fin::finance
