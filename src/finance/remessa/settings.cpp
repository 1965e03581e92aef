/*
 * Reads, checks and stores the collection settings of one bank account, kept as one CONFIG_REMESSA
 * row per bank, agency and account, with agency and account trimmed. Reading goes through textsOf,
 * which turns the matching row into the window's texts; with no row, the texts keep their
 * defaults. collectionSettings then turns those texts into the writers' settings, keeping the
 * writers' default wherever a text is blank. Saving checks all three digit fields before it
 * touches the database, then makes sure the table exists and writes the row in one transaction.
 * LoadCollectionSettings and SaveCollectionSettings create the table first; readCollectionSettings
 * works inside the caller's transaction and does not.
 */
#include "finance/remessa/settings.h"

#include "common/errors.h"
#include "data/database.h"
#include "data/schema_extension.h"
#include "data/statement.h"

#include <QRegularExpression>

namespace fin::finance {

namespace {

// Blank text gives nothing, so a blank field is saved empty and reads back as the default.
// Otherwise the trimmed text must be exactly `width` characters, all digits, or a UserError
// carrying `field` is thrown. Example with width 3: " 019 " returns "019", while "19" or "01a"
// throws.
std::optional<QString> digits(const QString& text, int width, const QString& message, const QString& field)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression kDigits(QStringLiteral("^\\d+$"));
    if (t.size() != width || !kDigits.match(t).hasMatch())
        throw common::UserError(message, field);
    return t;
}

// Agency and account are trimmed here exactly as when saving, so a row saved from padded input is
// found again. Saving matches on these same three columns, so each key keeps a single row.
std::optional<data::Row> settingsRow(data::Transaction& tx, const CollectionAccountKey& key)
{
    data::Statement q(tx, QStringLiteral("SELECT COD_TRANSMISSAO, STA_MAIUSCULAS, VARIACAO_CARTEIRA, COD_CARTEIRA "
                                         "FROM CONFIG_REMESSA WHERE COD_BANCO = :COD_BANCO "
                                         "AND COD_AGENCIA = :COD_AGENCIA AND COD_CONTA_CORRENTE = :COD_CONTA"));
    q.set(QStringLiteral("COD_BANCO"), key.codBanco);
    q.set(QStringLiteral("COD_AGENCIA"), key.codAgencia.trimmed());
    q.set(QStringLiteral("COD_CONTA"), key.codContaCorrente.trimmed());
    return q.queryOne();
}

// A column's value as trimmed text, so surrounding spaces never reach the settings or the blank
// checks made on them.
QString text(const data::Row& r, const char* column)
{
    return r[QString::fromLatin1(column)].toString().trimmed();
}

} // namespace

void ensureCollectionSettingsTable(data::Database& db)
{
    data::criar_tabela_config_remessa(db);
}

// Only non-blank texts are copied, trimmed, into the settings. A blank text leaves that field at
// cnab::CollectionSettings' own default, and the upper-case flag is copied as it is.
cnab::CollectionSettings collectionSettings(const CollectionSettingsTexts& t)
{
    cnab::CollectionSettings s;
    if (!t.codTransmissao.trimmed().isEmpty())
        s.transmissionCode = t.codTransmissao.trimmed().toStdString();
    s.plainText = t.maiusculas;
    if (!t.variacaoCarteira.trimmed().isEmpty())
        s.bbVariation = t.variacaoCarteira.trimmed().toStdString();
    if (!t.codCarteira.trimmed().isEmpty())
        s.santanderPortfolio = t.codCarteira.trimmed().toStdString();
    return s;
}

namespace {

CollectionSettingsTexts textsOf(data::Transaction& tx, const CollectionAccountKey& key)
{
    CollectionSettingsTexts t;
    if (const auto row = settingsRow(tx, key)) {
        t.codTransmissao = text(*row, "COD_TRANSMISSAO");
        // Any stored value but "N", including an empty column, means upper case. This agrees with
        // the texts' default of true and with the "S"/"N" that saving writes.
        t.maiusculas = text(*row, "STA_MAIUSCULAS") != QStringLiteral("N");
        t.variacaoCarteira = text(*row, "VARIACAO_CARTEIRA");
        t.codCarteira = text(*row, "COD_CARTEIRA");
    }
    return t;
}

} // namespace

cnab::CollectionSettings readCollectionSettings(data::Transaction& tx, const CollectionAccountKey& key)
{
    return collectionSettings(textsOf(tx, key));
}

CollectionSettingsTexts LoadCollectionSettings(data::Database& db, const CollectionAccountKey& key)
{
    // The table is created before the read, so a database that lacks it gives the default texts.
    ensureCollectionSettingsTable(db);
    return db.inTransaction([&](data::Transaction& tx) { return textsOf(tx, key); });
}

void SaveCollectionSettings(data::Database& db, const CollectionAccountKey& key, const CollectionSettingsTexts& in)
{
    using F = CollectionSettingsFields;
    // All three fields are checked before the table is ensured or a transaction opened, so a
    // refusal writes nothing. When several fields are bad, the first in this order (code,
    // variation, portfolio) is the one reported.
    const auto code = digits(in.codTransmissao, 20, QStringLiteral("O código de transmissão deve ter 20 dígitos."),
                             F::codTransmissao);
    const auto variation = digits(in.variacaoCarteira, 3, QStringLiteral("A variação da carteira deve ter 3 dígitos."),
                                  F::variacaoCarteira);
    const auto portfolio = digits(in.codCarteira, 1, QStringLiteral("A carteira deve ter 1 dígito."), F::codCarteira);
    ensureCollectionSettingsTable(db);
    db.inTransaction([&](data::Transaction& tx) {
        // UPDATE OR INSERT ... MATCHING replaces the row for this bank, agency and account, or
        // adds it when there is none. Saving again therefore overwrites; it never adds a second
        // row.
        data::Statement st(tx, QStringLiteral(
            "UPDATE OR INSERT INTO CONFIG_REMESSA (COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, COD_TRANSMISSAO, "
            "STA_MAIUSCULAS, VARIACAO_CARTEIRA, COD_CARTEIRA) "
            "VALUES (:COD_BANCO, :COD_AGENCIA, :COD_CONTA, :COD_TRANSMISSAO, :STA_MAIUSCULAS, :VARIACAO, :CARTEIRA) "
            "MATCHING (COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE)"));
        st.set(QStringLiteral("COD_BANCO"), key.codBanco);
        st.set(QStringLiteral("COD_AGENCIA"), key.codAgencia.trimmed());
        st.set(QStringLiteral("COD_CONTA"), key.codContaCorrente.trimmed());
        st.set(QStringLiteral("COD_TRANSMISSAO"), code);
        st.set(QStringLiteral("STA_MAIUSCULAS"), in.maiusculas ? QStringLiteral("S") : QStringLiteral("N"));
        st.set(QStringLiteral("VARIACAO"), variation);
        st.set(QStringLiteral("CARTEIRA"), portfolio);
        st.execute();
    });
}

} // namespace fin::finance
