#pragma once

// What paying a title and receiving one share: the bank account the money
// goes through, the checks on the history code and the account, and the
// cash or bank movement that records the money.

#include "base/date.h"
#include "base/money.h"

#include <QString>

#include <optional>

namespace fin::data {
class Transaction;
}

namespace fin::finance {

struct SettlementAccount {
    int codBanco = 0;
    QString codAgencia;
    QString codContaCorrente;
};

// Bank, agency and account as typed: all three are required (else `missing`,
// at `bancoField`) and the bank is a code.
SettlementAccount parseSettlementAccount(const QString& codBanco, const QString& codAgencia,
                                         const QString& codContaCorrente, const QString& missing,
                                         const QString& bancoField);

// Whether HISTORICO_FIN holds the code as a debit (paying) or a credit
// (receiving) history.
bool financialHistoryExists(data::Transaction& tx, int codHistorico, bool debit);

// Whether CONTA_CORRENTE holds the account, in any company.
bool bankAccountExists(data::Transaction& tx, const SettlementAccount& account);

// The movement of a settlement: MOVIMENTO_BANCO on the account when there is
// one, else MOVIMENTO_CAIXA.
struct SettlementMovement {
    int codEmp = 0;
    std::optional<SettlementAccount> bank;
    int codHistorico = 0;
    QString complemento;
    base::Money valor;
    base::Date data;
};
void insertSettlementMovement(data::Transaction& tx, const SettlementMovement& m, const base::DateTime& key);

} // namespace fin::finance
