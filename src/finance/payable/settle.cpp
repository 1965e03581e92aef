/*
 * Settles a payable title. validate turns the typed settlement into a Settlement without the
 * database. Then one transaction checks the history code and any bank account, writes the paid
 * columns onto the listed title, and inserts a history row and a settlement movement under one
 * server key. A cash settlement carries no bank columns, and its movement complement names the
 * supplier.
 */
#include "finance/payable/actions.h"

#include "common/errors.h"
#include "data/database.h"
#include "finance/movement_key.h"
#include "finance/common/input.h"
#include "finance/common/settlement.h"
#include "finance/payable/texts.h"
#include "finance/payable/title_store.h"

namespace fin::finance {


namespace {

// bank is set only when the exit is Banco; the cash path leaves it empty throughout.
struct Settlement {
    std::optional<SettlementAccount> bank;
    base::Money vlrPago;
    std::optional<base::Money> vlrMulta;
    std::optional<base::Money> vlrJuro;
    base::Date dataPagto;
    int codHistorico = 0;
    QString complemento;
};

// Everything that can be judged without the database, before anything is written.
Settlement validate(const PayableTitle& t, const PayableSettlementInput& e)
{
    Settlement s;
    // For a bank exit, bank, agency and account are all required, with one message focused on
    // codBanco.
    if (e.tipoSaida == PayablePaymentExit::Banco)
        s.bank = parseSettlementAccount(e.codBanco, e.codAgencia, e.codContaCorrente, PayableTexts::bankDataRequired,
                                        PayableFields::codBanco);
    // Never settled for less than its value, "Parcial" included.
    s.vlrPago = parseOptionalAmount(e.vlrPago, PayableFields::vlrPago).value_or(base::Money{});
    // An empty paid field reads as zero. For example, a title of 100,00 with nothing typed gives 0
    // < 100,00 and is refused. A title with no value reads as zero, so any non-negative payment
    // passes.
    if (s.vlrPago < t.vlrTitulo.value_or(base::Money{}))
        throw common::UserError(PayableTexts::paidBelowTitle, PayableFields::vlrPago);
    // Fine and interest may be left empty; only negative values are refused.
    s.vlrMulta = parseOptionalNonNegativeAmount(e.vlrMulta, PayableFields::vlrMulta, PayableTexts::multaNegative);
    s.vlrJuro = parseOptionalNonNegativeAmount(e.vlrJuro, PayableFields::vlrJuro, PayableTexts::juroNegative);
    s.dataPagto = parseRequiredDate(e.dataPagto, PayableFields::dataPagto, PayableTexts::invalidPaymentDate);
    // A blank code gets its own message before parseCode sees it.
    if (isBlank(e.codHistorico))
        throw common::UserError(PayableTexts::historyRequired, PayableFields::codHistorico);
    s.codHistorico = parseCode(e.codHistorico, PayableFields::codHistorico);
    s.complemento = boundedText(e.complemento, PayableFields::complemento, kPayableTextWidth);
    return s;
}

void requireReferences(data::Transaction& tx, const Settlement& s)
{
    // The refusal message ends with the code that was typed.
    if (!financialHistoryExists(tx, s.codHistorico, true))
        throw common::UserError(PayableTexts::unknownDebitHistory + QString::number(s.codHistorico),
                                PayableFields::codHistorico);
    if (s.bank && !bankAccountExists(tx, *s.bank))
        throw common::UserError(PayableTexts::unknownBankAccount, PayableFields::codContaCorrente);
}

} // namespace

PayableActionOutcome SettlePayableTitle(data::Database& db, const PayableTitle& t, const PayableSettlementInput& e,
                                        const base::Date& today)
{
    const Settlement s = validate(t, e);
    return db.inTransaction([&](data::Transaction& tx) {
        requireReferences(tx, s);

        // DAT_PGTO_TOTAL is set for partial settlements too. The open-payables query lists only
        // titles where it is null, so a settled title leaves that list.
        payable_store::ColumnChanges changes = {
            {"VLR_PGTO", s.vlrPago},
            {"VLR_MULTA_PG", s.vlrMulta},
            {"VLR_JURO_PG", s.vlrJuro},
            {"DAT_PGTO_TOTAL", s.dataPagto},
        };
        if (s.bank) {
            changes.push_back({"COD_BANCO_PAGTO", s.bank->codBanco});
            changes.push_back({"COD_AG_PAGTO", s.bank->codAgencia});
            changes.push_back({"COD_CONTA_PAGTO", s.bank->codContaCorrente});
        }
        payable_store::updateListedTitle(tx, t, changes);

        payable_store::HistoryRow h = payable_store::historyOf(t);
        h.datPgtoTotal = s.dataPagto;
        h.vlrPgto = s.vlrPago;
        h.vlrMultaPg = s.vlrMulta.value_or(base::Money{});
        h.vlrJuroPg = s.vlrJuro.value_or(base::Money{});
        h.desObs = s.complemento;
        // desObs takes the settlement complement, while desObsTitulo keeps the title's own
        // observation.
        h.desObsTitulo = t.desObs;
        // A cash settlement names no bank.
        if (s.bank) {
            h.codBancoPagto = s.bank->codBanco;
            h.codAgPagto = s.bank->codAgencia;
            h.codContaPagto = s.bank->codContaCorrente;
        }
        // Each flag is true only for its payment type; any other type leaves both false.
        h.staBxParcial = e.tipoPagamento == PayablePaymentType::Parcial;
        h.staBaixa = e.tipoPagamento == PayablePaymentType::Total;

        // One key for both rows: a collision on either retries both.
        const base::DateTime key = insertWithServerKey(tx, [&](const base::DateTime& k) {
            payable_store::insertHistory(tx, h, k);
            // The cash book names the supplier; the bank statement does not.
            const QString complemento =
                s.bank ? s.complemento : s.complemento + QStringLiteral(" - ") + t.nomFornecedor;
            // The movement is dated with the caller's today, while the history row carries the
            // typed payment date.
            insertSettlementMovement(tx, {t.codEmp, s.bank, s.codHistorico, complemento, s.vlrPago, today}, k);
        });
        return PayableActionOutcome{PayableTexts::settled, key};
    });
}

} // namespace fin::finance
