#pragma once

#include "finance/remessa/generate.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fin::ui {

class RemessaGrid;
class Session;

// What the CNAB 400 and CNAB 240 remittance screens share: the account and
// issue-date choice, the titles list with its send marks, the check before
// sending and the generation of the file.
class RemessaWindow : public QDialog {
public:
    void FormShow();
    // Load: the titles of the chosen account and dates, all marked.
    void BitBtn1Click();
    // Generate: check the marked titles, write the file, stamp them.
    void btnGerarClick();
    // The collection settings of the chosen account.
    void btnOpcoesContaClick();
    // 1 marks every row, 2 clears every mark, 3 inverts each; the current row stays.
    void MarkAllTitles(int mode);

    // The list on screen; empty before a Load and after a file is written.
    const finance::RemittanceList* list() const { return m_list ? &*m_list : nullptr; }
    RemessaGrid* grid() const { return m_grid; }

protected:
    struct Texts {
        QString caption;        // "K.V.T - Gera Remessa Bancária Parcial"
        QString todos;          // "  Todos" or " Todos"
        QString dataRemessa;    // "Data Remessa" or "Dt Remessa"
    };
    RemessaWindow(Session& session, cnab::CnabLayout layout, const Texts& texts, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSelection(const Texts& texts);
    QWidget* buildBottom();
    void showBank(int index);
    void showAgency(int index);
    finance::RemittanceListMode listMode() const;
    void showList(std::optional<finance::RemittanceList> list);
    // The chosen account; stops with the message when a choice is missing.
    finance::RemittanceAccount chosenAccount() const;
    // False when the user goes back to fix or unmark titles.
    bool confirmProblems(const std::vector<finance::RemittanceProblem>& problems);
    std::optional<finance::RemittanceOutcome> generate(bool overwrite);

    Session& m_session;
    cnab::CnabLayout m_layout;
    finance::RemittanceLists m_lists;
    std::optional<finance::RemittanceList> m_list;
    bool m_shown = false;

    QLineEdit* m_dbedtbanco = nullptr;
    QComboBox* m_dblkcbbBanco = nullptr;
    QLineEdit* m_dbedtAgencia = nullptr;
    QComboBox* m_dblkcbbAgencia = nullptr;
    QComboBox* m_dblkcbbContaCorrente = nullptr;
    QDateEdit* m_dtinicio = nullptr;
    QDateEdit* m_dtfim = nullptr;
    QGroupBox* m_RdGrpTitulos = nullptr;
    QRadioButton* m_rbATransmitir = nullptr;
    QRadioButton* m_rbTransmitidos = nullptr;
    QRadioButton* m_rbTodos = nullptr;
    QPushButton* m_BitBtn1 = nullptr;
    QPushButton* m_btnOpcoesConta = nullptr;
    RemessaGrid* m_grid = nullptr;
    QPushButton* m_btnGerar = nullptr;
    QPushButton* m_BitBtn4 = nullptr;
};

} // namespace fin::ui
