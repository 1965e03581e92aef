#pragma once

// The two registers of cheques: those the company issues to suppliers
// (CONTA_CHEQUE_PG) and those it receives from customers (CONTA_CHEQUE_RC),
// one cheque at a time.

#include "base/date.h"
#include "common/errors.h"
#include "data/statement.h"

#include <QString>

namespace fin::data {
class Database;
}

namespace fin::finance {

enum class ChequeRegister {
    Issued,     // "Cadastro de Cheques Emitidos": CONTA_CHEQUE_PG, supplier and buyer
    Received,   // "Cadastro de Cheque Recebido": CONTA_CHEQUE_RC, customer and salesman
};

// What "&Incluir" opens. Choosing a row fills its code.
struct ChequeEntryLists {
    data::Rows companies;       // COD_EMP, NOM_RAZAO_SOCIAL; by NOM_RAZAO_SOCIAL
    data::Rows parties;         // suppliers or customers: COD_EMP, CODIGO, NOM_RAZAO_SOCIAL; by NOM_RAZAO_SOCIAL
    data::Rows secondPersons;   // buyers (DES_NOM) or salesmen (NOM_VENDEDOR) as COD_EMP, CODIGO, NOME; by name
};
ChequeEntryLists loadChequeEntryLists(data::Database& db, ChequeRegister reg);

// The window as typed; the dates come from their pickers.
struct ChequeEntryInput {
    QString codEmp;
    QString codBanco;
    QString codAgencia;
    QString codConta;
    QString numeroCheque;
    QString codParte;       // supplier or customer
    QString codSegunda;     // buyer or salesman; may stay empty
    QString vlrCheque;      // "1.234,56"
    base::Date datVencimento;
    base::Date dataEmissao;
    QString observacao;     // up to 80 characters
};

// A cheque with the same bank, agency, account and number is already in the
// register: nothing was written; the message is the question to ask, and a
// "yes" saves again with the duplicate confirmed.
class DuplicateChequeError : public common::UserError {
public:
    using UserError::UserError;
};

// "&Salvar". Checks every input first (common::UserError, nothing written):
// company, bank, agency, account, number and party present and a value of at
// least 1,00, else "É necessario preencher todos os dados"; a text that is no
// code or amount names itself; codes must name rows of that company. Then
// inserts one row with DAT_CADASTRO = `today` and STATUS "Aberto", in one
// transaction. Returns the success message.
QString RegisterCheque(data::Database& db, ChequeRegister reg, const ChequeEntryInput& in, const base::Date& today,
                       bool duplicateConfirmed = false);

} // namespace fin::finance
