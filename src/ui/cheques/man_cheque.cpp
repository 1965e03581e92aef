/*
 * Builds the modal window that lists a customer's cheques and changes the selected one through
 * five tabbed pages, with a sixth tab, Consultar, holding the result grid. A search fills
 * m_result, whose rows feed the grid and whose cheques are indexed by the same row, and the grid's
 * current row picks the cheque that every page shows. Each command button runs a finance action on
 * that cheque through runCommand, which writes the changed cheque back into both m_result and the
 * grid. m_shownRow remembers which row the pages were last filled for, so typed inputs survive
 * refreshes of that same row.
 */
#include "ui/cheques/man_cheque.h"

#include "finance/cheque/lists.h"
#include "finance/cheque/texts.h"
#include "finance/payable/errors.h"
#include "ui/cheques/cheque_widgets.h"
#include "ui/common/enter_nav.h"
#include "ui/common/entry_window.h"
#include "ui/common/forms.h"
#include "ui/common/grid.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/page_keys.h"
#include "ui/common/session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fin::ui {

using F = finance::ChequeFields;
using T = finance::ChequeTexts;
using cheques::PageKind;

namespace {

// The page kinds in Page order, so index i of kKinds, of m_page and of the tabs all mean the same
// page; Consultar, index 5, has no kind.
constexpr std::array<PageKind, 5> kKinds = {PageKind::Vencimento, PageKind::Baixa, PageKind::Valor,
                                            PageKind::Devolucao1, PageKind::Devolucao2};

// The command of each page, in page order.
const std::array<const char*, 5> kCommands = {"btnAlterarVencimento", "btnBaixar", "btnAlterarValor", "btnDevolucao1",
                                              "btnDevolucao2"};

// The columns the Consultar grid shows, each named by the result row field it reads; the three
// Date columns are widened in buildConsultarPage.
std::vector<GridColumn> consultarColumns()
{
    using C = ColumnFormat;
    return {
        gridColumn("COD_BANCO", "Cód. Banco", C::Integer),
        gridColumn("COD_AGENCIA", "Cód. Agência", C::Integer),
        gridColumn("COD_CONTA", "Cód. Conta", C::Integer),
        gridColumn("NUMERO_CHEQUE", "Número Cheque", C::Integer),
        gridColumn("VLR_CHEQUE", "Valor Cheque", C::Money),
        gridColumn("DAT_CADASTRO", "Data Cadastro", C::Date),
        gridColumn("DAT_VENCIMENTO", "Data Vencimento", C::Date),
        gridColumn("DATA_EMISSAO", "Data Emissão", C::Date),
        gridColumn("OBSERVACAO", "Observação", C::Text),
        gridColumn("STATUS", "Status", C::Text),
    };
}

} // namespace

Tfrm_man_cheque::Tfrm_man_cheque(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frm_man_cheque"));
    setWindowTitle(QStringLiteral("Consultar, alterar vencimento e valor de cheque"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTopPanel());
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    const std::array<QString, 5> captions = {QStringLiteral("Alterar vencimento"), QStringLiteral("Baixar cheque"),
                                             QStringLiteral("Alterar valor"), QStringLiteral("1ª Devolução"),
                                             QStringLiteral("2ª Devolução")};
    // Tab i holds m_page[i], so tab indexes equal Page values; Consultar is added after the loop
    // so it lands on index 5.
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        m_page[i] = cheques::buildChequePage(m_pages, kKinds[i]);
        m_pages->addTab(m_page[i].page, captions[i]);
    }
    m_pages->addTab(buildConsultarPage(), QStringLiteral("Consultar"));
    layout->addWidget(m_pages, 1);
    addPageKeys(this, m_pages);
    buildButtons();
    layout->addWidget(m_buttons);

    // The lists are filled without the customer's document (false), unlike the receipt window.
    m_search.fill(finance::loadChequeSearchLists(m_session.db()), false);
    // The return reasons are read once and the same rows fill both return pages.
    const data::Rows reasons = finance::loadReturnReasons(m_session.db());
    cheques::fillReasons(m_page[Devolucao1], reasons);
    cheques::fillReasons(m_page[Devolucao2], reasons);

    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) { pageChanged(page); });
    // Opens on Consultar; pageChanged also runs directly, so the command buttons start as
    // Consultar needs them: all five disabled.
    m_pages->setCurrentIndex(Consultar);
    pageChanged(Consultar);
    // With no result yet shownCheque is null, so every page's panel shows empty boxes.
    chequeChanged();
    resize(812, 600);
    // What was typed is not lost by a close; "&Cancelar" is the discard.
    makeEntryWindow(this, [this] { return hasTypedData(); });
}

QWidget* Tfrm_man_cheque::buildTopPanel()
{
    // m_search is kept whole because its fill and search are used later; the three pointers are
    // shortcuts into it.
    m_search = cheques::makeCustomerSearchPanel(this, F::codEmp, F::codCliente);
    m_codEmp = m_search.codEmp;
    m_codCliente = m_search.codCliente;
    m_cliente = m_search.cliente;
    onSignal(m_search.filtro, &QPushButton::clicked, this, [this] { btnfiltroClick(); });
    return m_search.panel;
}

QWidget* Tfrm_man_cheque::buildConsultarPage()
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("tbsConsultar"));
    auto* l = new QVBoxLayout(page);
    m_grid = new ReadOnlyGrid(page);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setColumns(consultarColumns());
    const QFontMetrics fm(m_grid->font());
    const auto& columns = m_grid->rowsModel()->columns();
    // Date columns are made at least as wide as the sample text "00/00/00000" in the grid's font,
    // never narrower than setColumns made them.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        if (columns[static_cast<std::size_t>(i)].format == ColumnFormat::Date)
            m_grid->setColumnWidth(i, std::max(m_grid->columnWidth(i), fm.horizontalAdvance(QStringLiteral("00/00/00000"))));
    l->addWidget(m_grid);
    // Moving the grid's current row refreshes the pages through chequeChanged.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { chequeChanged(); });
    return page;
}

void Tfrm_man_cheque::buildButtons()
{
    m_buttons = new ButtonPanel(this, {{QStringLiteral("&Baixar título"), QStringLiteral("btnBaixar")},
                                       {QStringLiteral("&Alterar vencimento"), QStringLiteral("btnAlterarVencimento")},
                                       {QStringLiteral("Alterar valor"), QStringLiteral("btnAlterarValor")},
                                       {QStringLiteral("1ª Devolução"), QStringLiteral("btnDevolucao1")},
                                       {QStringLiteral("2ª Devolução"), QStringLiteral("btnDevolucao2")},
                                       {QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar")},
                                       {QStringLiteral("&Sair"), QStringLiteral("btnSair")}});
    // Wraps each finance action so a click runs it through runCommand, which hands it the selected
    // cheque (possibly null) and updates the list from the outcome.
    const auto on = [this](const char* name, std::function<finance::ChequeActionOutcome(const finance::ReceivedCheque*)> f) {
        onSignal(m_buttons->button(QString::fromLatin1(name)), &QPushButton::clicked, this,
                 [this, f = std::move(f)] { runCommand(f); });
    };
    // Reads the page's first input: the new date, the new value or the date of the event,
    // depending on the page.
    const auto text = [this](Page p) { return m_page[p].first->text(); };
    // The due-date and value commands also pass the typed reason; the two return commands pass the
    // chosen reason code, which is empty when nothing is chosen.
    on("btnAlterarVencimento", [this, text](const finance::ReceivedCheque* c) {
        return finance::ChangeChequeDueDate(m_session.db(), c, text(AlterarVencimento), m_page[AlterarVencimento].motivo->text());
    });
    on("btnBaixar", [this, text](const finance::ReceivedCheque* c) {
        return finance::ClearCheque(m_session.db(), c, text(BaixarCheque));
    });
    on("btnAlterarValor", [this, text](const finance::ReceivedCheque* c) {
        return finance::ChangeChequeValue(m_session.db(), c, text(AlterarValor), m_page[AlterarValor].motivo->text());
    });
    on("btnDevolucao1", [this, text](const finance::ReceivedCheque* c) {
        return finance::RecordChequeReturn(m_session.db(), c, finance::ChequeReturn::First, text(Devolucao1),
                                           cheques::chosenReason(m_page[Devolucao1]));
    });
    on("btnDevolucao2", [this, text](const finance::ReceivedCheque* c) {
        return finance::RecordChequeReturn(m_session.db(), c, finance::ChequeReturn::Second, text(Devolucao2),
                                           cheques::chosenReason(m_page[Devolucao2]));
    });
    onSignal(m_buttons->button(QStringLiteral("btnCancelar")), &QPushButton::clicked, this,
             [this] { btnCancelarClick(); });
    connect(m_buttons->button(QStringLiteral("btnSair")), &QPushButton::clicked, this, &QDialog::close);
}

// Only the typed reason boxes count, since resetPage fills the date and value inputs from the
// cheque itself; Baixa and both return pages have a null motivo and are skipped.
bool Tfrm_man_cheque::hasTypedData() const
{
    for (const cheques::ChequePage& p : m_page)
        if (p.motivo && !p.motivo->text().trimmed().isEmpty())
            return true;
    return false;
}

void Tfrm_man_cheque::keyPressEvent(QKeyEvent* event)
{
    // Esc with no modifier becomes a Cancelar click instead of reaching QDialog, whose default
    // would close the window; every other key goes on as usual.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_buttons->button(QStringLiteral("btnCancelar"))->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrm_man_cheque::pageChanged(int page)
{
    // Only the command of the shown page is enabled: on tab 2 (Alterar valor) just
    // btnAlterarValor, and on Consultar (5) none, since no i equals 5.
    for (int i = 0; i < static_cast<int>(kCommands.size()); ++i)
        m_buttons->button(QString::fromLatin1(kCommands[static_cast<std::size_t>(i)]))->setEnabled(i == page);
    // Every page with inputs takes the cursor to its first one: otherwise
    // what is typed after Ctrl+Tab goes nowhere, and the focus left on the
    // command panel makes the next Enter press "&Cancelar".
    if (page >= 0 && page < static_cast<int>(m_page.size()))
        m_page[static_cast<std::size_t>(page)].first->setFocus();
}

const finance::ReceivedCheque* Tfrm_man_cheque::shownCheque() const
{
    // The current row is a cheque only within m_result.cheques; no row (-1) or a row past the end
    // gives null, which the pages show as empty boxes.
    const int row = m_grid->currentRow();
    const bool valid = row >= 0 && row < static_cast<int>(m_result.cheques.size());
    return valid ? &m_result.cheques[static_cast<std::size_t>(row)] : nullptr;
}

void Tfrm_man_cheque::chequeChanged()
{
    const finance::ReceivedCheque* c = shownCheque();
    const int row = m_grid->currentRow();
    // What was typed for one cheque is not carried over to another.
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        // A new row resets every page's inputs from the cheque; the same row only refreshes the
        // read-only panels, so what was typed stays.
        if (row != m_shownRow)
            cheques::resetPage(m_page[i], kKinds[i], c);
        else
            m_page[i].panel.show(c);
    }
    m_shownRow = row;
}

void Tfrm_man_cheque::closeResult()
{
    m_result = {};
    m_grid->rowsModel()->clear();
    // Setting -2 makes the chequeChanged below see a row change and reset every page, even when
    // the grid reports the same row number as before.
    m_shownRow = -2;
    chequeChanged();
}

void Tfrm_man_cheque::btnfiltroClick()
{
    // The name shown in the customer list, as the pages show it.
    const QString name = m_cliente->currentIndex() >= 0 ? m_cliente->currentText() : QString();
    // Every page's razaoCliente gets the name because ChequePanel::show never writes that box; it
    // is set before the search, so it stays even when nothing is found.
    for (const cheques::ChequePage& p : m_page) {
        p.panel.razaoCliente->setText(name);
        p.panel.razaoCliente->setCursorPosition(0);
    }
    // A customer code that is no number throws out of here before closeResult, so the previous
    // result stays on screen.
    finance::ChequeSearchResult r = m_search.search([this](const QString& emp, const QString& cliente) {
        return finance::searchCustomerCheques(m_session.db(), emp, cliente);
    });
    closeResult();
    // A non-empty message means nothing to list: the user is told and the grid stays empty.
    if (!r.message.isEmpty()) {
        messages().info(r.message);
        return;
    }
    m_result = std::move(r);
    m_grid->rowsModel()->setRows(m_result.rows);
    // Selects the first cheque; because closeResult left m_shownRow at -2, chequeChanged fills
    // every page from it.
    m_grid->setCurrentIndex(m_grid->rowsModel()->index(0, 0));
    chequeChanged();
}

void Tfrm_man_cheque::runCommand(
    const std::function<finance::ChequeActionOutcome(const finance::ReceivedCheque*)>& command)
{
    // The row is read before the command runs; if the command throws, nothing below runs and the
    // list and pages stay as they were.
    const int row = m_grid->currentRow();
    const finance::ChequeActionOutcome out = command(shownCheque());
    // The cheque stays in the list as it now stands, until the next search.
    auto& rows = m_result.rows;
    // toRow is given the old row and its result replaces it, so the grid shows the changed cheque
    // without a new search.
    rows[static_cast<std::size_t>(row)] = out.cheque.toRow(rows[static_cast<std::size_t>(row)]);
    m_result.cheques[static_cast<std::size_t>(row)] = out.cheque;
    // setRows replaces the model's rows, so the current row is set again to keep the same cheque
    // selected.
    m_grid->rowsModel()->setRows(rows);
    m_grid->setCurrentIndex(m_grid->rowsModel()->index(row, 0));
    // Every page's panel shows the updated cheque; the inputs are not reset.
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        m_page[i].panel.show(&m_result.cheques[static_cast<std::size_t>(row)]);
    messages().info(out.message);
}

void Tfrm_man_cheque::btnCancelarClick()
{
    // Clears the list and the two codes; the customer name on the pages stays, since resetPage
    // never writes it.
    closeResult();
    m_codEmp->clear();
    m_codCliente->clear();
}

} // namespace fin::ui
