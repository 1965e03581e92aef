#pragma once

#include "finance/receivable/query.h"
#include "ui/receivable/receber_pages.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fin::ui {

class Session;
class ButtonPanel;
class ReadOnlyGrid;

// "Consultar, alterar vencimento, abater e baixar título do contas a
// receber.": the open receivables of one company and customer; records a
// receipt on the selected one, or changes its due date or value.
class Tfrm_ct_receber_consulta : public QDialog {
    Q_OBJECT

public:
    // The pages, in the order the window shows them.
    enum Page { AlterarVencimento, BaixarTitulo, AlterarValor, Consultar };

    explicit Tfrm_ct_receber_consulta(Session& session, QWidget* parent = nullptr);

    // Whether a search result is open (titles listed).
    bool hasResult() const { return !m_result.titles.empty(); }
    // Whether something was typed on an action page for the selected title.
    bool hasTypedData() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildTopPanel();
    QWidget* buildConsultarPage();
    void buildButtons();

    void btnPesquisarClick();
    void btnBaixarClick();
    void btnAlterarVencimentoClick();
    void btnAlterarValorClick();
    void btnCancelarClick();
    void btnConsultaClienteClick();

    void pageChanged(int page);
    void titleChanged();
    const finance::ReceivableTitle* shownTitle() const;
    // Empties the grid, the receipt lists and the pages: the user searches again.
    void closeResult();
    const finance::ReceivableTitle& selectedTitle() const;
    // Runs one action on the selected title; on success and when the title
    // was changed elsewhere the result is closed.
    void runAction(const std::function<finance::ReceivableActionOutcome(const finance::ReceivableTitle&)>& action);

    Session& m_session;
    finance::ReceivableSearchResult m_result;
    int m_shownRow = -1;   // the grid row the pages show

    QLineEdit* m_codEmp = nullptr;
    QComboBox* m_empresa = nullptr;
    QLineEdit* m_codCliente = nullptr;
    QComboBox* m_cliente = nullptr;
    QPushButton* m_consultaCliente = nullptr;
    QLineEdit* m_nomeCliente = nullptr;
    QCheckBox* m_verificaValor = nullptr;
    QPushButton* m_pesquisar = nullptr;
    QTabWidget* m_pages = nullptr;
    ReadOnlyGrid* m_grid = nullptr;
    receivable::ReceiptPage m_receipt;
    receivable::DueDatePage m_dueDate;
    receivable::ValuePage m_value;
    ButtonPanel* m_buttons = nullptr;
};

} // namespace fin::ui
