/*
 * Records a customer's payment against one listed receivable title. validate judges the typed
 * receipt without the database and throws common::UserError before any transaction opens.
 * SettleReceivableTitle then works inside one transaction: it checks the history code and bank
 * account, updates the title through the guarded receivable_store update, and inserts a history
 * row and a settlement movement under one server key. receiptAmountsShown formats the amounts the
 * receipt page shows.
 */
#include "finance/receivable/actions.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "data/database.h"
#include "finance/common/input.h"
#include "finance/common/settlement.h"
#include "finance/movement_key.h"
#include "finance/receivable/entry.h"
#include "finance/receivable/texts.h"
#include "finance/receivable/title_store.h"

namespace fin::finance {

namespace {

using F = ReceivableFields;
using T = ReceivableTexts;

// The receipt as validate leaves it. Each optional stays empty when its field was blank or belongs
// to the receipt type not chosen.
struct Receipt {
    std::optional<SettlementAccount> bank;
    base::Money vlrPago;
    std::optional<base::Money> vlrMulta;
    std::optional<base::Money> vlrJuro;
    std::optional<base::Date> dataPagto;          // stored as DAT_PGTO_TOTAL: closes the title
    std::optional<base::Date> dataPagtoParcial;   // stored as DATA_ULT_PAGTO
    int codHistorico = 0;
    QString complemento;
};

// Everything that can be judged without the database, before anything is written.
Receipt validate(const ReceivableTitle& t, const ReceiptInput& e)
{
    Receipt r;
    // A blank amount becomes zero, and the checks below always refuse zero.
    r.vlrPago = parseOptionalAmount(e.vlrPago, F::vlrPago).value_or(base::Money{});
    // A title with no value counts as zero. Example: a title of 100,00 paid in total with 90,00 is
    // refused as below it. With verificaValor set, 120,00 is refused as above it. 100,00 passes
    // both checks.
    const base::Money titulo = t.vlrTitulo.value_or(base::Money{});
    // Both compare with the full title value, not with what remains.
    if (e.tipoRecebimento == ReceiptType::Total && r.vlrPago < titulo)
        throw common::UserError(T::belowTitle, F::vlrPago);
    if (e.verificaValor && r.vlrPago > titulo)
        throw common::UserError(T::aboveTitle, F::vlrPago);
    // A movement carries a positive amount; its direction is the history code's.
    if (r.vlrPago <= base::Money{})
        throw common::UserError(T::receivedNotPositive, F::vlrPago);
    r.vlrMulta = parseOptionalNonNegativeAmount(e.vlrMulta, F::vlrMultaBaixa, T::multaNegative);
    r.vlrJuro = parseOptionalNonNegativeAmount(e.vlrJuro, F::vlrJuro, T::juroNegative);

    // Only the date of the chosen receipt type counts (the other field is
    // hidden); with no choice, whichever was typed.
    if (e.tipoRecebimento == ReceiptType::Total) {
        // A total receipt must carry its total date, so SettleReceivableTitle can dereference
        // r.dataPagto for it without a check.
        r.dataPagto = parseRequiredDate(e.dataPagto, F::dataPagto, T::totalDateRequired);
    } else if (e.tipoRecebimento == ReceiptType::Parcial) {
        r.dataPagtoParcial = parseRequiredDate(e.dataPagtoParcial, F::dataPagtoParcial, T::partialDateRequired);
    } else {
        r.dataPagto = parseOptionalDate(e.dataPagto, F::dataPagto);
        r.dataPagtoParcial = parseOptionalDate(e.dataPagtoParcial, F::dataPagtoParcial);
    }

    // Without a Banco entry the movement gets no account, and requireReferences checks none.
    if (e.tipoEntrada == ReceiptEntry::Banco)
        r.bank = parseSettlementAccount(e.codBanco, e.codAgencia, e.codContaCorrente, T::bankDataRequired, F::codBanco);
    // Checked before parseCode so that a blank code gets its own required message.
    if (isBlank(e.codHistorico))
        throw common::UserError(T::historyRequired, F::codHistorico);
    r.codHistorico = parseCode(e.codHistorico, F::codHistorico);
    r.complemento = boundedText(e.complemento, F::complemento, kReceivableTextWidth);
    return r;
}

// Runs inside the transaction so the existence checks see the data the writes then change. An
// unknown history code is reported with its number appended.
void requireReferences(data::Transaction& tx, const Receipt& r)
{
    if (!financialHistoryExists(tx, r.codHistorico, false))
        throw common::UserError(T::unknownCreditHistory + QString::number(r.codHistorico), F::codHistorico);
    if (r.bank && !bankAccountExists(tx, *r.bank))
        throw common::UserError(T::unknownReceiptAccount, F::codContaCorrente);
}

} // namespace

ReceivableActionOutcome SettleReceivableTitle(data::Database& db, const ReceivableTitle& t, const ReceiptInput& e,
                                              const base::Date& today)
{
    const Receipt r = validate(t, e);
    // text goes whole into the movement, while obs, its first 80 characters, goes to DES_OBS and
    // the history. Example: a 70-character complement, " - " and a 20-character name make 93
    // characters, of which obs keeps 80.
    const QString text = r.complemento + QStringLiteral(" - ") + t.nomCliente;
    const QString obs = text.left(kReceivableTextWidth);
    return db.inTransaction([&](data::Transaction& tx) {
        requireReferences(tx, r);

        // What the title had received, as listed (the guard holds it), plus this receipt.
        receivable_store::ColumnChanges changes = {
            {"VLR_RECEBIDO", t.vlrRecebido.value_or(base::Money{}) + r.vlrPago},
            {"DES_OBS", obs},
            {"VLR_MULTA", r.vlrMulta},
            {"VLR_JURO_RECEBIDO", r.vlrJuro},
        };
        // Only a parsed date closes the title or marks its last payment, so a partial receipt
        // leaves DAT_PGTO_TOTAL untouched.
        if (r.dataPagto)
            changes.push_back({"DAT_PGTO_TOTAL", *r.dataPagto});
        if (r.dataPagtoParcial)
            changes.push_back({"DATA_ULT_PAGTO", *r.dataPagtoParcial});
        // Fails if the title changed since it was listed, so the sum above cannot count a
        // concurrent receipt twice. Example: 40,00 listed plus 60,00 now stores 100,00, but only
        // while the row still holds 40,00.
        receivable_store::updateListedTitle(tx, t, changes);

        receivable_store::HistoryRow h = receivable_store::historyOf(t);
        // With no receipt type chosen, the history's payment date keeps the default from
        // historyOf.
        if (e.tipoRecebimento == ReceiptType::Total)
            h.datPgtoTotal = *r.dataPagto;
        else if (e.tipoRecebimento == ReceiptType::Parcial)
            h.datPgtoTotal = *r.dataPagtoParcial;
        // The history row holds this receipt alone; the title holds the running total.
        h.vlrRecebido = r.vlrPago;
        h.vlrMulta = r.vlrMulta.value_or(base::Money{});
        h.desObs = obs;
        h.staBxParcial = e.tipoRecebimento == ReceiptType::Parcial;
        h.staBaixa = e.tipoRecebimento == ReceiptType::Total;

        // One key for both rows: a collision on either retries both.
        const base::DateTime key = insertWithServerKey(tx, [&](const base::DateTime& k) {
            receivable_store::insertHistory(tx, h, k);
            insertSettlementMovement(tx, {t.codEmp, r.bank, r.codHistorico, text, r.vlrPago, today}, k);
        });
        return ReceivableActionOutcome{T::settled, key};
    });
}

// When something was received, the first two amounts are that received value and the third is what
// remains. Example: a title of 100,00 with 40,00 received shows 40,00, 40,00 and 60,00 through
// withoutFixedDecimals. Otherwise the page shows zero, zero and the full title value.
ReceiptAmounts receiptAmountsShown(const ReceivableTitle& t)
{
    const base::Money received = t.vlrRecebido.value_or(base::Money{});
    const base::Money titulo = t.vlrTitulo.value_or(base::Money{});
    const QString zero = common::formatMoney({}, common::kMoneyPlain);
    if (received > base::Money{})
        return {common::formatMoney(received, common::kMoneyPlain), common::formatMoney(received, common::kMoneyPlain),
                withoutFixedDecimals(titulo - received)};
    return {zero, zero, common::formatMoney(titulo)};
}

} // namespace fin::finance
