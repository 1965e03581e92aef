/*
 * Tests remittance generation from the database end to end. Titles are stored, listed with
 * LoadRemittanceTitles for a June 2012 period, sometimes marked or unmarked, and passed to
 * GenerateRemittance; the tests then check its file, message, count, total and the send-date
 * stamps. Files built from the database are compared with the writer's output for the same input.
 * Any failure along the way (a refused stamp or commit, a title changed, sent or settled after
 * listing, an unwritable folder or an existing file) must leave neither a new file nor a stamp.
 * TwoTitles is the shared bank-237 setup, and the last two tests follow the account's remittance
 * number from file to file.
 */
#include "remessa_support.h"

#include "common/wholefile.h"
#include "data/errors.h"
#include "finance/remessa/settings.h"
#include "finance/remessa/texts.h"
#include "tempdb.h"

#include <map>

using namespace fin;
using namespace fin::test::remessa;
using cnab::CnabLayout;
using finance::RemittanceListMode;

namespace {

struct BankCase {
    long long bank;
    CnabLayout layout;
    const char* relativePath;   // under the base folder
};

// Each bank and layout that has a writer, with the path its file gets. Banks 756 and 104 appear
// for both layouts and get different names. The 104/240 name ends in 00017 because the test sets
// the account's number to 16 and the file takes the next number.
const BankCase kBanks[] = {
    {341, CnabLayout::Cnab400, "Itau/C190612C.txt"},
    {237, CnabLayout::Cnab400, "Bradesco/CB190612.REM"},
    {33, CnabLayout::Cnab400, "Santander/S190612S.txt"},
    {1, CnabLayout::Cnab400, "BBrasil/BB190612.REM"},
    {756, CnabLayout::Cnab400, "Sicoob/CB190612.REM"},
    {104, CnabLayout::Cnab400, "Caixa/CB190612.REM"},
    {756, CnabLayout::Cnab240, "Sicoob/CB190612_56789.REM"},
    {104, CnabLayout::Cnab240, "CAIXA/Cobranca/Remessa/E1900017.REM"},
};

// The server's date, which is what the stamps receive, as opposed to any workstation date.
base::Date serverToday(data::Database& db)
{
    return query(db, "SELECT CURRENT_DATE FROM RDB$DATABASE").at(0).at(0).toDate();
}

// Formatted like an entry from stamps(), for example "1234:" followed by the server's ISO date.
QString stamped(data::Database& db, int doc)
{
    return QStringLiteral("%1:%2").arg(doc).arg(QString::fromStdString(serverToday(db).toIso()));
}

// One database holds an account and a title for each bank. In each round, the stamps are cleared
// and the account number is reset, exactly one title must be listed, and the file must match the
// writer's output record by record. The message carries the sample total of 1234,56, and only that
// title gets the server date.
TEST(RemessaGenerate, FilesFromTheDatabaseEqualTheWritersFilesForTheSameTitles)
{
    // One database with an account per bank, each with its own title.
    test::TempDb tmp;
    // The company and the payer are stored once and shared by every bank's account and title.
    storeCompany(tmp.db(), sample(237));
    storePayer(tmp.db(), 10, sample(237).titles.front());
    std::map<long long, cnab::RemittanceInput> expected;
    for (const long long bank : {341LL, 237LL, 33LL, 1LL, 756LL, 104LL}) {
        cnab::RemittanceInput in = sample(bank);
        // A separate document for each bank keeps the titles apart, for example 1341 for bank 341.
        in.titles.front().codDoc = 1000 + bank;
        storeAccount(tmp.db(), bank, in);
        storeTitle(tmp.db(), in.titles.front());
        // Names as stored, as the golden records have them.
        finance::SaveCollectionSettings(tmp.db(), {static_cast<int>(bank), QStringLiteral("1234"), QStringLiteral("56789")},
                                        {QString(), false, QString(), QString()});
        expected[bank] = in;
    }
    for (const BankCase& c : kBanks) {
        QTemporaryDir base;
        // Clearing the stamps makes each title listable again, because the default listing leaves
        // out sent titles.
        exec(tmp.db(), "UPDATE CONTA_RECEBER SET DATA_ENVIO_REMESSA = NULL");
        exec(tmp.db(), "UPDATE CONTA_CORRENTE SET COD_REMESSA = 16");   // Sicoob and Caixa write twice
        const auto list = finance::LoadRemittanceTitles(tmp.db(), june(c.bank));
        // The listing is limited to the case's bank, so only that bank's one title comes back.
        ASSERT_EQ(list.titles.size(), 1u) << nameOf(c);

        const auto out = finance::GenerateRemittance(tmp.db(), request(list, base.path(), c.layout));
        ASSERT_TRUE(out) << nameOf(c);
        const QString path = base.filePath(QString::fromLatin1(c.relativePath));
        EXPECT_EQ(out->path, path) << nameOf(c);
        EXPECT_TRUE(cnab::test::sameRecord(fileBytes(path),
                                           cnab::writeRemittance(c.bank, c.layout, expected[c.bank]).bytes))
            << nameOf(c);
        EXPECT_EQ(out->message, QStringLiteral("Remessa gerada com sucesso\nNo diretorio %1\nQuantidade de Titulos: 1\n"
                                               "Valor total da Remessa: R$ 1234,56")
                                    .arg(path))
            << nameOf(c);
        const int doc = static_cast<int>(1000 + c.bank);
        // Exactly one row carries today's server date, and it must be this bank's document, not
        // one left over from an earlier round.
        EXPECT_EQ(query(tmp.db(), "SELECT COD_DOC FROM CONTA_RECEBER WHERE DATA_ENVIO_REMESSA = CURRENT_DATE").size(), 1u)
            << nameOf(c);
        EXPECT_EQ(query(tmp.db(), "SELECT COD_DOC FROM CONTA_RECEBER WHERE DATA_ENVIO_REMESSA = CURRENT_DATE")
                      .at(0).at(0).toInt(), doc)
            << nameOf(c);
        // Only the file itself is left in its folder.
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    }
}

// With every listed title unmarked, a file is still written, with two records, a zero count and a
// total of R$ 0, and nothing is stamped.
TEST(RemessaGenerate, NothingMarkedWritesHeaderAndTrailerAndStampsNothing)
{
    for (const long long bank : {237LL, 104LL}) {   // Caixa too: an unmarked title is never sent
        test::TempDb tmp;
        QTemporaryDir base;
        const cnab::RemittanceInput in = storeSample(tmp.db(), bank);
        cnab::RemittanceTitle second = in.titles.front();
        second.codDoc = 1235;
        storeTitle(tmp.db(), second);
        auto list = finance::LoadRemittanceTitles(tmp.db(), june(bank));
        ASSERT_EQ(list.titles.size(), 2u);
        // Unmarks every title in the list.
        finance::MarkAllTitles(list.titles, finance::MarkMode::Unmark);

        const auto out = finance::GenerateRemittance(tmp.db(), request(list, base.path()));
        ASSERT_TRUE(out);
        EXPECT_EQ(cnab::test::records(fileBytes(out->path)).size(), 2u) << bank;
        EXPECT_EQ(out->titleCount, 0);
        EXPECT_TRUE(out->message.endsWith(QStringLiteral("Quantidade de Titulos: 0\nValor total da Remessa: R$ 0")))
            << out->message.toStdString();
        EXPECT_EQ(stamps(tmp.db()), (QStringList{QStringLiteral("1234:-"), QStringLiteral("1235:-")})) << bank;
    }
}

// Bank 104 with three titles and the middle one unmarked: only 1234 and 1236 are written and
// stamped, and the total is 2 × 1234.56 = 2469.12.
TEST(RemessaGenerate, OnlyTheMarkedTitlesAreWrittenAndStamped)
{
    test::TempDb tmp;
    QTemporaryDir base;
    const cnab::RemittanceInput in = storeSample(tmp.db(), 104);
    for (int doc : {1235, 1236}) {
        cnab::RemittanceTitle t = in.titles.front();
        t.codDoc = doc;
        storeTitle(tmp.db(), t);
    }
    auto list = finance::LoadRemittanceTitles(tmp.db(), june(104));
    ASSERT_EQ(list.titles.size(), 3u);
    // Index 1 is document 1235, as the expected stamps below confirm.
    list.titles[1].title.marcado = false;
    const auto out = finance::GenerateRemittance(tmp.db(), request(list, base.path()));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->titleCount, 2);
    EXPECT_EQ(out->total, cnab::test::money("2469.12"));
    const std::string bytes = fileBytes(out->path);
    // The file holds document/parcel text, so searching the bytes shows which titles went in.
    EXPECT_NE(bytes.find("1234/2"), std::string::npos);
    EXPECT_EQ(bytes.find("1235/2"), std::string::npos);
    EXPECT_EQ(stamps(tmp.db()), (QStringList{stamped(tmp.db(), 1234), QStringLiteral("1235:-"), stamped(tmp.db(), 1236)}));
}

// A title stored with a 2012-06-10 send date is left out of the default listing but appears under
// Sent, and generating stamps it again with the server date.
TEST(RemessaGenerate, ATitleListedAsSentIsSentAgainWithANewDate)
{
    test::TempDb tmp;
    QTemporaryDir base;
    cnab::RemittanceInput in = sample(237);
    in.titles.front().dataEnvioRemessa = base::Date::fromYmd(2012, 6, 10);
    storeAccountAndPayer(tmp.db(), 237, in);
    storeTitle(tmp.db(), in.titles.front());

    EXPECT_TRUE(finance::LoadRemittanceTitles(tmp.db(), june(237)).titles.empty());
    const auto list = finance::LoadRemittanceTitles(tmp.db(), june(237, RemittanceListMode::Sent));
    ASSERT_EQ(list.titles.size(), 1u);
    const auto out = finance::GenerateRemittance(tmp.db(), request(list, base.path()));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->titleCount, 1);
    EXPECT_EQ(stamps(tmp.db()), QStringList{stamped(tmp.db(), 1234)});
    // Makes sure the new stamp can be told apart from the stored one, which would not be possible
    // if the server's date were 2012-06-10.
    EXPECT_NE(serverToday(tmp.db()), base::Date::fromYmd(2012, 6, 10));
}

// Writer covers the six banks on layout 400 and banks 104 and 756 on layout 240. NotImplemented
// applies only to bank 1 on layout 240, and every other pair listed gets Nothing. Then the two
// non-writer paths are run against a database.
TEST(RemessaGenerate, DispatchByBankOnEachScreen)
{
    using D = finance::RemittanceDispatch;
    const struct {
        long long bank;
        CnabLayout layout;
        D expected;
    } cases[] = {
        {341, CnabLayout::Cnab400, D::Writer}, {237, CnabLayout::Cnab400, D::Writer},
        {104, CnabLayout::Cnab400, D::Writer}, {33, CnabLayout::Cnab400, D::Writer},
        {1, CnabLayout::Cnab400, D::Writer},   {756, CnabLayout::Cnab400, D::Writer},
        {399, CnabLayout::Cnab400, D::Nothing}, {104, CnabLayout::Cnab240, D::Writer},
        {756, CnabLayout::Cnab240, D::Writer}, {1, CnabLayout::Cnab240, D::NotImplemented},
        {341, CnabLayout::Cnab240, D::Nothing}, {237, CnabLayout::Cnab240, D::Nothing},
        {33, CnabLayout::Cnab240, D::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finance::remittanceDispatch(c.bank, c.layout), c.expected) << c.bank;

    // The 240 screen with Banco do Brasil says so and writes nothing; a bank
    // without a file does nothing at all.
    test::TempDb tmp;
    QTemporaryDir base;
    storeSample(tmp.db(), 1);
    const auto list = finance::LoadRemittanceTitles(tmp.db(), june(1));
    try {
        finance::GenerateRemittance(tmp.db(), request(list, base.path(), CnabLayout::Cnab240));
        ADD_FAILURE() << "Banco do Brasil 240 written";
    } catch (const common::UserError& e) {
        EXPECT_EQ(e.message(), finance::RemessaTexts::notImplemented240);
    }
    // A copy with bank 399 reaches the Nothing path without storing another account. The result is
    // empty, with no folder and no stamp.
    finance::RemittanceList other = list;
    other.codBanco = 399;
    EXPECT_FALSE(finance::GenerateRemittance(tmp.db(), request(other, base.path())));
    EXPECT_TRUE(QDir(base.path()).isEmpty());
    EXPECT_EQ(stamps(tmp.db()), QStringList{QStringLiteral("1234:-")});
}

// Two titles of the sample on Bradesco, listed.
struct TwoTitles {
    // Declared before list, so the database exists and holds both titles when the constructor
    // loads the list.
    test::TempDb tmp;
    QTemporaryDir base;
    finance::RemittanceList list;
    TwoTitles()
    {
        const cnab::RemittanceInput in = storeSample(tmp.db(), 237);
        cnab::RemittanceTitle second = in.titles.front();
        second.codDoc = 1235;
        storeTitle(tmp.db(), second);
        list = finance::LoadRemittanceTitles(tmp.db(), june(237));
    }
    // Where generation without an output folder puts this bank-237 file; the failure tests use it
    // to plant or inspect a file.
    QString path() const { return base.filePath(QStringLiteral("Bradesco/CB190612.REM")); }
};

// The first case refuses the stamp of 1235 after 1234 was stamped. The second refuses the commit
// once the file is in place, and a planted earlier file shows that it is put back. The last two
// change 1235 behind the list's back, as another workstation would.
TEST(RemessaGenerate, AFailurePartWayLeavesNoFileAndNoStamp)
{
    const struct {
        const char* what;
        std::vector<const char*> setup;   // statements run before generating
        bool earlierFile;                 // a file of the same name is there before, and overwritten
    } cases[] = {
        {"the stamping of the second title fails",
         {"CREATE EXCEPTION E_TESTE 'estampa recusada'",
          "CREATE TRIGGER T_TESTE FOR CONTA_RECEBER BEFORE UPDATE AS BEGIN "
          "IF (NEW.COD_DOC = 1235) THEN EXCEPTION E_TESTE; END"},
         false},
        {"the commit fails after the file is in place",
         {"CREATE EXCEPTION E_TESTE 'commit recusado'",
          "CREATE TRIGGER T_TESTE ACTIVE ON TRANSACTION COMMIT AS BEGIN "
          "IF (EXISTS (SELECT 1 FROM CONTA_RECEBER WHERE DATA_ENVIO_REMESSA IS NOT NULL)) THEN EXCEPTION E_TESTE; END"},
         true},
        {"another workstation sent a title after it was listed",
         {"UPDATE CONTA_RECEBER SET DATA_ENVIO_REMESSA = DATE '2012-06-18' WHERE COD_DOC = 1235"},
         false},
        {"another workstation settled a title after it was listed",
         {"UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = DATE '2012-06-18' WHERE COD_DOC = 1235"},
         true},
    };
    // A fresh TwoTitles for each case, so one case's trigger and exception never meet the next
    // case's statements.
    for (const auto& c : cases) {
        TwoTitles t;
        const QStringList before = stamps(t.tmp.db());
        for (const char* sql : c.setup)
            t.tmp.db().executeImmediate(QString::fromUtf8(sql));
        if (c.earlierFile) {
            QDir().mkpath(QFileInfo(t.path()).path());
            common::writeWholeFile(t.path(), "earlier file\r\n", false);
        }
        auto r = request(t.list, t.base.path());
        // Overwrite is allowed, so an earlier file can never be the reason for the failure.
        r.overwrite = true;
        EXPECT_ANY_THROW(finance::GenerateRemittance(t.tmp.db(), r)) << c.what;
        if (c.earlierFile) {
            EXPECT_EQ(fileBytes(t.path()), "earlier file\r\n") << c.what;
            EXPECT_EQ(QDir(QFileInfo(t.path()).path()).entryList(QDir::Files), QStringList{QFileInfo(t.path()).fileName()})
                << c.what;
        } else {
            EXPECT_FALSE(QFileInfo::exists(t.path())) << c.what;
        }
        const QStringList after = stamps(t.tmp.db());
        // In the "another" cases the setup itself already changed row 1235, so only the first
        // title must still match its entry from before.
        if (QString::fromUtf8(c.what).startsWith(QStringLiteral("another")))
            EXPECT_EQ(after.at(0), before.at(0)) << c.what;   // the first title stays unstamped
        else
            EXPECT_EQ(after, before) << c.what;
    }
}

TEST(RemessaGenerate, ATitleChangedSinceTheListIsNamedAndNothingIsWritten)
{
    TwoTitles t;
    // The stored value of 1235 no longer matches the listed one, so generation must refuse it and
    // name the title as 1235/2.
    exec(t.tmp.db(), "UPDATE CONTA_RECEBER SET VLR_TITULO = 99 WHERE COD_DOC = 1235");
    try {
        finance::GenerateRemittance(t.tmp.db(), request(t.list, t.base.path()));
        ADD_FAILURE() << "generated over a changed title";
    } catch (const common::UserError& e) {
        EXPECT_EQ(e.message(), finance::RemessaTexts::titleChanged.arg(QStringLiteral("1235/2")).arg(10));
    }
    EXPECT_FALSE(QFileInfo::exists(t.path()));
    EXPECT_EQ(stamps(t.tmp.db()), (QStringList{QStringLiteral("1234:-"), QStringLiteral("1235:-")}));
}

TEST(RemessaGenerate, AnUnwritableFolderLeavesNoStamp)
{
    TwoTitles t;
    // A plain file named Bradesco sits where the bank's folder must go, so the folder cannot be
    // created. The error names it, and nothing is stamped.
    common::writeWholeFile(t.base.filePath(QStringLiteral("Bradesco")), "not a folder", false);
    try {
        finance::GenerateRemittance(t.tmp.db(), request(t.list, t.base.path()));
        ADD_FAILURE() << "generated into a file";
    } catch (const common::FileWriteError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Bradesco"))) << e.message().toStdString();
    }
    EXPECT_EQ(stamps(t.tmp.db()), (QStringList{QStringLiteral("1234:-"), QStringLiteral("1235:-")}));
}

// Without overwrite, an existing file raises RemittanceFileExists with its path, and the file and
// stamps stay untouched. With overwrite, the file holds four records for the two titles, and no
// other file is left beside it.
TEST(RemessaGenerate, AnExistingFileIsReplacedOnlyWhenAskedTo)
{
    TwoTitles t;
    QDir().mkpath(QFileInfo(t.path()).path());
    common::writeWholeFile(t.path(), "already at the bank\r\n", false);
    try {
        finance::GenerateRemittance(t.tmp.db(), request(t.list, t.base.path()));
        ADD_FAILURE() << "overwrote the earlier file";
    } catch (const finance::RemittanceFileExists& e) {
        EXPECT_EQ(e.path(), t.path());
        EXPECT_TRUE(e.message().contains(t.path())) << e.message().toStdString();
    }
    EXPECT_EQ(fileBytes(t.path()), "already at the bank\r\n");
    EXPECT_EQ(stamps(t.tmp.db()), (QStringList{QStringLiteral("1234:-"), QStringLiteral("1235:-")}));

    auto r = request(t.list, t.base.path());
    r.overwrite = true;
    const auto out = finance::GenerateRemittance(t.tmp.db(), r);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->titleCount, 2);
    EXPECT_EQ(cnab::test::records(fileBytes(t.path())).size(), 4u);
    EXPECT_EQ(QDir(QFileInfo(t.path()).path()).entryList(QDir::Files), QStringList{QFileInfo(t.path()).fileName()});
}

TEST(RemessaGenerate, AnOutputFolderTakesThePlaceOfTheBanksFolder)
{
    TwoTitles t;
    auto r = request(t.list, t.base.path());
    // The output folder takes the place of the Bradesco subfolder, so the same name lands in saida
    // directly.
    r.outputFolder = t.base.filePath(QStringLiteral("saida"));
    const auto out = finance::GenerateRemittance(t.tmp.db(), r);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->path, t.base.filePath(QStringLiteral("saida/CB190612.REM")));
    EXPECT_TRUE(QFileInfo::exists(out->path));
}

} // namespace

namespace {

// The account's remittance number, and the one each file carries.
TEST(RemessaGenerate, TheRemittanceNumberAdvancesWithEachFileAndNotOnAFailedOne)
{
    test::TempDb tmp;
    QTemporaryDir base;
    storeSample(tmp.db(), 104);   // the account's last file was number 16
    // Reads the single account's current number after each step.
    const auto number = [&] {
        return query(tmp.db(), "SELECT COD_REMESSA FROM CONTA_CORRENTE").at(0).at(0).toInt();
    };
    const struct {
        const char* what;
        const char* setup;        // run before generating
        bool written;
        int accountAfter;
        const char* fileName;     // the Caixa 240 name carries the day and the number
        const char* header;       // file header 158-163
    } steps[] = {
        {"first file", nullptr, true, 17, "E1900017.REM", "000017"},
        {"a failed generation",
         "CREATE TRIGGER T_TESTE FOR CONTA_RECEBER BEFORE UPDATE AS BEGIN "
         "IF (NEW.DATA_ENVIO_REMESSA IS NOT NULL) THEN EXCEPTION E_TESTE; END",
         false, 17, "E1900018.REM", nullptr},
        {"the next file", "DROP TRIGGER T_TESTE", true, 18, "E1900018.REM", "000018"},
        {"a number never given", "UPDATE CONTA_CORRENTE SET COD_REMESSA = NULL", true, 1, "E1900001.REM", "000001"},
    };
    // Created once, before the loop, because the failing step's trigger raises it and the
    // exception stays in the database across steps.
    tmp.db().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE 'estampa recusada'"));
    for (const auto& s : steps) {
        if (s.setup)
            tmp.db().executeImmediate(QString::fromUtf8(s.setup));
        // All mode lists the titles even after an earlier step stamped them, so every step has one
        // title to send.
        const auto list = finance::LoadRemittanceTitles(tmp.db(), june(104, finance::RemittanceListMode::All));
        const QString path = base.filePath(QStringLiteral("CAIXA/Cobranca/Remessa/") + QString::fromUtf8(s.fileName));
        if (s.written) {
            const auto out = finance::GenerateRemittance(tmp.db(), request(list, base.path(), CnabLayout::Cnab240));
            ASSERT_TRUE(out) << s.what;
            EXPECT_EQ(out->path, path) << s.what;
            const auto recs = cnab::test::records(fileBytes(path));
            ASSERT_EQ(recs.size(), 7u) << s.what;
            // Zero-based 157 with length 6 covers positions 158-163; for the first file the
            // account moved from 16 to 17, so this field holds 000017.
            EXPECT_EQ(recs[0].substr(157, 6), s.header) << s.what;
            // The batch header carries the same number in eight digits, so 000017 becomes 00000017
            // at positions 184-191.
            EXPECT_EQ(recs[1].substr(183, 8), "00" + std::string(s.header)) << s.what;   // batch header 184-191
        } else {
            EXPECT_ANY_THROW(finance::GenerateRemittance(tmp.db(), request(list, base.path(), CnabLayout::Cnab240)))
                << s.what;
            EXPECT_FALSE(QFileInfo::exists(path)) << s.what;
        }
        // A failed generation leaves the number at 17, so the next file takes 18. A NULL number
        // starts again at 1.
        EXPECT_EQ(number(), s.accountAfter) << s.what;
    }
}

// The number each CNAB 400 file carries, where its bank wants it.
TEST(RemessaGenerate, EachFileCarriesTheAdvancedNumber)
{
    // With the account's number set to 41, each file must carry 42 padded with zeros to the bank's
    // width at its first position. For example, bank 104 gives 00042 at positions 390-394.
    const struct {
        long long bank;
        int first;
        int width;
    } cases[] = {
        {237, 111, 7},   // Bradesco header
        {1, 101, 7},     // Banco do Brasil header
        {756, 101, 7},   // Sicoob header
        {104, 390, 5},   // Caixa header
    };
    test::TempDb tmp;
    storeCompany(tmp.db(), sample(237));
    storePayer(tmp.db(), 10, sample(237).titles.front());
    for (const auto& c : cases) {
        cnab::RemittanceInput in = sample(c.bank);
        in.titles.front().codDoc = 1000 + c.bank;
        storeAccount(tmp.db(), c.bank, in);
        storeTitle(tmp.db(), in.titles.front());
        // Only this bank's account is set, so the accounts stored in earlier rounds keep their own
        // numbers.
        exec(tmp.db(), "UPDATE CONTA_CORRENTE SET COD_REMESSA = 41 WHERE COD_BANCO = :B", {{"B", static_cast<int>(c.bank)}});
        QTemporaryDir base;
        const auto out = finance::GenerateRemittance(tmp.db(), request(finance::LoadRemittanceTitles(tmp.db(), june(c.bank)),
                                                                       base.path()));
        ASSERT_TRUE(out) << c.bank;
        const auto recs = cnab::test::records(fileBytes(out->path));
        // first is one-based, so one is taken away for substr, and the width less two gives the
        // zeros in front of "42".
        EXPECT_EQ(recs.at(0).substr(static_cast<std::size_t>(c.first - 1), static_cast<std::size_t>(c.width)),
                  std::string(static_cast<std::size_t>(c.width - 2), '0') + "42")
            << c.bank;
    }
}

} // namespace
