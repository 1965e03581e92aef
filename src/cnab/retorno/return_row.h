#pragma once

#include "cnab/retorno/compact.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fin::cnab {

enum class ColumnKind { Integer, Text, Date, Money };

// The return table, in its column order: name, kind, width of a text column
// in characters (a longer value is cut), and how a row keeps it. One list
// feeds the row struct, the column list and the generic walk, so they cannot
// drift apart. Texts that most rows share are held once (SharedText).
#define FIN_RETURN_COLUMNS(X) \
    X(IDREG, Integer, 0, Packed<int>) \
    X(TP_INSCRICAO, Integer, 0, Packed<int>) \
    X(CNPCPF, Text, 20, CompactText) \
    X(CARTEIRA, Text, 20, CompactText) \
    X(AGENCIA, Text, 20, CompactText) \
    X(CONTA, Text, 20, CompactText) \
    X(CONTROLE_PART_BRAD, Text, 0, CompactText) \
    X(NOSSO_NUMERO, Text, 20, CompactText) \
    X(ID_OCORRENCIA, Integer, 0, Packed<int>) \
    X(DT_OCORRENCIA, Date, 0, Packed<base::Date>) \
    X(NUM_DOC, Text, 20, CompactText) \
    X(DT_VENCIMENTO, Date, 0, Packed<base::Date>) \
    X(VALOR_TITULO, Money, 0, Packed<base::Money>) \
    X(BANCO_COBRADOR, Integer, 0, Packed<int>) \
    X(AGENCIA_COBRADORA, Integer, 0, Packed<int>) \
    X(VALOR_DESPESAS, Money, 0, Packed<base::Money>) \
    X(OUTRAS_DESPESAS, Money, 0, Packed<base::Money>) \
    X(IOF, Money, 0, Packed<base::Money>) \
    X(VALOR_ABATIMENTO, Money, 0, Packed<base::Money>) \
    X(VALOR_DESCONTO, Money, 0, Packed<base::Money>) \
    X(VALOR_PAGO, Money, 0, Packed<base::Money>) \
    X(VALOR_JUROS, Money, 0, Packed<base::Money>) \
    X(VALOR_OUTROS_CREDITOS, Money, 0, Packed<base::Money>) \
    X(COD_MOT_OCORRENCIA, Integer, 0, Packed<int>) \
    X(DATA_CREDITO, Date, 0, Packed<base::Date>) \
    X(COD_MOT_REJEICAO, Integer, 0, Packed<int>) \
    X(DIGITO_NOSSO_NUMERO, Text, 20, CompactText) \
    X(DESC_OCORRENCIA, Text, 80, SharedText) \
    X(DIGITO_CONTA, Text, 20, CompactText) \
    X(COD_CLIENTE, Integer, 0, Packed<int>) \
    X(RAZAO_CLIENTE, Text, 40, SharedText) \
    X(DADOS_RETORNO, Text, 80, SharedText) \
    X(CODIGO_CONVENIO, Text, 20, CompactText) \
    X(TIPO_COBRANCA, Text, 20, CompactText) \
    X(VARIACAO_CARTEIRA, Text, 20, CompactText)

// One row of the return table. Each column reads like a std::optional of
// int, std::string, base::Date or base::Money; an empty one is a column the
// reader did not fill (or a date the bank left as zeros or blanks).
struct ReturnRow {
#define FIN_RETURN_MEMBER(name, kind, width, store) store name;
    FIN_RETURN_COLUMNS(FIN_RETURN_MEMBER)
#undef FIN_RETURN_MEMBER

    // The bank title number with its leading zeros dropped ("00001234" ->
    // "1234", all zeros -> "0", blanks -> ""): the form receivable titles keep,
    // compared as text so numbers of any length match.
    std::string titleKey() const;
};

struct ReturnColumn {
    std::string_view name;
    ColumnKind kind;
    int width;   // characters, text columns only
};

#define FIN_RETURN_COUNT(name, kind, width, store) +1
inline constexpr std::size_t kReturnColumnCount = 0 FIN_RETURN_COLUMNS(FIN_RETURN_COUNT);
#undef FIN_RETURN_COUNT

inline constexpr std::array<ReturnColumn, kReturnColumnCount> kReturnColumns = {{
#define FIN_RETURN_ENTRY(name, kind, width, store) {#name, ColumnKind::kind, width},
    FIN_RETURN_COLUMNS(FIN_RETURN_ENTRY)
#undef FIN_RETURN_ENTRY
}};

// Calls f(column, member) for every column in table order; member is the
// row's column (const when the row is const).
template <class Row, class F>
void forEachColumn(Row& row, F&& f)
{
    std::size_t i = 0;
#define FIN_RETURN_VISIT(name, kind, width, store) f(kReturnColumns[i++], row.name);
    FIN_RETURN_COLUMNS(FIN_RETURN_VISIT)
#undef FIN_RETURN_VISIT
}

// Leading zeros dropped as text, surrounding blanks ignored; see titleKey.
std::string bankTitleKey(std::string_view number);

// The first `width` characters of a UTF-8 text.
std::string cutToWidth(std::string text, int width);

} // namespace fin::cnab
