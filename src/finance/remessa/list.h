#pragma once

// The remittance screens' selection: the bank, agency and account lists,
// the titles list of one account by issue date, and the send marks.

#include "cnab/remessa/model.h"

#include <QString>

#include <optional>
#include <vector>

namespace fin::data {
class Database;
}

namespace fin::finance {

struct RemittanceBank {
    int codBanco = 0;
    QString nomBanco;
};

struct RemittanceAgency {
    int codBanco = 0;
    QString codAgencia;
    QString digitoAgencia;
    QString nomGerente;
};

struct RemittanceAccount {
    int codEmp = 0;
    int codBanco = 0;
    QString codAgencia;
    QString codContaCorrente;
};

// What the screens offer when they open: every bank, agency and account.
struct RemittanceLists {
    std::vector<RemittanceBank> bancos;
    std::vector<RemittanceAgency> agencias;
    std::vector<RemittanceAccount> contas;
};
RemittanceLists loadRemittanceLists(data::Database& db);

// " A Transmitir" (never sent), " Transmitidos" (sent before), "  Todos".
enum class RemittanceListMode { ToSend, Sent, All };

struct RemittanceQuery {
    QString codBanco;              // the bank code shown, a whole number
    QString codAgencia;
    QString codConta;              // the account number as stored
    std::optional<int> codEmp;     // the account's company; the lowest one holding it when absent
    base::Date inicio;             // issue dates, both ends included
    base::Date fim;
    RemittanceListMode mode = RemittanceListMode::ToSend;
};

// One listed title: its company (with the other columns of the title's
// identity inside `title`) and the row the writers read, send mark included.
struct ListedTitle {
    int codEmp = 0;
    cnab::RemittanceTitle title;
};

struct RemittanceList {
    long long codBanco = 0;
    QString codAgencia;
    QString codConta;
    int codEmp = 0;
    // The company that owns the account, with that account's row: its name
    // and CNPJ head every file.
    cnab::CompanyRow company;
    // The account's settings for its files.
    cnab::CollectionSettings settings;
    std::vector<ListedTitle> titles;
};

// The open titles collected through the bank on the chosen account whose
// issue date lies in the range, by issue date, document and parcel; every
// one marked. Refuses with common::UserError: a field left empty ("É
// necessario que todos os campos da pesquisa estejam preenchidos ..."), a
// bank code that is not a whole number ("Código inválido: " + the code).
RemittanceList LoadRemittanceTitles(data::Database& db, const RemittanceQuery& query);

// Sets every mark (1), clears every mark (2) or inverts each (3).
enum class MarkMode { Mark = 1, Unmark = 2, Invert = 3 };
void MarkAllTitles(std::vector<ListedTitle>& titles, MarkMode mode);

// How many titles are marked, and their total.
struct MarkedSummary {
    int count = 0;
    base::Money total;
};
MarkedSummary markedSummary(const std::vector<ListedTitle>& titles);

} // namespace fin::finance
