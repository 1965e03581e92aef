#include "finance/receipt/operation_number.h"

#include "common/errors.h"
#include "data/errors.h"
#include "data/statement.h"

namespace fin::finance {

namespace {

constexpr int kCounterCompany = 1;   // always company 1, whatever company saves
constexpr int kAttempts = 20;

const QString& counterName()
{
    static const QString name = QStringLiteral("NUM_OPERACAO");
    return name;
}

int readCounter(data::Transaction& tx)
{
    const auto row = data::Statement(tx, QStringLiteral(
        "SELECT VLR_CODIGO FROM CONTROLE_NUM WHERE COD_EMP = :COD_EMP AND DES_CODIGO = :DESC_OPE"))
        .set(QStringLiteral("COD_EMP"), kCounterCompany)
        .set(QStringLiteral("DESC_OPE"), counterName())
        .queryOne();
    return row ? row->at(0).toInt() : 0;
}

} // namespace

int nextOperationNumber(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) { return readCounter(tx) + 1; });
}

int takeOperationNumber(data::Transaction& tx)
{
    data::Statement(tx, QStringLiteral("EXECUTE PROCEDURE PRC_GERA_NUM(:COD_EMP, :DESC_OPER)"))
        .set(QStringLiteral("COD_EMP"), kCounterCompany)
        .set(QStringLiteral("DESC_OPER"), counterName())
        .execute();
    // Our own change, read back: the number this operation owns.
    return readCounter(tx);
}

namespace operation_number_detail {

bool retryAfterConflict(const data::Database& db, int attempt, std::chrono::steady_clock::duration elapsed)
{
    // The engine checks its waits once a second; a conflict well before the
    // lock time-out is a race we lost, anything later the wait running out.
    const auto patience = std::chrono::seconds(std::max(1, db.params().lockTimeoutSeconds - 1));
    if (elapsed >= patience || attempt >= kAttempts)
        throw common::UserError(kCounterBusy);
    return true;
}

} // namespace operation_number_detail

} // namespace fin::finance
