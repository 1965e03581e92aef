/*
 * Builds the remittance dialog shared by the CNAB 400 and 240 windows and drives its three steps.
 * On first show, the bank, agency and account lists go into m_lists and into their combo boxes in
 * the same order, so a combo index is a vector index. Load queries the titles of the chosen
 * account and dates into m_list, which the grid reads through a pointer, and marks them all.
 * Generate checks the marked titles, lets the user send anyway or unmark problems, writes the file
 * (asking before overwriting) and then empties m_list.
 */
#include "ui/collection/remessa_base.h"

#include "finance/remessa/texts.h"
#include "ui/collection/remessa_conta.h"
#include "ui/collection/remessa_grid.h"
#include "ui/collection/remessa_problemas.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/modal.h"
#include "ui/common/session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace fin::ui {

namespace {

} // namespace

RemessaWindow::RemessaWindow(Session& session, cnab::CnabLayout layout, const Texts& texts, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_layout(layout)
{
    setWindowTitle(texts.caption);
    setModal(true);

    m_grid = new RemessaGrid(texts.dataRemessa, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setToolTip(QStringLiteral("[Aperte a tecla de ESPAÇO para selecionar o título que NÃO será enviado]"));
    m_grid->setMinimumHeight(220);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(buildSelection(texts));
    layoutBox->addWidget(m_grid, 1);
    layoutBox->addWidget(buildBottom());

    // Tab follows the order in which the choices are made: bank, agency, account, dates and list
    // filter, then options and Load, then the grid, Generate and Close.
    setTabOrder(m_dblkcbbBanco, m_dblkcbbAgencia);
    setTabOrder(m_dblkcbbAgencia, m_dblkcbbContaCorrente);
    setTabOrder(m_dblkcbbContaCorrente, m_dtinicio);
    setTabOrder(m_dtinicio, m_dtfim);
    setTabOrder(m_dtfim, m_rbATransmitir);
    setTabOrder(m_rbATransmitir, m_btnOpcoesConta);
    setTabOrder(m_btnOpcoesConta, m_BitBtn1);
    setTabOrder(m_BitBtn1, m_grid);
    setTabOrder(m_grid, m_btnGerar);
    setTabOrder(m_btnGerar, m_BitBtn4);

    // Picking a bank or agency copies its code into the read-only box beside it; index -1 (nothing
    // picked) empties the box.
    connect(m_dblkcbbBanco, &QComboBox::currentIndexChanged, this, [this](int i) { showBank(i); });
    connect(m_dblkcbbAgencia, &QComboBox::currentIndexChanged, this, [this](int i) { showAgency(i); });
    // Load, options and Generate can stop midway through InfoAndAbort and are attached with
    // onSignal; Close uses a plain connect.
    onSignal(m_BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    onSignal(m_btnOpcoesConta, &QPushButton::clicked, this, [this] { btnOpcoesContaClick(); });
    onSignal(m_btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(m_BitBtn4, &QPushButton::clicked, this, &QDialog::close);
    resize(1040, 620);
}

QWidget* RemessaWindow::buildSelection(const Texts& texts)
{
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);

    auto* fields = new QWidget(box);
    auto* g = new QGridLayout(fields);
    g->setContentsMargins(0, 0, 0, 0);
    m_dbedtbanco = makeReadOnly(fields, QStringLiteral("dbedtbanco"));
    m_dbedtbanco->setMaximumWidth(90);
    m_dblkcbbBanco = makeList(fields, QStringLiteral("dblkcbbBanco"), 30);
    m_dbedtAgencia = makeReadOnly(fields, QStringLiteral("dbedtAgencia"));
    m_dbedtAgencia->setMaximumWidth(90);
    m_dblkcbbAgencia = makeList(fields, QStringLiteral("dblkcbbAgencia"), 30);
    m_dblkcbbContaCorrente = makeList(fields, QStringLiteral("dblkcbbContaCorrente"), 16);
    m_dtinicio = makeDateEdit(fields, QStringLiteral("dtinicio"));
    m_dtfim = makeDateEdit(fields, QStringLiteral("dtfim"));
    bindField(m_dblkcbbBanco, finance::RemessaFields::codBanco);
    bindField(m_dblkcbbAgencia, finance::RemessaFields::codAgencia);
    bindField(m_dblkcbbContaCorrente, finance::RemessaFields::codConta);
    bindField(m_dtinicio, finance::RemessaFields::datInicio);
    bindField(m_dtfim, finance::RemessaFields::datFim);

    above(g, QStringLiteral("Código banco"), m_dbedtbanco, 0, 0);
    above(g, QStringLiteral("&Nome do banco"), m_dblkcbbBanco, 0, 1, 3);
    above(g, QStringLiteral("Código agencia"), m_dbedtAgencia, 2, 0);
    above(g, QStringLiteral("Nome &gerente da agência"), m_dblkcbbAgencia, 2, 1, 3);
    above(g, QStringLiteral("Código conta corrente"), m_dblkcbbContaCorrente, 4, 0, 2);
    above(g, QStringLiteral("Data de emissão inicial"), m_dtinicio, 4, 2);
    above(g, QStringLiteral("Data de emissão final"), m_dtfim, 4, 3);
    g->setColumnStretch(1, 1);
    h->addWidget(fields, 1);

    m_RdGrpTitulos = new QGroupBox(QStringLiteral("  Listar títulos  "), box);
    m_RdGrpTitulos->setObjectName(QStringLiteral("RdGrpTitulos"));
    auto* radios = new QVBoxLayout(m_RdGrpTitulos);
    m_rbATransmitir = new QRadioButton(QStringLiteral(" A Transmitir"), m_RdGrpTitulos);
    m_rbATransmitir->setObjectName(QStringLiteral("rbATransmitir"));
    m_rbTransmitidos = new QRadioButton(QStringLiteral(" Transmitidos"), m_RdGrpTitulos);
    m_rbTransmitidos->setObjectName(QStringLiteral("rbTransmitidos"));
    m_rbTodos = new QRadioButton(texts.todos, m_RdGrpTitulos);
    m_rbTodos->setObjectName(QStringLiteral("rbTodos"));
    for (QRadioButton* r : {m_rbATransmitir, m_rbTransmitidos, m_rbTodos})
        radios->addWidget(r);
    m_rbATransmitir->setChecked(true);
    h->addWidget(m_RdGrpTitulos, 0, Qt::AlignTop);

    // None of the buttons is auto-default, so pressing Enter in a field does not fire Load or
    // Generate.
    m_BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("&Carregar"), box);
    m_BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    m_BitBtn1->setToolTip(QStringLiteral("Carrega Dados"));
    m_BitBtn1->setAutoDefault(false);
    m_BitBtn1->setMinimumHeight(48);
    m_btnOpcoesConta = new QPushButton(QStringLiteral("&Opções da conta"), box);
    m_btnOpcoesConta->setObjectName(QStringLiteral("btnOpcoesConta"));
    m_btnOpcoesConta->setToolTip(
        QStringLiteral("Código de transmissão, carteira, variação e nomes em maiúsculas da conta escolhida"));
    m_btnOpcoesConta->setAutoDefault(false);
    auto* commands = new QVBoxLayout;
    commands->addWidget(m_btnOpcoesConta);
    commands->addStretch();
    commands->addWidget(m_BitBtn1);
    h->addLayout(commands);
    return box;
}

QWidget* RemessaWindow::buildBottom()
{
    auto* bottom = new QWidget(this);
    auto* h = new QHBoxLayout(bottom);
    h->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLabel(bottom);
    swatch->setObjectName(QStringLiteral("shpEnviados"));
    swatch->setFixedSize(28, 16);
    swatch->setAutoFillBackground(true);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, kRemessaTeal);
    swatch->setPalette(p);
    swatch->setFrameShape(QFrame::Box);
    auto* legend = new QLabel(QStringLiteral("Titulos que serão enviados"), bottom);
    legend->setObjectName(QStringLiteral("Label7"));
    h->addWidget(swatch);
    h->addWidget(legend);
    h->addStretch();
    m_btnGerar = new QPushButton(QStringLiteral("&Gerar Remessa"), bottom);
    m_btnGerar->setObjectName(QStringLiteral("btnGerar"));
    m_btnGerar->setAutoDefault(false);
    m_BitBtn4 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Sair"), bottom);
    m_BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    m_BitBtn4->setAutoDefault(false);
    h->addWidget(m_btnGerar);
    h->addWidget(m_BitBtn4);
    return bottom;
}

void RemessaWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_shown limits FormShow to the first show, so hiding and showing the dialog again keeps the
    // loaded lists and the current choices.
    if (!m_shown) {
        m_shown = true;
        guarded(this, [this] { FormShow(); });
    }
}

void RemessaWindow::FormShow()
{
    // Both dates start at today, so a Load with no changes asks only for titles issued today.
    const QDate today = Clock::today();
    m_dtinicio->setDate(today);
    m_dtfim->setDate(today);
    m_rbATransmitir->setChecked(true);
    showList(std::nullopt);

    m_lists = finance::loadRemittanceLists(m_session.db());
    // Combo items are added in the order of the m_lists vectors, so showBank, showAgency and
    // chosenAccount can index those vectors by combo position.
    m_dblkcbbBanco->clear();
    for (const finance::RemittanceBank& b : m_lists.bancos)
        m_dblkcbbBanco->addItem(b.nomBanco.trimmed());
    m_dblkcbbAgencia->clear();
    for (const finance::RemittanceAgency& a : m_lists.agencias)
        m_dblkcbbAgencia->addItem(a.nomGerente.trimmed());
    m_dblkcbbContaCorrente->clear();
    for (const finance::RemittanceAccount& c : m_lists.contas)
        m_dblkcbbContaCorrente->addItem(c.codContaCorrente.trimmed());
    // Adding to an empty combo selects item 0 and fills its code box; setting -1 afterwards leaves
    // nothing chosen and, through showBank and showAgency, empties the code boxes again, so the
    // user must pick all three.
    for (QComboBox* c : {m_dblkcbbBanco, m_dblkcbbAgencia, m_dblkcbbContaCorrente})
        c->setCurrentIndex(-1);
    m_dblkcbbBanco->setFocus();
}

void RemessaWindow::showBank(int index)
{
    // Example: with 3 banks, index 2 shows bancos[2].codBanco, while -1 or 3 clears the box.
    const bool known = index >= 0 && index < static_cast<int>(m_lists.bancos.size());
    m_dbedtbanco->setText(known ? QString::number(m_lists.bancos[static_cast<std::size_t>(index)].codBanco) : QString());
}

void RemessaWindow::showAgency(int index)
{
    const bool known = index >= 0 && index < static_cast<int>(m_lists.agencias.size());
    m_dbedtAgencia->setText(known ? m_lists.agencias[static_cast<std::size_t>(index)].codAgencia.trimmed() : QString());
}

finance::RemittanceListMode RemessaWindow::listMode() const
{
    if (m_rbTransmitidos->isChecked())
        return finance::RemittanceListMode::Sent;
    if (m_rbTodos->isChecked())
        return finance::RemittanceListMode::All;
    return finance::RemittanceListMode::ToSend;
}

void RemessaWindow::showList(std::optional<finance::RemittanceList> list)
{
    // The grid's model holds a pointer into m_list, so it is detached before m_list is replaced
    // and attached again afterwards; otherwise it would still point at the list being destroyed.
    m_grid->titles()->setList(nullptr);
    m_list = std::move(list);
    m_grid->titles()->setList(m_list ? &*m_list : nullptr);
    // Nothing listed, nothing to send: after a file is written Generate
    // waits for the next Load.
    m_btnGerar->setEnabled(m_list && !m_list->titles.empty());
}

finance::RemittanceAccount RemessaWindow::chosenAccount() const
{
    // All three lists must have a choice, and the account index is also checked against
    // m_lists.contas before it is used.
    const int conta = m_dblkcbbContaCorrente->currentIndex();
    if (m_dblkcbbBanco->currentIndex() < 0 || m_dblkcbbAgencia->currentIndex() < 0 || conta < 0
        || conta >= static_cast<int>(m_lists.contas.size())) {
        m_dblkcbbBanco->setFocus();
        InfoAndAbort(finance::RemessaTexts::fieldsRequired);
    }
    // The bank and agency as chosen in their lists; the account's company.
    finance::RemittanceAccount a = m_lists.contas[static_cast<std::size_t>(conta)];
    // The bank code is taken from the bank list at its chosen index and the agency from the code
    // box that showAgency filled, already trimmed; the account number and company come from the
    // account entry.
    a.codBanco = m_lists.bancos[static_cast<std::size_t>(m_dblkcbbBanco->currentIndex())].codBanco;
    a.codAgencia = m_dbedtAgencia->text();
    return a;
}

void RemessaWindow::btnOpcoesContaClick()
{
    const finance::RemittanceAccount a = chosenAccount();
    const finance::CollectionAccountKey key{a.codBanco, a.codAgencia, a.codContaCorrente};
    Tfrm_remessa_conta dialog(m_session, key, this);
    // A cancelled dialog changes nothing. An accepted one touches the loaded list only when its
    // bank, agency and account match the key, with agency and account compared trimmed; a list for
    // another account keeps its own settings.
    if (runModal(dialog) != QDialog::Accepted)
        return;
    // The list on screen takes the new settings for its file.
    if (m_list && m_list->codBanco == key.codBanco && m_list->codAgencia == key.codAgencia.trimmed()
        && m_list->codConta == key.codContaCorrente.trimmed())
        m_list->settings = finance::collectionSettings(dialog.saved());
}

void RemessaWindow::BitBtn1Click()
{
    // Alt+C loads without the cursor leaving a date box: an impossible date
    // there is refused, not read as the last possible one.
    requireValidDates(this);
    const finance::RemittanceAccount account = chosenAccount();
    finance::RemittanceQuery q;
    // The query takes the bank and agency codes shown in the read-only boxes, and the account
    // number and company from the chosen account.
    q.codBanco = m_dbedtbanco->text();
    q.codAgencia = m_dbedtAgencia->text();
    q.codConta = account.codContaCorrente;
    q.codEmp = account.codEmp;
    q.inicio = toBaseDate(m_dtinicio->date());
    q.fim = toBaseDate(m_dtfim->date());
    q.mode = listMode();

    // The old list is dropped before the query, so a query that fails leaves an empty grid with
    // Generate disabled, not the previous titles.
    showList(std::nullopt);
    showList(finance::LoadRemittanceTitles(m_session.db(), q));
    // An empty result stays on screen with Generate disabled, and the load stops with the
    // not-found message and focus back on the bank.
    if (m_list->titles.empty()) {
        m_dblkcbbBanco->setFocus();
        InfoAndAbort(finance::RemessaTexts::notFound);
    }
    // Every loaded title starts marked for sending (mode 1). The first row becomes current and the
    // grid takes focus, so Space can unmark titles straight away.
    MarkAllTitles(1);
    m_grid->setCurrentIndex(m_grid->titles()->index(0, 0));
    m_grid->setFocus();
}

void RemessaWindow::MarkAllTitles(int mode)
{
    if (!m_list)
        return;
    // The current row is saved and restored around the mark change so the cursor does not jump;
    // marksChanged lets the grid's model show the new marks.
    const QModelIndex current = m_grid->currentIndex();
    finance::MarkAllTitles(m_list->titles, static_cast<finance::MarkMode>(mode));
    m_grid->titles()->marksChanged();
    if (current.isValid())
        m_grid->setCurrentIndex(current);
}

bool RemessaWindow::confirmProblems(const std::vector<finance::RemittanceProblem>& problems)
{
    Tfrm_remessa_problemas dialog(problems, this);
    const int choice = runModal(dialog);
    // Send anyway is honoured only when no problem blocks; if any problem blocks, it returns false
    // like every other choice.
    if (choice == Tfrm_remessa_problemas::GerarAssimMesmo && !finance::hasBlockingProblem(problems))
        return true;
    // Unmark clears the mark only on titles that have a blocking problem and a row inside the
    // list. Example: with problems on row 2 (blocking) and row 5 (not blocking), only row 2 is
    // unmarked.
    if (choice == Tfrm_remessa_problemas::Desmarcar) {
        for (const finance::RemittanceProblem& p : problems)
            if (p.bloqueia && p.row >= 0 && p.row < static_cast<int>(m_list->titles.size()))
                m_list->titles[static_cast<std::size_t>(p.row)].title.marcado = false;
        m_grid->titles()->marksChanged();
    }
    return false;
}

std::optional<finance::RemittanceOutcome> RemessaWindow::generate(bool overwrite)
{
    finance::RemittanceRequest r;
    r.layout = m_layout;
    r.list = *m_list;
    // Date and time come from a single Clock::now() read, so today and now agree; the time is
    // split into hour, minute, second and millisecond.
    const QDateTime now = Clock::now();
    r.today = toBaseDate(now.date());
    r.now = {r.today, {now.time().hour(), now.time().minute(), now.time().second(), now.time().msec()}};
    r.overwrite = overwrite;
    return finance::GenerateRemittance(m_session.db(), r);
}

void RemessaWindow::btnGerarClick()
{
    if (!m_list)
        return;
    // The bank code of the loaded list and the layout choose the path: Nothing returns silently,
    // NotImplemented stops with the 240 message, and Writer goes on.
    switch (finance::remittanceDispatch(m_list->codBanco, m_layout)) {
    case finance::RemittanceDispatch::Nothing:
        return;
    case finance::RemittanceDispatch::NotImplemented:
        InfoAndAbort(finance::RemessaTexts::notImplemented240);
    case finance::RemittanceDispatch::Writer:
        break;
    }
    // Problems are checked against today's date. If any are found and the user does not send
    // anyway, nothing is written.
    const auto problems = finance::CheckRemittanceList(*m_list, m_layout, toBaseDate(Clock::today()));
    if (!problems.empty() && !confirmProblems(problems))
        return;

    std::optional<finance::RemittanceOutcome> out;
    // The first attempt never overwrites. If the file already exists, the user is asked with the
    // exception's message and, on yes, the same request is repeated with overwrite set.
    try {
        out = generate(false);
    } catch (const finance::RemittanceFileExists& e) {
        if (!messages().askYesNo(kAppTitle, e.message()))
            return;
        out = generate(true);
    }
    // Without an outcome, the list stays on screen with its marks as they were.
    if (!out)
        return;
    showList(std::nullopt);
    messages().info(out->message);
}

} // namespace fin::ui
