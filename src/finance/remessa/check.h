#pragma once

// What a bank would refuse, found before anything is written: every marked
// title is checked against what its bank's layout needs.

#include "cnab/remessa/model.h"

#include <QString>

#include <vector>

namespace fin::finance {

struct RemittanceProblem {
    int row = -1;          // the title's place in the list; -1 for the account
    QString titulo;        // "1234/2"; empty for the account
    QString cliente;       // the payer's name
    QString campo;         // what is wrong: "CPF/CNPJ", "CEP", ...
    QString problema;      // why, in a sentence
    bool bloqueia = true;  // false: a warning (a name that will be cut)
};

// The problems of the marked titles of `input` (and of its account) for the
// bank's file of that layout, in list order; empty when everything can be
// sent. `row` is the title's place in input.titles.
// Blocking: bank title number missing or not numeric (17 digits for Caixa),
// CPF/CNPJ of the wrong length or with wrong check digits, CEP without 8
// digits, a state that is not Brazilian, due date missing or before the
// issue date, value not above zero, characters Windows-1252 lacks, and any
// value the writer itself refuses. Warnings: names and addresses longer
// than their fields, which the file cuts.
std::vector<RemittanceProblem> CheckRemittance(long long bank, cnab::CnabLayout layout,
                                               const cnab::RemittanceInput& input);

bool hasBlockingProblem(const std::vector<RemittanceProblem>& problems);

// One line per problem: "1234/2 José da Silva - CEP: deve ter 8 dígitos".
QString problemLine(const RemittanceProblem& p);

// The check-digit rules of the payer's document, for the check above.
bool validCpf(const QString& digits);
bool validCnpj(const QString& digits);

} // namespace fin::finance
