/*
 * Validates a movement typed in the cash or bank window and records it. The record functions check
 * the date first. Inside one db.inTransaction they then run every lookup check and build the
 * movement. Next they insert it under a key from insertWithServerKey and reload the day through
 * loadDay, so the window gets the new list and totals. A refused input throws common::UserError
 * naming the field to focus, before any write. The begin functions load the pick lists the entry
 * window starts with.
 */
#include "finance/cashbank/record.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "data/database.h"
#include "data/statement.h"
#include "finance/cashbank/movements.h"
#include "finance/common/input.h"
#include "finance/movement_key.h"


#include <algorithm>
#include <stdexcept>

namespace fin::finance {

namespace msg = cashbank_msg;
namespace field = cashbank_field;
using common::UserError;

namespace {

constexpr int kAgenciaWidth = 10;   // MOVIMENTO_BANCO.COD_AGENCIA, narrower than the account's own

// Binds each named parameter and returns true when the query yields any row; the queries select 1,
// so only presence matters.
bool exists(data::Transaction& tx, const QString& sql, std::initializer_list<std::pair<QString, data::Value>> params)
{
    data::Statement q(tx, sql);
    for (const auto& [name, value] : params)
        q.set(name, value);
    return q.queryOne().has_value();
}

// Blank or whitespace-only text throws emptyMessage; anything else is left to parseCode to accept
// or refuse.
int requiredCode(const QString& text, const QString& emptyMessage, const QString& fieldName)
{
    if (text.trimmed().isEmpty())
        throw UserError(emptyMessage, fieldName);
    return parseCode(text, fieldName);
}

int checkEmpresa(data::Transaction& tx, const QString& text)
{
    const int cod = requiredCode(text, msg::kEmpresaObrigatoria, field::kEmpresa);
    // The message ends with the parsed code, e.g. code 7 gives "Empresa não cadastrada: 7".
    if (!exists(tx, QStringLiteral("SELECT 1 FROM EMPRESA WHERE COD_EMP = :COD_EMP"), {{QStringLiteral("COD_EMP"), cod}}))
        throw UserError(msg::kEmpresaNaoCadastrada + QString::number(cod), field::kEmpresa);
    return cod;
}

// Empty text and any value that parses to zero or less both give kValorZero, e.g. "0,00" is
// refused.
base::Money checkValor(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        throw UserError(msg::kValorZero, field::kValor);
    const base::Money value = parseAmount(t, field::kValor);
    if (value <= base::Money())
        throw UserError(msg::kValorZero, field::kValor);
    return value;
}

// Only the codes the window offers for this book: a movement whose code is
// missing from HISTORICO_FIN would count in no list and no total.
int checkHistorico(data::Transaction& tx, const QString& text, Book book)
{
    const int cod = requiredCode(text, msg::kTipoObrigatorio, field::kHistorico);
    // TIP_BANCO "S" marks bank codes and "N" marks cash codes.
    if (!exists(tx, QStringLiteral("SELECT 1 FROM HISTORICO_FIN WHERE COD_HISTORICO = :COD_HISTORICO AND TIP_BANCO = :TIP_BANCO"),
                {{QStringLiteral("COD_HISTORICO"), cod},
                 {QStringLiteral("TIP_BANCO"), book == Book::Bank ? QStringLiteral("S") : QStringLiteral("N")}}))
        throw UserError(msg::kTipoNaoCadastrado + QString::number(cod), field::kHistorico);
    return cod;
}

int checkConta(data::Transaction& tx, const std::optional<int>& codConta)
{
    if (!codConta)
        throw UserError(msg::kContaObrigatoria, field::kConta);
    if (!exists(tx, QStringLiteral("SELECT 1 FROM CONTA WHERE COD_CONTA = :COD_CONTA"), {{QStringLiteral("COD_CONTA"), *codConta}}))
        throw UserError(msg::kContaNaoCadastrada + QString::number(*codConta), field::kConta);
    return *codConta;
}

BankAccount checkContaCorrente(data::Transaction& tx, const std::optional<BankAccount>& conta)
{
    // An account whose codContaCorrente is blank counts as not chosen.
    if (!conta || conta->codContaCorrente.trimmed().isEmpty())
        throw UserError(msg::kContaCorrenteObrigatoria, field::kContaCorrente);
    if (!exists(tx, QStringLiteral("SELECT 1 FROM CONTA_CORRENTE WHERE COD_EMP = :COD_EMP AND COD_BANCO = :COD_BANCO "
                                   "AND COD_AGENCIA = :COD_AGENCIA AND COD_CONTA_CORRENTE = :COD_CONTA_CORRENTE"),
                {{QStringLiteral("COD_EMP"), conta->codEmp},
                 {QStringLiteral("COD_BANCO"), conta->codBanco},
                 {QStringLiteral("COD_AGENCIA"), conta->codAgencia},
                 {QStringLiteral("COD_CONTA_CORRENTE"), conta->codContaCorrente}}))
        throw UserError(msg::kContaCorrenteNaoCadastrada + conta->codContaCorrente, field::kContaCorrente);
    // Cutting the agency would tie the movement to another account.
    if (conta->codAgencia.size() > kAgenciaWidth)
        throw UserError(msg::kAgenciaLonga + conta->codAgencia, field::kContaCorrente);
    return *conta;
}

void requireDate(const base::Date& hoje)
{
    // This is a caller error rather than user input, so it is std::invalid_argument and is raised
    // before any transaction opens.
    if (hoje.isNull())
        throw std::invalid_argument("the movement needs the workstation's date");
}

RecordOutcome outcomeAfter(data::Transaction& tx, Book book, const base::DateTime& key)
{
    RecordOutcome out;
    out.codMovimento = key;
    out.mensagem = msg::kRegistrado;
    // The day is read in the same transaction, so the uncommitted new row is visible. listado is
    // false when the workstation date differs from the server day. For example, a workstation
    // still on 31/01 while the server is on 01/02 stores the row but does not list it.
    out.dia = loadDay(tx, book);
    // Matched by key, the server timestamp the row was inserted under.
    out.listado = std::any_of(out.dia.movimentos.begin(), out.dia.movimentos.end(),
                              [&](const DayMovement& m) { return m.codMovimento == key; });
    return out;
}

} // namespace

CashEntryStart beginCashMovement(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        CashEntryStart s;
        s.empresas = listCompanies(tx);
        s.historicos = listHistories(tx, Book::Cash);
        return s;
    });
}

BankEntryStart beginBankMovement(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        BankEntryStart s;
        s.empresas = listCompanies(tx);
        s.historicos = listHistories(tx, Book::Bank);
        // The bank window also gets every current account for its list.
        s.contas = listBankAccounts(tx);
        return s;
    });
}

RecordOutcome RecordCashMovement(data::Database& db, const CashMovementInput& in)
{
    requireDate(in.hoje);
    return db.inTransaction([&](data::Transaction& tx) {
        // Every check reads before the first write.
        CashMovement m;
        // The check order decides which field the cursor returns to first: company, value, type,
        // then account.
        m.codEmp = checkEmpresa(tx, in.empresa);
        m.valor = checkValor(in.valor);
        m.codHistorico = checkHistorico(tx, in.codHistorico, Book::Cash);
        m.codConta = checkConta(tx, in.codConta);
        // The text is upper-cased and cut to kComplementoWidth before boundedText sees it.
        m.complemento = boundedText(in.complemento.toUpper().left(kComplementoWidth), field::kComplemento, kComplementoWidth);
        m.data = in.hoje;
        // Every movement recorded here is marked as an individual entry.
        m.lancIndividual = QStringLiteral("S");
        // The insert comes only after all checks, so a refused input writes nothing.
        const base::DateTime key =
            insertWithServerKey(tx, [&](const base::DateTime& k) { insertCashMovement(tx, m, k); });
        return outcomeAfter(tx, Book::Cash, key);
    });
}

RecordOutcome RecordBankMovement(data::Database& db, const BankMovementInput& in)
{
    requireDate(in.hoje);
    return db.inTransaction([&](data::Transaction& tx) {
        BankMovement m;
        m.codEmp = checkEmpresa(tx, in.empresa);
        m.valor = checkValor(in.valor);
        m.codHistorico = checkHistorico(tx, in.codHistorico, Book::Bank);
        // The current account is checked before the management account, so when both are missing
        // the cursor goes to the current account.
        const BankAccount conta = checkContaCorrente(tx, in.contaCorrente);
        m.codConta = checkConta(tx, in.codConta);
        m.codBanco = conta.codBanco;
        m.codAgencia = conta.codAgencia;
        m.codContaCorrente = conta.codContaCorrente;
        m.complemento = boundedText(in.complemento.toUpper().left(kComplementoWidth), field::kComplemento, kComplementoWidth);
        m.data = in.hoje;
        m.lancIndividual = QStringLiteral("S");
        const base::DateTime key =
            insertWithServerKey(tx, [&](const base::DateTime& k) { insertBankMovement(tx, m, k); });
        return outcomeAfter(tx, Book::Bank, key);
    });
}

} // namespace fin::finance
