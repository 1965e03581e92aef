#pragma once

// The collection settings of a bank account: what its files carry beyond
// the titles list (Santander's transmission code and portfolio, Banco do
// Brasil's variation, names in upper case without accents). They live in a
// table of our own keyed by bank, agency and account.

#include "cnab/remessa/model.h"

#include <QString>

namespace fin::data {
class Database;
class Transaction;
}

namespace fin::finance {

struct CollectionAccountKey {
    int codBanco = 0;
    QString codAgencia;
    QString codContaCorrente;
};

// As the settings window shows and takes them; a blank text is the default.
struct CollectionSettingsTexts {
    QString codTransmissao;     // 20 digits; blank: the layout's code
    bool maiusculas = true;     // "nomes em maiúsculas sem acentos"
    QString variacaoCarteira;   // 3 digits; blank: 019 (027 for the one agreement)
    QString codCarteira;        // 1 digit; blank: 5
};

struct CollectionSettingsFields {
    static inline const QString codTransmissao = QStringLiteral("codTransmissao");
    static inline const QString variacaoCarteira = QStringLiteral("variacaoCarteira");
    static inline const QString codCarteira = QStringLiteral("codCarteira");
};

// The settings the writers take from what the window shows.
cnab::CollectionSettings collectionSettings(const CollectionSettingsTexts& texts);

// Creates the settings table (or a missing column) when the database lacks it.
void ensureCollectionSettingsTable(data::Database& db);

// The account's settings; an account without any sends names in upper case
// without accents and the layout's constants.
cnab::CollectionSettings readCollectionSettings(data::Transaction& tx, const CollectionAccountKey& key);
CollectionSettingsTexts LoadCollectionSettings(data::Database& db, const CollectionAccountKey& key);

// Stores the account's settings. Refuses with common::UserError (and the
// field) a code that is not 20 digits, a variation that is not 3 digits, a
// portfolio that is not 1 digit.
void SaveCollectionSettings(data::Database& db, const CollectionAccountKey& key, const CollectionSettingsTexts& in);

} // namespace fin::finance
