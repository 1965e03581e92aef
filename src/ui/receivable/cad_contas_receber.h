/*
 * Declares the modal dialog that registers receivable titles one at a time. The build* helpers lay
 * out the company row and the title, commercial, financial, observation and bank groups. The
 * button handlers and helpers such as clearFields, accountChanged and suggestInterestAndFine act
 * on those widgets, and input() reads them into a finance::ReceivableEntryInput. m_lists keeps the
 * finance layer's entry lists for the dialog's lifetime until releaseLists.
 */
#pragma once

#include "finance/receivable/entry.h"
#include "finance/receivable/lists.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fin::ui {

class Session;
class ButtonPanel;
class DateBox;

// "Cadastro de Título a Receber": one new receivable title per "&Incluir",
// with the next bank title number of the account it is collected through.
class Tfrm_Cad_conta_receber : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_Cad_conta_receber(Session& session, QWidget* parent = nullptr);

    // Whether a title is being edited ("&Incluir" was pressed and it was
    // neither saved nor cancelled).
    bool isEditing() const { return m_editing; }

protected:
    // Overridden so keys reach the dialog's own handling before QDialog's default.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildCompany();
    QGroupBox* buildTitleGroup();
    QGroupBox* buildCommercialGroup();
    QGroupBox* buildFinancialGroup();
    QGroupBox* buildObservationGroup();
    QGroupBox* buildBankGroup();

    void btnIncluirClick();
    void btnCancelarClick();
    void btnSalvarClick();
    void btnConsultaClienteClick();

    void setEditing(bool editing);
    void clearFields();
    void releaseLists();
    void accountChanged(int index);
    void showCustomerName();
    void suggestInterestAndFine();
    // Const, so building the input never changes the form.
    finance::ReceivableEntryInput input() const;

    // Held by reference, so the session must outlive the dialog.
    Session& m_session;
    finance::ReceivableEntryLists m_lists;
    // Read by isEditing.
    bool m_editing = false;

    // The widgets start null until the dialog builds them, so nothing may touch them before
    // construction ends.
    QWidget* m_form = nullptr;
    QLineEdit* m_codEmp = nullptr;
    QComboBox* m_empresa = nullptr;
    QLineEdit* m_codDoc = nullptr;
    QLineEdit* m_codParc = nullptr;
    QLineEdit* m_tipPgto = nullptr;
    QComboBox* m_tipoDoc = nullptr;
    QLineEdit* m_codCliente = nullptr;
    QPushButton* m_consultaCliente = nullptr;
    QLineEdit* m_nomeCliente = nullptr;
    QLineEdit* m_codVendedor = nullptr;
    QComboBox* m_vendedor = nullptr;
    DateBox* m_vencimento = nullptr;
    QLineEdit* m_numNota = nullptr;
    QLineEdit* m_vlrFatura = nullptr;
    QLineEdit* m_vlrDesconto = nullptr;
    QLineEdit* m_vlrTitulo = nullptr;
    QLineEdit* m_vlrJuroDiario = nullptr;
    QLineEdit* m_vlrMulta = nullptr;
    QLineEdit* m_obs = nullptr;
    QComboBox* m_contaCorrente = nullptr;
    QLineEdit* m_codBanco = nullptr;
    QLineEdit* m_agencia = nullptr;
    QLineEdit* m_numConta = nullptr;
    QLineEdit* m_digito = nullptr;
    QLineEdit* m_nossoNumero = nullptr;
    ButtonPanel* m_buttons = nullptr;
};

} // namespace fin::ui
