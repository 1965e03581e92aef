/*
 * Shows the titles of a RemittanceList in a nine-column, read-only table and lets the user flip
 * each title's send mark. The model holds only a raw pointer to the list, set by setList and never
 * deleted here, so the list must outlive its use. Marked rows get a teal background from data(),
 * and MarkDelegate darkens the selection colour so the mark still shows on the current row. Space
 * in RemessaGrid calls toggle. Code that changes marks itself must call marksChanged so the view
 * repaints.
 */
#include "ui/collection/remessa_grid.h"

#include "common/brformat.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace fin::ui {

namespace {

// The enum order must match both the titles in the constructor and the nine widths in RemessaGrid.
// A new column needs all three changed.
enum Column { NumDoc, Parc, NossoNumero, DtEmissao, DtVencimento, ValorTitulo, CodCliente, RazaoSocial, DataRemessa };

// A missing optional gives an empty cell; a present one is trimmed.
QString text(const std::optional<std::string>& s)
{
    return s ? QString::fromStdString(*s).trimmed() : QString();
}

// A missing date and a null date both show as an empty cell.
QString date(const std::optional<base::Date>& d)
{
    return d && !d->isNull() ? common::formatDate(*d) : QString();
}

// The current row keeps a darker teal when it is to be sent, so the mark
// shows under the selection too.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The static_cast is valid only because this delegate is installed just by RemessaGrid, on its
    // RemessaTitlesModel. Without the palette change the selection colour would hide the teal
    // background of a marked row.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* model = static_cast<const RemessaTitlesModel*>(index.model());
        if (model->isMarked(index.row())) {
            option->palette.setColor(QPalette::Highlight, kRemessaTeal.darker(160));
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
        }
    }
};

} // namespace

RemessaTitlesModel::RemessaTitlesModel(const QString& dataRemessaTitle, QObject* parent)
    : QAbstractTableModel(parent)
    , m_titles{QStringLiteral("Num. Doc"),     QStringLiteral("Parc."),        QStringLiteral("Nosso Numero"),
               QStringLiteral("Dt Emissão"),   QStringLiteral("Dt Vencimento"), QStringLiteral("Valor Titulo"),
               QStringLiteral("Cód. Cliente"), QStringLiteral("Razão Social"), dataRemessaTitle}
{
}

// The reset makes views drop rows cached from the old list. nullptr makes rowCount return 0.
void RemessaTitlesModel::setList(finance::RemittanceList* list)
{
    beginResetModel();
    m_list = list;
    endResetModel();
}

bool RemessaTitlesModel::isMarked(int row) const
{
    // A missing list or an out-of-range row reads as unmarked.
    return m_list && row >= 0 && row < rowCount() && m_list->titles[static_cast<std::size_t>(row)].title.marcado;
}

// Out-of-range rows are ignored. The change is signalled from the first to the last column so
// every cell repaints its colours.
void RemessaTitlesModel::toggle(int row)
{
    if (!m_list || row < 0 || row >= rowCount())
        return;
    auto& t = m_list->titles[static_cast<std::size_t>(row)].title;
    t.marcado = !t.marcado;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// With no rows nothing is emitted, since rowCount() - 1 would give an invalid index.
void RemessaTitlesModel::marksChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RemessaTitlesModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: child indexes have no rows.
    return parent.isValid() || !m_list ? 0 : static_cast<int>(m_list->titles.size());
}

int RemessaTitlesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant RemessaTitlesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_list)
        return {};
    // The row is not range-checked here; it relies on the view passing only indexes this model
    // produced.
    const cnab::RemittanceTitle& t = m_list->titles[static_cast<std::size_t>(index.row())].title;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NumDoc: return QString::number(t.codDoc);
        case Parc: return QString::number(t.codParc);
        case NossoNumero: return text(t.codNossoNumero);
        case DtEmissao: return date(t.datCadastro);
        case DtVencimento: return date(t.datVencimento);
        case ValorTitulo: return t.vlrTitulo ? common::formatMoney(*t.vlrTitulo) : QString();
        case CodCliente: return QString::number(t.codCliente);
        case RazaoSocial: return text(t.nomRazaoSocial);
        case DataRemessa: return date(t.dataEnvioRemessa);
        default: return {};
        }
    // Numeric columns are right-aligned; all other columns are left-aligned.
    case Qt::TextAlignmentRole:
        if (index.column() == ValorTitulo || index.column() == NumDoc || index.column() == Parc
            || index.column() == CodCliente)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Marked titles get a teal background with white text; unmarked ones get the view's
        // defaults.
        return t.marcado ? QVariant(kRemessaTeal) : QVariant();
    case Qt::ForegroundRole:
        return t.marcado ? QVariant(QColor(Qt::white)) : QVariant();
    default:
        return {};
    }
}

QVariant RemessaTitlesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles come from m_titles; vertical headers and other roles fall
    // back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

RemessaGrid::RemessaGrid(const QString& dataRemessaTitle, QWidget* parent)
    : QTableView(parent)
    , m_model(new RemessaTitlesModel(dataRemessaTitle, this))
{
    setModel(m_model);
    setItemDelegate(new MarkDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    // Rows get a fixed height of the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // One width per column in Column order; the last column also stretches to fill the view.
    const int widths[] = {80, 45, 130, 85, 95, 100, 85, 260, 90};
    for (int i = 0; i < static_cast<int>(std::size(widths)); ++i)
        setColumnWidth(i, widths[i]);
}

// Returns -1 when the view has no current index.
int RemessaGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void RemessaGrid::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Delete is accepted and dropped, so it never reaches QTableView.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    // Space without modifiers flips the current row, or row 0 when there is none. With an empty
    // list the key is still consumed.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (m_model->rowCount() > 0)
            m_model->toggle(currentRow() < 0 ? 0 : currentRow());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace fin::ui
