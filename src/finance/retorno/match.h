#pragma once

#include "finance/retorno/table.h"

#include <functional>

namespace fin::data {
class Transaction;
}

namespace fin::finance {

// Called now and then during a long task with how far it is (0-100);
// returning false stops the task.
using ReturnProgress = std::function<bool(int percent)>;

// Matches every detail to the open title (no total payment date, not
// cancelled, bank collection) that carries its bank title number on the
// account: bank, agency and account, the number compared as text with its
// leading zeros dropped. The numbers go once into a temporary table and are
// joined to the titles a chunk at a time, one index probe each (the work
// tables must exist: data::ensureReturnWorkTables). Sets COD_CLIENTE and RAZAO_CLIENTE of each row:
// the customer found; 0 and "TÍTULO NÃO ENCONTRADO OU JÁ BAIXADO" when no
// open title has the number; 0 and "mais de um título com este nosso número"
// when two or more have it. `progress` gets `from` to `to`.
FileMatches matchTitles(data::Transaction& tx, const ReturnAccount& account, std::vector<cnab::ReturnRow>& rows,
                        const ReturnProgress& progress = {}, int from = 0, int to = 100);

} // namespace fin::finance
