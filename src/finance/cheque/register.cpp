/*
 * Registers a new cheque in either the issued register (CONTA_CHEQUE_PG, supplier and buyer) or
 * the received one (CONTA_CHEQUE_RC, customer and seller), and loads the lists its form picks
 * from. RegisterSql holds the queries and messages that differ between the two registers, and
 * sqlOf chooses between them. RegisterCheque validates the typed fields, then in one transaction
 * checks that the referenced company and people exist, raises DuplicateChequeError for a cheque
 * already registered unless the call says it was confirmed, and inserts the row as Aberto. The
 * window can ask the user and call again with duplicateConfirmed set.
 */
#include "finance/cheque/register.h"

#include "common/brformat.h"
#include "data/database.h"
#include "finance/common/lists.h"
#include "data/row.h"
#include "finance/cheque/texts.h"
#include "finance/common/input.h"
#include "finance/common/references.h"

#include <stdexcept>

namespace fin::finance {

namespace {

using F = ChequeFields;
using T = ChequeTexts;

// Lowest VLR_CHEQUE accepted. Anything below it, zero included, gets the missing-data message
// rather than a message of its own.
const base::Money kMinimumValue = base::Money::fromUnits(1);
constexpr int kObservacaoWidth = 80;

// The form's values once validated. codSegunda stays optional because the second person may be
// left empty.
struct Parsed {
    int codEmp = 0;
    int codBanco = 0;
    int codAgencia = 0;
    int codConta = 0;
    int numeroCheque = 0;
    int codParte = 0;
    std::optional<int> codSegunda;
    base::Money valor;
    QString observacao;
};

// What differs between the two registers.
struct RegisterSql {
    const char* partyList;
    const char* secondList;
    const char* partyExists;
    const char* secondExists;
    // These references point at static texts, and both RegisterSql instances are function statics,
    // so the struct outlives every call.
    const QString& unknownParty;
    const QString& unknownSecond;
};

// ChequeRegister::Issued selects the supplier and buyer SQL, and any other value the customer and
// seller SQL. Both list queries alias their code column as CODIGO, so the form reads either
// register the same way.
const RegisterSql& sqlOf(ChequeRegister reg)
{
    static const RegisterSql issued{
        "SELECT COD_EMP, COD_FORNECEDOR AS CODIGO, NOM_RAZAO_SOCIAL FROM FORNECEDOR ORDER BY NOM_RAZAO_SOCIAL",
        "SELECT COD_EMP, COD_COMPRADOR AS CODIGO, DES_NOM AS NOME FROM COMPRADOR ORDER BY DES_NOM",
        "SELECT 1 FROM FORNECEDOR WHERE COD_EMP = :EMP AND COD_FORNECEDOR = :CODIGO",
        "SELECT 1 FROM COMPRADOR WHERE COD_EMP = :EMP AND COD_COMPRADOR = :CODIGO",
        T::unknownSupplier,
        T::unknownBuyer};
    static const RegisterSql received{
        "SELECT COD_EMP, COD_CLIENTE AS CODIGO, NOM_RAZAO_SOCIAL FROM CLIENTE ORDER BY NOM_RAZAO_SOCIAL",
        "SELECT COD_EMP, COD_VENDEDOR AS CODIGO, NOM_VENDEDOR AS NOME FROM VENDEDOR ORDER BY NOM_VENDEDOR",
        "SELECT 1 FROM CLIENTE WHERE COD_EMP = :EMP AND COD_CLIENTE = :CODIGO",
        "SELECT 1 FROM VENDEDOR WHERE COD_EMP = :EMP AND COD_VENDEDOR = :CODIGO",
        T::unknownCustomer,
        T::unknownSeller};
    return reg == ChequeRegister::Issued ? issued : received;
}

Parsed validate(const ChequeEntryInput& e)
{
    // A text that is no number says so; a missing one is the common message.
    const auto emp = parseOptionalCode(e.codEmp, F::codEmp);
    const auto banco = parseOptionalCode(e.codBanco, F::codBanco);
    const auto agencia = parseOptionalCode(e.codAgencia, F::codAgencia);
    const auto conta = parseOptionalCode(e.codConta, F::codConta);
    const auto numero = parseOptionalCode(e.numeroCheque, F::numeroCheque);
    const auto parte = parseOptionalCode(e.codParte, F::codParte);
    const auto valor = parseOptionalAmount(e.vlrCheque, F::vlrCheque);
    Parsed p;
    // Blank gives nullopt and is allowed. Unlike the codes below, it is not part of the required
    // check.
    p.codSegunda = parseOptionalCode(e.codSegunda, F::codSegunda);
    // A missing required field or a value below kMinimumValue gives the same message, focused on
    // the company field whichever input is at fault.
    if (!emp || !banco || !agencia || !conta || !numero || !parte || !valor || *valor < kMinimumValue)
        throw common::UserError(T::missingData, F::codEmp);
    p.codEmp = *emp;
    p.codBanco = *banco;
    p.codAgencia = *agencia;
    p.codConta = *conta;
    p.numeroCheque = *numero;
    p.codParte = *parte;
    p.valor = *valor;
    // The dates arrive as base::Date. A null one is refused with the date message focused on its
    // own field.
    if (e.datVencimento.isNull())
        throw common::UserError(T::invalidDate, F::datVencimento);
    if (e.dataEmissao.isNull())
        throw common::UserError(T::invalidDate, F::dataEmissao);
    // The width is checked on the text as typed, without trimming; optionalText trims only to
    // decide whether to store null.
    p.observacao = boundedText(e.observacao, F::observacao, kObservacaoWidth);
    return p;
}

// Each entry pairs an existence query with the value to look up and the message and field to
// report when no row is found. The company code is also passed as the context for the lookups.
void requireReferences(data::Transaction& tx, const RegisterSql& sql, const Parsed& p)
{
    requireTypedReferences(tx, p.codEmp, {
        {"SELECT 1 FROM EMPRESA WHERE COD_EMP = :CODIGO", p.codEmp, T::unknownCompany, F::codEmp},
        {sql.partyExists, p.codParte, sql.unknownParty, F::codParte},
        {sql.secondExists, p.codSegunda, sql.unknownSecond, F::codSegunda},
    });
}

// The same cheque typed twice is usually a mistake, but a bank may reuse a
// number: the user decides.
void askAboutDuplicate(data::Transaction& tx, ChequeRegister reg, const Parsed& p)
{
    // Only bank, branch, account and number are compared, so a matching cheque of any company or
    // party counts.
    const QString table = reg == ChequeRegister::Issued ? QStringLiteral("CONTA_CHEQUE_PG")
                                                        : QStringLiteral("CONTA_CHEQUE_RC");
    const int already = data::Statement(tx, QStringLiteral(
        "SELECT COUNT(*) FROM %1 WHERE COD_BANCO = :BANCO AND COD_AGENCIA = :AGENCIA AND COD_CONTA = :CONTA "
        "AND NUMERO_CHEQUE = :NUMERO").arg(table))
        .set(QStringLiteral("BANCO"), p.codBanco)
        .set(QStringLiteral("AGENCIA"), p.codAgencia)
        .set(QStringLiteral("CONTA"), p.codConta)
        .set(QStringLiteral("NUMERO"), p.numeroCheque)
        .queryOne()
        ->at(0)
        .toInt();
    if (already == 0)
        return;
    // One existing row reads "1 cheque" in the message and three read "3 cheques".
    const QString count = already == 1 ? QStringLiteral("1 cheque") : QStringLiteral("%1 cheques").arg(already);
    throw DuplicateChequeError(T::duplicate.arg(QString::number(p.codBanco), QString::number(p.codAgencia),
                                                QString::number(p.codConta), QString::number(p.numeroCheque), count),
                               F::numeroCheque);
}

data::Value optionalText(const QString& text)
{
    // Whitespace-only text becomes null; any other text is stored as given, spaces included.
    return text.trimmed().isEmpty() ? data::Value::null() : data::Value(text);
}

} // namespace

// The company list comes from the shared companyNames; parties and second persons come from the
// chosen register's own queries.
ChequeEntryLists loadChequeEntryLists(data::Database& db, ChequeRegister reg)
{
    const RegisterSql& sql = sqlOf(reg);
    return db.inTransaction([&](data::Transaction& tx) {
        ChequeEntryLists l;
        l.companies = companyNames(tx);
        l.parties = data::Statement(tx, QString::fromUtf8(sql.partyList)).query();
        l.secondPersons = data::Statement(tx, QString::fromUtf8(sql.secondList)).query();
        return l;
    });
}

QString RegisterCheque(data::Database& db, ChequeRegister reg, const ChequeEntryInput& in, const base::Date& today,
                       bool duplicateConfirmed)
{
    // Checks run in order: the date, the typed fields, then references and the duplicate check
    // inside the transaction, so nothing is inserted when any of them fails.
    if (today.isNull())
        throw std::invalid_argument("a cheque needs the workstation's date");
    const Parsed p = validate(in);
    const RegisterSql& sql = sqlOf(reg);
    db.inTransaction([&](data::Transaction& tx) {
        requireReferences(tx, sql, p);
        // Skipped on the second call, after the user confirmed the duplicate.
        if (!duplicateConfirmed)
            askAboutDuplicate(tx, reg, p);
        const bool issued = reg == ChequeRegister::Issued;
        // The table and the two person columns are the only insert differences between the
        // registers; a blank second person is written from the empty codSegunda.
        const data::Name table = issued ? data::Name("CONTA_CHEQUE_PG") : data::Name("CONTA_CHEQUE_RC");
        const data::Name party = issued ? data::Name("COD_FORNECEDOR") : data::Name("COD_CLIENTE");
        const data::Name second = issued ? data::Name("COD_COMPRADOR") : data::Name("COD_VENDEDOR");
        data::insertRow(tx, table,
                        {{"COD_EMP", p.codEmp},
                         {"COD_BANCO", p.codBanco},
                         {"COD_AGENCIA", p.codAgencia},
                         {"COD_CONTA", p.codConta},
                         {"NUMERO_CHEQUE", p.numeroCheque},
                         {party, p.codParte},
                         {second, p.codSegunda},
                         {"DAT_CADASTRO", today},
                         {"DAT_VENCIMENTO", in.datVencimento},
                         {"DATA_EMISSAO", in.dataEmissao},
                         {"VLR_CHEQUE", p.valor},
                         {"OBSERVACAO", optionalText(p.observacao)},
                         {"STATUS", T::statusAberto}});
    });
    // Only a message is returned; the inserted row is not read back.
    return T::registered;
}

} // namespace fin::finance
