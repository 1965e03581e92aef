#pragma once

#include "finance/receivable/query.h"
#include "ui/cheques/cheque_widgets.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace fin::ui {

class Session;
class ButtonPanel;

namespace cheques {
class TitleGrid;
class ChequeGrid;
}

// "Recebe título com cheque": the open titles of one customer, ticked with
// Space, paid at once with the cheques typed below them and some cash, under
// one operation number.
class Tfrm_recebe_cheque : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_recebe_cheque(Session& session, QWidget* parent = nullptr);

    cheques::TitleGrid* titleGrid() const { return m_titles; }
    cheques::ChequeGrid* chequeGrid() const { return m_cheques; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Whether closing would lose something typed.
    bool hasTypedData() const;

private:
    QWidget* buildTopPanel();
    QWidget* buildTitles();
    QWidget* buildCheques();
    QWidget* buildCashAndSums();
    void buildButtons();

    void btnfiltroClick();
    void btnsalvarClick();
    void btnCancelarClick();

    // Stores the line the cursor leaves: a line that cannot be stored keeps the cursor.
    bool storeLine(int row);
    void lineFinished(int row);
    void removeLine(int row);
    void chequeRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void showSums();
    void showNextNumber();
    void closeResult();
    std::vector<finance::ReceivableTitle> markedTitles() const;
    // Puts the cursor on the cell a refused line names.
    void focusLineError(int line, const QString& field);

    Session& m_session;
    finance::ReceivableSearchResult m_result;
    bool m_movingBack = false;

    cheques::CustomerSearchPanel m_search;
    QLineEdit* m_codEmp = nullptr;
    QLineEdit* m_codCliente = nullptr;
    QLineEdit* m_numOper = nullptr;
    cheques::TitleGrid* m_titles = nullptr;
    cheques::ChequeGrid* m_cheques = nullptr;
    QLineEdit* m_dinheiro = nullptr;
    QLineEdit* m_somaTitulos = nullptr;
    QLineEdit* m_somaCheques = nullptr;
    QLineEdit* m_somaDinheiro = nullptr;
    QLineEdit* m_diferenca = nullptr;
    ButtonPanel* m_buttons = nullptr;
};

} // namespace fin::ui
