/*
 * Builds the shared financial-record dialog: a search panel for company and party code, a tabbed
 * area whose "Consultar" page holds the title grid, and a bottom panel with the legend and
 * "&Sair". Pesquisar calls search(). search() runs the Search callback with the codes on screen,
 * loads the rows into the grid, picks the current row and then calls titleChanged().
 * titleChanged() is a virtual hook that subclasses override; it also runs on every change of the
 * grid's current row.
 */
#include "ui/receivable/record_window.h"

#include "finance/payable/errors.h"
#include "finance/receivable/lists.h"
#include "finance/receivable/texts.h"
#include "ui/common/enter_nav.h"
#include "ui/common/forms.h"
#include "ui/common/grid.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"
#include "ui/receivable/receivable_widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fin::ui::receivable {

namespace {

// Auto-fill is turned on so the Window colour actually paints behind the white text.
QLabel* legend(QWidget* parent, const QString& text, const QColor& colour, const QString& name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setContentsMargins(6, 2, 6, 2);
    return l;
}

} // namespace

RecordWindow::RecordWindow(Session& session, QWidget* parent, const Party& party, Search search)
    : QDialog(parent)
    , m_session(session)
    , m_search(std::move(search))
{
    setModal(true);
    resize(1000, 620);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("pnlPesquisa"));
    top->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(top);
    m_codEmp = makeCodeEdit(top, QStringLiteral("edtCodEmp"));
    bindField(m_codEmp, finance::ReceivableFields::codEmp);
    m_empresa = makeList(top, QStringLiteral("cmbEmpresa"), 36);
    m_code = makeCodeEdit(top, party.codeName);
    bindField(m_code, party.field);
    QPushButton* lookup = makeLookupButton(top, party.lookupName);
    m_name = makeReadOnly(top, QStringLiteral("edtNome"));
    auto* pesquisar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                      QStringLiteral("Pesquisar"), top);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    pesquisar->setAutoDefault(true);   // Enter on it searches
    markBitmapButton(pesquisar);
    g->addWidget(labelFor(QStringLiteral("Empresa:"), m_codEmp, top), 0, 0, Qt::AlignRight);
    g->addWidget(m_codEmp, 0, 1);
    g->addWidget(m_empresa, 0, 2, 1, 2);
    g->addWidget(labelFor(party.label, m_code, top), 1, 0, Qt::AlignRight);
    g->addWidget(m_code, 1, 1);
    g->addWidget(lookup, 1, 2);
    g->addWidget(m_name, 1, 3);
    g->addWidget(pesquisar, 1, 4);
    g->setColumnStretch(3, 1);
    bindCodeToList(m_codEmp, m_empresa);
    layout->addWidget(top);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcPaginas"));
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("tbsConsultar"));
    m_pageLayout = new QVBoxLayout(page);
    m_grid = new ReadOnlyGrid(page);
    m_grid->setObjectName(QStringLiteral("grdTitulos"));
    m_grid->enableTitleSort();
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_pageLayout->addWidget(m_grid, 3);
    m_pages->addTab(page, QStringLiteral("Consultar"));
    layout->addWidget(m_pages, 1);

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("pnlRodape"));
    auto* b = new QHBoxLayout(m_bottom);
    b->setContentsMargins(0, 0, 0, 0);
    b->addWidget(legend(m_bottom, QStringLiteral("Títulos em Atraso"), Qt::red, QStringLiteral("lblAtraso")));
    b->addWidget(legend(m_bottom, QStringLiteral("Títulos pagos com cheque"), Qt::blue, QStringLiteral("lblCheque")));
    b->addWidget(new QLabel(QStringLiteral("[Click no nome da coluna para ordenar]"), m_bottom));
    b->addStretch();
    auto* sair = new QPushButton(QStringLiteral("&Sair"), m_bottom);
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setAutoDefault(false);
    b->addWidget(sair);
    layout->addWidget(m_bottom);

    // The company list is loaded once, when the window is built.
    const data::Rows companies = finance::loadCompanies(m_session.db());
    fillCombo(m_empresa, companies, QStringLiteral("COD_EMP"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    onSignal(pesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    // `choose` is copied into the lambda because `party` is a reference that is only good during
    // construction.
    onSignal(lookup, &QPushButton::clicked, this, [this, choose = party.choose] {
        choose(m_session, this, m_code, m_name);
    });
    // Connected in the base constructor but only fired later, so the virtual call reaches the
    // subclass's titleChanged().
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { titleChanged(); });
}

// The pointer refers to a row inside the model. It is only good until the next search replaces the
// rows.
const data::Row* RecordWindow::currentTitle() const
{
    const int row = m_grid->currentRow();
    // A row of -1, or one past the model's end, gives no title.
    if (row < 0 || row >= m_grid->rowsModel()->rowCount())
        return nullptr;
    return &m_grid->rowsModel()->row(row);
}

void RecordWindow::btnPesquisarClick()
{
    search();
}

// A bad code reported by the search clears the edit named by the error's field, then the error is
// passed on unchanged.
void RecordWindow::search(const std::function<bool(const data::Row&)>& keep)
{
    finance::RecordSearchResult r;
    try {
        r = m_search(m_session.db(), m_codEmp->text(), m_code->text());
    } catch (const finance::InvalidCodeError& e) {
        if (auto* field = qobject_cast<QLineEdit*>(fieldControl(this, e.field())))
            field->clear();
        throw;
    }
    // Columns moved by the user go back to the statement's order.
    QHeaderView* header = m_grid->horizontalHeader();
    // Sections go back to their logical order. For example, if logical column 3 was dragged to the
    // front, logical 0 sits at visual 1 and is moved back to 0, and so on, until each section's
    // visual index equals its logical index.
    for (int logical = 0; logical < header->count(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    m_grid->rowsModel()->setRows(std::move(r.rows));
    // With no `keep`, or no matching row, the first row is selected.
    int current = 0;
    if (keep)
        for (int i = 0; i < m_grid->rowsModel()->rowCount(); ++i)
            if (keep(m_grid->rowsModel()->row(i))) {
                current = i;
                break;
            }
    // An empty result leaves the grid with no current row.
    if (m_grid->rowsModel()->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->rowsModel()->index(current, 0));
    // Called even for an empty result, so subclasses can clear what they show for the old title.
    titleChanged();
    // The search's message is shown only after the grid has been updated.
    if (!r.message.isEmpty())
        messages().info(r.message);
}

} // namespace fin::ui::receivable
