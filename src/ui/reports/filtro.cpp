/*
 * Builds one report parameter dialog from a ReportFilterSetup and, on confirm, turns what was
 * typed into a report request. The grid holds the two date boxes, then at most one further
 * control: a code box with its list, or a cheque status list. An optional grouping choice and the
 * confirm and cancel buttons follow. The build helpers share the grid's row counter, and each
 * advances it past the rows it adds. BitBtn1Click reads the widgets back into a ReportRequest with
 * the report name, the dates, the code or status and the named text parameters, passes it to
 * runReport and closes the dialog. The time of day taken when the dialog opens is attached to both
 * dates sent as text.
 */
#include "ui/reports/filtro.h"

#include "common/errors.h"
#include "finance/common/input.h"
#include "finance/reports/datasets.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/enter_nav.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/lookups.h"
#include "ui/common/session.h"
#include "ui/reports/runner.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace fin::ui {

namespace {

using finance::ReportChoice;

// Object names for one choice's widgets, plus the field that a refused or unparsable code is
// reported against.
struct ChoiceNames {
    const char* code;     // the code box
    const char* list;     // its list
    const char* field;    // the domain name a refusal points at
};

// None and ChequeStatus have no code box, so they get empty names; BitBtn1Click still calls this
// for every choice but reads the field only in its Bank and code branches.
ChoiceNames namesOf(ReportChoice c)
{
    switch (c) {
    case ReportChoice::Bank:
        return {"DBEdtCodbanco", "DBLookupComboBox1", "codBanco"};
    case ReportChoice::Customer:
        return {"DBEdtCodcliente", "DBLkpCmbxCliente", "codCliente"};
    case ReportChoice::Supplier:
        return {"DBEdtCodForn", "DBLkpCmbxForn", "codForn"};
    case ReportChoice::Seller:
        return {"DBEdtCodvendedor", "DBLkpCmbxvendedor", "codVendedor"};
    case ReportChoice::DocumentType:
        return {"DBEdtCodTpDoc", "DBLkpCmbxTipodoc", "codTpPgto"};
    case ReportChoice::None:
    case ReportChoice::ChequeStatus:
        break;
    }
    return {"", "", ""};
}

// Only reached from the branch that requires a code, so the default covers DocumentType; Bank
// never gets here because its code may be left empty.
QString missingMessage(ReportChoice c)
{
    switch (c) {
    case ReportChoice::Customer:
        return finance::ReportTexts::missingCustomer;
    case ReportChoice::Supplier:
        return finance::ReportTexts::missingSupplier;
    case ReportChoice::Seller:
        return finance::ReportTexts::missingSeller;
    default:
        return finance::ReportTexts::missingDocumentType;
    }
}

// Confirm and cancel buttons with a standard style icon and the given object name.
QPushButton* bitBtn(QWidget* parent, const QString& caption, const QString& name, QStyle::StandardPixmap glyph)
{
    auto* b = new QPushButton(parent->style()->standardIcon(glyph), caption, parent);
    b->setObjectName(name);
    // A bitmap button: Enter on it presses it.
    b->setAutoDefault(true);
    markBitmapButton(b);
    return b;
}

} // namespace

ReportFilterWindow::ReportFilterWindow(Session& session, const ReportFilterSetup& setup, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_setup(setup)
{
    // The window name minus its first character, so "Tfrm_filtro" becomes the object name
    // "frm_filtro".
    setObjectName(setup.window.mid(1));
    setWindowTitle(setup.caption);

    auto* grid = new QGridLayout;
    m_start = makeDateEdit(this, QStringLiteral("DateTimePicker1"));
    m_end = makeDateEdit(this, QStringLiteral("DateTimePicker2"));
    bindField(m_start, QStringLiteral("datInicio"));
    bindField(m_end, QStringLiteral("datFim"));
    grid->addWidget(labelFor(QStringLiteral("Data Inicial"), m_start, this), 0, 0);
    grid->addWidget(labelFor(QStringLiteral("Data Final"), m_end, this), 0, 1);
    for (QDateEdit* d : {m_start, m_end})
        d->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addWidget(m_start, 1, 0, Qt::AlignLeft);
    grid->addWidget(m_end, 1, 1, Qt::AlignLeft);
    // Row 0 holds the labels and row 1 the dates; the build helpers start at row 2 and advance
    // this counter by reference.
    int row = 2;

    // The menu command sets both dates to now; the movement reports propose the month.
    const QDateTime now = Clock::now();
    // Kept so both date parameters carry the time the dialog opened, not the time it is confirmed.
    m_openedAt = now.time();
    if (setup.currentMonth) {
        // For the monthly setups the boxes open on the first and last day of the current month;
        // every other setup opens both on today.
        const auto [first, last] = finance::monthOf(toBaseDate(now.date()));
        m_start->setDate(toQDate(first));
        m_end->setDate(toQDate(last));
    } else {
        m_start->setDate(now.date());
        m_end->setDate(now.date());
    }

    // m_code and m_list stay null for ChequeStatus and None, and m_status is set only for
    // ChequeStatus; BitBtn1Click touches each only in the matching branch.
    if (setup.choice == ReportChoice::ChequeStatus)
        buildStatus(grid, row);
    else if (setup.choice != ReportChoice::None)
        buildChoice(grid, row);
    // Without a by-customer report the radio buttons are never created; BitBtn1Click checks the
    // same condition before using them.
    if (!setup.reportByCustomer.isEmpty())
        buildGrouping(grid, row);

    auto* buttons = new QHBoxLayout;
    // The glyph follows the caption: "OK" gets the dialog OK icon, any other caption, such as
    // "Imprimir", gets the detailed-view icon.
    QPushButton* ok = bitBtn(this, setup.confirm, QStringLiteral("BitBtn1"),
                             setup.confirm == u"OK" ? QStyle::SP_DialogOkButton : QStyle::SP_FileDialogDetailedView);
    QPushButton* cancel = bitBtn(this, setup.cancel, QStringLiteral("BitBtn2"), QStyle::SP_DialogCancelButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog is held at its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Confirm goes through onSignal to BitBtn1Click; cancel is connected directly to reject.
    onSignal(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Bank puts its two labels side by side on one row; the other choices use one label across both
// columns. The code box and list always share the next row.
void ReportFilterWindow::buildChoice(QGridLayout* grid, int& row)
{
    const ChoiceNames names = namesOf(m_setup.choice);
    m_code = makeCodeEdit(this, QString::fromLatin1(names.code));
    bindField(m_code, QString::fromLatin1(names.field));
    m_list = makeList(this, QString::fromLatin1(names.list), 34);
    bindCodeToList(m_code, m_list);
    if (m_setup.choice == ReportChoice::Bank) {
        grid->addWidget(labelFor(QStringLiteral("Banco"), m_code, this), row, 0);
        grid->addWidget(labelFor(QStringLiteral("Nome do Banco"), m_list, this), row++, 1);
    } else {
        grid->addWidget(labelFor(m_setup.choiceLabel, m_code, this), row++, 0, 1, 2);
    }
    grid->addWidget(m_code, row, 0);
    grid->addWidget(m_list, row++, 1);
    // Only customer and supplier get the search button and the read-only style name box, on a
    // third row.
    if (m_setup.choice == ReportChoice::Customer || m_setup.choice == ReportChoice::Supplier) {
        auto* search = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this);
        search->setObjectName(QStringLiteral("btnbuscaclifor"));
        search->setToolTip(QStringLiteral("Click aqui para consultar as contas gerenciais."));
        search->setAutoDefault(true);
        markBitmapButton(search);
        m_razao = makeEdit(this, QStringLiteral("edtrazao"));
        grid->addWidget(search, row, 0, Qt::AlignLeft);
        grid->addWidget(m_razao, row++, 1);
        onSignal(search, &QPushButton::clicked, this, [this] { btnbuscacliforClick(); });
    }
    // On open: the list is loaded and the code box left empty.
    fillCombo(m_list, finance::reportChoiceList(m_session.db(), m_setup.choice), QStringLiteral("CODIGO"),
              {QStringLiteral("NOME")});
    // Cleared after the list is loaded, so the dialog opens with no code chosen.
    m_code->clear();
}

// Both radio buttons start unchecked, and BitBtn1Click treats that case as nothing to print.
void ReportFilterWindow::buildGrouping(QGridLayout* grid, int& row)
{
    auto* box = new QGroupBox(QStringLiteral("  Agrupar o relatório por ?"), this);
    box->setObjectName(QStringLiteral("rgAgrupar"));
    m_byDueDate = new QRadioButton(QStringLiteral("  Data de Vencimento"), box);
    m_byDueDate->setObjectName(QStringLiteral("rbVencimento"));
    m_byCustomer = new QRadioButton(QStringLiteral("  Razão Social do Cliente"), box);
    m_byCustomer->setObjectName(QStringLiteral("rbCliente"));
    auto* columns = new QHBoxLayout(box);
    columns->addWidget(m_byDueDate);
    columns->addWidget(m_byCustomer);
    grid->addWidget(box, row++, 0, 1, 2);
}

// The status list is editable and opens with no item and no text; whatever text is there at
// confirm, typed or chosen, becomes the status.
void ReportFilterWindow::buildStatus(QGridLayout* grid, int& row)
{
    auto* title = new QLabel(QStringLiteral("Movimentação de Cheques por data de vencimento."), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, row++, 0, 1, 2);
    m_status = makeList(this, QStringLiteral("cbxStatus"), 16);
    m_status->setEditable(true);
    m_status->addItems({QStringLiteral("Aberto"), QStringLiteral("Devolvido"), QStringLiteral("Compensado")});
    m_status->setCurrentIndex(-1);
    m_status->setEditText(QString());
    grid->addWidget(labelFor(QStringLiteral("Situação do cheque"), m_status, this), row++, 0, 1, 2);
    grid->addWidget(m_status, row++, 0, 1, 2);
}

// A cancelled lookup leaves both boxes untouched. Otherwise the code is copied and the name box
// shows "Razão Social-Fantasia", each part trimmed.
void ReportFilterWindow::btnbuscacliforClick()
{
    const std::optional<data::Row> chosen = m_setup.choice == ReportChoice::Customer ? lookupCustomer(m_session, this)
                                                                                     : lookupSupplier(m_session, this);
    if (!chosen)
        return;
    m_code->setText((*chosen)[QStringLiteral("CODIGO")].toString().trimmed());
    m_razao->setText((*chosen)[QStringLiteral("Razão Social")].toString().trimmed() + u'-'
                     + (*chosen)[QStringLiteral("Fantasia")].toString().trimmed());
}

// The steps run in order: date check, report name, choice value, text parameters, run, close. A
// refusal in any step leaves the dialog open.
void ReportFilterWindow::BitBtn1Click()
{
    // Enter confirms without the cursor leaving a date box: an impossible
    // date there is refused, not read as the last possible one.
    requireValidDates(this);
    reports::ReportRequest r;
    r.name = m_setup.report;
    // With grouping, the customer radio switches to the by-customer report and the due-date radio
    // keeps setup.report. With neither checked, the dialog closes without running anything.
    if (!m_setup.reportByCustomer.isEmpty()) {
        if (m_byCustomer->isChecked()) {
            r.name = m_setup.reportByCustomer;
        } else if (!m_byDueDate->isChecked()) {
            // No grouping chosen: nothing to print.
            accept();
            return;
        }
    }

    // The request's dates come from the boxes alone; the time of day is added only to the text
    // parameters below.
    r.input.from = toBaseDate(m_start->date());
    r.input.to = toBaseDate(m_end->date());
    const ChoiceNames names = namesOf(m_setup.choice);
    const QString field = QString::fromLatin1(names.field);
    QString codeText;
    switch (m_setup.choice) {
    case ReportChoice::None:
        break;
    // A blank bank code is allowed here, which is why Bank has its own branch and skips the blank
    // check.
    case ReportChoice::Bank:
        codeText = m_code->text().trimmed();
        r.input.bank = finance::parseOptionalCode(codeText, field);
        break;
    // The status also picks the report, replacing the name set from setup.report above.
    case ReportChoice::ChequeStatus:
        codeText = m_status->currentText();
        r.input.status = codeText;
        r.name = chequeReportFor(codeText);
        break;
    // Customer, supplier, seller and document type require a code: a blank one is refused with the
    // choice's message, and anything else must parse as a code.
    default:
        codeText = m_code->text().trimmed();
        if (finance::isBlank(codeText))
            throw common::UserError(missingMessage(m_setup.choice), field);
        r.input.code = finance::parseCode(codeText, field);
        break;
    }

    // The text parameters, as the window names them.
    QString first = QStringLiteral("dat_inicio");
    QString last = QStringLiteral("dat_fim");
    if (m_setup.dateNames == ReportFilterSetup::DateNames::DtInicial) {
        first = QStringLiteral("dt_inicial");
        last = QStringLiteral("dt_final");
    } else if (m_setup.dateNames == ReportFilterSetup::DateNames::DtInicioUpper) {
        first = QStringLiteral("DT_INICIO");
        last = QStringLiteral("DT_FIM");
    }
    // Date-time setups send "dd/MM/yyyy hh:mm:ss" with m_openedAt as the time, and the others send
    // the date alone.
    const QString format = m_setup.dateTime ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : QStringLiteral("dd/MM/yyyy");
    r.params.insert(first, QDateTime(m_start->date(), m_openedAt).toString(format));
    r.params.insert(last, QDateTime(m_end->date(), m_openedAt).toString(format));
    // The code parameter gets the trimmed text as typed, not the parsed value. For the cheque
    // setup it gets the status text.
    if (!m_setup.codeParam.isEmpty())
        r.params.insert(m_setup.codeParam, codeText);

    // runReport's result is ignored, so the dialog closes even if the destination dialog was
    // cancelled.
    runReport(m_session, this, r);
    accept();
}

} // namespace fin::ui
