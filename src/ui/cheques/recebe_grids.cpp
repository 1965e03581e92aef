/*
 * Builds the models, views and delegates behind the two grids: a title grid with an extra last
 * column for each title's mark, and a cheque grid typed cell by cell. TitlesModel wraps a
 * RowsModel for the formatted title columns and keeps its own mark vector, resized on every
 * setRows; MarkedRowDelegate asks isMarked to paint a row. ChequesModel holds ChequeLine values
 * and maps a column to a line field through cell(). ChequeCellDelegate gives each column its
 * editor and, on Enter or a leaving Tab, commits and closes it before calling ChequeGrid::advance
 * or leave. ChequeGrid only emits lineFinished and removeRequested; storing and removing lines is
 * left to whoever listens.
 */
#include "ui/cheques/recebe_grids.h"

#include "finance/cheque/texts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <array>

namespace fin::ui::cheques {

namespace {

using F = finance::ChequeFields;

// The order here is the model's column order; the mark column comes after the last of these, at
// the index the RowsModel reports as its column count.
std::vector<GridColumn> titleColumns()
{
    using C = ColumnFormat;
    return {
        gridColumn("COD_DOC", "Núm.Doc.", C::Integer),
        gridColumn("COD_PARC", "Parc.", C::Integer),
        gridColumn("COD_CLIENTE", "Cliente", C::Integer),
        gridColumn("NOM_RAZAO_SOCIAL", "Razão Social", C::Text),
        gridColumn("DAT_CADASTRO", "Data Cad.", C::Date),
        gridColumn("DAT_VENCIMENTO", "Data Vencto.", C::Date),
        gridColumn("VLR_FATURA", "Vlr. Fatura", C::Money),
        gridColumn("VLR_TITULO", "Vlr. Titulo", C::Money),
        gridColumn("VLR_ABATIMENTO", "Vlr. Abat.", C::Money),
        gridColumn("VLR_RECEBIDO", "Vlr. Rec.", C::Money),
        gridColumn("DES_OBS", "Observação", C::Text),
        gridColumn("COD_CARGA", "Cód. Carga", C::Integer),
        gridColumn("COD_NOSSO_NUMERO", "Nosso Número", C::Text),
        gridColumn("TIP_PGTO", "Tipo Pagto", C::Text),
        gridColumn("COD_NOTA_FISCAL", "Núm.NF", C::Integer),
    };
}

// Header of the mark column, returned by headerData for that column only.
const QString kMarkTitle = QStringLiteral("Marcado");

// field refers to a ChequeFields name, so columnOf compares against it without holding a copy;
// maxLength is the limit put on that column's editor.
struct ChequeColumn {
    const char* title;
    const QString& field;
    int maxLength;
};
// One entry per ChequesModel::Column in enum order, so the array index is the column number; the
// static array is built the first time this is called, so the field references are taken then.
const std::array<ChequeColumn, ChequesModel::Count>& chequeColumns()
{
    static const std::array<ChequeColumn, ChequesModel::Count> columns = {{
        {"Cód. Banco", F::codBanco, 9},
        {"Cód. Agência", F::codAgencia, 9},
        {"Núm. Conta", F::codConta, 9},
        {"Núm. Cheque", F::numeroCheque, 9},
        {"Valor Cheque", F::vlrCheque, 20},
        {"Data Venc.", F::datVencimento, 10},
        {"Data Emissão", F::dataEmissao, 10},
        {"CPF/CNPJ Emitente", F::cpfCnpjEmitente, 18},
        {"Nome Emitente", F::nomEmitente, 40},
        {"Observação", F::observacao, 80},
    }};
    return columns;
}

// What each cheque column accepts as it is typed; Enter moves on.
class ChequeCellDelegate : public QStyledItemDelegate {
public:
    explicit ChequeCellDelegate(ChequeGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    // Each cell gets a frameless line editor limited to its column's maxLength: the four codes
    // take 0 to 9 digits, the value takes digits, dots and commas in any order, and the two dates
    // get a 99/99/9999 mask.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("edtCelula"));
        e->setFrame(false);
        const int column = index.column();
        e->setMaxLength(chequeColumns()[static_cast<std::size_t>(column)].maxLength);
        switch (column) {
        case ChequesModel::Banco:
        case ChequesModel::Agencia:
        case ChequesModel::Conta:
        case ChequesModel::Numero:
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
            break;
        case ChequesModel::Valor:
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case ChequesModel::Vencimento:
        case ChequesModel::Emissao:
            e->setInputMask(QStringLiteral("99/99/9999"));
            break;
        default:
            break;
        }
        // The const_cast is needed because createEditor is const and installEventFilter takes a
        // non-const object; with the delegate as filter, Enter and Tab reach eventFilter before
        // the editor handles them.
        e->installEventFilter(const_cast<ChequeCellDelegate*>(this));
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* e = static_cast<QLineEdit*>(editor);
        e->setText(index.data(Qt::EditRole).toString());
        // The whole text is selected so the first key typed replaces the cell's old value.
        e->selectAll();
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            // A click past what is typed in a date cell would leave the cursor
            // after the mask's last place, where digits are dropped: it goes
            // to the first empty place instead, so typing types.
            auto* e = static_cast<QLineEdit*>(object);
            if (!e->inputMask().isEmpty() && !e->hasSelectedText()) {
                // In a masked edit the unfilled places show as spaces: with "12/05/    " the first
                // blank is at 6, so a click that left the cursor at 9 moves it back to 6.
                const qsizetype blank = e->displayText().indexOf(u' ');
                if (blank >= 0 && e->cursorPosition() > blank)
                    e->setCursorPosition(static_cast<int>(blank));
            }
        }
        if (event->type() == QEvent::KeyPress) {
            const auto key = static_cast<QKeyEvent*>(event)->key();
            // Enter commits the text into the line and closes the editor before advance, so the
            // value is already stored when advance opens the next cell or emits lineFinished;
            // returning true keeps the key from the editor.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = static_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->advance();
                return true;
            }
            // At a line's edge, or with Ctrl, Tab gets the same commit and close, then leaves the
            // grid forward unless it is Backtab or Shift is held.
            if (m_grid->tabLeaves(*static_cast<QKeyEvent*>(event))) {
                auto* editor = static_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->leave(key != Qt::Key_Backtab && !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        // Any other event, including a Tab inside a line, goes to the base filter, which commits
        // and moves to the next or previous cell on Tab.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ChequeGrid* m_grid;
};

// Marked titles: white on teal, also when current.
class MarkedRowDelegate : public QStyledItemDelegate {
public:
    MarkedRowDelegate(TitlesModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {
    }

protected:
    // Only marked rows change: the teal background and white text apply to every cell of the row,
    // and the highlight is a darker teal so the current marked row still stands out.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_model->isMarked(index.row()))
            return;
        option->backgroundBrush = kTeal;
        option->palette.setColor(QPalette::Text, Qt::white);
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
        option->palette.setColor(QPalette::Highlight, kTeal.darker(140));
    }

private:
    TitlesModel* m_model;
};

} // namespace

// ---- Titles ----------------------------------------------------------------------

TitlesModel::TitlesModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_grid.setColumns(titleColumns());
}

// Every mark is reset to "" inside the reset bracket, so marks and rows always have the same
// length; marksChanged comes after the reset so listeners see the new, unmarked rows.
void TitlesModel::setRows(data::Rows rows)
{
    beginResetModel();
    m_marks.assign(rows.size(), QString());
    m_grid.setRows(std::move(rows));
    endResetModel();
    emit marksChanged();
}

bool TitlesModel::isMarked(int row) const
{
    // Rows out of range, such as -1 when there is no current cell, count as unmarked, and so do ""
    // and "F"; only "T" is marked.
    return row >= 0 && row < static_cast<int>(m_marks.size()) && m_marks[static_cast<std::size_t>(row)] == u"T";
}

void TitlesModel::toggle(int row)
{
    // Space with no current cell passes -1, which ends here without a change.
    if (row < 0 || row >= static_cast<int>(m_marks.size()))
        return;
    QString& m = m_marks[static_cast<std::size_t>(row)];
    // "" and "F" become "T", "T" becomes "F".
    m = m == u"T" ? QStringLiteral("F") : QStringLiteral("T");
    // The whole row is repainted because the delegate colours all of its cells, not only the mark
    // column.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit marksChanged();
}

// Rows come out in ascending order.
std::vector<int> TitlesModel::markedRows() const
{
    std::vector<int> out;
    for (int r = 0; r < static_cast<int>(m_marks.size()); ++r)
        if (isMarked(r))
            out.push_back(r);
    return out;
}

QString TitlesModel::title(int column) const
{
    return headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int TitlesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int TitlesModel::columnCount(const QModelIndex& parent) const
{
    // One column more than the title columns: the mark column.
    return parent.isValid() ? 0 : m_grid.columnCount() + 1;
}

QVariant TitlesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The mark column is the first index past the inner model's columns.
    const bool markColumn = index.column() == m_grid.columnCount();
    if (markColumn) {
        // The raw mark is shown: "", "T" or "F".
        if (role == Qt::DisplayRole)
            return m_marks[static_cast<std::size_t>(index.row())];
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    // Returning nothing for these roles keeps the inner model's colours from overriding the
    // delegate's teal.
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole)
        return {};   // the delegate paints the marked rows
    // Other columns are read from the inner model through its own index, since an index of this
    // model cannot be used there.
    return m_grid.data(m_grid.index(index.row(), index.column()), role);
}

QVariant TitlesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The mark column's header is only the "Marcado" text; every other header comes from the inner
    // model.
    if (orientation == Qt::Horizontal && section == m_grid.columnCount())
        return role == Qt::DisplayRole ? QVariant(kMarkTitle) : QVariant();
    return m_grid.headerData(section, orientation, role);
}

TitleGrid::TitleGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new TitlesModel(this))
{
    setModel(m_model);
    setItemDelegate(new MarkedRowDelegate(m_model, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Titles cannot be edited; Space is read in keyPressEvent instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves focus out of the grid rather than between its cells.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setToolTip(QStringLiteral("[Aperte a tecla de ESPAÇO para selecionar o título a ser baixado]"));
}

void TitleGrid::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Space toggles; with modifiers it goes to the view as any key.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        m_model->toggle(currentIndex().row());
        return;
    }
    // Titles are not deleted here.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier))
        return;
    // Every other key keeps the view's own behaviour.
    QTableView::keyPressEvent(event);
}

// ---- Cheques ---------------------------------------------------------------------

ChequesModel::ChequesModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_lines(1)
{
}

// Back to a single blank line, never to an empty list, so back() and row 0 stay valid.
void ChequesModel::reset()
{
    beginResetModel();
    m_lines.assign(1, finance::ChequeLine{});
    endResetModel();
}

// With lines [filled], a row 1 is inserted and 1 returned; with [filled, blank], nothing is
// inserted and 1 is returned. back() relies on the list never being empty, which the constructor,
// reset and removeLine keep.
int ChequesModel::ensureBlankLine()
{
    if (!m_lines.back().isBlank()) {
        const int row = static_cast<int>(m_lines.size());
        beginInsertRows({}, row, row);
        m_lines.emplace_back();
        endInsertRows();
    }
    return static_cast<int>(m_lines.size()) - 1;
}

// Rows out of range are ignored.
void ChequesModel::removeLine(int row)
{
    if (row < 0 || row >= static_cast<int>(m_lines.size()))
        return;
    beginRemoveRows({}, row, row);
    m_lines.erase(m_lines.begin() + row);
    endRemoveRows();
    // Removing the only line puts a blank one back, so the grid always has a line to type in.
    if (m_lines.empty()) {
        beginInsertRows({}, 0, 0);
        m_lines.emplace_back();
        endInsertRows();
    }
}

// Compares field names by value; a name that belongs to no column gives -1.
int ChequesModel::columnOf(const QString& field)
{
    for (int c = 0; c < Count; ++c)
        if (chequeColumns()[static_cast<std::size_t>(c)].field == field)
            return c;
    return -1;
}

// The default branch means Observacao and any value outside the enum, Count included, map to the
// observation field.
QString& ChequesModel::cell(finance::ChequeLine& l, int column)
{
    switch (column) {
    case Banco: return l.codBanco;
    case Agencia: return l.codAgencia;
    case Conta: return l.codConta;
    case Numero: return l.numeroCheque;
    case Valor: return l.vlrCheque;
    case Vencimento: return l.datVencimento;
    case Emissao: return l.dataEmissao;
    case CpfCnpj: return l.cpfCnpjEmitente;
    case Nome: return l.nomEmitente;
    default: return l.observacao;
    }
}

const QString& ChequesModel::cell(const finance::ChequeLine& l, int column)
{
    // Reuses the writable overload; the result is returned as const, so nothing is written through
    // it.
    return cell(const_cast<finance::ChequeLine&>(l), column);
}

int ChequesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int ChequesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant ChequesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& text = cell(m_lines[static_cast<std::size_t>(index.row())], index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return (index.column() == Vencimento || index.column() == Emissao) && text == u"  /  /    " ? QString() : text;
    if (role == Qt::TextAlignmentRole && index.column() == Valor)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Only EditRole writes; an unchanged value returns true without dataChanged, so committing the
// same cell twice, as Enter and then leave can, signals once.
bool ChequesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    QString& text = cell(m_lines[static_cast<std::size_t>(index.row())], index.column());
    const QString typed = value.toString();
    if (text == typed)
        return true;
    text = typed;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ChequesModel::flags(const QModelIndex& index) const
{
    // Every cell is editable.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant ChequesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Column titles come from chequeColumns; vertical headers and other roles keep the base
    // model's defaults.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Count)
        return QString::fromUtf8(chequeColumns()[static_cast<std::size_t>(section)].title);
    return QAbstractTableModel::headerData(section, orientation, role);
}

ChequeGrid::ChequeGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new ChequesModel(this))
{
    setModel(m_model);
    setItemDelegate(new ChequeCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in a selected cell opens its editor, so a cheque can be keyed in without pressing F2
    // or clicking.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Tab between cells is handled by tabLeaves and the delegate, not by the view.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    const QFontMetrics fm(font());
    for (int c = 0; c < ChequesModel::Count; ++c) {
        const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int wide = c == ChequesModel::Nome || c == ChequesModel::Observacao ? 28 : 0;
        // Each column is as wide as its title, or for Nome and Observacao half the width of 28
        // 'M's if that is wider, plus 24; with 'M' 10 pixels wide, Nome gets at least 164.
        setColumnWidth(c, std::max(fm.horizontalAdvance(title), fm.horizontalAdvance(QString(wide, u'M')) / 2) + 24);
    }
}

// With no current cell typing starts at row 0, column 0; before Observacao it opens the next cell
// to the right; on Observacao it emits lineFinished, leaving storing the line and moving on to the
// listener.
void ChequeGrid::advance()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        editCell(0, 0);
        return;
    }
    if (current.column() < ChequesModel::Count - 1) {
        editCell(current.row(), current.column() + 1);
        return;
    }
    emit lineFinished(current.row());
}

// The cell is made current, scrolled into view and focused before its editor opens, so the editor
// is visible and receives the keys.
void ChequeGrid::editCell(int row, int column)
{
    const QModelIndex index = m_model->index(row, column);
    setCurrentIndex(index);
    scrollTo(index);
    setFocus();
    edit(index);
}

void ChequeGrid::finishEditing()
{
    // Nothing to do unless an editor is open.
    if (state() != EditingState)
        return;
    // The open editor is looked up on the current cell, where advance and editCell open it.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Tab on Observacao, Shift+Tab or Backtab on Cód. Banco, Ctrl+Tab anywhere, or any Tab with no
// current cell gives true; a Tab on Núm. Cheque gives false.
bool ChequeGrid::tabLeaves(const QKeyEvent& event) const
{
    const int key = event.key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return false;
    if (event.modifiers() & Qt::ControlModifier)
        return true;
    const bool back = key == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier);
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return true;
    // Tab walks the cells of a line; past its last cell (or before its first) it
    // goes on to the next control, so the cash field is reached without the mouse.
    return back ? current.column() == 0 : current.column() == ChequesModel::Count - 1;
}

void ChequeGrid::leave(bool forward)
{
    // The typed text reaches the line before focus moves away.
    finishEditing();
    // The widget's own chain: the view's version would turn this back into a move between cells.
    QWidget::focusNextPrevChild(forward);
}

void ChequeGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys reaching the view itself, with no editor open, follow the same Tab rule as the editor.
    if (tabLeaves(*event)) {
        leave(event->key() != Qt::Key_Backtab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    // While an editor is open, Enter is handled by the delegate instead.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        advance();
        return;
    }
    // The grid only asks; the listener decides whether and how the line is removed.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        if (currentIndex().isValid())
            emit removeRequested(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace fin::ui::cheques
