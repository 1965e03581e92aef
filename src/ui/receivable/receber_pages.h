#pragma once

// The three action pages of the receivable query: what each holds and what
// it hands to its operation.

#include "finance/receivable/actions.h"
#include "finance/receivable/lists.h"
#include "ui/titles/settle_parts.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace fin::ui::receivable {

class TitlePanel;

// "Baixar título"; its "  Dados bancário  " boxes are the bank-account ones.
struct ReceiptPage : titles::BankAccountBoxes {
    QWidget* page = nullptr;
    TitlePanel* title = nullptr;
    QLineEdit* vlrMulta = nullptr;
    QLineEdit* vlrJuro = nullptr;
    QLineEdit* vlrPago = nullptr;
    QLabel* lblDataPagto = nullptr;
    QLineEdit* dataPagto = nullptr;
    QLabel* lblDataPagtoParcial = nullptr;
    QLineEdit* dataPagtoParcial = nullptr;
    QLineEdit* vlrRecebido = nullptr;
    QLineEdit* vlrAReceber = nullptr;
    QButtonGroup* tipoRecebimento = nullptr;
    QRadioButton* parcial = nullptr;
    QRadioButton* total = nullptr;
    QButtonGroup* tipoEntrada = nullptr;
    QRadioButton* banco = nullptr;
    QRadioButton* caixa = nullptr;
    QGroupBox* dadosBancario = nullptr;
    QLineEdit* codHistorico = nullptr;
    QComboBox* historicos = nullptr;
    QLineEdit* complemento = nullptr;

    // How the page starts for a title: nothing typed, no choice made, the
    // title's fine in its field. The complement is left as it is.
    void reset(const finance::ReceivableTitle* title);
    // The amounts shown when the page is entered.
    void showAmounts(const finance::ReceivableTitle* title);
    void fillLists(const finance::ReceiptLists& lists);
    void clearLists();
    finance::ReceiptInput input(bool verificaValor) const;
    // Whether anything was typed or chosen since the page started for its title.
    bool typed() const;

    QString shownMulta;   // what reset() and showAmounts() put in the boxes
    QString shownPago;
};
ReceiptPage buildReceiptPage(QWidget* parent);

// "Alterar vencimento".
struct DueDatePage {
    QWidget* page = nullptr;
    TitlePanel* title = nullptr;
    QLineEdit* novoVencimento = nullptr;
    QLineEdit* motivo = nullptr;
    void reset();
    bool typed() const;
};
DueDatePage buildDueDatePage(QWidget* parent);

// "Alterar valor".
struct ValuePage {
    QWidget* page = nullptr;
    TitlePanel* title = nullptr;
    QLineEdit* novoValor = nullptr;
    QLineEdit* motivo = nullptr;
    void reset();
    bool typed() const;
};
ValuePage buildValuePage(QWidget* parent);

} // namespace fin::ui::receivable
