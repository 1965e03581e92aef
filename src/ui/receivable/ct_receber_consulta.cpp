/*
 * Shows the dialog where the open receivables of a company and customer are searched, listed on
 * the "Consultar" tab, and then acted on from the other tabs. btnPesquisarClick loads a
 * ReceivableSearchResult into m_result and the grid. A change of grid row calls titleChanged,
 * which shows that title on the three action pages. The action buttons go through runAction with
 * selectedTitle, and closeResult throws the whole result away so the user must search again.
 * pageChanged keeps only the button of the current tab enabled. The tab indices must equal the
 * Page enum values, because pageChanged compares the index with them.
 */
#include "ui/receivable/ct_receber_consulta.h"

#include "finance/payable/errors.h"
#include "finance/receivable/texts.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/enter_nav.h"
#include "ui/common/entry_window.h"
#include "ui/common/forms.h"
#include "ui/common/grid.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/page_keys.h"
#include "ui/common/session.h"
#include "ui/titles/query_parts.h"
#include "ui/receivable/receivable_widgets.h"
#include "ui/receivable/title_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fin::ui {

using F = finance::ReceivableFields;
using T = finance::ReceivableTexts;
using namespace receivable;

namespace {

// The columns of the "Consultar" grid, each as wide as its title.
std::vector<GridColumn> consultarColumns()
{
    using C = ColumnFormat;
    // No widths are given here; buildConsultarPage widens the date and name columns afterwards.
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
        gridColumn("COD_NOTA_FISCAL", "Núm.NF", C::Integer),
        gridColumn("VLR_JURO_RECEBIDO", "Vlr. Juro Recebido", C::Money),
        gridColumn("DATA_ULT_PAGTO", "Dt. Últ. Pgto.", C::Date),
        gridColumn("COD_AGENCIA", "Agência", C::Text),
        gridColumn("COD_CONTA", "Conta", C::Text),
        gridColumn("NUM_OPERACAO", "Núm. Operação", C::Integer),
        gridColumn("DES_TIP_DOC", "Tipo de Documento", C::Text),
    };
}

} // namespace

Tfrm_ct_receber_consulta::Tfrm_ct_receber_consulta(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frm_ct_receber_consulta"));
    setWindowTitle(QStringLiteral("Consultar, alterar vencimento, abater e baixar título do contas a receber."));
    setModal(true);
    resize(1000, 780);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTopPanel());

    // The tabs are added in the order of the Page enum (AlterarVencimento 0, BaixarTitulo 1,
    // AlterarValor 2, Consultar 3), because pageChanged and setCurrentIndex use those values as
    // tab indices.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcPaginas"));
    m_dueDate = buildDueDatePage(m_pages);
    m_receipt = buildReceiptPage(m_pages);
    m_value = buildValuePage(m_pages);
    m_pages->addTab(m_dueDate.page, QStringLiteral("Alterar vencimento"));
    m_pages->addTab(m_receipt.page, QStringLiteral("Baixar título"));
    m_pages->addTab(m_value.page, QStringLiteral("Alterar valor"));
    m_pages->addTab(buildConsultarPage(), QStringLiteral("Consultar"));
    layout->addWidget(m_pages, 1);
    addPageKeys(this, m_pages);

    buildButtons();
    layout->addWidget(m_buttons);
    // Runs after buildButtons and the page builders, because it needs the button panel and both
    // reason fields to exist.
    titles::enterReachesChangeCommands(m_buttons, m_dueDate.motivo, m_value.motivo);

    // The company and customer lists are loaded once, when the dialog opens.
    const finance::ReceivableQueryLists lists = finance::loadReceivableQueryLists(m_session.db());
    fillCombo(m_empresa, lists.companies, QStringLiteral("COD_EMP"), {QStringLiteral("NOM_RAZAO_SOCIAL")});
    fillCombo(m_cliente, lists.customers, QStringLiteral("COD_CLIENTE"), {QStringLiteral("NOM_RAZAO_SOCIAL")});

    // Connected before the index is set, so moving to Consultar also goes through pageChanged.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) { pageChanged(page); });
    m_pages->setCurrentIndex(Consultar);
    // Called directly as well, so the buttons are set for Consultar even if the index change emits
    // nothing.
    pageChanged(Consultar);
    // With no result yet, shownTitle is null and the pages show no title.
    titleChanged();
    // hasTypedData is handed over as the test for typed data that is not yet saved.
    makeEntryWindow(this, [this] { return hasTypedData(); });
}

bool Tfrm_ct_receber_consulta::hasTypedData() const
{
    // Typed text counts only while a result is open; with no titles listed, nothing can be lost.
    return hasResult() && (m_receipt.typed() || m_dueDate.typed() || m_value.typed());
}

QWidget* Tfrm_ct_receber_consulta::buildTopPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlPesquisa"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(panel);
    m_codEmp = makeCodeEdit(panel, QStringLiteral("edtCodEmp"));
    bindField(m_codEmp, F::codEmp);
    m_empresa = makeList(panel, QStringLiteral("cmbEmpresa"), 36);
    m_codCliente = makeCodeEdit(panel, QStringLiteral("edtCodCliente"));
    bindField(m_codCliente, F::codCliente);
    m_cliente = makeList(panel, QStringLiteral("cmbCliente"), 36);
    m_consultaCliente = makeLookupButton(panel, QStringLiteral("btnConsultaCliente"));
    m_nomeCliente = makeReadOnly(panel, QStringLiteral("edtNomeCliente"));
    g->addWidget(labelFor(QStringLiteral("Empresa:"), m_codEmp, panel), 0, 0, Qt::AlignRight);
    g->addWidget(m_codEmp, 0, 1);
    g->addWidget(m_empresa, 0, 2);
    g->addWidget(labelFor(QStringLiteral("Cliente:"), m_codCliente, panel), 1, 0, Qt::AlignRight);
    g->addWidget(m_codCliente, 1, 1);
    g->addWidget(m_cliente, 1, 2);
    g->addWidget(m_consultaCliente, 1, 3);
    g->addWidget(m_nomeCliente, 1, 4);
    bindCodeToList(m_codEmp, m_empresa);
    bindCodeToList(m_codCliente, m_cliente);

    m_verificaValor = new QCheckBox(QStringLiteral("  Verifica valor pago com valor do título."), panel);
    m_verificaValor->setObjectName(QStringLiteral("chkVerificaValor"));
    m_verificaValor->setChecked(true);
    g->addWidget(m_verificaValor, 2, 1, 1, 2);
    m_pesquisar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Pesquisar"),
                                  panel);
    m_pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Enter on the button searches instead of moving on.
    m_pesquisar->setAutoDefault(true);
    markBitmapButton(m_pesquisar);
    g->addWidget(m_pesquisar, 2, 3, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(4, 1);
    // Wired here, so the search button works as soon as the panel exists.
    onSignal(m_pesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    onSignal(m_consultaCliente, &QPushButton::clicked, this, [this] { btnConsultaClienteClick(); });
    return panel;
}

QWidget* Tfrm_ct_receber_consulta::buildConsultarPage()
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("tbsConsultar"));
    auto* l = new QVBoxLayout(page);
    m_grid = new ReadOnlyGrid(page);
    m_grid->setObjectName(QStringLiteral("grdConsulta"));
    m_grid->setColumns(consultarColumns());
    // Columns as wide as their titles, but a date or a name is never cut.
    const QFontMetrics fm(m_grid->font());
    const auto& columns = m_grid->rowsModel()->columns();
    // Example: the date columns grow to at least the width of "00/00/00000". The name column is
    // set to half the width of 28 'M's, about 14 wide letters, even if that is narrower than its
    // title.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const ColumnFormat format = columns[static_cast<std::size_t>(i)].format;
        if (format == ColumnFormat::Date)
            m_grid->setColumnWidth(i, std::max(m_grid->columnWidth(i), fm.horizontalAdvance(QStringLiteral("00/00/00000"))));
        else if (columns[static_cast<std::size_t>(i)].field == QStringLiteral("NOM_RAZAO_SOCIAL"))
            m_grid->setColumnWidth(i, fm.horizontalAdvance(QString(28, u'M')) / 2);
    }
    l->addWidget(m_grid);
    // Tracks the current row, not the selection, so keyboard moves in the grid also update the
    // pages.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { titleChanged(); });
    return page;
}

void Tfrm_ct_receber_consulta::buildButtons()
{
    m_buttons = titles::queryButtons(this, {[this] { btnBaixarClick(); }, [this] { btnCancelarClick(); },
                                            [this] { btnAlterarVencimentoClick(); }, [this] { btnAlterarValorClick(); }});
}

void Tfrm_ct_receber_consulta::keyPressEvent(QKeyEvent* event)
{
    // Esc presses "&Cancelar"; it does not close the window and lose the result
    // by accident ("&Sair" closes it).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_buttons->button(QStringLiteral("btnCancelar"))->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrm_ct_receber_consulta::pageChanged(int page)
{
    // On each tab, at most one action button is enabled. On Consultar, none are.
    m_buttons->button(QStringLiteral("btnAlterarVencimento"))->setEnabled(page == AlterarVencimento);
    m_buttons->button(QStringLiteral("btnBaixar"))->setEnabled(page == BaixarTitulo);
    m_buttons->button(QStringLiteral("btnAlterarValor"))->setEnabled(page == AlterarValor);
    if (page == AlterarVencimento)
        m_dueDate.novoVencimento->setFocus();
    else if (page == BaixarTitulo)
        m_receipt.showAmounts(shownTitle());
    else if (page == AlterarValor)
        m_value.novoValor->setFocus();
}

const finance::ReceivableTitle* Tfrm_ct_receber_consulta::shownTitle() const
{
    const int row = m_grid->currentRow();
    // Grid rows and m_result.titles share one order. A row of -1, or one beyond the titles, gives
    // null instead of an out-of-range index.
    const bool valid = row >= 0 && row < static_cast<int>(m_result.titles.size());
    return valid ? &m_result.titles[static_cast<std::size_t>(row)] : nullptr;
}

void Tfrm_ct_receber_consulta::titleChanged()
{
    const finance::ReceivableTitle* t = shownTitle();
    m_receipt.title->showTitle(t);
    m_dueDate.title->showTitle(t);
    m_value.title->showTitle(t);
    // What was typed for one title is not carried over to another.
    const int row = m_grid->currentRow();
    // The typed values reset only when the row really changes, so a repeated signal for the same
    // row keeps what was typed.
    if (row != m_shownRow) {
        m_receipt.reset(t);
        m_dueDate.reset();
        m_value.reset();
        m_shownRow = row;
    }
}

void Tfrm_ct_receber_consulta::btnPesquisarClick()
{
    // The search uses the code fields' text, not the combo boxes.
    finance::ReceivableSearchResult r = titles::searchClearingRefusedCode(
        this, [&] { return finance::searchOpenReceivables(m_session.db(), {m_codEmp->text(), m_codCliente->text()}); });
    // The old result is closed before the message is checked, so a search that finds nothing also
    // leaves an empty grid.
    closeResult();
    if (!r.message.isEmpty()) {
        messages().info(r.message);
        return;
    }
    m_result = std::move(r);
    // The receipt page lists come from the same result, so they match the titles shown.
    m_receipt.fillLists(m_result.lists);
    m_grid->rowsModel()->setRows(m_result.rows);
    // The first row is made current so the pages show a title at once. titleChanged is then called
    // explicitly as well.
    m_grid->setCurrentIndex(m_grid->rowsModel()->index(0, 0));
    titleChanged();
}

void Tfrm_ct_receber_consulta::closeResult()
{
    m_result = {};
    m_grid->rowsModel()->clear();
    m_receipt.clearLists();
    // -2 differs from every row index and from -1, so the titleChanged below always resets the
    // three pages.
    m_shownRow = -2;   // the pages start afresh
    titleChanged();
}

const finance::ReceivableTitle& Tfrm_ct_receber_consulta::selectedTitle() const
{
    const finance::ReceivableTitle* t = shownTitle();
    if (!t)
        InfoAndAbort(T::noTitleSelected);
    return *t;
}

void Tfrm_ct_receber_consulta::runAction(
    const std::function<finance::ReceivableActionOutcome(const finance::ReceivableTitle&)>& action)
{
    // selectedTitle is checked before the action runs, and closeResult is given as the callback
    // that empties the result.
    titles::runTitleAction(selectedTitle(), action, [this] { closeResult(); });
}

void Tfrm_ct_receber_consulta::btnBaixarClick()
{
    runAction([this](const finance::ReceivableTitle& t) {
        // The "verifica valor" check box decides how the receipt is validated, and today's date is
        // passed as the receipt date.
        auto outcome = finance::SettleReceivableTitle(m_session.db(), t, m_receipt.input(m_verificaValor->isChecked()),
                                                      toBaseDate(Clock::today()));
        // The next receipt starts with the complement empty.
        m_receipt.complemento->clear();
        return outcome;
    });
}

void Tfrm_ct_receber_consulta::btnAlterarVencimentoClick()
{
    runAction([this](const finance::ReceivableTitle& t) {
        // The new date and the reason are passed as typed; checking them is left to the finance
        // layer.
        return finance::ChangeReceivableDueDate(m_session.db(), t, m_dueDate.novoVencimento->text(),
                                                m_dueDate.motivo->text());
    });
}

void Tfrm_ct_receber_consulta::btnAlterarValorClick()
{
    runAction([this](const finance::ReceivableTitle& t) {
        return finance::ChangeReceivableValue(m_session.db(), t, m_value.novoValor->text(), m_value.motivo->text());
    });
}

void Tfrm_ct_receber_consulta::btnCancelarClick()
{
    // Also reached by Esc. It clears the result and the search codes, so the next search starts
    // from empty filters.
    closeResult();
    m_codEmp->clear();
    m_codCliente->clear();
    m_nomeCliente->clear();
}

void Tfrm_ct_receber_consulta::btnConsultaClienteClick()
{
    // The chosen customer's code and name are written straight into the two fields.
    chooseCustomer(m_session, this, m_codCliente, m_nomeCliente);
}

} // namespace fin::ui
