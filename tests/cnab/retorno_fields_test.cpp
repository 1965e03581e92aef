// Field conversions and line handling shared by every return reader: the
// dates, amounts and codes as banks really write them, the line endings, and
// the errors that name the line and the field.

#include "cnab/retorno/record.h"
#include "retorno_records.h"

#include <gtest/gtest.h>

using namespace fin::cnab;
using fin::cnab::detail::Record;
using fin::cnab::test::numberedLines;
using fin::cnab::test::readSample;
using fin::cnab::test::readWith;
using fin::cnab::test::render;

namespace {

// Turns an optional date into its ISO text, or "empty" when there is none, so each case in the
// tables below can be checked as a single string.
std::string dateText(const std::optional<fin::base::Date>& d)
{
    return d ? d->toIso() : "empty";
}

// The message of the error a call throws, or "no error".
template <class F>
std::string errorOf(F&& f)
{
    // Only ReturnFileError is caught, so any other exception escapes and fails the test instead of
    // being reported as a message.
    try {
        f();
    } catch (const ReturnFileError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// Six digits are DDMMYY, and every two-digit year is read as 20YY: 99 is 2099, and 00 is 2000,
// which makes 29 February valid. All zeros or all blanks give an empty date, while a mix of the
// two is an error.
TEST(ReturnFields, SixDigitDatesAreInThisCenturyAndZerosOrBlanksAreEmpty)
{
    struct Case { const char* digits; const char* expected; };
    const Case cases[] = {
        {"150515", "2015-05-15"},
        {"311299", "2099-12-31"},   // 99 is 2099, not 1999
        {"290200", "2000-02-29"},
        {"000000", "empty"},
        {"      ", "empty"},
        {"290201", "error"},        // no 29 February in 2001
        {"320115", "error"},
        {"151315", "error"},
        {"15 515", "error"},
        {"000   ", "error"},        // neither all zeros nor all blanks
        {"1505AB", "error"},
    };
    for (const auto& c : cases) {
        // The leading "1" puts the six digits at 1-based positions 2-7, which is where date6(2,
        // ...) starts reading.
        const std::string line = std::string("1") + c.digits;
        const Record record(line, 4);
        std::string got;
        try {
            got = dateText(record.date6(2, "DT_OCORRENCIA"));
        } catch (const ReturnFileError& e) {
            got = "error";
            // The error carries the line number passed to Record (4 here) and the field name given
            // to the call.
            EXPECT_EQ(e.line(), 4);
            EXPECT_EQ(e.field(), "DT_OCORRENCIA");
        }
        EXPECT_EQ(got, c.expected) << c.digits;
    }
}

// Eight digits are DDMMCCYY, but only the last two year digits count, so 15031999 becomes
// 2099-03-15.
TEST(ReturnFields, EightDigitDatesIgnoreTheCentury)
{
    struct Case { const char* digits; const char* expected; };
    const Case cases[] = {
        {"05032012", "2012-03-05"},
        {"15031999", "2099-03-15"},   // the century digits are not read
        {"00000000", "empty"},
        {"        ", "empty"},
        {"31042012", "error"},
    };
    for (const auto& c : cases) {
        // Without a prefix, the digits start at position 1, matching date8(1, ...).
        const Record record(c.digits, 1);
        std::string got;
        try {
            got = dateText(record.date8(1, "DT_VENCIMENTO"));
        } catch (const ReturnFileError&) {
            got = "error";
        }
        EXPECT_EQ(got, c.expected) << c.digits;
    }
}

TEST(ReturnFields, AmountsHoldCentsAndIntegersAllowLeadingBlanks)
{
    // The '|' separators only make the positions easy to count: 1-13, 15-27, 29-41, 43-57, 59-60,
    // 62-63 and 65-66.
    const Record record("0000000012345|   0000001234|0000000012x35|999999999999999| 6|6 |  |", 7);
    // The last two digits are cents, so 0000000012345 is 12345 cents, or 123.45.
    EXPECT_EQ(record.amount(1, 13, "VALOR_PAGO")->toString(2), "123.45");
    // Leading blanks are accepted: "   0000001234" is 1234 cents, or 12.34.
    EXPECT_EQ(record.amount(15, 27, "VALOR_PAGO")->toString(2), "12.34");
    EXPECT_EQ(errorOf([&] { record.amount(29, 41, "VALOR_PAGO"); }),
              "Linha 7, campo VALOR_PAGO (posições 29-41): valor inválido \"0000000012x35\"");
    // Fifteen nines give 13 whole digits plus two of cents.
    EXPECT_EQ(record.amount(43, 57, "VALOR_TITULO")->toString(2), "9999999999999.99");
    EXPECT_FALSE(record.amount(200, 212, "VALOR_JUROS"));   // past the end: blanks
    // A leading blank is accepted here too (" 6" gives 6), but a trailing one is not, as the next
    // check shows.
    EXPECT_EQ(record.requiredInteger(59, 60, "COD_MOT_OCORRENCIA"), 6);
    EXPECT_EQ(errorOf([&] { record.integer(62, 63, "COD_MOT_OCORRENCIA"); }),
              "Linha 7, campo COD_MOT_OCORRENCIA (posições 62-63): número inválido \"6 \"");
    // A blank field gives an empty integer() result, but requiredInteger on the same field throws
    // "campo vazio".
    EXPECT_FALSE(record.integer(65, 66, "TP_INSCRICAO"));
    EXPECT_EQ(errorOf([&] { record.requiredInteger(65, 66, "COD_MOT_OCORRENCIA"); }),
              "Linha 7, campo COD_MOT_OCORRENCIA (posições 65-66): campo vazio \"  \"");
}

TEST(ReturnFields, TitleKeysDropLeadingZerosAsTextAndRefuseOtherCharacters)
{
    // The fields sit at 1-8, 10-42 (33 characters), 44-47, 49-52, 54-61 and 63-67.
    const Record record("00001234|000000000000000000000123456789012|0000|    |  0042  |00A12", 2);
    EXPECT_EQ(record.titleKey(1, 8, "NOSSO_NUMERO"), "1234");
    // Leading zeros are dropped from the text, so 21 zeros followed by 123456789012 leave
    // "123456789012".
    EXPECT_EQ(record.titleKey(10, 42, "NOSSO_NUMERO"), "123456789012");
    // All zeros keep a single "0", while all blanks give "" on the next line.
    EXPECT_EQ(record.titleKey(44, 47, "NOSSO_NUMERO"), "0");
    EXPECT_EQ(record.titleKey(49, 52, "NOSSO_NUMERO"), "");
    // Blanks on either side are trimmed before the zeros are removed.
    EXPECT_EQ(record.titleKey(54, 61, "NOSSO_NUMERO"), "42");
    EXPECT_EQ(errorOf([&] { record.titleKey(63, 67, "NOSSO_NUMERO"); }),
              "Linha 2, campo NOSSO_NUMERO (posições 63-67): número inválido \"00A12\"");
    // bankTitleKey applies the same rule to a bare string, without a Record.
    EXPECT_EQ(bankTitleKey("00001234"), "1234");
    EXPECT_EQ(bankTitleKey(" 000 "), "0");
}

TEST(ReturnFields, TextsPastTheEndOfAShortLineAreBlanks)
{
    const Record record("1ABC", 1);
    // The line has 4 characters, so positions 5 and 6 come back as blanks: "ABC" plus two spaces.
    EXPECT_EQ(record.text(2, 6), "ABC  ");
    EXPECT_EQ(record.text(10, 12), "   ");
    // Position 0 lies before the first column and also reads as a blank.
    EXPECT_EQ(record.at(0), ' ');
}

TEST(ReturnFields, LinesEndInLfCrLfOrCrAndBlankLinesArePassedOver)
{
    EXPECT_EQ(numberedLines("a\r\nb\nc\rd"), (std::vector<std::string>{"1:a", "2:b", "3:c", "4:d"}));
    EXPECT_EQ(numberedLines("a\r\n\r\n   \r\nb\r\n\x1a"), (std::vector<std::string>{"1:a", "4:b"}));
    EXPECT_EQ(numberedLines("a\r\r\nb"), (std::vector<std::string>{"1:a", "3:b"}));
    EXPECT_TRUE(numberedLines("").empty());
}

TEST(ReturnFields, LineEndingsAndStrippedBlanksDoNotChangeWhatIsRead)
{
    const std::string original = readSample("/cnab/400/237/CNAB400BRADESCO.RET");
    const auto reference = readWith(readBradesco400, original);
    ASSERT_EQ(reference.size(), 6u);

    const auto replaceAll = [](std::string s, std::string_view from, std::string_view to) {
        // The search restarts after the inserted text, so replacing "\r\n" with "\r\n\r\n" never
        // matches its own output and cannot loop forever.
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
        return s;
    };
    const std::string lf = replaceAll(original, "\r\n", "\n");
    std::string stripped;   // every line without its trailing blanks
    for (const auto& line : numberedLines(lf)) {
        // The first ':' is the one numberedLines put after the line number, so the record text
        // after it stays whole.
        std::string text = line.substr(line.find(':') + 1);
        // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        stripped += text + "\n";
    }
    // Each variant changes only the line ends or the trailing blanks. The third drops the sample's
    // final two bytes, which are the CR LF after the trailer.
    const std::string variants[] = {
        lf,
        replaceAll(original, "\r\n", "\r"),
        original.substr(0, original.size() - 2),   // no end after the trailer
        replaceAll(original, "\r\n", "\r\n\r\n"),  // blank lines between records
        stripped,
    };
    for (const auto& bytes : variants) {
        const auto rows = readWith(readBradesco400, bytes);
        // Every variant must give as many rows as the reference, each rendering to the same column
        // texts.
        ASSERT_EQ(rows.size(), reference.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(render(rows[i]), render(reference[i])) << "row " << i;
    }
}

TEST(ReturnFields, AFileThatCannotBeReadNamesTheLineAndTheField)
{
    const std::string sample = readSample("/cnab/400/237/CNAB400BRADESCO.RET");
    // Finds the start of the given 1-based line by skipping one '\n' per earlier line. This works
    // for CR LF files as well, because the CR comes before the LF.
    const auto withChange = [&](int line, int position, std::string_view text) {
        std::string bytes = sample;
        std::size_t at = 0;
        for (int i = 1; i < line; ++i)
            at = bytes.find('\n', at) + 1;
        // Replacing with exactly text.size() bytes overwrites in place, so no later byte shifts
        // and the other lines keep their positions.
        bytes.replace(at + static_cast<std::size_t>(position - 1), text.size(), text);
        return bytes;
    };
    struct Case { int line; int position; const char* text; const char* field; };
    // Each case breaks a single field, so the error must name exactly that line and field.
    const Case cases[] = {
        {3, 260, "x", "VALOR_PAGO"},
        {4, 111, "320515", "DT_OCORRENCIA"},
        {5, 147, "12 615", "DT_VENCIMENTO"},
        {2, 75, "A", "NOSSO_NUMERO"},
        {6, 109, "  ", "COD_MOT_OCORRENCIA"},
        {7, 2, "0X", "TP_INSCRICAO"},
        {8, 1, "X", "IDREG"},   // the trailer's record type
    };
    for (const auto& c : cases) {
        try {
            readWith(readBradesco400, withChange(c.line, c.position, c.text));
            // Reached only when the broken file was read without throwing.
            ADD_FAILURE() << c.field << " read without error";
        } catch (const ReturnFileError& e) {
            EXPECT_EQ(e.line(), c.line) << c.field;
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find("Linha " + std::to_string(c.line) + ", campo " + c.field),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(ReturnFields, RowsReceivedBeforeAnErrorAreTheOnesBeforeItsLine)
{
    std::string bytes = readSample("/cnab/400/237/CNAB400BRADESCO.RET");
    const std::size_t fourth = bytes.find("\r\n1", bytes.find("\r\n1", bytes.find("\r\n1") + 1) + 1) + 2;
    // Offset 253 is 0-based, so it is position 254 of the record.
    bytes[fourth + 253] = '?';   // VALOR_PAGO of the record on line 4
    std::vector<ReturnRow> received;
    const ReaderChoice bradesco{readBradesco400, {}};
    EXPECT_THROW(bradesco.read(bytes, "x", [&](ReturnRow&& r) { received.push_back(r); }), ReturnFileError);
    EXPECT_EQ(received.size(), 2u);
}

TEST(ReturnFields, LongTextsAreCutToTheColumnWidthInCharacters)
{
    // The width counts characters, not bytes, so the multi-byte "Ç" and "Ã" are kept whole.
    EXPECT_EQ(cutToWidth("ÇÃOÉ", 2), "ÇÃ");
    EXPECT_EQ(cutToWidth("abc", 3), "abc");
    EXPECT_EQ(cutToWidth("abc", 0), "");
    // Two blanks before and after a path of 3 + 100 characters.
    const std::string longPath = "  C:\\" + std::string(100, 'p') + "  ";
    // A minimal detail: all zeros, record type '1' at position 1, "06" at 109-110 and blanks at
    // 117-126.
    std::string record(400, '0');
    record[0] = '1';
    record.replace(108, 2, "06");
    record.replace(116, 10, "          ");
    const auto rows = readWith(readItau400, record, longPath);
    ASSERT_EQ(rows.size(), 1u);
    // The blanks around the path are dropped and the rest is cut to 80 characters: "C:\" (3) plus
    // 77 'p'.
    EXPECT_EQ(*rows[0].DADOS_RETORNO, "C:\\" + std::string(77, 'p'));
}
