#pragma once

#include "reports/output.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace fin::ui {

// "Opções de impressão": where a report goes before it is produced — the
// preview, a printer, or a PDF, HTML or CSV file.
class ReportSetupDialog : public QDialog {
    Q_OBJECT

public:
    enum class Destination { Preview, Printer, File };

    // `reportName` proposes the file name.
    ReportSetupDialog(const QString& reportName, QWidget* parent = nullptr);

    Destination destination() const;
    reports::OutputFormat format() const;
    QString filePath() const;

    // The format list's texts, in its order.
    static QStringList formatNames();

    void accept() override;

private:
    void formatChanged();
    void chooseFile();
    void destinationChanged();

    QRadioButton* m_preview;
    QRadioButton* m_printer;
    QRadioButton* m_file;
    QComboBox* m_format;
    QLineEdit* m_path;
    QWidget* m_fileGroup;
};

// What a window asks when it saves a report file; tests answer instead.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& proposed)>;
void setSaveFileChooser(SaveFileChooser chooser);
QString chooseSaveFile(QWidget* parent, const QString& proposed);

} // namespace fin::ui
