/*
 * Registers a receivable title typed on the entry screen and gives it the next bank title number
 * of the chosen account. validate turns the typed texts into Parsed without the database.
 * RegisterReceivableTitle then runs four steps in one transaction, in this order:
 * requireReferences, lockAccount, insertTitle and advanceAccount. The account row is locked before
 * the number is read, so two saves on one account take turns, and the account is advanced only
 * after the insert succeeds. The same file also holds the number arithmetic and the suggestion of
 * interest and fine amounts, which the screen calls on its own.
 */
#include "finance/receivable/entry.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/optional_value.h"
#include "data/row.h"
#include "data/statement.h"
#include "finance/common/input.h"
#include "finance/common/references.h"
#include "finance/receivable/texts.h"

namespace fin::finance {

namespace {

using F = ReceivableFields;
using T = ReceivableTexts;

// Smallest invoice and title value accepted; an amount below it makes the entry count as
// incomplete, like an empty field.
const base::Money kMinimumValue = base::Money::fromUnits(1);
// lockAccount refuses a next number longer than this rather than let the insert or the account
// update fail on the column width.
constexpr int kNossoNumeroWidth = 20;   // CONTA_RECEBER.COD_NOSSO_NUMERO, CONTA_CORRENTE.COD_NOSSO_NUM
// tipPgto is written to the title as decimal text, so 100 or more is refused.
constexpr int kTipPgtoMax = 99;         // TIP_PGTO holds two characters

// Typed fields after validation: the required codes are plain ints set only once all of them are
// present, and the optional ones stay empty when their field was blank.
struct Parsed {
    int codEmp = 0;
    int codDoc = 0;
    int codParc = 0;
    int tipPgto = 0;
    int codCliente = 0;
    std::optional<int> codVendedor;
    std::optional<int> codNotaFiscal;
    std::optional<base::Money> vlrFatura, vlrAbatimento, vlrTitulo, vlrJuroDiario, vlrMulta;
    QString desObs;
    BankAccountKey conta;
};

// Everything that can be judged without the database, in the order the
// fields stand on the screen.
Parsed validate(const ReceivableEntryInput& e)
{
    // Required codes are first read as optionals so the completeness test below can judge them
    // together.
    Parsed p;
    const auto emp = parseOptionalCode(e.codEmp, F::codEmp);
    const auto doc = parseOptionalCode(e.codDoc, F::codDoc);
    const auto parc = parseOptionalCode(e.codParc, F::codParc);
    const auto tip = parseOptionalCode(e.tipPgto, F::tipPgto);
    const auto cliente = parseOptionalCode(e.codCliente, F::codCliente);
    p.codVendedor = parseOptionalCode(e.codVendedor, F::codVendedor);
    p.codNotaFiscal = parseOptionalCode(e.codNotaFiscal, F::codNotaFiscal);
    p.vlrFatura = parseOptionalAmount(e.vlrFatura, F::vlrFatura);
    p.vlrAbatimento = parseOptionalAmount(e.vlrAbatimento, F::vlrAbatimento);
    p.vlrTitulo = parseOptionalAmount(e.vlrTitulo, F::vlrTitulo);
    p.vlrJuroDiario = parseOptionalAmount(e.vlrJuroDiario, F::vlrJuroDiario);
    p.vlrMulta = parseOptionalAmount(e.vlrMulta, F::vlrMulta);

    // A present code of 0 still counts as given; the amounts must also reach kMinimumValue, so a
    // title of 0,00 is refused here. Whichever part is missing, the message points at the company
    // code.
    const bool complete = emp && cliente && doc && parc && tip && p.vlrFatura && *p.vlrFatura >= kMinimumValue
        && p.vlrTitulo && *p.vlrTitulo >= kMinimumValue;
    if (!complete)
        throw common::UserError(T::missingData, F::codEmp);
    p.codEmp = *emp;
    p.codDoc = *doc;
    p.codParc = *parc;
    p.tipPgto = *tip;
    p.codCliente = *cliente;
    // The raw typed text, trimmed, is shown in the message, e.g. "123".
    if (p.tipPgto > kTipPgtoMax)
        throw common::UserError(InputTexts::invalidCode + e.tipPgto.trimmed(), F::tipPgto);

    if (e.datVencimento.isNull())
        throw common::UserError(T::invalidDueDate, F::datVencimento);
    // Optional amounts that may stay empty or be zero but never negative. They are checked in this
    // order, and the first negative one raises its own message and field.
    const std::tuple<const std::optional<base::Money>&, const QString&, const QString&> mayNotBeNegative[] = {
        {p.vlrAbatimento, T::descontoNegative, F::vlrAbatimento},
        {p.vlrJuroDiario, T::juroNegative, F::vlrJuroDiario},
        {p.vlrMulta, T::multaNegative, F::vlrMulta},
    };
    for (const auto& [value, message, field] : mayNotBeNegative)
        if (value && value->isNegative())
            throw common::UserError(message, field);
    // The observation is bounded to kReceivableTextWidth characters.
    p.desObs = boundedText(e.desObs, F::desObs, kReceivableTextWidth);
    // The account is checked last, after every typed field.
    if (!e.conta)
        throw common::UserError(T::noAccountChosen, F::contaCorrente);
    p.conta = *e.conta;
    return p;
}

// Codes typed by hand must name rows of the title's company: the query
// windows join them by company and code, and a title pointing at nothing
// would be stored and never listed.
void requireReferences(data::Transaction& tx, const Parsed& p)
{
    // The company is checked by its code alone; the other rows are looked up within the title's
    // company. The document type code is matched against TIP_DOCUMENTO.COD_TIP_DOC, as the query
    // join does.
    requireTypedReferences(tx, p.codEmp, {
        {"SELECT 1 FROM EMPRESA WHERE COD_EMP = :CODIGO", p.codEmp, T::unknownCompany, F::codEmp},
        {"SELECT 1 FROM CLIENTE WHERE COD_EMP = :EMP AND COD_CLIENTE = :CODIGO", p.codCliente, T::unknownCustomer,
         F::codCliente},
        {"SELECT 1 FROM TIP_DOCUMENTO WHERE COD_EMP = :EMP AND COD_TIP_DOC = :CODIGO", p.tipPgto, T::unknownDocType,
         F::tipPgto},
        {"SELECT 1 FROM VENDEDOR WHERE COD_EMP = :EMP AND COD_VENDEDOR = :CODIGO", p.codVendedor, T::unknownSeller,
         F::codVendedor},
    });
}

// The pattern takes bank, agency and account as %1 to %3; a caller may add a further arg, as the
// bad-number message does with the stored number.
QString accountText(const QString& pattern, const BankAccountKey& k)
{
    return pattern.arg(QString::number(k.codBanco), k.codAgencia, k.codContaCorrente);
}

// Binds the four parameters named in kAccountKey and returns the same statement, so execute or
// queryOne can follow.
data::Statement& bindAccount(data::Statement& st, const BankAccountKey& k)
{
    return st.set(QStringLiteral("COD_EMP"), k.codEmp)
        .set(QStringLiteral("COD_BANCO"), k.codBanco)
        .set(QStringLiteral("COD_AGENCIA"), k.codAgencia)
        .set(QStringLiteral("COD_CONTA_CORRENTE"), k.codContaCorrente);
}

// Shared tail of the locking read and the check read, so both address the same CONTA_CORRENTE row.
const char* const kAccountKey =
    " FROM CONTA_CORRENTE WHERE COD_EMP = :COD_EMP AND COD_BANCO = :COD_BANCO AND COD_AGENCIA = :COD_AGENCIA "
    "AND COD_CONTA_CORRENTE = :COD_CONTA_CORRENTE";

// The number the new title receives and the account's digit. digito is empty when the column is
// null and is copied into the title's DIGITO_AGENCIA column.
struct LockedAccount {
    QString nextNumber;
    std::optional<QString> digito;   // DIGITO_CONTA_CORRENTE
};

// Takes the account's row for this transaction: another workstation saving
// on it waits here until this one ends, and then reads the number advanced.
LockedAccount lockAccount(data::Transaction& tx, const BankAccountKey& k)
{
    // WITH LOCK makes this read take the row for the rest of the transaction.
    data::Statement st(tx, QStringLiteral("SELECT COD_NOSSO_NUM, DIGITO_CONTA_CORRENTE") + QString::fromUtf8(kAccountKey)
                               + QStringLiteral(" WITH LOCK"));
    const auto row = bindAccount(st, k).queryOne();
    if (!row)
        throw common::UserError(accountText(T::unknownBankAccount, k), F::contaCorrente);
    // The stored number is read as text. "00123" gives "124", while an empty or non-digit value
    // such as "12A" gives nothing and is refused.
    const QString last = (*row)[QStringLiteral("COD_NOSSO_NUM")].toString();
    const auto next = nextBankTitleNumber(last);
    if (!next)
        throw common::UserError(accountText(T::badLastNumber, k).arg(last), F::contaCorrente);
    // Twenty nines in the column give a 21-digit next number, which is refused here.
    if (next->size() > kNossoNumeroWidth)
        throw common::UserError(accountText(T::numberTooLong, k), F::contaCorrente);
    const data::Value digito = (*row)[QStringLiteral("DIGITO_CONTA_CORRENTE")];
    return {*next, digito.isNull() ? std::nullopt : std::optional<QString>(digito.toString())};
}

// DAT_CADASTRO is the caller's today, not the database clock. An empty observation goes through
// data::textOrNull, and the caller turns a unique-key violation into the duplicate message.
void insertTitle(data::Transaction& tx, const Parsed& p, const base::Date& datVencimento, const LockedAccount& a,
                 const base::Date& today)
{
    data::insertRow(tx, "CONTA_RECEBER",
                    {{"COD_EMP", p.codEmp},
                     {"COD_DOC", p.codDoc},
                     {"COD_PARC", p.codParc},
                     {"COD_CLIENTE", p.codCliente},
                     {"COD_VENDEDOR", p.codVendedor},
                     {"TIP_PGTO", QString::number(p.tipPgto)},
                     {"DAT_CADASTRO", today},
                     {"DAT_VENCIMENTO", datVencimento},
                     {"COD_NOTA_FISCAL", p.codNotaFiscal},
                     {"VLR_FATURA", p.vlrFatura},
                     {"VLR_ABATIMENTO", p.vlrAbatimento},
                     {"VLR_TITULO", p.vlrTitulo},
                     {"VLR_JURO_DIARIO", p.vlrJuroDiario},
                     {"VLR_MULTA", p.vlrMulta},
                     {"DES_OBS", data::textOrNull(p.desObs)},
                     {"COD_BANCO", p.conta.codBanco},
                     {"COD_AGENCIA", p.conta.codAgencia},
                     {"COD_CONTA", p.conta.codContaCorrente},
                     {"DIGITO_AGENCIA", a.digito},
                     {"COD_NOSSO_NUMERO", a.nextNumber}});
}

// The database's own steps after an entry; the account must then hold the
// number just given, or the next title would receive it again.
void advanceAccount(data::Transaction& tx, const Parsed& p, const QString& number)
{
    // Runs for the whole company before the account-specific procedure receives the number just
    // given.
    data::Statement(tx, QStringLiteral("EXECUTE PROCEDURE PRC_COMPLETA_NOSSO_NUMERO(:COD_EMP)"))
        .set(QStringLiteral("COD_EMP"), p.codEmp)
        .execute();
    data::Statement gera(tx, QStringLiteral("EXECUTE PROCEDURE PRC_GERA_NOSSO_NUM(:COD_EMP, :COD_BANCO, :COD_AGENCIA, "
                                            ":COD_CONTA_CORRENTE, :COD_NOSSO_NUM)"));
    bindAccount(gera, p.conta).set(QStringLiteral("COD_NOSSO_NUM"), number).execute();
    data::Statement check(tx, QStringLiteral("SELECT COD_NOSSO_NUM") + QString::fromUtf8(kAccountKey));
    const auto row = bindAccount(check, p.conta).queryOne();
    // A missing row or a different number is refused inside the transaction, so the inserted title
    // goes with the rest of the save.
    if (!row || (*row)[QStringLiteral("COD_NOSSO_NUM")].toString() != number)
        throw common::UserError(accountText(T::numberNotAdvanced, p.conta), F::contaCorrente);
}

} // namespace

// Rounds to cents and strips trailing zeros only while a decimal comma remains. "3,00" becomes
// "3,0", then "3,", then "3", and "10,00" becomes "10" because the loop stops at the comma.
// "1234,50" becomes "1234,5".
QString withoutFixedDecimals(base::Money m)
{
    QString s = common::formatMoney(m.roundedToCents(), common::kMoneyPlain);
    while (s.endsWith(u'0') && s.contains(u','))
        s.chop(1);
    if (s.endsWith(u','))
        s.chop(1);
    return s;
}

// Every field other than the due date keeps its default: empty texts and no account.
ReceivableEntryInput newReceivableEntry(const base::Date& today)
{
    ReceivableEntryInput e;
    e.datVencimento = today;
    return e;
}

// Input is validated before any transaction starts, so refused input never touches the database.
ReceivableRegistered RegisterReceivableTitle(data::Database& db, const ReceivableEntryInput& e, const base::Date& today)
{
    const Parsed p = validate(e);
    try {
        // The lambda's result is the number given, returned with the success text.
        const QString number = db.inTransaction([&](data::Transaction& tx) {
            requireReferences(tx, p);
            const LockedAccount account = lockAccount(tx, p.conta);
            try {
                insertTitle(tx, p, e.datVencimento, account, today);
            } catch (const data::UniqueViolationError&) {
                throw common::UserError(T::duplicate, F::codDoc);
            }
            advanceAccount(tx, p, account.nextNumber);
            return account.nextNumber;
        });
        // The lock-conflict handler covers the whole transaction, including the insert that locks
        // the title's own key.
        return {T::registered, number};
    } catch (const data::LockConflictError&) {
        // Another workstation held the account (or this title) beyond the
        // lock wait; nothing of this save was kept.
        throw common::UserError(T::accountBusy, F::contaCorrente);
    }
}

// Works on the decimal text, so numbers wider than any integer type still advance.
std::optional<QString> nextBankTitleNumber(const QString& last)
{
    const QString t = last.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A sign, a decimal separator or an inner blank all count as non-digits.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Decimal addition on the text: no width limit, leading zeros dropped.
    QString digits = t;
    // Carries from the right: "199" turns its nines into zeros and the 1 into 2, giving "200".
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
        digits[i] = u'0';
    }
    // All nines ("999" gives "000") need a new leading digit: "1000".
    if (i < 0)
        digits.prepend(u'1');
    // At least one digit is kept: "0000" advances to "0001" and ends as "1".
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    return digits;
}

// percent takes the rate as an amount: fromCents(30) is 0.30 % and fromUnits(2) is 2 %. For 150
// that gives 0,45 and 3,00, shown as "0,45" and "3".
std::optional<InterestAndFine> suggestInterestAndFine(const QString& vlrTitulo)
{
    const auto value = common::parseMoney(vlrTitulo);
    if (!value)
        return std::nullopt;
    return InterestAndFine{withoutFixedDecimals(value->percent(base::Money::fromCents(30))),
                           withoutFixedDecimals(value->percent(base::Money::fromUnits(2)))};
}

} // namespace fin::finance
