/*
 * Lays out a 240-column remittance: a file header, one batch header, segments P, Q and R for each
 * title, a batch trailer and a file trailer. Segment P carries the title, its check digit and its
 * interest. Q comes from the segmentQ builder given the bank code. R carries only the fine. The
 * trailers read the title count, total and record counts from the context. sicoob240 bundles the
 * seven layouts with the file name into one Cnab240Bank.
 */
#include "cnab/remessa/frame.h"
#include "cnab/remessa/segment_q.h"
#include "cnab/remessa/sources.h"

namespace fin::cnab {

namespace {

using namespace src;
using enum Kind;

// Written as Z into the 15 columns at R 75-89, the constant 200 becomes "000000000000200", which
// the label reads as 2,00 %.
constexpr Source fineRate{"multa (2,00 %)", [](const RecordContext&) { return Value::of(200LL); }};
// Sicoob refuses interest and a fine that start on the due date itself
// ("Data de vencimento do juros deve ser superior...", "Data da multa deve
// ser superior..."): both start the day after.
constexpr Source dayAfterDue{"DAT_VENCIMENTO + 1 dia (juros e multa)", [](const RecordContext& c) {
    const auto& due = c.row().datVencimento;
    // A missing or null due date gives no value. Otherwise one day is added, so a title due on the
    // 10th starts interest and fine on the 11th.
    return due && !due->isNull() ? Value::of(due->addDays(1)) : Value::none();
}};

// Entries cover 1-240 without gaps. COD_REMESSA takes six zero-filled digits here but eight in the
// batch header.
constexpr Field kFileHeader[] = {
    lit(1, 3, "756"),
    lit(4, 7, "0000"),
    lit(8, 8, "0"),
    blanks(9, 17),
    lit(18, 18, "2"),
    field(19, 32, P, companyCnpjDigits),
    blanks(33, 52),
    field(53, 57, Z, codAgencia),
    field(58, 58, Z, digitoAgencia),
    field(59, 70, Z, codConta),
    field(71, 71, Z, digitoContaCorrente),
    lit(72, 72, "0"),
    field(73, 102, T, companyName),
    lit(103, 132, "SICOOB                        "),
    blanks(133, 142),
    lit(143, 143, "1"),
    field(144, 151, D8, nowDate),
    field(152, 157, H6, nowTime),
    field(158, 163, Z, codRemessa),
    lit(164, 166, "081"),
    lit(167, 171, "00000"),
    blanks(172, 191),
    blanks(192, 211),
    blanks(212, 240),
};

// Columns 19-33 take companyCnpj15, the company CNPJ digits after a leading "0".
constexpr Field kBatchHeader[] = {
    lit(1, 3, "756"),
    field(4, 7, Z, batch),
    lit(8, 8, "1"),
    lit(9, 9, "R"),
    lit(10, 11, "01"),
    blanks(12, 13),
    lit(14, 16, "040"),
    blanks(17, 17),
    lit(18, 18, "2"),
    field(19, 33, R, companyCnpj15),
    blanks(34, 53),
    field(54, 58, Z, codAgencia),
    field(59, 59, Z, digitoAgencia),
    field(60, 71, Z, codConta),
    field(72, 72, Z, digitoContaCorrente),
    lit(73, 73, " "),
    field(74, 103, T, companyName),
    blanks(104, 143),
    blanks(144, 183),
    field(184, 191, Z, codRemessa),
    field(192, 199, D8, nowDate),
    lit(200, 207, "00000000"),
    blanks(208, 240),
};

// The check digit at 47 comes from sicoobCheckInput, which throws FieldError when a part is too
// long for its share. CARTEIRA is written twice, at 50-51 and 58. The interest date at 119-126
// comes from dayAfterDue.
constexpr Field kSegmentP[] = {
    lit(1, 3, "756"),
    field(4, 7, Z, batch),
    lit(8, 8, "3"),
    field(9, 13, Z, segment),
    lit(14, 14, "P"),
    lit(15, 15, " "),
    lit(16, 17, "01"),
    field(18, 22, Z, codAgencia),
    field(23, 23, Z, digitoAgencia),
    field(24, 35, Z, codConta),
    field(36, 36, Z, digitoContaCorrente),
    lit(37, 37, " "),
    field(38, 46, Z, codNossoNumero),
    field(47, 47, R, sicoobCheck),
    field(48, 49, Z, codParc),
    field(50, 51, Z, carteira),
    lit(52, 52, "4"),
    blanks(53, 57),
    field(58, 58, Z, carteira),
    lit(59, 59, "0"),
    lit(60, 60, " "),
    lit(61, 61, "2"),
    lit(62, 62, "2"),
    field(63, 77, P, docParcText),
    field(78, 85, D8, datVencimento),
    field(86, 100, V, vlrTitulo),
    lit(101, 105, "00000"),
    lit(106, 106, " "),
    lit(107, 108, "02"),
    lit(109, 109, "N"),
    field(110, 117, D8, datCadastro),
    lit(118, 118, "1"),
    field(119, 126, D8, dayAfterDue),
    field(127, 141, V, vlrJuroDiario),
    lit(142, 142, "0"),
    lit(143, 150, "00000000"),
    zeros(151, 165),
    zeros(166, 180),
    zeros(181, 195),
    field(196, 220, P, docParcText),
    lit(221, 221, "3"),
    lit(222, 223, "00"),
    lit(224, 224, "0"),
    blanks(225, 227),
    lit(228, 229, "09"),
    zeros(230, 239),
    lit(240, 240, " "),
};

// Segment Q is not spelled out here; segmentQ builds it at compile time from the bank code alone.
constexpr auto kSegmentQ = segmentQ("756");

// Apart from the fine, everything stays zero or blank. The fine date at 67-74 is the same
// dayAfterDue value as the interest date in segment P.
constexpr Field kSegmentR[] = {
    lit(1, 3, "756"),
    field(4, 7, Z, batch),
    lit(8, 8, "3"),
    field(9, 13, Z, segment),
    lit(14, 14, "R"),
    lit(15, 15, " "),
    lit(16, 17, "01"),
    lit(18, 18, "0"),
    zeros(19, 26),
    zeros(27, 41),
    lit(42, 42, "0"),
    zeros(43, 50),
    zeros(51, 65),
    lit(66, 66, "2"),
    field(67, 74, D8, dayAfterDue),
    field(75, 89, Z, fineRate),
    blanks(90, 99),
    blanks(100, 139),
    blanks(140, 179),
    blanks(180, 199),
    zeros(200, 207),
    zeros(208, 210),
    zeros(211, 215),
    lit(216, 216, " "),
    zeros(217, 228),
    lit(229, 229, " "),
    lit(230, 230, " "),
    lit(231, 231, "0"),
    blanks(232, 240),
};

// The record count at 18-23 is 3n+2 for n titles: the batch header, three segments per title and
// this trailer.
constexpr Field kBatchTrailer[] = {
    lit(1, 3, "756"),
    field(4, 7, Z, batch),
    lit(8, 8, "5"),
    blanks(9, 17),
    field(18, 23, Z, batchRecords),
    // Simple collection: the titles of the batch and their total, as every
    // bank reference fills them (17 digits with two decimals); the other
    // portfolios stay empty.
    field(24, 29, Z, titleCount),
    field(30, 46, V, total),
    zeros(47, 52),
    zeros(53, 69),
    zeros(70, 75),
    zeros(76, 92),
    zeros(93, 98),
    zeros(99, 115),
    blanks(116, 123),
    blanks(124, 240),
};

// Both counts depend on the single batch that the batch and batchCount sources fix at 1; for
// example, 5 titles give 19 file records.
constexpr Field kFileTrailer[] = {
    lit(1, 3, "756"),
    lit(4, 7, "9999"),
    lit(8, 8, "9"),
    blanks(9, 17),
    field(18, 23, Z, batchCount),
    field(24, 29, Z, fileRecords),
    zeros(30, 35),
    blanks(36, 240),
};

// The name carries the listed account as stored.
std::string fileName(const RecordContext& c)
{
    // The account comes from the title row the context holds. It passes through fileNamePart
    // together with a label naming the column.
    return "CB" + fileNameDate(c.today) + "_"
        + fileNamePart(c.row().codConta.value_or(""), "a conta COD_CONTA") + ".REM";
}

} // namespace

const Cnab240Bank& sicoob240()
{
    // Built once on first call. The seven 240-column layouts follow in this order: file header,
    // batch header, P, Q, R, batch trailer, file trailer.
    static const Cnab240Bank bank{
        756, "C:\\Sicoob", fileName,
        {"header do arquivo", 240, kFileHeader},
        {"header do lote", 240, kBatchHeader},
        {"segmento P", 240, kSegmentP},
        {"segmento Q", 240, kSegmentQ},
        {"segmento R", 240, kSegmentR},
        {"trailer do lote", 240, kBatchTrailer},
        {"trailer do arquivo", 240, kFileTrailer},
    };
    return bank;
}

} // namespace fin::cnab
