/*
 * Reads and checks the account that a payment or receipt moves through, and records the money as
 * one movement: a bank movement when an account is given, a cash movement otherwise. Parsing and
 * the existence checks write nothing. insertSettlementMovement copies the shared fields into the
 * matching movement type and passes the caller's key on unchanged.
 */
#include "finance/common/settlement.h"

#include "common/errors.h"
#include "data/statement.h"
#include "finance/cashbank/movements.h"
#include "finance/common/input.h"

namespace fin::finance {

SettlementAccount parseSettlementAccount(const QString& codBanco, const QString& codAgencia,
                                         const QString& codContaCorrente, const QString& missing,
                                         const QString& bancoField)
{
    // A blank in any of the three refuses the whole account with one message at the bank field.
    // Agency and account stay text and are only trimmed, while the bank must parse as a code.
    if (isBlank(codBanco) || isBlank(codAgencia) || isBlank(codContaCorrente))
        throw common::UserError(missing, bancoField);
    return {parseCode(codBanco, bancoField), codAgencia.trimmed(), codContaCorrente.trimmed()};
}

bool financialHistoryExists(data::Transaction& tx, int codHistorico, bool debit)
{
    // A debit looks for TIP_DEBITO 'S' and a credit for 'N', so a code stored with the other kind
    // is not found.
    const QString sql = debit
        ? QStringLiteral("SELECT 1 FROM HISTORICO_FIN WHERE COD_HISTORICO = :COD AND TIP_DEBITO = 'S'")
        : QStringLiteral("SELECT 1 FROM HISTORICO_FIN WHERE COD_HISTORICO = :COD AND TIP_DEBITO = 'N'");
    return data::Statement(tx, sql).set(QStringLiteral("COD"), codHistorico).queryOne().has_value();
}

bool bankAccountExists(data::Transaction& tx, const SettlementAccount& account)
{
    // FIRST 1 stops at the first row, since only existence matters.
    return data::Statement(tx, QStringLiteral(
        "SELECT FIRST 1 1 FROM CONTA_CORRENTE WHERE COD_BANCO = :BANCO AND COD_AGENCIA = :AGENCIA "
        "AND COD_CONTA_CORRENTE = :CONTA"))
        .set(QStringLiteral("BANCO"), account.codBanco)
        .set(QStringLiteral("AGENCIA"), account.codAgencia)
        .set(QStringLiteral("CONTA"), account.codContaCorrente)
        .queryOne()
        .has_value();
}

void insertSettlementMovement(data::Transaction& tx, const SettlementMovement& s, const base::DateTime& key)
{
    // Company, history, complement, value and date go to both kinds of movement; only the bank
    // branch carries the account.
    if (s.bank) {
        BankMovement m;
        m.codEmp = s.codEmp;
        m.codBanco = s.bank->codBanco;
        m.codAgencia = s.bank->codAgencia;
        m.codContaCorrente = s.bank->codContaCorrente;
        m.codHistorico = s.codHistorico;
        m.complemento = s.complemento;
        m.valor = s.valor;
        m.data = s.data;
        insertBankMovement(tx, m, key);
    } else {
        CashMovement m;
        m.codEmp = s.codEmp;
        m.codHistorico = s.codHistorico;
        m.complemento = s.complemento;
        m.valor = s.valor;
        m.data = s.data;
        insertCashMovement(tx, m, key);
    }
}

} // namespace fin::finance
