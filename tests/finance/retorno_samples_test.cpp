// The real return files, as the banks wrote them, settled against titles
// created for their bank title numbers.

#include "common/errors.h"
#include "finance/retorno/texts.h"
#include "retorno_support.h"

#include <set>

using namespace fin;
using namespace fin::test;
using namespace fin::test::retorno;

namespace {

// One real return file from the test data: its path, layout and bank, the agency and account its
// account row gets, how many detail rows it holds and how many titles it should settle.
struct Sample {
    const char* file;
    cnab::ReturnLayout layout;
    int bank;
    const char* agencia;
    const char* conta;
    int details;
    int settled;
};

// Reads the whole file; if it cannot be opened, a nonfatal failure naming the path is recorded and
// the test goes on.
std::string fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll().toStdString();
}

} // namespace

TEST(ReturnSamples, EveryRealFileMatchesAndSettlesItsTitles)
{
    using L = cnab::ReturnLayout;
    // The expected settled counts are checked again against the distinct paid numbers the reader
    // reports, so a zero, as for the Bradesco sample, means no row carries a settling occurrence.
    const Sample samples[] = {
        {"400/237/CNAB400BRADESCO.RET", L::Cnab400, 237, "1467", "19669", 6, 0},   // entries and write-offs only
        {"400/341/CNAB400ITAU.RET", L::Cnab400, 341, "0730", "03511", 52, 51},
        {"400/001/CBR64310.RET", L::Cnab400, 1, "3325", "28935", 26, 26},
        {"400/033/santander.ret", L::Cnab400, 33, "0001", "11111", 1, 0},
        {"240/756/CNAB240SICOOB.RET", L::Cnab240, 756, "3039", "4898160", 3, 3},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.file);
        ReturnDb rdb;
        const auto account = rdb.account(s.bank, QString::fromUtf8(s.agencia), QString::fromUtf8(s.conta));
        const QString path = sourceFile(s.file);
        // One open title for each bank title number the file reports.
        const auto rows = cnab::chooseReturnReader(s.bank, s.layout).readAll(fileBytes(path), "x");
        // The sets drop numbers reported on several rows, so each number gets one title; paid
        // keeps only the numbers with a settling occurrence.
        std::set<std::string> numbers;
        std::set<std::string> paid;
        for (const auto& row : rows) {
            numbers.insert(row.titleKey());
            if (finance::settlesOccurrence(s.layout, *row.COD_MOT_OCORRENCIA))
                paid.insert(row.titleKey());
        }
        // Documents are numbered 1, 2, ... in the set's order, and customers cycle through 1 + doc
        // % 5: doc 4 gives 5, doc 5 gives 1.
        int doc = 0;
        for (const std::string& n : numbers)
            rdb.title({.doc = ++doc, .cliente = 1 + doc % 5, .nosso = QString::fromStdString(n), .banco = s.bank,
                       .agencia = account.codAgencia, .conta = account.codContaCorrente});

        finance::ReturnTable table(s.layout);
        const auto loaded = finance::loadReturnFile(rdb.db, table, account, path);
        EXPECT_EQ(loaded.details, s.details);
        // Every detail finds its title, since one was created for each reported number.
        EXPECT_EQ(loaded.found, s.details);
        const auto out = finance::settleReturn(rdb.db, table);
        EXPECT_EQ(out.settled, s.settled);
        EXPECT_EQ(static_cast<int>(paid.size()), s.settled);
        EXPECT_EQ(out.notFound, 0);
        EXPECT_EQ(rdb.history(), s.settled);
        EXPECT_EQ(count(rdb.db, "SELECT COUNT(*) FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NOT NULL AND COD_BANCO = :B",
                        {{"B", s.bank}}),
                  s.settled);
        // Banks leave the due date and the document empty: the history keeps the title's due date.
        EXPECT_EQ(count(rdb.db, "SELECT COUNT(*) FROM HIST_CONTA_RECEBER WHERE DAT_VENCIMENTO IS NULL"), 0);

        // Loaded again, the file is refused once it settled something.
        finance::ReturnTable again(s.layout);
        // Only a file that settled something leaves a fingerprint, so a file with nothing paid
        // loads again and matches as before.
        if (s.settled > 0)
            EXPECT_THROW(finance::loadReturnFile(rdb.db, again, account, path), common::UserError);
        else
            EXPECT_EQ(finance::loadReturnFile(rdb.db, again, account, path).found, s.details);
    }
}
