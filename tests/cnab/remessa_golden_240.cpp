// Golden records of the Sicoob and Caixa CNAB 240 files, written field by
// field from their layout tables.

#include "remessa_fixture.h"

namespace fin::cnab::test {
namespace {

// Segment Q and the first 179 positions of segment R are the same for both banks.
std::string segmentQ(const std::string& bank, const std::string& type, const std::string& number)
{
    // Name and address are padded to 40, district and city to 15, and the CEP 74.000-000 is
    // reduced to its eight digits at 129-136. Only the bank code, the document type at 18 and the
    // 15-position number at 19-33 differ between callers.
    return record(240, {
        {1, 3, bank}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00002"}, {14, 14, "Q"}, {15, 15, " "},
        {16, 17, "01"}, {18, 18, type}, {19, 33, number}, {34, 73, pad(kPayer, 40)},
        {74, 113, pad(kAddress, 40)}, {114, 128, pad("Centro", 15)}, {129, 136, "74000000"},
        {137, 151, pad(kCity, 15)}, {152, 153, "GO"}, {154, 154, "0"}, {155, 169, zs(15)},
        {170, 209, sp(40)}, {210, 212, "000"}, {213, 232, sp(20)}, {233, 240, sp(8)},
    });
}

std::string segmentRTo179(const std::string& bank, const std::string& fineDate)
{
    // Builds only positions 1-179, still under record's contiguity checks; callers append a
    // 61-position tail so the whole reaches 240. The date at 67-74 is the day after the due date
    // for bank 756 and the due date itself for bank 104.
    return record(179, {
        {1, 3, bank}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00003"}, {14, 14, "R"}, {15, 15, " "},
        {16, 17, "01"}, {18, 18, "0"}, {19, 26, zs(8)}, {27, 41, zs(15)}, {42, 42, "0"},
        {43, 50, zs(8)}, {51, 65, zs(15)}, {66, 66, "2"}, {67, 74, fineDate},
        {75, 89, "000000000000200"}, {90, 99, sp(10)}, {100, 139, sp(40)}, {140, 179, sp(40)},
    });
}

TEST(RemessaGoldenSicoob240, EveryRecordOfOneTitle)
{
    // The title gets its own agency, beneficiary and nosso número, and a CNPJ payer, so segment Q
    // carries type 2.
    RemittanceInput in = sampleInput(756);
    RemittanceTitle& t = in.titles[0];
    t.codAgencia = "0001";
    t.digitoAgencia = "9";
    t.codCedente = "1";
    t.digitoCedente = "2";
    t.codNossoNumero = "1";
    t.carteira = "1";
    t.codCnpjCic = "98.765.432/0001-98";
    const auto recs = records(writeRemittance(756, CnabLayout::Cnab240, in).bytes);
    // Position 8 identifies the seven records: file header 0, batch header 1, segments P, Q and R
    // as 3, batch trailer 5, file trailer 9.
    ASSERT_EQ(recs.size(), 7u);

    // The name is cut to 30: the stored name has 33 characters, so " ME" falls off. The account
    // 56789 is zero-filled to 12, date and time come from in.now, and codRemessa 17 takes six
    // digits.
    EXPECT_TRUE(sameRecord(recs[0], record(240, {
        {1, 3, "756"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, sp(9)}, {18, 18, "2"},
        {19, 32, "12345678000190"}, {33, 52, sp(20)}, {53, 57, "00001"}, {58, 58, "9"},
        {59, 70, "000000056789"}, {71, 71, "3"}, {72, 72, "0"}, {73, 102, kCompany30},
        {103, 132, pad("SICOOB", 30)}, {133, 142, sp(10)}, {143, 143, "1"}, {144, 151, "19062012"},
        {152, 157, "143005"}, {158, 163, "000017"}, {164, 166, "081"}, {167, 171, "00000"},
        {172, 191, sp(20)}, {192, 211, sp(20)}, {212, 240, sp(29)},
    })));

    // The CNPJ is repeated in 15 positions, hence its leading zero, and codRemessa now takes eight
    // digits.
    EXPECT_TRUE(sameRecord(recs[1], record(240, {
        {1, 3, "756"}, {4, 7, "0001"}, {8, 8, "1"}, {9, 9, "R"}, {10, 11, "01"}, {12, 13, sp(2)},
        {14, 16, "040"}, {17, 17, " "}, {18, 18, "2"}, {19, 33, "012345678000190"},
        {34, 53, sp(20)}, {54, 58, "00001"}, {59, 59, "9"}, {60, 71, "000000056789"},
        {72, 72, "3"}, {73, 73, " "}, {74, 103, kCompany30}, {104, 143, sp(40)},
        {144, 183, sp(40)}, {184, 191, "00000017"}, {192, 199, "19062012"},
        {200, 207, "00000000"}, {208, 240, sp(33)},
    })));

    // 63-77 joins codDoc and codParc as 1234/2. 86-100 is 1234.56 in cents and 110-117 the issue
    // date. 119-126 is the day after the due date 05/07/2012, and 127-141 is the daily interest
    // 0.41 as 41 cents.
    EXPECT_TRUE(sameRecord(recs[2], record(240, {
        {1, 3, "756"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00001"}, {14, 14, "P"}, {15, 15, " "},
        {16, 17, "01"}, {18, 22, "00001"}, {23, 23, "9"}, {24, 35, "000000056789"}, {36, 36, "3"},
        {37, 37, " "}, {38, 46, "000000001"}, {47, 47, "7"}, {48, 49, "02"}, {50, 51, "01"},
        {52, 52, "4"}, {53, 57, sp(5)}, {58, 58, "1"}, {59, 59, "0"}, {60, 60, " "}, {61, 61, "2"},
        {62, 62, "2"}, {63, 77, pad("1234/2", 15)}, {78, 85, "05072012"},
        {86, 100, "000000000123456"}, {101, 105, "00000"}, {106, 106, " "}, {107, 108, "02"},
        {109, 109, "N"}, {110, 117, "05062012"}, {118, 118, "1"}, {119, 126, "06072012"},
        {127, 141, "000000000000041"}, {142, 142, "0"}, {143, 150, "00000000"},
        {151, 165, zs(15)}, {166, 180, zs(15)}, {181, 195, zs(15)}, {196, 220, pad("1234/2", 25)},
        {221, 221, "3"}, {222, 223, "00"}, {224, 224, "0"}, {225, 227, sp(3)}, {228, 229, "09"},
        {230, 239, zs(10)}, {240, 240, " "},
    })));

    EXPECT_TRUE(sameRecord(recs[3], segmentQ("756", "2", "098765432000198")));

    // Interest and fine start the day after the due date.
    EXPECT_TRUE(sameRecord(recs[4], segmentRTo179("756", "06072012") + record(61, {
        {1, 20, sp(20)}, {21, 28, zs(8)}, {29, 31, zs(3)}, {32, 36, zs(5)}, {37, 37, " "},
        {38, 49, zs(12)}, {50, 50, " "}, {51, 51, " "}, {52, 52, "0"}, {53, 61, sp(9)},
    })));

    // The batch trailer counts five records in the batch (its header, P, Q, R and itself), one
    // title, and 1234.56 in 17 digits.
    EXPECT_TRUE(sameRecord(recs[5], record(240, {
        {1, 3, "756"}, {4, 7, "0001"}, {8, 8, "5"}, {9, 17, sp(9)}, {18, 23, "000005"},
        {24, 29, "000001"}, {30, 46, "00000000000123456"}, {47, 52, zs(6)}, {53, 69, zs(17)},
        {70, 75, zs(6)}, {76, 92, zs(17)}, {93, 98, zs(6)}, {99, 115, zs(17)},
        {116, 123, sp(8)}, {124, 240, sp(117)},
    })));

    // The file trailer counts one batch and all seven records.
    EXPECT_TRUE(sameRecord(recs[6], record(240, {
        {1, 3, "756"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, sp(9)}, {18, 23, "000001"},
        {24, 29, "000007"}, {30, 35, zs(6)}, {36, 240, sp(205)},
    })));
}

TEST(RemessaGoldenSicoob240, InterestAndFineStartTheDayAfterTheDueDate)
{
    // The due dates cover a year turnover, 28 February of leap year 2012 (next day the 29th), and
    // of 2013 (next day 1 March).
    RemittanceInput in = sampleInput(756);
    in.titles[0].carteira = "1";
    const struct {
        base::Date due;
        const char* dueText;
        const char* dayAfter;
    } cases[] = {
        {base::Date::fromYmd(2012, 12, 31), "31122012", "01012013"},
        {base::Date::fromYmd(2012, 2, 28), "28022012", "29022012"},
        {base::Date::fromYmd(2013, 2, 28), "28022013", "01032013"},
    };
    for (const auto& c : cases) {
        in.titles[0].datVencimento = c.due;
        const auto recs = records(writeRemittance(756, CnabLayout::Cnab240, in).bytes);
        ASSERT_EQ(recs.size(), 7u);
        // substr offsets are zero-based, so 118 reads positions 119 to 126.
        EXPECT_EQ(recs[2].substr(118, 8), c.dayAfter);   // P 119-126
        EXPECT_EQ(recs[4].substr(66, 8), c.dayAfter);    // R 67-74
        EXPECT_EQ(recs[2].substr(77, 8), c.dueText);     // the due date itself stays in P 78-85
    }
}

TEST(RemessaGoldenSicoob240, TheBatchTrailerCountsTheMarkedTitlesAndTheirTotal)
{
    RemittanceInput in = sampleInput(756);
    in.titles[0].carteira = "1";
    // resize copies the first title twice. The amounts then differ, so each total shows which
    // titles were summed.
    in.titles.resize(3, in.titles[0]);
    in.titles[1].vlrTitulo = money("50.50");
    in.titles[2].vlrTitulo = money("0.01");
    // All marked gives 1234.56 + 50.50 + 0.01 = 1285.07, and without the middle title 1234.57.
    // With none marked, both count and total are zero.
    const struct {
        std::vector<bool> marks;
        const char* count;
        const char* total;
    } cases[] = {
        {{true, true, true}, "000003", "00000000000128507"},
        {{true, false, true}, "000002", "00000000000123457"},
        {{false, false, false}, "000000", "00000000000000000"},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < 3; ++i)
            in.titles[i].marcado = c.marks[i];
        const auto recs = records(writeRemittance(756, CnabLayout::Cnab240, in).bytes);
        // The batch trailer is second to last, just before the file trailer.
        const std::string& trailer = recs[recs.size() - 2];
        EXPECT_EQ(trailer.substr(23, 6), c.count);
        EXPECT_EQ(trailer.substr(29, 17), c.total);
        // Positions 47-115 stay zero whatever is marked.
        EXPECT_EQ(trailer.substr(46, 69), zs(69));
    }
}

TEST(RemessaGoldenCaixa240, EveryRecordOfOneTitle)
{
    RemittanceInput in = sampleInput(104);
    RemittanceTitle& t = in.titles[0];
    // Bank 104 takes a six-digit beneficiary code and a 17-digit nosso número.
    t.codCedente = "123456";
    t.codNossoNumero = "14000000000000123";
    t.carteira = "1";
    const auto recs = records(writeRemittance(104, CnabLayout::Cnab240, in).bytes);
    ASSERT_EQ(recs.size(), 7u);

    // Against the 756 header, 33-52 are zeros instead of blanks. The agency 1234 becomes 01234 at
    // 53-57, the beneficiary code fills 59-65, and 192-211 hold a fixed text.
    EXPECT_TRUE(sameRecord(recs[0], record(240, {
        {1, 3, "104"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, sp(9)}, {18, 18, "2"},
        {19, 32, "12345678000190"}, {33, 52, zs(20)}, {53, 57, "01234"}, {58, 58, "5"},
        {59, 65, "0123456"}, {66, 72, zs(7)}, {73, 102, kCompany30}, {103, 132, pad("CEF", 30)},
        {133, 142, sp(10)}, {143, 143, "1"}, {144, 151, "19062012"}, {152, 157, "143005"},
        {158, 163, "000017"}, {164, 166, "107"}, {167, 171, "00000"}, {172, 191, sp(20)},
        {192, 211, pad("REMESSA-PRODUCAO", 20)}, {212, 240, sp(29)},
    })));

    EXPECT_TRUE(sameRecord(recs[1], record(240, {
        {1, 3, "104"}, {4, 7, "0001"}, {8, 8, "1"}, {9, 9, "R"}, {10, 11, "01"}, {12, 13, "00"},
        {14, 16, "067"}, {17, 17, " "}, {18, 18, "2"}, {19, 33, "012345678000190"},
        {34, 40, "0123456"}, {41, 53, zs(13)}, {54, 58, "01234"}, {59, 59, "5"}, {60, 65, zs(6)},
        {66, 72, zs(7)}, {73, 73, "0"}, {74, 103, kCompany30}, {104, 143, sp(40)},
        {144, 183, sp(40)}, {184, 191, "00000017"}, {192, 199, "19062012"},
        {200, 207, "00000000"}, {208, 240, sp(33)},
    })));

    // The nosso número is written as stored at 41-57, and 119-126 holds the due date itself,
    // unlike bank 756.
    EXPECT_TRUE(sameRecord(recs[2], record(240, {
        {1, 3, "104"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00001"}, {14, 14, "P"}, {15, 15, " "},
        {16, 17, "01"}, {18, 22, "01234"}, {23, 23, "5"}, {24, 30, "0123456"}, {31, 39, zs(9)},
        {40, 40, "0"}, {41, 57, "14000000000000123"}, {58, 58, "1"}, {59, 59, "1"},
        {60, 60, "2"}, {61, 61, "2"}, {62, 62, "0"}, {63, 73, pad("1234/2", 11)}, {74, 77, sp(4)},
        {78, 85, "05072012"}, {86, 100, "000000000123456"}, {101, 105, "00000"}, {106, 106, "0"},
        {107, 108, "02"}, {109, 109, "N"}, {110, 117, "05062012"}, {118, 118, "1"},
        {119, 126, "05072012"}, {127, 141, "000000000000041"}, {142, 142, "0"},
        {143, 150, "00000000"}, {151, 165, zs(15)}, {166, 180, zs(15)}, {181, 195, zs(15)},
        {196, 220, pad("1234/2", 25)}, {221, 221, "3"}, {222, 223, "00"}, {224, 224, "1"},
        {225, 227, "090"}, {228, 229, "09"}, {230, 239, zs(10)}, {240, 240, " "},
    })));

    // The fixture's payer has a CPF, so segment Q carries type 1 and the 11 digits zero-filled to
    // 15.
    EXPECT_TRUE(sameRecord(recs[3], segmentQ("104", "1", "000012345678909")));

    // The whole 61-position tail of segment R is blank here.
    EXPECT_TRUE(sameRecord(recs[4], segmentRTo179("104", "05072012") + record(61, {{1, 50, sp(50)}, {51, 61, sp(11)}})));

    // The title count and total stay zero, unlike bank 756's trailer.
    EXPECT_TRUE(sameRecord(recs[5], record(240, {
        {1, 3, "104"}, {4, 7, "0001"}, {8, 8, "5"}, {9, 17, sp(9)}, {18, 23, "000005"},
        {24, 29, zs(6)}, {30, 46, zs(17)}, {47, 52, zs(6)}, {53, 69, zs(17)}, {70, 75, zs(6)},
        {76, 92, zs(17)}, {93, 123, sp(31)}, {124, 240, sp(117)},
    })));

    // Positions 30-35 are blank where bank 756 writes zeros.
    EXPECT_TRUE(sameRecord(recs[6], record(240, {
        {1, 3, "104"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, sp(9)}, {18, 23, "000001"},
        {24, 29, "000007"}, {30, 35, sp(6)}, {36, 240, sp(205)},
    })));
}

} // namespace
} // namespace fin::cnab::test
