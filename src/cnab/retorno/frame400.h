#pragma once

#include "cnab/retorno/record.h"
#include "cnab/retorno/retorno.h"

#include <span>

// The frame shared by the CNAB 400 readers: one row per detail record, in
// file order; header, trailer and any other record type are passed over.
namespace fin::cnab::detail {

// An amount of a detail record: where it is and the column it fills.
struct AmountField {
    int from;
    int to;
    Packed<base::Money> ReturnRow::*column;
    std::string_view name;
};

#define FIN_AMOUNT(column, from, to) ::fin::cnab::detail::AmountField{from, to, &ReturnRow::column, #column}

// The amounts every CNAB 400 return reader takes at the same positions.
inline constexpr AmountField kAmountBlock400[] = {
    FIN_AMOUNT(VALOR_TITULO, 153, 165),
    FIN_AMOUNT(IOF, 215, 227),
    FIN_AMOUNT(VALOR_ABATIMENTO, 228, 240),
    FIN_AMOUNT(VALOR_PAGO, 254, 266),
    FIN_AMOUNT(VALOR_JUROS, 267, 279),
    FIN_AMOUNT(VALOR_OUTROS_CREDITOS, 280, 292),
};

// What sets one bank's detail record apart from the frame.
struct Bank400 {
    int code;                                  // the occurrence table
    int detailType;                            // the record type of a detail line
    std::span<const AmountField> ownAmounts;   // besides the shared block
};

inline void readAmounts(const Record& record, ReturnRow& row, std::span<const AmountField> fields)
{
    for (const AmountField& f : fields)
        row.*f.column = record.amount(f.from, f.to, f.name);
}

// COD_MOT_OCORRENCIA from 109-110 and its text from the bank's table. The
// table is keyed by the number (" 6" is code 6), while the credit-date and
// due-date rules compare the two characters as text.
inline void readOccurrence(const Record& record, ReturnRow& row, int bankCode)
{
    const int code = record.requiredInteger(109, 110, "COD_MOT_OCORRENCIA");
    row.COD_MOT_OCORRENCIA = code;
    row.DESC_OCORRENCIA = occurrenceDescription(bankCode, ReturnLayout::Cnab400, code);
}

// NOSSO_NUMERO as read; the number itself must be digits (blanks around).
inline void readTitleNumber(const Record& record, ReturnRow& row, int from, int to)
{
    row.NOSSO_NUMERO = record.text(from, to);
    record.titleKey(from, to, "NOSSO_NUMERO");
}

// The occurrence and the amounts (the shared block and the bank's own) are
// read here; `fill` reads the bank's other fields.
template <class Fill>
void read400(ReturnInput bytes, std::string_view path, const Bank400& bank, const ReturnRowSink& sink,
             Fill fill)
{
    const SharedText dadosRetorno(returnPath(path));
    LineCursor cursor(bytes);
    std::string_view line;
    while (cursor.next(line)) {
        const Record record(line, cursor.lineNumber());
        const int type = record.requiredInteger(1, 1, "IDREG");
        if (type != bank.detailType)
            continue;
        ReturnRow row;
        row.IDREG = type;
        row.DADOS_RETORNO = dadosRetorno;
        readOccurrence(record, row, bank.code);
        fill(record, row);
        readAmounts(record, row, kAmountBlock400);
        readAmounts(record, row, bank.ownAmounts);
        sink(std::move(row));
    }
}

} // namespace fin::cnab::detail
