#pragma once

#include "finance/retorno/load.h"
#include "finance/retorno/table.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace fin::ui {

class ReturnTableModel;
class Session;

// What the CNAB 400 and CNAB 240 return screens share: the account whose
// bank sent the file, the file, the list of its details with the titles
// they were matched to, its print, and the settlement of the paid titles.
// Commands follow one another: choose a file, "&Carregar", "&Imprimir",
// "&Baixar Títulos"; another file chosen and loaded adds its details.
class RetornoWindow : public QDialog {
    Q_OBJECT

public:
    void FormShow();
    // The folder button: the file dialog, then "&Carregar" may run.
    void BtBtArqRetClick();
    // Reads the file with the reader of the account's bank and lists its details.
    void BtBtnProcessarClick();
    // The return list through the report engine; then the settlement may run.
    void BtBtnImprimirClick();
    // Settles the paid titles and empties the list.
    void BtBtnBaixarClick();
    // Empties the list and closes the window.
    void BitBtn4Click();
    // Stops the load or settlement under way (the progress bar's button).
    void cancelWork();

    const finance::ReturnTable& table() const { return m_table; }
    QTableView* grid() const { return m_grid; }
    bool busy() const { return m_busy; }

    // The file dialog; tests drive it. Receives the parent, the caption and the
    // folder it opens in; returns the file chosen or nothing.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&)>;
    static void setFileChooser(FileChooser chooser);
    // Where the file dialog opens: the base folder of the suite's fixed paths ("C:\").
    static QString startFolder();

protected:
    struct Variant {
        QString caption;
        QString suffix;   // "" or "240", after the controls' names
        cnab::ReturnLayout layout;
    };
    RetornoWindow(Session& session, const Variant& variant, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* buildAccount();
    QWidget* buildFile();
    QWidget* buildBottom();
    void showAccount(int index);
    std::optional<finance::ReturnAccount> currentAccount() const;
    // Runs a long task with the progress bar and its Cancelar, the window's
    // commands held until it ends.
    void runWithProgress(const std::function<void(const finance::ReturnProgress&)>& work);
    void discard();

    Session& m_session;
    Variant m_variant;
    finance::ReturnTable m_table;
    std::vector<finance::ReturnAccount> m_accounts;
    bool m_shown = false;
    bool m_busy = false;
    bool m_cancelled = false;
    bool m_closeWhenDone = false;

    QLineEdit* m_banco = nullptr;
    QLineEdit* m_agencia = nullptr;
    QLineEdit* m_conta = nullptr;
    QLineEdit* m_digito = nullptr;
    QComboBox* m_contas = nullptr;
    QLineEdit* m_caminho = nullptr;
    QPushButton* m_arquivo = nullptr;
    QPushButton* m_carregar = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_baixar = nullptr;
    QPushButton* m_sair = nullptr;
    QTableView* m_grid = nullptr;
    ReturnTableModel* m_model = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancelar = nullptr;
};

} // namespace fin::ui
