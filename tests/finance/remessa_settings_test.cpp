/*
 * Tests the per-account remittance settings: codTransmissao, maiusculas, variacaoCarteira and
 * codCarteira. It covers the CONFIG_REMESSA schema step, defaults when nothing is saved, saving
 * and reading back with validation, and how the values reach LoadRemittanceTitles and the records
 * GenerateRemittance writes. Settings are keyed by bank, agency and account, and the tests use the
 * account that the support helpers store for the sample title.
 */
#include "remessa_support.h"

#include "common/errors.h"
#include "data/schema_extension.h"
#include "finance/remessa/settings.h"
#include "tempdb.h"

using namespace fin;
using namespace fin::test::remessa;
using finance::CollectionSettingsTexts;

namespace {

// Matches storeAccount's agency 1234 and account 56789 for bank 33, so these settings are the ones
// listing and generation pick up for the stored sample.
const finance::CollectionAccountKey kAccount{33, QStringLiteral("1234"), QStringLiteral("56789")};

// criar_tabela_config_remessa returns the statements it needed. A new table takes five, an
// existing complete table takes none, and a table missing one column takes a single add, so a
// repeat run restores only what is missing.
TEST(RemessaSettings, TheTableAndEachColumnAreCreatedWhenMissing)
{
    test::TempDb tmp;
    const QStringList first = data::criar_tabela_config_remessa(tmp.db());
    ASSERT_EQ(first.size(), 5);
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("create table CONFIG_REMESSA(")));
    EXPECT_TRUE(data::criar_tabela_config_remessa(tmp.db()).isEmpty());
    tmp.db().executeImmediate(QStringLiteral("alter table CONFIG_REMESSA drop COD_CARTEIRA"));
    EXPECT_EQ(data::criar_tabela_config_remessa(tmp.db()),
              QStringList{QStringLiteral("alter table CONFIG_REMESSA add COD_CARTEIRA varchar(1)")});
}

// With no saved row, maiusculas loads as true and the list reports plainText, so the company,
// payer and city names are written in upper case. The header's 20 characters at offset 26 hold a
// code that no saved setting supplied.
TEST(RemessaSettings, AnAccountWithoutSettingsSendsPlainUpperCaseNamesAndTheLayoutsCode)
{
    test::TempDb tmp;
    // Generated files go below this temporary folder, passed as the request's base folder.
    QTemporaryDir base;
    storeSample(tmp.db(), 33);
    EXPECT_EQ(finance::LoadCollectionSettings(tmp.db(), kAccount).maiusculas, true);
    const auto list = finance::LoadRemittanceTitles(tmp.db(), june(33));
    EXPECT_TRUE(list.settings.plainText);
    const auto out = finance::GenerateRemittance(tmp.db(), request(list, base.path()));
    ASSERT_TRUE(out);
    const auto recs = cnab::test::records(fileBytes(out->path));
    EXPECT_EQ(recs[0].substr(26, 20), "58026419375108264917");
    EXPECT_EQ(recs[0].substr(46, 30), "COMERCIO DE PECAS EXEMPLO LTDA");
    EXPECT_EQ(recs[1].substr(234, 13), "JOSE DA SILVA");
    EXPECT_EQ(recs[1].substr(334, 7), "GOIANIA");
}

// Saving trims codTransmissao, which then appears in the header at offset 26 and the detail at
// offset 17. codCarteira lands at detail offset 107. With maiusculas off, the payer's name keeps
// its case and accent.
TEST(RemessaSettings, SavedSettingsGoIntoTheAccountsFiles)
{
    test::TempDb tmp;
    QTemporaryDir base;
    storeSample(tmp.db(), 33);
    const CollectionSettingsTexts saved{QStringLiteral(" 12345678901234567890 "), false, QString(), QStringLiteral("4")};
    finance::SaveCollectionSettings(tmp.db(), kAccount, saved);
    const CollectionSettingsTexts read = finance::LoadCollectionSettings(tmp.db(), kAccount);
    EXPECT_EQ(read.codTransmissao, QStringLiteral("12345678901234567890"));
    EXPECT_FALSE(read.maiusculas);
    EXPECT_EQ(read.variacaoCarteira, QString());
    EXPECT_EQ(read.codCarteira, QStringLiteral("4"));

    const auto out = finance::GenerateRemittance(tmp.db(), request(finance::LoadRemittanceTitles(tmp.db(), june(33)),
                                                                   base.path()));
    ASSERT_TRUE(out);
    const auto recs = cnab::test::records(fileBytes(out->path));
    EXPECT_EQ(recs[0].substr(26, 20), "12345678901234567890");
    EXPECT_EQ(recs[1].substr(17, 20), "12345678901234567890");
    EXPECT_EQ(recs[1].substr(107, 1), "4");
    EXPECT_EQ(recs[1].substr(234, 13), "Jos\xE9 da Silva");

    // Saving again replaces; blanks give the defaults back.
    finance::SaveCollectionSettings(tmp.db(), kAccount, {QString(), true, QStringLiteral("035"), QString()});
    const CollectionSettingsTexts again = finance::LoadCollectionSettings(tmp.db(), kAccount);
    EXPECT_EQ(again.codTransmissao, QString());
    EXPECT_TRUE(again.maiusculas);
    EXPECT_EQ(again.variacaoCarteira, QStringLiteral("035"));
    const auto list = finance::LoadRemittanceTitles(tmp.db(), june(33));
    // A blank codTransmissao falls back to cnab::kDefaultTransmissionCode, variacaoCarteira 035
    // becomes bbVariation, and a blank codCarteira leaves santanderPortfolio unset.
    EXPECT_EQ(list.settings.transmissionCode, std::string(cnab::kDefaultTransmissionCode));
    EXPECT_EQ(list.settings.bbVariation, std::optional<std::string>("035"));
    EXPECT_FALSE(list.settings.santanderPortfolio);
}

// Each case has one malformed value: a 19-character or non-digit codTransmissao, a too-short or
// non-digit variacaoCarteira, or a two-character codCarteira. Each save is refused naming that
// field.
TEST(RemessaSettings, RefusesSettingsOfTheWrongShape)
{
    test::TempDb tmp;
    using F = finance::CollectionSettingsFields;
    const struct {
        CollectionSettingsTexts in;
        QString field;
    } cases[] = {
        {{QStringLiteral("1234567890123456789"), true, {}, {}}, F::codTransmissao},
        {{QStringLiteral("1234567890123456789X"), true, {}, {}}, F::codTransmissao},
        {{{}, true, QStringLiteral("19"), {}}, F::variacaoCarteira},
        {{{}, true, QStringLiteral("0a9"), {}}, F::variacaoCarteira},
        {{{}, true, {}, QStringLiteral("10")}, F::codCarteira},
    };
    for (const auto& c : cases) {
        try {
            finance::SaveCollectionSettings(tmp.db(), kAccount, c.in);
            ADD_FAILURE() << "accepted for " << c.field.toStdString();
        } catch (const common::UserError& e) {
            EXPECT_EQ(e.field(), c.field);
        }
    }
    // After every refusal, loading still gives the defaults: empty texts and maiusculas true.
    const CollectionSettingsTexts nothing = finance::LoadCollectionSettings(tmp.db(), kAccount);
    EXPECT_TRUE(nothing.codTransmissao.isEmpty() && nothing.maiusculas && nothing.variacaoCarteira.isEmpty()
                && nothing.codCarteira.isEmpty());
    // Counting rows shows a refused save wrote nothing, rather than the loader merely ignoring a
    // bad row.
    EXPECT_EQ(query(tmp.db(), "SELECT COUNT(*) FROM CONFIG_REMESSA").at(0).at(0).toInt(), 0);
}

} // namespace
