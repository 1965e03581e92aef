/*
 * Builds the grid's column list once, resolving each entry's name to its position in
 * cnab::kReturnColumns, and serves the return table to Qt views through that list. Each grid
 * column points at a table column. displayText walks a row's columns with cnab::forEachColumn and
 * formats the one at that position according to its value type. The model holds only a reference
 * to the table, so the table must outlive it, and whoever changes the table calls refresh() so
 * that views reread it.
 */
#include "ui/collection/retorno_model.h"

#include "common/brformat.h"

#include <type_traits>

namespace fin::ui {

namespace {

// Linear scan by name; a name that no column carries yields -1.
int columnIndex(std::string_view name)
{
    for (std::size_t i = 0; i < cnab::kReturnColumns.size(); ++i)
        if (cnab::kReturnColumns[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::vector<ReturnGridColumn> build()
{
    struct Entry {
        const char* name;
        const char* title;
        int width;
        bool visible;
    };
    const Entry entries[] = {
        {"COD_MOT_OCORRENCIA", "Cód. Ret.", 47, true},
        {"DESC_OCORRENCIA", "Descrição da Ocorrência", 140, true},
        {"COD_CLIENTE", "Cód. Cliente", -1, true},
        {"RAZAO_CLIENTE", "Razão Social do Cliente", 220, true},
        {"AGENCIA", "Ag.", 60, true},
        {"CONTA", "Conta", 80, true},
        {"CARTEIRA", "Cart.", 40, true},
        {"NOSSO_NUMERO", "Nosso Número", 100, true},
        {"DT_VENCIMENTO", "Data Venc.", -1, true},
        {"DT_OCORRENCIA", "Data Processamento", -1, true},
        {"DATA_CREDITO", "Data Crédito", -1, true},
        {"NUM_DOC", "Núm. Doc.", 100, true},
        {"VALOR_TITULO", "Vlr. Título", -1, true},
        {"VALOR_PAGO", "Vlr. Pago", -1, true},
        {"VALOR_ABATIMENTO", "Vlr. Abatimento", 64, true},
        {"VALOR_DESCONTO", "Vlr. Desc.", -1, true},
        {"VALOR_JUROS", "Vlr. Juros", -1, true},
        {"IDREG", "IDREG", -1, false},
        {"TP_INSCRICAO", "TP_INSCRICAO", -1, false},
        {"CNPCPF", "CNPJ/CPF", -1, false},
        {"DIGITO_CONTA", "DIGITO_CONTA", -1, false},
        {"CONTROLE_PART_BRAD", "CONTROLE_PART_BRAD", -1, false},
        {"DIGITO_NOSSO_NUMERO", "DIGITO_NOSSO_NUMERO", -1, false},
        {"ID_OCORRENCIA", "ID_OCORRENCIA", -1, false},
        {"BANCO_COBRADOR", "BANCO_COBRADOR", -1, false},
        {"AGENCIA_COBRADORA", "AGENCIA_COBRADORA", -1, false},
        {"VALOR_DESPESAS", "VALOR_DESPESAS", -1, false},
        {"OUTRAS_DESPESAS", "OUTRAS_DESPESAS", -1, false},
        {"IOF", "IOF", -1, false},
        {"VALOR_OUTROS_CREDITOS", "VALOR_OUTROS_CREDITOS", -1, false},
        {"COD_MOT_REJEICAO", "COD_MOT_REJEICAO", -1, false},
    };
    // Names are resolved here, once, so each cell later costs only plain indexing instead of a
    // string search.
    std::vector<ReturnGridColumn> out;
    for (const Entry& e : entries)
        out.push_back({columnIndex(e.name), QString::fromUtf8(e.title), e.width, e.visible});
    return out;
}

} // namespace

const std::vector<ReturnGridColumn>& returnGridColumns()
{
    // Built on the first call and shared by every caller; C++ initialises a function-local static
    // exactly once, even when the first calls happen at the same time.
    static const std::vector<ReturnGridColumn> columns = build();
    return columns;
}

ReturnTableModel::ReturnTableModel(const finance::ReturnTable& table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
{
}

// An empty reset pair is enough because the model copies no rows: views are told that everything
// changed and reread the row count and every cell from the table.
void ReturnTableModel::refresh()
{
    beginResetModel();
    endResetModel();
}

QString ReturnTableModel::displayText(int row, int column) const
{
    // wanted is a position in the table row, not in the grid. For example, grid column 0 maps to
    // the position of COD_MOT_OCORRENCIA.
    const int wanted = returnGridColumns()[static_cast<std::size_t>(column)].column;
    QString out;
    int i = 0;
    // forEachColumn visits the columns in kReturnColumns order, so the counter i equals each
    // column's position. Only the visit where i equals wanted writes out, and an empty optional
    // leaves out empty.
    cnab::forEachColumn(m_table.row(row), [&](const cnab::ReturnColumn&, const auto& value) {
        if (i++ != wanted || !value)
            return;
        using T = std::decay_t<decltype(*value)>;
        // The branch is chosen at compile time for each value type: int is shown plain, Money goes
        // through formatMoney with kMoneyPlain, Date goes through formatDate, and any other type
        // is converted to std::string and read as UTF-8.
        if constexpr (std::is_same_v<T, int>)
            out = QString::number(*value);
        else if constexpr (std::is_same_v<T, base::Money>)
            out = common::formatMoney(*value, common::kMoneyPlain);
        else if constexpr (std::is_same_v<T, base::Date>)
            out = common::formatDate(*value);
        else {
            const std::string text = *value;
            out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
    });
    return out;
}

int ReturnTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : m_table.size();
}

int ReturnTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(returnGridColumns().size());
}

QVariant ReturnTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Alignment follows the kind of the underlying table column. Integer and Money cells align
        // right; every other kind returns nothing and takes the view's default.
        const int c = returnGridColumns()[static_cast<std::size_t>(index.column())].column;
        const cnab::ColumnKind kind = cnab::kReturnColumns[static_cast<std::size_t>(c)].kind;
        if (kind == cnab::ColumnKind::Integer || kind == cnab::ColumnKind::Money)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant ReturnTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles come from the grid list; vertical headers and other roles
    // fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return returnGridColumns()[static_cast<std::size_t>(section)].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace fin::ui
