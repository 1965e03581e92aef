#pragma once

#include "finance/cheque/register.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace fin::ui {

class Session;
class ButtonPanel;

// What the two cheque registers share: one cheque per "&Incluir", saved with
// "&Salvar". The issued and received windows differ only in their texts,
// their party and their second person.
class ChequeRegisterWindow : public QDialog {
    Q_OBJECT

public:
    // Whether a cheque is being typed ("&Incluir" pressed, not saved or cancelled).
    bool isEditing() const { return m_editing; }

protected:
    struct Texts {
        QString objectName;     // "frm_cad_ch_pagar"
        QString caption;        // "Cadastro de Cheques Emitidos"
        QString partyLabel;     // "Razão social fornecedor"
        QString secondLabel;    // "Nome comprador"
    };
    ChequeRegisterWindow(Session& session, finance::ChequeRegister reg, const Texts& texts, QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCompany();
    QWidget* buildChequeGroup();
    QWidget* buildCommercialGroup(const Texts& texts);
    QWidget* buildFinancialGroup();

    void btnIncluirClick();
    void btnCancelarClick();
    void btnSalvarClick();

    void setEditing(bool editing);
    void clearFields();
    void releaseLists();
    finance::ChequeEntryInput input() const;

    Session& m_session;
    finance::ChequeRegister m_register;
    bool m_editing = false;
    bool m_datesSet = false;

    QWidget* m_form = nullptr;
    QLineEdit* m_codEmp = nullptr;
    QComboBox* m_empresa = nullptr;
    QLineEdit* m_codBanco = nullptr;
    QLineEdit* m_agencia = nullptr;
    QLineEdit* m_conta = nullptr;
    QLineEdit* m_numero = nullptr;
    QLineEdit* m_codParte = nullptr;
    QComboBox* m_parte = nullptr;
    QLineEdit* m_codSegunda = nullptr;
    QComboBox* m_segunda = nullptr;
    QDateEdit* m_vencimento = nullptr;
    QLineEdit* m_valor = nullptr;
    QDateEdit* m_emissao = nullptr;
    QLineEdit* m_obs = nullptr;
    ButtonPanel* m_buttons = nullptr;
};

} // namespace fin::ui
