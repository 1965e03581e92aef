/*
 * Declares the entry dialog for payable titles. The build methods lay out a company row and group
 * boxes on m_form. The button handlers run an edit that starts on "&Incluir" and ends on save or
 * cancel. input() gathers the boxes into one finance::PayableEntryInput, the same type fill()
 * takes, and m_editing is the state that isEditing() reports and setEditing() changes.
 */
#pragma once

#include "finance/payable/entry.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fin::ui {

class Session;
class ButtonPanel;
class DateBox;

// "Cadastro de título a pagar": one new payable title per "&Incluir".
class TFrm_ct_pagar : public QDialog {
    Q_OBJECT

public:
    explicit TFrm_ct_pagar(Session& session, QWidget* parent = nullptr);

    // Whether a title is being edited ("&Incluir" was pressed and it was
    // neither saved nor cancelled).
    bool isEditing() const { return m_editing; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildCompany();
    QGroupBox* buildTitleGroup();
    QGroupBox* buildCommercialGroup();
    QGroupBox* buildManagementGroup();
    QGroupBox* buildFinancialGroup();
    QGroupBox* buildObservationGroup();
    void wireChecks();

    void btnIncluirClick();
    void btnCancelarClick();
    void btnSalvarClick();
    void btnContaGerencialClick();

    void setEditing(bool editing);
    void clearFields();
    void fill(const finance::PayableEntryInput& in);
    finance::PayableEntryInput input() const;
    // Takes which of the entry's amounts to check, together with the box whose text holds it.
    void checkAmount(finance::PayableEntryAmount which, QLineEdit* field);
    void checkEmission();
    bool leavingToDiscard() const;

    // Held by reference, so the session must outlive the dialog.
    Session& m_session;
    // Starts false, so no edit is open until "&Incluir".
    bool m_editing = false;

    QWidget* m_form = nullptr;
    QLineEdit* m_codEmp = nullptr;
    QComboBox* m_empresa = nullptr;
    QLineEdit* m_codDoc = nullptr;
    QLineEdit* m_codParc = nullptr;
    QLineEdit* m_codTipDoc = nullptr;
    QComboBox* m_tipoDoc = nullptr;
    QLineEdit* m_codFornecedor = nullptr;
    QComboBox* m_fornecedor = nullptr;
    QLineEdit* m_codComprador = nullptr;
    QComboBox* m_comprador = nullptr;
    QLineEdit* m_codConta = nullptr;
    QPushButton* m_contaLookup = nullptr;
    QLineEdit* m_desConta = nullptr;
    DateBox* m_emissao = nullptr;
    DateBox* m_vencimento = nullptr;
    QLineEdit* m_dias = nullptr;
    QLineEdit* m_vlrNotaFiscal = nullptr;
    QLineEdit* m_vlrDesconto = nullptr;
    QLineEdit* m_vlrTitulo = nullptr;
    QLineEdit* m_vlrJuroDiario = nullptr;
    QLineEdit* m_perMulta = nullptr;
    QLabel* m_lblVlrPago = nullptr;
    QLineEdit* m_vlrPago = nullptr;
    QLineEdit* m_obs = nullptr;
    ButtonPanel* m_buttons = nullptr;
};

} // namespace fin::ui
