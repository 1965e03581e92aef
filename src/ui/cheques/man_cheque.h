#pragma once

#include "finance/cheque/maintenance.h"
#include "ui/cheques/cheque_widgets.h"
#include "ui/cheques/man_cheque_pages.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fin::ui {

class Session;
class ButtonPanel;
class ReadOnlyGrid;

// "Consultar, alterar vencimento e valor de cheque": a customer's received
// cheques not yet cleared; each page changes the selected one.
class Tfrm_man_cheque : public QDialog {
    Q_OBJECT

public:
    // The pages, in the order the window shows them.
    enum Page { AlterarVencimento, BaixarCheque, AlterarValor, Devolucao1, Devolucao2, Consultar };

    explicit Tfrm_man_cheque(Session& session, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Whether closing would lose something typed.
    bool hasTypedData() const;

private:
    QWidget* buildTopPanel();
    QWidget* buildConsultarPage();
    void buildButtons();

    void btnfiltroClick();
    void btnCancelarClick();
    void pageChanged(int page);
    void chequeChanged();
    const finance::ReceivedCheque* shownCheque() const;
    void closeResult();
    // Runs one command on the selected cheque; the list then shows the
    // cheque as it now stands (not searched again).
    void runCommand(const std::function<finance::ChequeActionOutcome(const finance::ReceivedCheque*)>& command);

    Session& m_session;
    finance::ChequeSearchResult m_result;
    int m_shownRow = -1;

    cheques::CustomerSearchPanel m_search;
    QLineEdit* m_codEmp = nullptr;
    QLineEdit* m_codCliente = nullptr;
    QComboBox* m_cliente = nullptr;
    QTabWidget* m_pages = nullptr;
    ReadOnlyGrid* m_grid = nullptr;
    std::array<cheques::ChequePage, 5> m_page;
    ButtonPanel* m_buttons = nullptr;
};

} // namespace fin::ui
