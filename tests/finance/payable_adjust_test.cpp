/*
 * Tests due-date and value changes of a payable title. Each test builds a demo TempDb, inserts an
 * open title with the payable support helpers and reads it with listed. It then calls
 * ChangePayableDueDate or ChangePayableValue, which return a message and the key of the history
 * row written to HIST_CONTA_PAGAR. The listed title is a snapshot: when it differs from the stored
 * row, for example after a change or a settlement, the operations throw TitleChangedError. Invalid
 * input, a stale snapshot or a failing history insert must leave the database as it was.
 */
#include "finance/common/input.h"
#include "payable_support.h"

#include "common/errors.h"
#include "data/errors.h"
#include "finance/payable/errors.h"
#include "refusal.h"
#include "tempdb.h"

using namespace fin;
using namespace fin::test::payable;
using finance::PayableFields;
using finance::PayableTexts;
using finance::InputTexts;

namespace {

// Reads the history row by the key an operation returned; at(0) requires that the row exists.
data::Row historyAt(data::Database& db, const base::DateTime& key)
{
    return query(db, "SELECT * FROM HIST_CONTA_PAGAR WHERE COD_HISTORICO = :K", {{"K", key}}).at(0);
}

// Reads only installment 1 of the document, the one insertOpenTitle creates.
data::Row title(data::Database& db, int doc)
{
    return query(db, "SELECT * FROM CONTA_PAGAR WHERE COD_DOC = :DOC AND COD_PARC = 1", {{"DOC", doc}}).at(0);
}

} // namespace

TEST(PayableAdjustment, DueDateChangeWritesTheNewDateAndAHistoryRow)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertOpenTitle(tmp.db(), 800, "320.00");
    // Interest paid is set to 1.5 so that the history row can be checked to copy it, as 150 cents.
    exec(tmp.db(), "UPDATE CONTA_PAGAR SET VLR_JURO_PG = 1.5 WHERE COD_DOC = 800");
    const auto t = listed(tmp.db(), 800);

    const auto out = finance::ChangePayableDueDate(tmp.db(), t, QStringLiteral("20/05/2031"),
                                                   QStringLiteral("FORNECEDOR CONCEDEU PRAZO"));
    EXPECT_EQ(out.message, PayableTexts::dueDateChanged);
    EXPECT_EQ(title(tmp.db(), 800)["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 5, 20));
    // Changing the due date does not settle the title.
    EXPECT_TRUE(title(tmp.db(), 800)["DAT_PGTO_TOTAL"].isNull());

    const auto h = historyAt(tmp.db(), out.key);
    EXPECT_EQ(h["STA_ALT_VENC"].toString(), QStringLiteral("S"));
    // A due-date change sets only STA_ALT_VENC; the settlement, partial and abatement flags stay
    // null.
    for (const char* empty : {"STA_BAIXA", "STA_BX_PARCIAL", "STA_ABATIMENTO", "DAT_PGTO_TOTAL"})
        EXPECT_TRUE(h[QString::fromUtf8(empty)].isNull()) << empty;
    EXPECT_EQ(h["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 5, 20));
    EXPECT_EQ(h["DES_OBS"].toString(), QStringLiteral("FORNECEDOR CONCEDEU PRAZO"));
    // The title and invoice values and both dates are copied from the title as the support helper
    // inserted it.
    EXPECT_EQ(h["VLR_TITULO"].toMoney(), base::Money::fromUnits(320));
    EXPECT_EQ(h["VLR_NOTA_FICAL"].toMoney(), base::Money::fromUnits(500));
    EXPECT_EQ(h["DAT_CADASTRO"].toDate(), base::Date::fromYmd(2031, 3, 1));
    EXPECT_EQ(h["DAT_EMISSAO"].toDate(), base::Date::fromYmd(2031, 2, 28));
    // What was paid so far, 0 when empty.
    EXPECT_FALSE(h["VLR_PGTO"].isNull());
    EXPECT_EQ(h["VLR_PGTO"].toMoney(), base::Money{});
    EXPECT_EQ(h["VLR_MULTA_PG"].toMoney(), base::Money{});
    // The 1.5 set above reaches the history row as 150 cents.
    EXPECT_EQ(h["VLR_JURO_PG"].toMoney(), base::Money::fromCents(150));
    EXPECT_EQ(h["COD_FORNECEDOR"].toInt(), 1);
    EXPECT_EQ(h["COD_TIP_DOC"].toInt(), 2);
    // Nothing moves money.
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(*) FROM MOVIMENTO_CAIXA WHERE COD_MOVIMENTO = :K", {{"K", out.key}}), 0);

    // An unchanged date and the prompt text as reason are stored as they are.
    const auto again = finance::ChangePayableDueDate(tmp.db(), listed(tmp.db(), 800), QStringLiteral("20/05/2031"),
                                                     PayableTexts::dueDateReasonPrompt);
    // Repeating the same date still writes a new history row, whose reason is the prompt text.
    EXPECT_EQ(historyAt(tmp.db(), again.key)["DES_OBS"].toString(), PayableTexts::dueDateReasonPrompt);
}

TEST(PayableAdjustment, ValueChangeWritesTheNewValueAndAHistoryRow)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertOpenTitle(tmp.db(), 810, "320.00");
    const auto t = listed(tmp.db(), 810);
    // The value is typed in the 1.250,40 format, which is 125040 cents.
    const auto out = finance::ChangePayableValue(tmp.db(), t, QStringLiteral("1.250,40"), QStringLiteral("ABATIMENTO"));
    EXPECT_EQ(out.message, PayableTexts::valueChanged);
    EXPECT_EQ(title(tmp.db(), 810)["VLR_TITULO"].toMoney(), base::Money::fromCents(125040));

    const auto h = historyAt(tmp.db(), out.key);
    EXPECT_EQ(h["STA_ABATIMENTO"].toString(), QStringLiteral("S"));
    // A value change sets STA_ABATIMENTO instead of STA_ALT_VENC and keeps the due date of
    // 10/04/2031.
    EXPECT_TRUE(h["STA_ALT_VENC"].isNull());
    EXPECT_EQ(h["VLR_TITULO"].toMoney(), base::Money::fromCents(125040));
    EXPECT_EQ(h["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 4, 10));
    EXPECT_EQ(h["DES_OBS"].toString(), QStringLiteral("ABATIMENTO"));

    // The new value is what a settlement must now reach.
    EXPECT_THROW(finance::SettlePayableTitle(tmp.db(), t, settlement("1250,40"), kToday), finance::TitleChangedError);
    // A fresh listing is needed because the snapshot `t` still holds the old value of 320.
    const auto now = listed(tmp.db(), 810);
    EXPECT_EQ(now.vlrTitulo, base::Money::fromCents(125040));
    try {
        // One cent short of the new value, 1250,39 is refused with paidBelowTitle.
        finance::SettlePayableTitle(tmp.db(), now, settlement("1250,39"), kToday);
        ADD_FAILURE();
    } catch (const common::UserError& e) {
        EXPECT_EQ(e.message(), PayableTexts::paidBelowTitle);
    }
    EXPECT_NO_THROW(finance::SettlePayableTitle(tmp.db(), now, settlement("1250,40"), kToday));
}

TEST(PayableAdjustment, BadInputAndStaleRowsWriteNothing)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    insertOpenTitle(tmp.db(), 820, "320.00");
    const auto t = listed(tmp.db(), 820);
    // A snapshot of what has been written, compared after the refusals to show that none of them
    // wrote anything.
    const Written before = written(tmp.db());
    using test::refusal;
    const QString reason = QStringLiteral("MOTIVO");
    // Each refusal pairs a message with a field. The blank mask is refused here as invalidDueDate,
    // unlike the optional date parser. The reason is capped at 80 characters and names the reason
    // field. An empty value, the malformed 12,3,4 and a negative value all name novoValor.
    EXPECT_EQ(refusal([&] { finance::ChangePayableDueDate(tmp.db(), t, QStringLiteral("  /  /    "), reason); }),
              std::make_pair(PayableTexts::invalidDueDate, PayableFields::novoVencimento));
    EXPECT_EQ(refusal([&] { finance::ChangePayableDueDate(tmp.db(), t, QStringLiteral("30/02/2031"), reason); }),
              std::make_pair(QStringLiteral("Data inválida: 30/02/2031"), PayableFields::novoVencimento));
    EXPECT_EQ(refusal([&] { finance::ChangePayableDueDate(tmp.db(), t, QStringLiteral("01/06/2031"), QString(81, u'M')); }),
              std::make_pair(InputTexts::textTooLong.arg(80), PayableFields::motivoVencimento));
    EXPECT_EQ(refusal([&] { finance::ChangePayableValue(tmp.db(), t, QString(), reason); }),
              std::make_pair(QStringLiteral("Valor inválido: "), PayableFields::novoValor));
    EXPECT_EQ(refusal([&] { finance::ChangePayableValue(tmp.db(), t, QStringLiteral("12,3,4"), reason); }),
              std::make_pair(QStringLiteral("Valor inválido: 12,3,4"), PayableFields::novoValor));
    EXPECT_EQ(refusal([&] { finance::ChangePayableValue(tmp.db(), t, QStringLiteral("-5"), reason); }),
              std::make_pair(PayableTexts::negativeValue, PayableFields::novoValor));
    EXPECT_EQ(written(tmp.db()), before);

    // Settled elsewhere after the search: neither change touches it.
    data::Database other = tmp.attachAgain();
    // A second connection settles the title in full, so the snapshot `t` is now stale.
    finance::SettlePayableTitle(other, listed(other, 820), settlement("320"), kToday);
    const Written settled = written(tmp.db());
    EXPECT_THROW(finance::ChangePayableDueDate(tmp.db(), t, QStringLiteral("01/06/2031"), reason),
                 finance::TitleChangedError);
    EXPECT_THROW(finance::ChangePayableValue(tmp.db(), t, QStringLiteral("10"), reason), finance::TitleChangedError);
    // Neither stale change wrote anything, and the due date is still the inserted 10/04/2031.
    EXPECT_EQ(written(tmp.db()), settled);
    EXPECT_EQ(title(tmp.db(), 820)["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 4, 10));
}

TEST(PayableAdjustment, AFailingHistoryRowLeavesTheTitleAsItWas)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // The trigger makes every history insert fail, so the title update made in the same operation
    // must be undone with it.
    tmp.db().executeImmediate(QStringLiteral("CREATE EXCEPTION E_SEM_HISTORICO 'historico recusado'"));
    tmp.db().executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_SEM_HISTORICO FOR HIST_CONTA_PAGAR BEFORE INSERT AS BEGIN EXCEPTION E_SEM_HISTORICO; END"));
    insertOpenTitle(tmp.db(), 830, "320.00");
    const auto t = listed(tmp.db(), 830);
    EXPECT_THROW(finance::ChangePayableDueDate(tmp.db(), t, QStringLiteral("01/06/2031"), QStringLiteral("M")),
                 data::DbError);
    EXPECT_THROW(finance::ChangePayableValue(tmp.db(), t, QStringLiteral("10"), QStringLiteral("M")), data::DbError);
    const auto r = title(tmp.db(), 830);
    EXPECT_EQ(r["DAT_VENCIMENTO"].toDate(), base::Date::fromYmd(2031, 4, 10));
    EXPECT_EQ(r["VLR_TITULO"].toMoney(), base::Money::fromUnits(320));
    // Both operations failed at the history insert, so no history row exists and the title keeps
    // its date and value.
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(*) FROM HIST_CONTA_PAGAR"), 0);
}
