#pragma once

// The writes every receivable action shares: the guarded update of the listed
// title and the history row.

#include "base/date.h"
#include "base/money.h"
#include "data/row.h"

#include <QString>

#include <optional>

namespace fin::data {
class Transaction;
}

namespace fin::finance {

struct ReceivableTitle;

namespace receivable_store {

using ColumnChanges = data::ColumnValues;

// Updates the title only while it is still open, not cancelled and holding
// every value it had when it was listed; otherwise nothing is written and
// the caller's action fails with TitleChangedError (also when another
// workstation holds the row longer than the lock wait).
void updateListedTitle(data::Transaction& tx, const ReceivableTitle& listed, const ColumnChanges& changes);

// One HIST_CONTA_RECEBER row. Event flags are "S" or empty.
struct HistoryRow {
    int codEmp = 0;
    int codDoc = 0;
    int codParc = 0;
    int codCliente = 0;
    base::Date datCadastro;
    base::Date datVencimento;
    base::Date datPgtoTotal;
    std::optional<int> codPedido;
    std::optional<int> codCarga;
    std::optional<base::Money> vlrFatura;
    std::optional<base::Money> vlrTitulo;
    std::optional<base::Money> vlrRecebido;
    std::optional<base::Money> vlrJuroDiario;
    std::optional<base::Money> vlrMulta;
    std::optional<QString> desObs;
    bool staBaixa = false;
    bool staBxParcial = false;
    bool staAltVenc = false;
    bool staAbatimento = false;
};

// The title's own columns every history row repeats.
HistoryRow historyOf(const ReceivableTitle& t);

void insertHistory(data::Transaction& tx, const HistoryRow& h, const base::DateTime& key);

} // namespace receivable_store
} // namespace fin::finance
