#pragma once

// Shared by the cheque and receipt operation tests.

#include "common/errors.h"
#include "finance/cheque/receive.h"
#include "receivable_support.h"
#include "refusal.h"

#include <utility>

namespace fin::test::cheques {

using namespace fin::test::receivable;
using fin::test::refusal;

inline int counter(data::Database& db)
{
    return count(db, "SELECT VLR_CODIGO FROM CONTROLE_NUM WHERE COD_EMP = 1 AND DES_CODIGO = 'NUM_OPERACAO'");
}

// A cheque line as typed in the grid, complete and valid.
inline finance::ChequeLine line(const char* value, const char* numero = "1001")
{
    finance::ChequeLine l;
    l.codBanco = QStringLiteral("237");
    l.codAgencia = QStringLiteral("512");
    l.codConta = QStringLiteral("98765");
    l.numeroCheque = QString::fromUtf8(numero);
    l.vlrCheque = QString::fromUtf8(value);
    l.datVencimento = QStringLiteral("20/03/2031");
    l.dataEmissao = QStringLiteral("14/03/2031");
    return l;
}

} // namespace fin::test::cheques
