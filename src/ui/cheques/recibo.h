#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace fin::ui {

class Session;
class ButtonPanel;

// "Emitir recibo de recebimento / pagamento": a stand-alone receipt for money
// received from or paid to a customer or supplier, numbered, stored, posted
// to the cash book when asked, and printed.
class Tfrm_recibo : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_recibo(Session& session, QWidget* parent = nullptr);

    // Whether a receipt is being prepared ("&Incluir" pressed, not yet saved or cancelled).
    bool isEditing() const { return m_editing; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Whether closing would lose something typed.
    bool hasTypedData() const;

private:
    QWidget* buildCompany();
    QWidget* buildParty();
    QWidget* buildMovement();

    void btnIncluirClick();
    void btnCancelarClick();
    void btnSalvarClick();
    void btnbuscacliforClick();
    void btnfiltroClick();

    void setEditing(bool editing);
    void kindChanged();
    void cashChanged();

    Session& m_session;
    bool m_editing = false;

    QLineEdit* m_codEmp = nullptr;
    QComboBox* m_empresa = nullptr;
    QGroupBox* m_tipoCliFor = nullptr;
    QRadioButton* m_cliente = nullptr;
    QLineEdit* m_cnpjCpf = nullptr;
    QLineEdit* m_razao = nullptr;
    QPushButton* m_buscaCliFor = nullptr;
    QGroupBox* m_dados = nullptr;
    QLineEdit* m_valor = nullptr;
    QLineEdit* m_tipoMov = nullptr;
    QComboBox* m_historico = nullptr;
    QPlainTextEdit* m_texto = nullptr;
    QRadioButton* m_recebimento = nullptr;
    QRadioButton* m_pagamento = nullptr;
    QRadioButton* m_umaVia = nullptr;
    QRadioButton* m_duasVias = nullptr;
    QRadioButton* m_caixaNao = nullptr;
    QRadioButton* m_caixaSim = nullptr;
    QGroupBox* m_gerenciais = nullptr;
    QLineEdit* m_codConta = nullptr;
    QLineEdit* m_descConta = nullptr;
    ButtonPanel* m_buttons = nullptr;
};

} // namespace fin::ui
