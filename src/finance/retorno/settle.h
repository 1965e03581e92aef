#pragma once

#include "finance/retorno/match.h"
#include "finance/retorno/table.h"

#include <vector>

namespace fin::data {
class Database;
}

namespace fin::finance {

// What became of one row of the table.
struct ReturnSettleLine {
    enum class Result {
        Settled,    // the title is paid now (or would be, in a simulation)
        Skipped,    // a paid row whose title could not be settled: `reason`
        NotFound,   // a paid row without an open title
        Passed,     // an occurrence that settles nothing
    };
    int row = 0;   // in table order
    Result result = Result::Passed;
    QString reason;
};

struct ReturnSettleOutcome {
    int settled = 0;
    int skipped = 0;
    int notFound = 0;
    std::vector<ReturnSettleLine> lines;   // one per row, in table order
    // "Títulos baixados com sucesso", the three counts and the rows skipped.
    QString message;
};

struct ReturnSettleOptions {
    bool simulate = false;   // everything is checked and counted, nothing kept
    QString user;            // recorded with the file's fingerprint; empty: this workstation's login
};

// Settles the titles of the rows whose occurrence the table's layout settles
// (6 and 15 in CNAB 400, 6 and 17 in CNAB 240), in table order: each title,
// found again by its identity and only while still open and as it was when
// the file was loaded, gets the amount paid as its amount received, the
// interest, the occurrence date as payment date, today as return date and
// the remark "BAIXADO VIA RETORNO", with one settlement history row under the
// title's own company, document, parcel and customer. A title changed or
// settled meanwhile, or held by another workstation, is skipped and reported.
// The titles go to the engine a dozen to a statement, each with its update
// and history row; a statement that meets a lock or a history key taken
// elsewhere is undone and its titles settled one by one.
// Every file with paid rows leaves its fingerprint; a file settled before is
// refused (common::UserError) and nothing is settled. It all commits
// together, or (any error) nothing does.
ReturnSettleOutcome settleReturn(data::Database& db, const ReturnTable& table, const ReturnSettleOptions& options = {},
                                 const ReturnProgress& progress = {});

} // namespace fin::finance
