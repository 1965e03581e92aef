/*
 * Loads a bank return file for a chosen account into m_table, shows it in a grid, prints it, then
 * settles its titles. The buttons enforce the order. A chosen or typed path enables Carregar. A
 * successful load enables only Imprimir. A successful print enables Baixar. Settling clears the
 * table. Loading and settling run inside runWithProgress, which disables the controls and pumps
 * events. During that time Cancelar, Esc and closing the window only set flags; the progress
 * callback reports them, and m_closeWhenDone closes the window once the work ends.
 */
#include "ui/collection/retorno_base.h"

#include "common/errors.h"
#include "data/config.h"
#include "finance/retorno/settle.h"
#include "finance/retorno/texts.h"
#include "ui/collection/retorno_model.h"
#include "ui/collection/retorno_print.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace fin::ui {

using finance::ReturnFields;
using finance::ReturnTexts;

namespace {

// Function-local static shared by every RetornoWindow and replaced through setFileChooser. While
// it is empty, QFileDialog is used.
RetornoWindow::FileChooser& chooser()
{
    static RetornoWindow::FileChooser installed;
    return installed;
}

// The buttons start disabled until their step in the sequence is reached. Auto-default is off so
// Enter does not press them.
QPushButton* boldButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setEnabled(false);
    return b;
}

// A caption above its control.
void addLabelled(QGridLayout* g, int column, const QString& caption, QWidget* w)
{
    g->addWidget(labelFor(caption, w, w->parentWidget()), 0, column);
    g->addWidget(w, 1, column);
}

} // namespace

// The model wraps m_table, so every later change to the table is followed by m_model->refresh().
RetornoWindow::RetornoWindow(Session& session, const Variant& variant, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_variant(variant)
    , m_table(variant.layout)
{
    setWindowTitle(variant.caption);
    setModal(true);
    resize(954, 565);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ReturnTableModel(m_table, m_grid);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->hide();
    // Columns marked invisible are hidden. A width of 0 or less fits the title plus 18 pixels,
    // with at least 76. For example, a title 40 pixels wide gives 58, which rises to 76.
    const auto& columns = returnGridColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c = static_cast<int>(i);
        if (!columns[i].visible) {
            m_grid->setColumnHidden(c, true);
            continue;
        }
        const int titleWidth = m_grid->fontMetrics().horizontalAdvance(columns[i].title) + 18;
        m_grid->setColumnWidth(c, columns[i].width > 0 ? columns[i].width : std::max(titleWidth, 76));
    }

    auto* top = new QHBoxLayout;
    top->addWidget(buildAccount(), 3);
    top->addWidget(buildFile(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildBottom());

    setTabOrder(m_contas, m_caminho);
    setTabOrder(m_caminho, m_arquivo);
    setTabOrder(m_arquivo, m_carregar);
    setTabOrder(m_carregar, m_imprimir);
    setTabOrder(m_imprimir, m_baixar);
    setTabOrder(m_baixar, m_grid);
    setTabOrder(m_grid, m_sair);

    connect(m_contas, &QComboBox::currentIndexChanged, this, [this](int i) { showAccount(i); });
    // A path typed by hand loads as well as one chosen in the dialog.
    connect(m_caminho, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_carregar->setEnabled(!t.trimmed().isEmpty()); });
    // Setting the text from the dialog does not emit textEdited, so BtBtArqRetClick enables
    // Carregar itself.
    onSignal(m_arquivo, &QPushButton::clicked, this, [this] { BtBtArqRetClick(); });
    onSignal(m_carregar, &QPushButton::clicked, this, [this] { BtBtnProcessarClick(); });
    onSignal(m_imprimir, &QPushButton::clicked, this, [this] { BtBtnImprimirClick(); });
    onSignal(m_baixar, &QPushButton::clicked, this, [this] { BtBtnBaixarClick(); });
    connect(m_sair, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { cancelWork(); });
}

// The four read-only fields mirror the account selected in the combo box, through showAccount.
// Column 4 stretches so the fields stay packed to the left.
QWidget* RetornoWindow::buildAccount()
{
    auto* group = new QGroupBox(QStringLiteral("  Dados bancário  -  Escolha o banco que receberá o crédito    "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(group);
    m_banco = makeReadOnly(group, QStringLiteral("DBEdt_Banco"));
    m_agencia = makeReadOnly(group, QStringLiteral("DBEdt_Agencia"));
    m_conta = makeReadOnly(group, QStringLiteral("dbEdt_Conta"));
    m_digito = makeReadOnly(group, QStringLiteral("dbEdtDig"));
    m_banco->setMaximumWidth(70);
    m_agencia->setMaximumWidth(90);
    m_conta->setMaximumWidth(130);
    m_digito->setMaximumWidth(40);
    m_contas = makeList(group, QStringLiteral("DBLookupComboBox1"), 28);
    bindField(m_contas, ReturnFields::conta);
    addLabelled(g, 0, QStringLiteral("Cód. Banco"), m_banco);
    addLabelled(g, 1, QStringLiteral("Agência"), m_agencia);
    addLabelled(g, 2, QStringLiteral("Núm. Conta"), m_conta);
    addLabelled(g, 3, QStringLiteral("Díg."), m_digito);
    g->addWidget(labelFor(QStringLiteral("Banco/agencia/conta corrente"), m_contas, group), 2, 0, 1, 4);
    g->addWidget(m_contas, 3, 0, 1, 4);
    g->setColumnStretch(4, 1);
    return group;
}

QWidget* RetornoWindow::buildFile()
{
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    const QString& s = m_variant.suffix;
    // Each object name here gets m_variant.suffix, keeping the 400 and 240 windows' children
    // apart.
    m_caminho = makeEdit(box, QStringLiteral("edtCaminhoArq") + s);
    bindField(m_caminho, ReturnFields::arquivo);
    m_arquivo = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), box);
    m_arquivo->setObjectName(QStringLiteral("BtBtArqRet") + s);
    m_arquivo->setToolTip(ReturnTexts::chooseFile);
    m_arquivo->setAutoDefault(false);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_caminho, 1);
    fileRow->addWidget(m_arquivo);
    v->addWidget(labelFor(QStringLiteral("Arquivo de retorno"), m_caminho, box));
    v->addLayout(fileRow);

    m_carregar = boldButton(QStringLiteral("&Carregar"), QStringLiteral("BtBtnProcessar") + s, box);
    m_imprimir = boldButton(QStringLiteral("&Imprimir"), QStringLiteral("BtBtnImprimir") + s, box);
    m_baixar = boldButton(QStringLiteral("&Baixar Títulos"), QStringLiteral("BtBtnBaixar") + s, box);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {m_carregar, m_imprimir, m_baixar})
        commands->addWidget(b);
    // Buttons the screen keeps out of sight: the readers' and two without action.
    for (const char* bank : {"341", "237", "033", "756", "001", "104"}) {
        auto* hidden = new QPushButton(box);
        hidden->setObjectName(QStringLiteral("banco") + QString::fromLatin1(bank) + s);
        hidden->hide();
    }
    for (const QString& name : {QStringLiteral("btnGerarRemessa"), QStringLiteral("BitBtn1")}) {
        // BitBtn1 gets no caption; the other button is captioned "&Gerar Remessa".
        auto* hidden = new QPushButton(name == QStringLiteral("BitBtn1") ? QString() : QStringLiteral("&Gerar Remessa"), box);
        hidden->setObjectName(name + s);
        hidden->hide();
    }
    v->addLayout(commands);
    v->addStretch();
    return box;
}

QWidget* RetornoWindow::buildBottom()
{
    auto* bottom = new QWidget(this);
    auto* h = new QHBoxLayout(bottom);
    h->setContentsMargins(0, 0, 0, 0);
    // The progress bar and Cancelar stay hidden except while runWithProgress is working.
    m_progress = new QProgressBar(bottom);
    m_progress->setObjectName(QStringLiteral("pbProgresso"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_cancelar = new QPushButton(QStringLiteral("Cance&lar"), bottom);
    m_cancelar->setObjectName(QStringLiteral("btnCancelarProgresso"));
    m_cancelar->setAutoDefault(false);
    m_cancelar->hide();
    m_sair = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Sair"), bottom);
    m_sair->setObjectName(QStringLiteral("BitBtn4"));
    m_sair->setAutoDefault(false);
    h->addWidget(m_progress, 1);
    h->addWidget(m_cancelar);
    h->addStretch();
    h->addWidget(m_sair);
    return bottom;
}

void RetornoWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Accounts are listed only on the first show.
    if (!m_shown) {
        m_shown = true;
        guarded(this, [this] { FormShow(); });
    }
}

void RetornoWindow::FormShow()
{
    // Combo box item i matches m_accounts[i]; showAccount and currentAccount rely on that.
    m_accounts = finance::listReturnAccounts(m_session.db());
    m_contas->clear();
    for (const finance::ReturnAccount& a : m_accounts)
        m_contas->addItem(QStringLiteral("%1 - %2 - %3").arg(a.codBanco).arg(a.codAgencia.trimmed(), a.codContaCorrente.trimmed()));
    // The first account is the current one, as the list opens.
    m_contas->setCurrentIndex(m_accounts.empty() ? -1 : 0);
    // Called directly because adding the first item already made index 0 current, so setting 0
    // again emits no signal.
    showAccount(m_contas->currentIndex());
    m_contas->setFocus();
}

void RetornoWindow::showAccount(int index)
{
    // An index of -1, as with an empty list, clears all four fields.
    const bool known = index >= 0 && index < static_cast<int>(m_accounts.size());
    const finance::ReturnAccount* a = known ? &m_accounts[static_cast<std::size_t>(index)] : nullptr;
    m_banco->setText(a ? QString::number(a->codBanco) : QString());
    m_agencia->setText(a ? a->codAgencia : QString());
    m_conta->setText(a ? a->codContaCorrente : QString());
    m_digito->setText(a ? a->digito : QString());
}

// Returns a copy of the selected account, or nullopt when none is selected. The empty value is
// still passed to loadReturnFile.
std::optional<finance::ReturnAccount> RetornoWindow::currentAccount() const
{
    const int i = m_contas->currentIndex();
    if (i < 0 || i >= static_cast<int>(m_accounts.size()))
        return std::nullopt;
    return m_accounts[static_cast<std::size_t>(i)];
}

void RetornoWindow::setFileChooser(FileChooser c)
{
    chooser() = std::move(c);
}

QString RetornoWindow::startFolder()
{
    return data::mapFixedPath(QStringLiteral("C:\\"), data::Locations::standard());
}

void RetornoWindow::BtBtArqRetClick()
{
    const QString chosen = chooser() ? chooser()(this, ReturnTexts::chooseFile, startFolder())
                                     : QFileDialog::getOpenFileName(this, ReturnTexts::chooseFile, startFolder());
    // An empty result, as when the dialog is cancelled, leaves the path and Carregar unchanged.
    if (chosen.isEmpty())
        return;
    m_caminho->setText(chosen);
    m_carregar->setEnabled(true);
}

// Disables eight controls, shows the progress bar and Cancelar, runs work, then restores each
// control's earlier enabled state. The restore also runs when work throws, and the exception is
// then rethrown. The callback given to work returns false once cancelWork has run; stopping is
// left to work.
void RetornoWindow::runWithProgress(const std::function<void(const finance::ReturnProgress&)>& work)
{
    QWidget* const held[] = {m_contas, m_caminho, m_arquivo, m_carregar, m_imprimir, m_baixar, m_sair, m_grid};
    std::vector<bool> enabled;
    for (QWidget* w : held) {
        enabled.push_back(w->isEnabled());
        w->setEnabled(false);
    }
    m_busy = true;
    m_cancelled = false;
    m_progress->setValue(0);
    m_progress->show();
    m_cancelar->show();
    // Cancelar gets the focus because every other control is disabled.
    m_cancelar->setFocus();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto restore = [&] {
        QApplication::restoreOverrideCursor();
        m_progress->hide();
        m_cancelar->hide();
        for (std::size_t i = 0; i < std::size(held); ++i)
            held[i]->setEnabled(enabled[i]);
        m_busy = false;
    };
    const finance::ReturnProgress progress = [this](int percent) {
        m_progress->setValue(percent);
        // The window repaints and answers Cancelar while the work goes on.
        QApplication::processEvents();
        return !m_cancelled;
    };
    try {
        work(progress);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void RetornoWindow::cancelWork()
{
    m_cancelled = true;
}

// A close requested during the load takes effect once the load has ended, whether it succeeded or
// threw. In that case the outcome is not looked at.
void RetornoWindow::BtBtnProcessarClick()
{
    const std::optional<finance::ReturnAccount> account = currentAccount();
    finance::ReturnLoadOutcome outcome;
    try {
        runWithProgress([&](const finance::ReturnProgress& progress) {
            outcome = finance::loadReturnFile(m_session.db(), m_table, account, m_caminho->text(), progress);
        });
    } catch (...) {
        if (m_closeWhenDone)
            BitBtn4Click();
        throw;
    }
    if (m_closeWhenDone) {
        BitBtn4Click();
        return;
    }
    // NotImplemented shows its message and NoReader returns silently. In both cases the buttons
    // stay as they were; only Loaded goes on.
    switch (outcome.kind) {
    case finance::ReturnLoadOutcome::Kind::NotImplemented:
        messages().info(outcome.message);
        return;
    case finance::ReturnLoadOutcome::Kind::NoReader:
        return;
    case finance::ReturnLoadOutcome::Kind::Loaded:
        break;
    }
    m_model->refresh();
    // Carregar stays off until a new file is chosen or a path is typed.
    m_carregar->setEnabled(false);
    m_imprimir->setEnabled(true);
    // Rows not yet printed are not settled: the new list is printed first.
    m_baixar->setEnabled(false);
}

void RetornoWindow::BtBtnImprimirClick()
{
    // A failed or refused print leaves Imprimir on so it can be retried, and Baixar stays off.
    if (!printReturnList(m_session, this, m_table))
        return;
    m_imprimir->setEnabled(false);
    m_baixar->setEnabled(true);
}

void RetornoWindow::BtBtnBaixarClick()
{
    finance::ReturnSettleOutcome outcome;
    try {
        runWithProgress([&](const finance::ReturnProgress& progress) {
            outcome = finance::settleReturn(m_session.db(), m_table, {}, progress);
        });
    } catch (...) {
        if (m_closeWhenDone)
            BitBtn4Click();
        throw;
    }
    // The icon is a warning when any title was skipped, and information otherwise.
    messages().show(kAppTitle, outcome.message,
                    outcome.skipped > 0 ? MessageSink::Icon::Warning : MessageSink::Icon::Information,
                    MessageSink::Buttons::Ok);
    // Once settled, the rows are dropped and both Imprimir and Baixar turn off, so the same list
    // cannot be settled twice.
    m_table.clear();
    m_model->refresh();
    m_baixar->setEnabled(false);
    m_imprimir->setEnabled(false);
    if (m_closeWhenDone)
        BitBtn4Click();
}

void RetornoWindow::discard()
{
    m_table.clear();
    m_model->refresh();
}

// Calls QDialog::reject directly; going through this class's reject would come back here.
void RetornoWindow::BitBtn4Click()
{
    discard();
    m_closeWhenDone = false;
    QDialog::reject();
}

// While work runs, Esc only asks it to cancel and the dialog stays open.
void RetornoWindow::reject()
{
    // Esc while a file loads stops the load; otherwise it leaves as "&Sair" does.
    if (m_busy) {
        cancelWork();
        return;
    }
    BitBtn4Click();
}

void RetornoWindow::closeEvent(QCloseEvent* event)
{
    // The event is ignored and m_closeWhenDone is set; the load or settle handler calls
    // BitBtn4Click once runWithProgress returns.
    if (m_busy) {
        // The work under way stops first; the window closes when it has.
        cancelWork();
        m_closeWhenDone = true;
        event->ignore();
        return;
    }
    discard();
    QDialog::closeEvent(event);
}

} // namespace fin::ui
