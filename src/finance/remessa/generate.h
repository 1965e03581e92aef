#pragma once

// Writing the remittance file of the listed titles: dispatch by bank, the
// bank's folder and file name, the file itself and the stamping of every
// title written, all or nothing.

#include "common/errors.h"
#include "finance/remessa/check.h"
#include "finance/remessa/list.h"

#include <QString>

#include <optional>
#include <vector>

namespace fin::data {
class Database;
}

namespace fin::finance {

// What Generate does for a bank on a screen: write its file, say the 240
// layout is not implemented for it (Banco do Brasil), or nothing at all.
enum class RemittanceDispatch { Writer, NotImplemented, Nothing };
RemittanceDispatch remittanceDispatch(long long bank, cnab::CnabLayout layout);

struct RemittanceRequest {
    cnab::CnabLayout layout = cnab::CnabLayout::Cnab400;
    RemittanceList list;        // as loaded, with the user's marks
    base::Date today;           // the date in the file and its name
    base::DateTime now;         // the moment the CNAB 240 headers carry
    QString baseFolder;         // where the fixed "C:\..." folders of the banks live
    QString outputFolder;       // when set, the file goes here instead of its bank's folder
    bool overwrite = false;     // an existing file of the same name may be replaced
};

struct RemittanceOutcome {
    QString path;               // the file written
    int titleCount = 0;
    base::Money total;
    QString message;            // "Remessa gerada com sucesso" ... as the screen shows it
};

// A file of the same name is already there; nothing was written. Asking the
// user and generating again with `overwrite` replaces it.
class RemittanceFileExists : public common::UserError {
public:
    explicit RemittanceFileExists(QString path);
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Marked titles the bank would refuse; nothing was written.
class RemittanceRefused : public common::UserError {
public:
    explicit RemittanceRefused(std::vector<RemittanceProblem> problems);
    const std::vector<RemittanceProblem>& problems() const { return m_problems; }

private:
    std::vector<RemittanceProblem> m_problems;
};

// The writers' input for the list: its company, its titles and marks.
cnab::RemittanceInput remittanceInput(const RemittanceList& list, const base::Date& today, const base::DateTime& now);

// The problems of the marked titles, as the check before sending finds them.
std::vector<RemittanceProblem> CheckRemittanceList(const RemittanceList& list, cnab::CnabLayout layout,
                                                   const base::Date& today);

// Writes the file of the marked titles into its bank's folder (created when
// missing), stamps each title written with the server's date and advances
// the account's remittance number by one (the file carries the new number),
// in one transaction committed only after the complete file is in place:
// any failure leaves no file (an earlier file of the same name as it was),
// no stamp and the number as it was. Returns nothing for a bank without a file on that screen.
// Throws common::UserError "Banco não implementado para o CNAB 240",
// RemittanceRefused, RemittanceFileExists, TitleChanged (a title paid,
// cancelled, sent or changed since the list was loaded), and the database
// and file errors, saying what failed.
std::optional<RemittanceOutcome> GenerateRemittance(data::Database& db, const RemittanceRequest& request);

// The closing message: plain count, total with a decimal comma.
QString remittanceMessage(const QString& path, int count, base::Money total);

} // namespace fin::finance
