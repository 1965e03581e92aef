#pragma once

#include "finance/retorno/match.h"
#include "finance/retorno/table.h"

#include <optional>
#include <vector>

namespace fin::data {
class Database;
}

namespace fin::finance {

// The company's bank accounts, for the account picker: every row of
// CONTA_CORRENTE. The first one is current when a window opens.
std::vector<ReturnAccount> listReturnAccounts(data::Database& db);

struct ReturnLoadOutcome {
    enum class Kind {
        Loaded,           // the file's details are in the table
        NotImplemented,   // a bank without a reader for the layout: `message` says so
        NoReader,         // a bank code the system does not know: nothing at all
    };
    Kind kind = Kind::Loaded;
    QString message;
    int details = 0;
    int found = 0;
    int notFound = 0;
    int ambiguous = 0;
};

// Loads a return file with the reader of the account's bank for the table's
// layout, matches its details to their open titles on that account and adds
// them to the table. The file is read whole before anything is added: a file
// that cannot be opened or read (naming the line and the field) adds
// nothing, and so does a file already in the table or settled before (the
// message says when and by whom). `progress` (reading, then matching) may
// stop the load, which then adds nothing (common::SilentAbort).
ReturnLoadOutcome loadReturnFile(data::Database& db, ReturnTable& table, const std::optional<ReturnAccount>& account,
                                 const QString& path, const ReturnProgress& progress = {});

} // namespace fin::finance
