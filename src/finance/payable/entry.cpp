/*
 * Backs "Cadastro de título a pagar". newPayableEntry fills a fresh form, checkPayableEntryAmount
 * and checkPayableEmissionDate judge one field as the user leaves it, and RegisterPayableTitle
 * saves. Saving first runs validate, which turns the typed texts into a Parsed record without the
 * database. Then, in one transaction, it checks that the typed codes name stored rows, asks
 * PRC_RET_TITPG_CAD whether the identity already exists, and inserts into CONTA_PAGAR. ruleOf is
 * the one table of field, message and minimum per amount, shared by the field checks and the save.
 */
#include "finance/payable/entry.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/optional_value.h"
#include "data/row.h"
#include "data/statement.h"
#include "finance/common/input.h"
#include "finance/common/references.h"
#include "finance/payable/texts.h"

namespace fin::finance {


namespace {

const QString kPlainAmount = QStringLiteral("##0.00");
// The least note and title value accepted; amounts under it are refused both at field check and at
// save.
const base::Money kMinimumValue = base::Money::fromUnits(1);

// field and message refer to the static inline strings of PayableFields and PayableTexts, which
// live for the whole program.
struct AmountRule {
    const QString& field;
    const QString& message;
    base::Money minimum;
    bool clearWhenRefused;
};

// Only Desconto clears its field when refused. Desconto, JuroDiario and PerMulta have a default
// Money as minimum, the zero used elsewhere with value_or.
AmountRule ruleOf(PayableEntryAmount which)
{
    switch (which) {
    case PayableEntryAmount::NotaFiscal:
        return {PayableFields::vlrNotaFiscal, PayableTexts::notaTooSmall, kMinimumValue, false};
    case PayableEntryAmount::Desconto:
        return {PayableFields::vlrDesconto, PayableTexts::descontoNegative, {}, true};
    case PayableEntryAmount::Titulo:
        return {PayableFields::vlrTitulo, PayableTexts::tituloTooSmall, kMinimumValue, false};
    case PayableEntryAmount::JuroDiario:
        return {PayableFields::vlrJuroDiario, PayableTexts::juroNegative, {}, false};
    case PayableEntryAmount::PerMulta:
        return {PayableFields::perMulta, PayableTexts::multaNegative, {}, false};
    }
    // Reached only for a value outside the enum; it falls back to the title rule.
    return {PayableFields::vlrTitulo, PayableTexts::tituloTooSmall, kMinimumValue, false};
}

// The entry once validated. The required codes become plain ints; the buyer and the amounts stay
// optional so an empty field is stored empty.
struct Parsed {
    int codEmp = 0;
    int codDoc = 0;
    int codParc = 0;
    int codTipDoc = 0;
    int codFornecedor = 0;
    std::optional<int> codComprador;
    int codConta = 0;
    std::optional<base::Money> vlrNotaFiscal, vlrDesconto, vlrTitulo, vlrJuroDiario, perMulta;
    QString desObs;
};

// Everything that can be judged without the database, in the order the
// fields stand on the screen.
Parsed validate(const PayableEntryInput& e, const base::Date& today)
{
    Parsed p;
    const auto codeEmp = parseOptionalCode(e.codEmp, PayableFields::codEmp);
    const auto codeDoc = parseOptionalCode(e.codDoc, PayableFields::codDoc);
    const auto codeParc = parseOptionalCode(e.codParc, PayableFields::codParc);
    const auto codeTipDoc = parseOptionalCode(e.codTipDoc, PayableFields::codTipDoc);
    const auto codeForn = parseOptionalCode(e.codFornecedor, PayableFields::codFornecedor);
    p.codComprador = parseOptionalCode(e.codComprador, PayableFields::codComprador);
    const auto codeConta = parseOptionalCode(e.codConta, PayableFields::codConta);
    p.vlrNotaFiscal = parseOptionalAmount(e.vlrNotaFiscal, PayableFields::vlrNotaFiscal);
    p.vlrDesconto = parseOptionalAmount(e.vlrDesconto, PayableFields::vlrDesconto);
    p.vlrTitulo = parseOptionalAmount(e.vlrTitulo, PayableFields::vlrTitulo);
    p.vlrJuroDiario = parseOptionalAmount(e.vlrJuroDiario, PayableFields::vlrJuroDiario);
    p.perMulta = parseOptionalAmount(e.perMulta, PayableFields::perMulta);

    // One check covers every required code plus the note and title values. Any failure gives the
    // single missingData message focused on codEmp. For example, vlrTitulo "0,00" parses to zero,
    // which is under kMinimumValue, so the user gets missingData, not tituloTooSmall.
    const bool complete = codeEmp && codeForn && codeDoc && codeParc && codeTipDoc && codeConta
        && p.vlrNotaFiscal && *p.vlrNotaFiscal >= kMinimumValue && p.vlrTitulo && *p.vlrTitulo >= kMinimumValue;
    if (!complete)
        throw common::UserError(PayableTexts::missingData, PayableFields::codEmp);
    p.codEmp = *codeEmp;
    p.codDoc = *codeDoc;
    p.codParc = *codeParc;
    p.codTipDoc = *codeTipDoc;
    p.codFornecedor = *codeForn;
    p.codConta = *codeConta;

    // The checks made on leaving a field hold at saving too: the user may
    // press "&Salvar" straight from a refused field.
    if (e.datEmissao.isNull())
        throw common::UserError(PayableTexts::invalidEmissionDate, PayableFields::datEmissao);
    if (e.datVencimento.isNull())
        throw common::UserError(PayableTexts::invalidDueDate, PayableFields::datVencimento);
    if (const FieldCheck c = checkPayableEmissionDate(e.datEmissao, today); !c.accepted())
        throw common::UserError(c.message, c.field);
    // Note and title were already judged by the completeness check; only these three may be
    // absent, and they are refused only when below zero.
    const std::pair<PayableEntryAmount, std::optional<base::Money>> mayNotBeNegative[] = {
        {PayableEntryAmount::Desconto, p.vlrDesconto},
        {PayableEntryAmount::JuroDiario, p.vlrJuroDiario},
        {PayableEntryAmount::PerMulta, p.perMulta},
    };
    for (const auto& [which, value] : mayNotBeNegative) {
        const AmountRule rule = ruleOf(which);
        // An absent amount is skipped, so it is stored empty.
        if (value && *value < rule.minimum)
            throw common::UserError(rule.message, rule.field);
    }
    p.desObs = boundedText(e.desObs, PayableFields::desObs, kPayableTextWidth);
    return p;
}

// Codes typed by hand must name rows the query windows join to: a title
// pointing at nothing would be stored and never listed. Suppliers, buyers and
// document types are the title's company's own, as the query joins them.
void requireReferences(data::Transaction& tx, const Parsed& p)
{
    // Company and management account are looked up by code alone. Document type, supplier and
    // buyer are matched with the title's company as well.
    requireTypedReferences(tx, p.codEmp, {
        {"SELECT 1 FROM EMPRESA WHERE COD_EMP = :CODIGO", p.codEmp, PayableTexts::unknownCompany,
         PayableFields::codEmp},
        {"SELECT 1 FROM TIP_DOCUMENTO WHERE COD_EMP = :EMP AND COD_TIP_DOC = :CODIGO", p.codTipDoc,
         PayableTexts::unknownDocType, PayableFields::codTipDoc},
        {"SELECT 1 FROM FORNECEDOR WHERE COD_EMP = :EMP AND COD_FORNECEDOR = :CODIGO", p.codFornecedor,
         PayableTexts::unknownSupplier, PayableFields::codFornecedor},
        {"SELECT 1 FROM COMPRADOR WHERE COD_EMP = :EMP AND COD_COMPRADOR = :CODIGO", p.codComprador,
         PayableTexts::unknownBuyer, PayableFields::codComprador},
        {"SELECT 1 FROM CONTA WHERE COD_CONTA = :CODIGO", p.codConta, PayableTexts::unknownAccount,
         PayableFields::codConta},
    });
}

// Reports a twin when the procedure returns a row whose COD_FORN is above zero. No row, or zero,
// means the identity is free.
bool alreadyRegistered(data::Transaction& tx, const Parsed& p)
{
    const auto out = data::Statement(tx, QStringLiteral(
        "EXECUTE PROCEDURE PRC_RET_TITPG_CAD(:COD_EMP, :COD_DOC, :COD_PARC, :COD_FORNECEDOR, :COD_TIP_DOC)"))
        .set(QStringLiteral("COD_EMP"), p.codEmp)
        .set(QStringLiteral("COD_DOC"), p.codDoc)
        .set(QStringLiteral("COD_PARC"), p.codParc)
        .set(QStringLiteral("COD_FORNECEDOR"), p.codFornecedor)
        .set(QStringLiteral("COD_TIP_DOC"), p.codTipDoc)
        .queryOne();
    return out && (*out)[QStringLiteral("COD_FORN")].toInt() > 0;
}

void insertTitle(data::Transaction& tx, const Parsed& p, const PayableEntryInput& e, const base::Date& today)
{
    // DAT_CADASTRO is the caller's today, not a server date. The optional buyer and amounts are
    // passed as they are.
    data::insertRow(tx, "CONTA_PAGAR",
                    {{"COD_EMP", p.codEmp},
                     {"COD_DOC", p.codDoc},
                     {"COD_PARC", p.codParc},
                     {"COD_FORNECEDOR", p.codFornecedor},
                     {"COD_COMPRADOR", p.codComprador},
                     {"COD_TIP_DOC", p.codTipDoc},
                     {"COD_CONTA", p.codConta},
                     {"DAT_CADASTRO", today},
                     {"DAT_EMISSAO", e.datEmissao},
                     {"DAT_VENCIMENTO", e.datVencimento},
                     {"VLR_NOTA_FICAL", p.vlrNotaFiscal},
                     {"VLR_DESCONTO", p.vlrDesconto},
                     {"VLR_TITULO", p.vlrTitulo},
                     {"VLR_JURO_DIARIO", p.vlrJuroDiario},
                     {"PER_MULTA", p.perMulta},
                     {"DES_OBS", data::textOrNull(p.desObs)}});
}

} // namespace

PayableEntryInput newPayableEntry(const base::Date& today)
{
    PayableEntryInput e;
    // Formatted with the same pattern the field checks use, so a new form shows exactly what a
    // checked field would.
    const QString zero = common::formatMoney({}, kPlainAmount);
    e.vlrNotaFiscal = e.vlrDesconto = e.vlrTitulo = e.vlrJuroDiario = e.perMulta = zero;
    e.datEmissao = e.datVencimento = today;
    return e;
}

RegisterOutcome RegisterPayableTitle(data::Database& db, const PayableEntryInput& e, const base::Date& today)
{
    // Validation runs before any transaction opens, so refused input touches no database.
    const Parsed p = validate(e, today);
    db.inTransaction([&](data::Transaction& tx) {
        requireReferences(tx, p);
        // The check and the insert share one transaction; the key on the
        // identity refuses a twin that another workstation stores meanwhile.
        if (alreadyRegistered(tx, p))
            throw common::UserError(PayableTexts::duplicate, PayableFields::codDoc);
        // A unique-key violation gets the same duplicate message as the procedure check. A lock
        // conflict gets entryBusy, telling the user to try again.
        try {
            insertTitle(tx, p, e, today);
        } catch (const data::UniqueViolationError&) {
            throw common::UserError(PayableTexts::duplicate, PayableFields::codDoc);
        } catch (const data::LockConflictError&) {
            throw common::UserError(PayableTexts::entryBusy, PayableFields::codDoc);
        }
    });
    return {PayableTexts::registered};
}

// Parse errors are returned in the FieldCheck, with the text left as typed, rather than thrown.
// For example, Desconto "-5,00" is refused and its field cleared, while JuroDiario "-5,00" is
// refused and shown as "-5,00".
FieldCheck checkPayableEntryAmount(PayableEntryAmount which, const QString& text)
{
    const AmountRule rule = ruleOf(which);
    FieldCheck c{{}, text, rule.field};
    // An empty field reads as 0, as the number it stands for.
    base::Money cents;
    try {
        cents = parseOptionalAmount(text, rule.field).value_or(base::Money{});
    } catch (const common::UserError& e) {
        c.message = e.message();
        return c;
    }
    // The accepted text is shown back reformatted, as "##0.00" with a decimal comma: "1.234,5"
    // becomes "1234,50".
    c.text = common::formatMoney(cents, kPlainAmount);
    if (cents < rule.minimum) {
        c.message = rule.message;
        if (rule.clearWhenRefused)
            c.text.clear();
    }
    return c;
}

FieldCheck checkPayableEmissionDate(const base::Date& emissao, const base::Date& today)
{
    FieldCheck c{{}, common::formatDate(emissao), PayableFields::datEmissao};
    // Only a date after today is refused; today itself is accepted.
    if (emissao > today)
        c.message = PayableTexts::emissionInFuture;
    return c;
}

} // namespace fin::finance
