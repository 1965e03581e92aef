/*
 * Builds the "Opções de impressão" dialog, which picks where a report goes and, for a file, its
 * format and path. It also holds the save-file prompt that tests can replace. The destination
 * radios, the format list and the path box stay linked: a new format rewrites the path's
 * extension, a browsed file sets the format from its extension with the list's signals blocked,
 * and only the file destination enables the file group. kFormats is the one table behind the
 * list's texts, the chosen format and the extensions, and it is indexed by the list's current row.
 * accept checks the path before closing, so callers read destination(), format() and filePath()
 * after exec returns.
 */
#include "ui/reports/setup.h"

#include "common/errors.h"
#include "data/config.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fin::ui {

namespace {

// Empty until setSaveFileChooser is called; while it is empty, chooseSaveFile falls back to the Qt
// save dialog.
SaveFileChooser g_chooser;

// One row of the format list: the text shown, the format it selects and the extension written for
// it.
struct FormatItem {
    const char* name;
    reports::OutputFormat format;
    const char* extension;
};
// Row order is the list's order. formatNames adds these texts in sequence, and format(),
// formatChanged and accept index this array by the list's current row, so row 0 (PDF) matches the
// .pdf name the constructor proposes.
constexpr FormatItem kFormats[] = {
    {"Adobe Acrobat (PDF)", reports::OutputFormat::Pdf, "pdf"},
    {"Web Page (HTML)", reports::OutputFormat::Html, "html"},
    {"Planilha CSV (Excel)", reports::OutputFormat::Csv, "csv"},
};

} // namespace

void setSaveFileChooser(SaveFileChooser chooser)
{
    g_chooser = std::move(chooser);
}

QString chooseSaveFile(QWidget* parent, const QString& proposed)
{
    // A chooser that is set answers alone, and an empty string from it counts as a cancel in
    // chooseFile.
    if (g_chooser)
        return g_chooser(parent, proposed);
    return QFileDialog::getSaveFileName(
        parent, QStringLiteral("Salvar relatório"), proposed,
        QStringLiteral("Adobe Acrobat (PDF) (*.pdf);;Web Page (HTML) (*.html *.htm);;Planilha CSV (Excel) (*.csv)"));
}

QStringList ReportSetupDialog::formatNames()
{
    QStringList out;
    for (const FormatItem& f : kFormats)
        out << QString::fromUtf8(f.name);
    return out;
}

ReportSetupDialog::ReportSetupDialog(const QString& reportName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpcoesImpressao"));
    setWindowTitle(QStringLiteral("Opções de impressão"));

    auto* destination = new QGroupBox(QStringLiteral("  Destino do relatório  "), this);
    m_preview = new QRadioButton(QStringLiteral("&Visualizar na tela"), destination);
    m_preview->setObjectName(QStringLiteral("rbVisualizar"));
    m_printer = new QRadioButton(QStringLiteral("&Impressora"), destination);
    m_printer->setObjectName(QStringLiteral("rbImpressora"));
    m_file = new QRadioButton(QStringLiteral("&Arquivo"), destination);
    m_file->setObjectName(QStringLiteral("rbArquivo"));
    // Preview is the starting destination, so the file group starts disabled once
    // destinationChanged runs at the end of the constructor.
    m_preview->setChecked(true);
    auto* d = new QVBoxLayout(destination);
    d->addWidget(m_preview);
    const QString printer = QPrinterInfo::defaultPrinterName();
    // With no default printer the caption stays plain; otherwise it adds the name, e.g.
    // "&Impressora (Sala)".
    m_printer->setText(printer.isEmpty() ? QStringLiteral("&Impressora")
                                         : QStringLiteral("&Impressora (%1)").arg(printer));
    d->addWidget(m_printer);
    d->addWidget(m_file);

    m_fileGroup = new QGroupBox(QStringLiteral("  Arquivo  "), this);
    m_format = makeList(m_fileGroup, QStringLiteral("cbxFormato"), 22);
    m_format->addItems(formatNames());
    m_path = makeEdit(m_fileGroup, QStringLiteral("edtArquivo"));
    // Wide enough for about 48 'x' characters in the box's own font.
    m_path->setMinimumWidth(m_path->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    bindField(m_path, QStringLiteral("arquivo"));
    auto* browse = new QPushButton(QStringLiteral("..."), m_fileGroup);
    browse->setObjectName(QStringLiteral("btnArquivo"));
    // Keeps Enter from pressing "..." so that it reaches the default OK button.
    browse->setAutoDefault(false);
    auto* f = new QGridLayout(m_fileGroup);
    f->addWidget(labelFor(QStringLiteral("&Formato:"), m_format, m_fileGroup), 0, 0);
    f->addWidget(m_format, 0, 1, 1, 2);
    f->addWidget(labelFor(QStringLiteral("&Nome do arquivo:"), m_path, m_fileGroup), 1, 0);
    f->addWidget(m_path, 1, 1);
    f->addWidget(browse, 1, 2);

    const data::Locations where = data::Locations::standard();
    // The proposal ends in .pdf because row 0 of kFormats, selected after addItems, is PDF.
    m_path->setText(QDir(where.dataDir).filePath(reportName + QStringLiteral(".pdf")));

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(destination);
    layout->addWidget(m_fileGroup);
    layout->addWidget(buttons);

    // Connected only after addItems, so filling the list does not run formatChanged on the
    // proposed path.
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });
    connect(browse, &QPushButton::clicked, this, [this] { chooseFile(); });
    for (QRadioButton* r : {m_preview, m_printer, m_file})
        connect(r, &QRadioButton::toggled, this, [this] { destinationChanged(); });
    // Applies the starting state, since the setChecked call above ran before these connections
    // existed.
    destinationChanged();
}

ReportSetupDialog::Destination ReportSetupDialog::destination() const
{
    if (m_printer->isChecked())
        return Destination::Printer;
    return m_file->isChecked() ? Destination::File : Destination::Preview;
}

reports::OutputFormat ReportSetupDialog::format() const
{
    // currentIndex is -1 when no row is selected, and max maps that to row 0, PDF.
    return kFormats[std::max(0, m_format->currentIndex())].format;
}

QString ReportSetupDialog::filePath() const
{
    return m_path->text().trimmed();
}

void ReportSetupDialog::formatChanged()
{
    // The file name follows the format chosen.
    const QFileInfo info(filePath());
    // An empty path stays empty instead of becoming a bare extension.
    if (filePath().isEmpty())
        return;
    const QString ext = QString::fromLatin1(kFormats[std::max(0, m_format->currentIndex())].extension);
    // Keeps the folder and the name up to the last dot: "/dados/Vendas.pdf" with HTML chosen
    // becomes "/dados/Vendas.html", and "a.b.pdf" keeps "a.b".
    m_path->setText(QDir(info.path()).filePath(info.completeBaseName() + u'.' + ext));
}

void ReportSetupDialog::chooseFile()
{
    const QString chosen = chooseSaveFile(this, filePath());
    // An empty answer is a cancel and leaves both the path and the format untouched.
    if (chosen.isEmpty())
        return;
    m_path->setText(chosen);
    // Only an extension that outputFormatFor recognizes moves the list; otherwise the list keeps
    // its row and the name stays as chosen.
    if (const auto f = reports::outputFormatFor(chosen))
        for (int i = 0; i < m_format->count(); ++i)
            if (kFormats[i].format == *f) {
                // Blocking the list's signals stops formatChanged from rewriting the chosen name
                // with the table's extension.
                const QSignalBlocker block(m_format);
                m_format->setCurrentIndex(i);
            }
}

void ReportSetupDialog::destinationChanged()
{
    m_fileGroup->setEnabled(m_file->isChecked());
}

void ReportSetupDialog::accept()
{
    // An exception thrown inside the lambda skips QDialog::accept, so the dialog stays open and
    // the path can be corrected.
    guarded(this, [this] {
        if (destination() == Destination::File) {
            // Only the file destination needs a path; preview and printer accept whatever text the
            // box holds.
            if (filePath().isEmpty())
                throw common::UserError(QStringLiteral("Informe o nome do arquivo."), QStringLiteral("arquivo"));
            // The extension says the format: a name without one gets the format's.
            if (!reports::outputFormatFor(filePath()))
                m_path->setText(filePath() + u'.'
                                + QString::fromLatin1(kFormats[std::max(0, m_format->currentIndex())].extension));
        }
        QDialog::accept();
    });
}

} // namespace fin::ui
