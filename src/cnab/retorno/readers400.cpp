/*
 * Each reader maps one bank's 400-position detail record into a ReturnRow by handing
 * detail::read400 a bank descriptor (the bank code, a number, and a table of money fields by
 * position) together with a lambda that fills that bank's other fields. Inside each lambda the
 * two-character occurrence code at positions 109-110 picks the special cases: for some codes the
 * due date is copied from the occurrence date, and for some the credit date DATA_CREDITO is read.
 * A row read for any other code keeps DATA_CREDITO empty.
 */
#include "cnab/retorno/frame400.h"

namespace fin::cnab {

using detail::Record;

namespace {

// Fee, other expenses and discount where Bradesco and Santander keep them.
constexpr detail::AmountField kFeesAndDiscount[] = {
    FIN_AMOUNT(VALOR_DESPESAS, 176, 188),
    FIN_AMOUNT(OUTRAS_DESPESAS, 189, 201),
    FIN_AMOUNT(VALOR_DESCONTO, 241, 253),
};
// Two descriptors point at kFeesAndDiscount, so changing a position there moves the field for both
// banks.
constexpr detail::Bank400 kBradesco{237, 1, kFeesAndDiscount};

// This table has no OUTRAS_DESPESAS entry, so that column stays as the shared reading leaves it.
constexpr detail::AmountField kItauAmounts[] = {
    FIN_AMOUNT(VALOR_DESPESAS, 176, 188),
    FIN_AMOUNT(VALOR_DESCONTO, 241, 253),
};
constexpr detail::Bank400 kItau{341, 1, kItauAmounts};

// Unlike the shared table, the discount sits at 202-214 and the fee takes only positions 182-188.
constexpr detail::AmountField kBancoDoBrasilAmounts[] = {
    FIN_AMOUNT(VALOR_DESPESAS, 182, 188),   // 7 digits only
    FIN_AMOUNT(OUTRAS_DESPESAS, 189, 201),
    FIN_AMOUNT(VALOR_DESCONTO, 202, 214),
};
constexpr detail::Bank400 kBancoDoBrasil{1, 7, kBancoDoBrasilAmounts};

// Santander writes the interest paid at 267-279 (the shared block), like the
// other banks; 202-214 holds zeros even in payments that carried interest.
constexpr detail::Bank400 kSantander{33, 1, kFeesAndDiscount};

} // namespace

void readBradesco400(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink)
{
    detail::read400(bytes, path, kBradesco, sink, [](const Record& r, ReturnRow& row) {
        row.TP_INSCRICAO = r.integer(2, 3, "TP_INSCRICAO");
        row.CNPCPF = r.text(4, 17);
        row.CARTEIRA = r.text(22, 24);
        row.AGENCIA = r.text(25, 29);
        row.CONTA = r.text(30, 36);
        row.DIGITO_CONTA = r.text(37, 37);
        detail::readTitleNumber(r, row, 71, 81);
        row.DIGITO_NOSSO_NUMERO = r.text(82, 82);   // may be "P"
        // The occurrence date must be read before DT_VENCIMENTO, which copies it for occurrence
        // "17".
        row.DT_OCORRENCIA = r.date6(111, "DT_OCORRENCIA");
        row.NUM_DOC = r.text(117, 126);
        // A title paid after write-off, or never registered, has no due date.
        row.DT_VENCIMENTO = r.is(109, 110, "17") ? row.DT_OCORRENCIA : r.date6(147, "DT_VENCIMENTO");
        // is() compares exact characters, so a code written as "6 " or " 6" matches neither case
        // and leaves DATA_CREDITO empty.
        if (r.is(109, 110, "06") || r.is(109, 110, "15"))
            row.DATA_CREDITO = r.date6(296, "DATA_CREDITO");
    });
}

void readItau400(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink)
{
    detail::read400(bytes, path, kItau, sink, [](const Record& r, ReturnRow& row) {
        row.TP_INSCRICAO = r.integer(2, 3, "TP_INSCRICAO");
        row.CNPCPF = r.text(4, 17);
        row.AGENCIA = r.text(18, 21);
        row.CONTA = r.text(24, 28);
        row.DIGITO_CONTA = r.text(29, 29);
        // Eight positions, 63-70, against eleven for bank code 237.
        detail::readTitleNumber(r, row, 63, 70);
        row.CARTEIRA = r.text(83, 85);
        row.DIGITO_NOSSO_NUMERO = r.text(94, 94);
        row.DT_OCORRENCIA = r.date6(111, "DT_OCORRENCIA");
        row.NUM_DOC = r.text(117, 126);
        row.DT_VENCIMENTO = r.date6(147, "DT_VENCIMENTO");
        // For this bank the credit date is kept for occurrences "06" and "08".
        if (r.is(109, 110, "06") || r.is(109, 110, "08"))
            row.DATA_CREDITO = r.date6(296, "DATA_CREDITO");
    });
}

void readBancoDoBrasil400(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink)
{
    detail::read400(bytes, path, kBancoDoBrasil, sink, [](const Record& r, ReturnRow& row) {
        row.AGENCIA = r.text(18, 21);
        row.CONTA = r.text(23, 30);
        row.DIGITO_CONTA = r.text(31, 31);
        row.CODIGO_CONVENIO = r.text(32, 38);
        row.CNPCPF = r.text(39, 52);
        detail::readTitleNumber(r, row, 71, 80);
        row.TIPO_COBRANCA = r.text(81, 81);
        row.VARIACAO_CARTEIRA = r.text(92, 94);
        row.CARTEIRA = r.text(107, 108);
        // Here the credit date comes at 176-181, six DDMMYY digits ending just before the
        // seven-digit fee at 182-188, not at 296 as for the other banks.
        if (r.is(109, 110, "05") || r.is(109, 110, "06") || r.is(109, 110, "07") || r.is(109, 110, "08")
            || r.is(109, 110, "15"))
            row.DATA_CREDITO = r.date6(176, "DATA_CREDITO");
        // DT_OCORRENCIA is read before the due date below, which copies it for occurrence "05".
        row.DT_OCORRENCIA = r.date6(111, "DT_OCORRENCIA");
        row.NUM_DOC = r.text(117, 126);
        // Paid without registration: the bank sends no due date.
        row.DT_VENCIMENTO = r.is(109, 110, "05") ? row.DT_OCORRENCIA : r.date6(147, "DT_VENCIMENTO");
    });
}

void readSantander400(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink)
{
    detail::read400(bytes, path, kSantander, sink, [](const Record& r, ReturnRow& row) {
        row.TP_INSCRICAO = r.integer(2, 3, "TP_INSCRICAO");
        row.CNPCPF = r.text(4, 17);
        row.AGENCIA = r.text(18, 21);
        row.CONTA = r.text(22, 29);
        // The title number spans seven positions, 63-69.
        detail::readTitleNumber(r, row, 63, 69);
        row.CARTEIRA = r.text(108, 108);
        row.DT_OCORRENCIA = r.date6(111, "DT_OCORRENCIA");
        row.NUM_DOC = r.text(117, 126);
        // Occurrence "16" has no due date of its own and takes the occurrence date already read
        // above.
        row.DT_VENCIMENTO = r.is(109, 110, "16") ? row.DT_OCORRENCIA : r.date6(147, "DT_VENCIMENTO");
        if (r.is(109, 110, "06") || r.is(109, 110, "17"))
            row.DATA_CREDITO = r.date6(296, "DATA_CREDITO");
    });
}

} // namespace fin::cnab
