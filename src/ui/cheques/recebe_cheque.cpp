/*
 * Runs the window that settles a customer's open receivable titles with cheques and cash. A search
 * loads the titles into one grid; the user marks titles, types one cheque per line in a second
 * grid and may enter cash, and every mark, line edit, removal or cash keystroke recomputes the
 * four sums below. Cheque lines are checked when a line is finished or the cursor leaves it, and
 * all again on saving; a non-zero difference must be confirmed before ReceiveTitlesWithCheques
 * runs. After a save the grids are emptied and the next operation number is read again.
 */
#include "ui/cheques/recebe_cheque.h"

#include "common/brformat.h"
#include "finance/cheque/lists.h"
#include "finance/cheque/texts.h"
#include "finance/payable/errors.h"
#include "finance/receipt/operation_number.h"
#include "ui/cheques/cheque_widgets.h"
#include "ui/cheques/recebe_grids.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/enter_nav.h"
#include "ui/common/entry_window.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace fin::ui {

using F = finance::ChequeFields;
using T = finance::ChequeTexts;
using cheques::ChequesModel;

namespace {

// Money in the default display format, used for the four sums.
QString money(base::Money m)
{
    return common::formatMoney(m);
}

} // namespace

Tfrm_recebe_cheque::Tfrm_recebe_cheque(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frm_recebe_cheque"));
    setWindowTitle(QStringLiteral("Recebe título com cheque"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTopPanel());
    layout->addWidget(buildTitles(), 3);
    layout->addWidget(buildCheques(), 2);
    layout->addWidget(buildCashAndSums());
    buildButtons();
    layout->addWidget(m_buttons);

    // Unlike the maintenance window, the lists show the customer's document and trade name too.
    m_search.fill(finance::loadChequeSearchLists(m_session.db()), true);
    // The number is only shown here; it is taken when a receipt is saved.
    showNextNumber();
    // Fills the sum boxes before anything is marked or typed.
    showSums();
    resize(1068, 700);
    // What was typed is not lost by a close; "&Cancelar" is the discard.
    makeEntryWindow(this, [this] { return hasTypedData(); });
}

QWidget* Tfrm_recebe_cheque::buildTopPanel()
{
    // A copy goes into m_search for later searches; columns 4 and 5 of its grid take the operation
    // number.
    const cheques::CustomerSearchPanel top = cheques::makeCustomerSearchPanel(this, F::codEmp, F::codCliente);
    m_search = top;
    m_codEmp = top.codEmp;
    m_codCliente = top.codCliente;
    top.cliente->setMinimumContentsLength(60);
    m_numOper = makeReadOnly(top.panel, QStringLiteral("edtNumOper"));
    m_numOper->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for ten digits plus 14 pixels for the frame.
    m_numOper->setMaximumWidth(m_numOper->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 14);
    top.grid->addWidget(new QLabel(QStringLiteral("Núm. Operação"), top.panel), 0, 4, Qt::AlignRight);
    top.grid->addWidget(m_numOper, 0, 5);
    onSignal(top.filtro, &QPushButton::clicked, this, [this] { btnfiltroClick(); });
    return top.panel;
}

QWidget* Tfrm_recebe_cheque::buildTitles()
{
    auto* box = new QGroupBox(QStringLiteral("Títulos a serem baixados  "), this);
    box->setObjectName(QStringLiteral("grpTitulos"));
    auto* l = new QVBoxLayout(box);
    m_titles = new cheques::TitleGrid(box);
    m_titles->setObjectName(QStringLiteral("DBGrid1"));
    m_titles->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(m_titles);
    // Marking or unmarking a title recomputes the sums.
    connect(m_titles->titles(), &cheques::TitlesModel::marksChanged, this, [this] { showSums(); });
    return box;
}

QWidget* Tfrm_recebe_cheque::buildCheques()
{
    auto* box = new QGroupBox(QStringLiteral("Cadastrar Cheques"), this);
    box->setObjectName(QStringLiteral("grpCheques"));
    auto* l = new QVBoxLayout(box);
    m_cheques = new cheques::ChequeGrid(box);
    m_cheques->setObjectName(QStringLiteral("DBGrid2"));
    l->addWidget(m_cheques);
    ChequesModel* model = m_cheques->cheques();
    // Edits and removals of cheque lines both change the cheque total, so both recompute the sums.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { showSums(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { showSums(); });
    connect(m_cheques, &cheques::ChequeGrid::lineFinished, this, [this](int row) { guarded(this, [&] { lineFinished(row); }); });
    connect(m_cheques, &cheques::ChequeGrid::removeRequested, this, [this](int row) { removeLine(row); });
    // Leaving a row triggers the deferred check of the row left.
    connect(m_cheques->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) { chequeRowChanged(current, previous); });
    return box;
}

QWidget* Tfrm_recebe_cheque::buildCashAndSums()
{
    auto* panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    m_dinheiro = makeAmount(panel, QStringLiteral("edtVlrDh"));
    // Only digits, dots and commas can be typed; whether the text is a valid amount is left to
    // parseMoney.
    m_dinheiro->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), m_dinheiro));
    // Starts at 0,00 so an untouched box counts as no cash.
    m_dinheiro->setText(QStringLiteral("0,00"));
    bindField(m_dinheiro, F::vlrDinheiro);
    g->addWidget(labelFor(QStringLiteral("Valor Recebido em Dinheiro"), m_dinheiro, panel), 0, 0);
    g->addWidget(m_dinheiro, 1, 0);
    // What the receipt adds up to, so a difference is seen before saving.
    const auto sum = [&](const char* name, const QString& caption, int column) {
        QLineEdit* e = makeReadOnly(panel, QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,000")) + 14);
        g->addWidget(new QLabel(caption, panel), 0, column);
        g->addWidget(e, 1, column);
        return e;
    };
    m_somaTitulos = sum("edtTotalTitulos", QStringLiteral("Total dos títulos marcados"), 2);
    m_somaCheques = sum("edtTotalCheques", QStringLiteral("Total dos cheques"), 3);
    m_somaDinheiro = sum("edtTotalDinheiro", QStringLiteral("Dinheiro"), 4);
    m_diferenca = sum("edtDiferenca", QStringLiteral("Diferença"), 5);
    // Column 1 stays empty and stretches, pushing the sums away from the cash box.
    g->setColumnStretch(1, 1);
    // Each keystroke recomputes the sums from the raw text.
    connect(m_dinheiro, &QLineEdit::textChanged, this, [this] { showSums(); });
    // Leaving the cash box writes it with two decimals; empty counts as 0,00.
    onLeave(m_dinheiro, [this] {
        const QString t = m_dinheiro->text().trimmed();
        // Empty becomes 0,00, readable text is rewritten in the plain format, and text parseMoney
        // cannot read is left as typed.
        if (t.isEmpty())
            m_dinheiro->setText(QStringLiteral("0,00"));
        else if (const auto v = common::parseMoney(t))
            m_dinheiro->setText(common::formatMoney(*v, common::kMoneyPlain));
    });
    return panel;
}

void Tfrm_recebe_cheque::buildButtons()
{
    m_buttons = new ButtonPanel(this, {{QStringLiteral("&Baixar título"), QStringLiteral("btnsalvar")},
                                       {QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar")},
                                       {QStringLiteral("&Sair"), QStringLiteral("btnSair")}});
    onSignal(m_buttons->button(QStringLiteral("btnsalvar")), &QPushButton::clicked, this, [this] { btnsalvarClick(); });
    onSignal(m_buttons->button(QStringLiteral("btnCancelar")), &QPushButton::clicked, this,
             [this] { btnCancelarClick(); });
    connect(m_buttons->button(QStringLiteral("btnSair")), &QPushButton::clicked, this, &QDialog::close);
}

bool Tfrm_recebe_cheque::hasTypedData() const
{
    // Marked titles, any non-blank cheque line, or cash other than zero mean something would be
    // lost; cash text that does not parse counts as nothing.
    if (!m_titles->titles()->markedRows().empty())
        return true;
    for (const finance::ChequeLine& l : m_cheques->cheques()->lines())
        if (!l.isBlank())
            return true;
    const auto cash = common::parseMoney(m_dinheiro->text());
    return cash && !cash->isZero();
}

void Tfrm_recebe_cheque::keyPressEvent(QKeyEvent* event)
{
    // Esc presses "&Cancelar"; the window stays.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_buttons->button(QStringLiteral("btnCancelar"))->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrm_recebe_cheque::showNextNumber()
{
    m_numOper->setText(QString::number(finance::nextOperationNumber(m_session.db())));
}

void Tfrm_recebe_cheque::showSums()
{
    // The cash goes in as typed text; receiptSums does the parsing.
    const finance::ReceiptSums s =
        finance::receiptSums(markedTitles(), m_cheques->cheques()->lines(), m_dinheiro->text());
    m_somaTitulos->setText(money(s.titulos));
    m_somaCheques->setText(money(s.cheques));
    m_somaDinheiro->setText(money(s.dinheiro));
    m_diferenca->setText(money(s.diferenca));
    // A difference stands out.
    QPalette p = m_diferenca->palette();
    // A zero difference keeps the window's normal text color.
    p.setColor(QPalette::Text, s.diferenca.isZero() ? palette().color(QPalette::Text) : QColor(Qt::red));
    m_diferenca->setPalette(p);
}

std::vector<finance::ReceivableTitle> Tfrm_recebe_cheque::markedTitles() const
{
    std::vector<finance::ReceivableTitle> out;
    // Marked rows past the end of m_result.titles are skipped.
    for (int row : m_titles->titles()->markedRows())
        if (row < static_cast<int>(m_result.titles.size()))
            out.push_back(m_result.titles[static_cast<std::size_t>(row)]);
    return out;
}

void Tfrm_recebe_cheque::closeResult()
{
    m_result = {};
    // The cash box is not touched here; btnsalvarClick clears it itself.
    m_titles->titles()->clear();
    m_cheques->cheques()->reset();
    showSums();
}

void Tfrm_recebe_cheque::btnfiltroClick()
{
    // An invalid code throws out before closeResult, so the titles and cheques already shown stay.
    finance::ReceivableSearchResult r = m_search.search([this](const QString& emp, const QString& cliente) {
        return finance::searchOpenReceivables(m_session.db(), {emp, cliente});
    });
    closeResult();
    showNextNumber();   // other workstations may have taken numbers meanwhile
    // A message means nothing to list; the grids stay empty.
    if (!r.message.isEmpty()) {
        messages().info(r.message);
        return;
    }
    m_result = std::move(r);
    m_titles->titles()->setRows(m_result.rows);
    m_titles->setCurrentIndex(m_titles->titles()->index(0, 0));
    m_titles->setFocus();
}

void Tfrm_recebe_cheque::focusLineError(int line, const QString& field)
{
    // A field the model has no column for (columnOf below 0) falls back to the first column.
    const int column = std::max(0, ChequesModel::columnOf(field));
    // m_movingBack stops chequeRowChanged from checking the row being left while the cursor is
    // sent to the faulty cell.
    m_movingBack = true;
    m_cheques->editCell(line, column);
    m_movingBack = false;
}

bool Tfrm_recebe_cheque::storeLine(int row)
{
    const auto& lines = m_cheques->cheques()->lines();
    // Blank lines and rows outside the list pass without a check.
    if (row < 0 || row >= static_cast<int>(lines.size()) || lines[static_cast<std::size_t>(row)].isBlank())
        return true;
    try {
        // checkChequeLine throws ChequeLineError naming the line and field at fault; the warning
        // is shown, the cursor goes to that cell, and false tells lineFinished not to move on.
        finance::checkChequeLine(lines[static_cast<std::size_t>(row)], row);
        return true;
    } catch (const finance::ChequeLineError& e) {
        messages().show(kAppTitle, e.message(), MessageSink::Icon::Warning, MessageSink::Buttons::Ok);
        focusLineError(e.line(), e.field());
        return false;
    }
}

void Tfrm_recebe_cheque::lineFinished(int row)
{
    // Finishing a blank line does nothing, so Enter on an empty line adds no further line.
    if (m_cheques->cheques()->lines()[static_cast<std::size_t>(row)].isBlank())
        return;
    if (!storeLine(row))
        return;
    // ensureBlankLine gives the index of a blank line; when that is this very row the cursor goes
    // to the row after it instead, always at the bank column.
    const int next = m_cheques->cheques()->ensureBlankLine();
    m_movingBack = true;   // stored already
    m_cheques->editCell(next == row ? row + 1 : next, ChequesModel::Banco);
    m_movingBack = false;
}

void Tfrm_recebe_cheque::chequeRowChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Skipped while this window moves the cursor itself, when there was no previous cell, and for
    // moves within one row.
    if (m_movingBack || !previous.isValid() || current.row() == previous.row())
        return;
    const int row = previous.row();
    // Checked once the move is over, so the message does not interrupt it.
    QTimer::singleShot(0, this, [this, row] {
        // If the cursor has come back to that row meanwhile, it is still being typed and is not
        // checked.
        if (m_cheques->currentIndex().row() != row)
            storeLine(row);
    });
}

void Tfrm_recebe_cheque::removeLine(int row)
{
    // A blank line goes without asking, but the last remaining line is kept so one is left to type
    // in.
    if (m_cheques->cheques()->lines()[static_cast<std::size_t>(row)].isBlank()) {
        if (m_cheques->cheques()->rowCount() > 1)
            m_cheques->cheques()->removeLine(row);
        return;
    }
    // A line with data is removed only after a yes.
    if (messages().askYesNo(kAppTitle, QStringLiteral("Excluir este cheque da lista?")))
        m_cheques->cheques()->removeLine(row);
}

void Tfrm_recebe_cheque::btnsalvarClick()
{
    m_cheques->finishEditing();   // what is being typed counts
    finance::ChequeReceiptInput in;
    in.marked = markedTitles();
    // The lines are taken whole, blank ones included, and checked with today's date.
    in.cheques = m_cheques->cheques()->lines();
    in.vlrDinheiro = m_dinheiro->text();
    in.hoje = toBaseDate(Clock::today());

    finance::ReceiptSums sums;
    try {
        // Returns the sums or throws ChequeLineError for a faulty line; the save then stops with
        // the cursor on that cell.
        sums = finance::checkChequeReceipt(in);
    } catch (const finance::ChequeLineError& e) {
        messages().show(kAppTitle, e.message(), MessageSink::Icon::Warning, MessageSink::Buttons::Ok);
        focusLineError(e.line(), e.field());
        return;
    }
    // Titles are settled at face value whatever was received: never silently.
    if (!sums.diferenca.isZero() && !messages().askYesNo(kAppTitle, finance::differenceQuestion(sums)))
        return;
    // Runs only once the checks pass and any difference has been accepted.
    const finance::ChequeReceiptOutcome out = finance::ReceiveTitlesWithCheques(m_session.db(), in);
    closeResult();
    // Clearing the cash box fires textChanged, so the sums are shown again without it.
    m_dinheiro->clear();
    // The number just used is now taken, so the next one is read.
    showNextNumber();
    messages().info(out.message);
}

void Tfrm_recebe_cheque::btnCancelarClick()
{
    // Clears the titles, cheques and codes; the cash box keeps its text.
    closeResult();
    m_codEmp->clear();
    m_codCliente->clear();
}

} // namespace fin::ui
