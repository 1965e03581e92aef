#pragma once

#include "data/statement.h"
#include "finance/receivable/lists.h"
#include "finance/receivable/title.h"

#include <QString>

#include <vector>

namespace fin::data {
class Database;
}

namespace fin::finance {

struct ReceivableSearchInput {
    QString codEmp;
    QString codCliente;
};

struct ReceivableSearchResult {
    // The grid of the "Consultar" page, by due date, with the columns of the
    // search (the title's, DES_TIP_DOC, NOM_RAZAO_SOCIAL, NOM_VENDEDOR, NOM_FANTASIA).
    data::Rows rows;
    // The same rows, typed; titles[i] is what an action on grid row i takes.
    std::vector<ReceivableTitle> titles;
    // The lists of the "Baixar título" page.
    ReceiptLists lists;
    // "Título não encontrado !" when nothing was found; else empty.
    QString message;
};

// The search button of the receivable query: open, active titles of one
// company and customer, by due date. A title without a seller is listed too.
// Refuses with common::UserError: an empty field ("É necessario que todos os
// campos da pesquisa estejam preenchidos ...", cursor in the company code); a
// code that is not a whole number (InvalidCodeError, "Código inválido: " +
// that code, the window empties that field).
ReceivableSearchResult searchOpenReceivables(data::Database& db, const ReceivableSearchInput& in);

// Reads the two codes of a search panel, refusing as above.
struct SearchCodes {
    int codEmp = 0;
    int code = 0;
};
SearchCodes readSearchCodes(const QString& codEmp, const QString& code, const QString& codeField);

} // namespace fin::finance
