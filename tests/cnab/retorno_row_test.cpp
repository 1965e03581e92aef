// How a return row keeps its columns: compact, yet every value comes back
// exactly, and what many rows share is held once.

#include "retorno_records.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fin::cnab;
using fin::base::Date;
using fin::base::Money;
using fin::cnab::test::RecordBuilder;

namespace {

// Bradesco details with the given occurrence codes, between header and trailer.
std::string bradescoFile(std::initializer_list<const char*> codes, const char* lineEnd = "\r\n")
{
    std::string out = RecordBuilder(400).put(1, 9, "02RETORNO").str() + lineEnd;
    int n = 0;
    for (const char* code : codes) {
        RecordBuilder r(400, '0');
        r.put(1, 1, "1").put(37, 70, std::string(34, ' ')).put(109, 110, code).put(117, 126, "DOC       ");
        r.put(71, 81, "0000000" + std::to_string(1000 + n++));
        out += r.str() + lineEnd;
    }
    return out + RecordBuilder(400).put(1, 1, "9").str() + lineEnd;
}

} // namespace

TEST(ReturnRow, PackedColumnsGiveBackEveryValue)
{
    for (const int v : {0, 1, -1, 99, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() + 1}) {
        const Packed<int> p(v);
        ASSERT_TRUE(p) << v;
        EXPECT_EQ(*p, v);
    }
    for (const Money v : {Money(), Money::fromCents(1), Money::fromCents(-12345), Money::fromCents(999999999999999),
                          Money::fromRaw(std::numeric_limits<std::int64_t>::max())}) {
        const Packed<Money> p(v);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, v);
        EXPECT_EQ(p->toString(4), v.toString(4));
    }
    for (const Date v : {Date(), Date::fromYmd(2000, 1, 1), Date::fromYmd(2099, 12, 31), Date::fromYmd(2024, 2, 29),
                         Date::fromYmd(9999, 12, 31), Date::fromYmd(1, 1, 1)}) {
        const Packed<Date> p(v);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, v) << v.toIso();
    }
    // Empty stays empty, and an empty optional is an empty column.
    EXPECT_FALSE(Packed<Money>());
    EXPECT_FALSE(Packed<Date>(std::optional<Date>()));
    EXPECT_EQ(Packed<int>().value_or(7), 7);
    EXPECT_EQ(Packed<Date>(), std::optional<Date>());
    // The one pattern kept for "empty" is refused, never read back as empty.
    EXPECT_THROW(Packed<int>(std::numeric_limits<int>::min()), std::out_of_range);
    EXPECT_THROW(Packed<Money>(Money::fromRaw(std::numeric_limits<std::int64_t>::min())), std::out_of_range);
}

TEST(ReturnRow, TextsInsideTheRowOrOnTheHeap)
{
    const std::string texts[] = {"", "P", std::string(15, 'x'), std::string(16, 'y'), "AÇÃO", std::string(300, 'z')};
    for (const std::string& s : texts) {
        SCOPED_TRACE(s.size());
        CompactText t(s);
        ASSERT_TRUE(t);
        EXPECT_EQ(*t, s);
        CompactText copy(t);
        CompactText assigned;
        assigned = t;
        CompactText moved(std::move(copy));
        EXPECT_EQ(*assigned, s);
        EXPECT_EQ(*moved, s);
        EXPECT_EQ(*t, s);   // the copies own their text
        assigned = CompactText("outro");
        EXPECT_EQ(*assigned, "outro");
    }
    EXPECT_FALSE(CompactText());
    EXPECT_FALSE(CompactText(std::optional<std::string>()));
    EXPECT_EQ(CompactText().value_or("-"), "-");
    EXPECT_FALSE(CompactText() == "");   // an empty column is not an empty text
}

TEST(ReturnRow, TheFilesRowsShareThePathAndTheDescriptions)
{
    const auto rows = test::readWith(readBradesco400, bradescoFile({"06", "06", "02", "99"}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(*rows[0].DADOS_RETORNO, "C:\\retorno\\arquivo.ret");
    EXPECT_EQ(&*rows[0].DADOS_RETORNO, &*rows[3].DADOS_RETORNO);
    EXPECT_EQ(*rows[0].DESC_OCORRENCIA, "LIQUIDAÇÃO NORMAL");
    EXPECT_EQ(&*rows[0].DESC_OCORRENCIA, &*rows[1].DESC_OCORRENCIA);
    EXPECT_EQ(*rows[2].DESC_OCORRENCIA, "ENTRADA CONFIRMADA");
    EXPECT_EQ(rows[3].DESC_OCORRENCIA, "");   // no entry in the table: filled, empty
    EXPECT_EQ(rows[1].titleKey(), "1001");
    // Kept small: a fraction of what a row of optionals of strings took.
    EXPECT_LE(sizeof(ReturnRow), 384u);
}

TEST(ReturnRow, ASecondFileJoinsTheFirstWithRoomMadeFromItsSize)
{
    const auto choice = chooseReturnReader(237, ReturnLayout::Cnab400);
    const std::string first = bradescoFile({"06", "02"});
    const std::string second = bradescoFile({"09", "06", "06"}, "\n");
    std::vector<ReturnRow> rows;
    choice.readInto(rows, first, "C:\\primeiro.ret");
    const std::size_t room = rows.capacity();
    choice.readInto(rows, second, "C:\\segundo.ret");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(*rows[1].DADOS_RETORNO, "C:\\primeiro.ret");
    EXPECT_EQ(*rows[2].DADOS_RETORNO, "C:\\segundo.ret");
    // Room for as many rows as four records could be, made before reading.
    EXPECT_GE(room, estimatedReturnRows(first.size(), ReturnLayout::Cnab400));
    EXPECT_LE(estimatedReturnRows(first.size(), ReturnLayout::Cnab400), 5u);

    // Files of whole records are never under-counted, whatever their line ends.
    struct Case {
        std::size_t bytes;
        ReturnLayout layout;
        std::size_t details;
    };
    const Case cases[] = {
        {3 * 402, ReturnLayout::Cnab400, 1},       // header, detail, trailer with CR LF
        {202 * 401, ReturnLayout::Cnab400, 200},   // LF only
        {0, ReturnLayout::Cnab400, 0},
        {(4 + 2 * 50) * 242, ReturnLayout::Cnab240, 50},
        {(4 + 2 * 50) * 241 - 1, ReturnLayout::Cnab240, 50},   // no end after the last line
    };
    for (const Case& c : cases)
        EXPECT_GE(estimatedReturnRows(c.bytes, c.layout), c.details) << c.bytes;
}
