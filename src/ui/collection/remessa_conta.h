#pragma once

#include "finance/remessa/settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace fin::ui {

class Session;

// The collection settings of one bank account: Santander's transmission
// code and portfolio, Banco do Brasil's variation, and whether names go out
// in upper case without accents.
class Tfrm_remessa_conta : public QDialog {
public:
    Tfrm_remessa_conta(Session& session, const finance::CollectionAccountKey& key, QWidget* parent = nullptr);

    void FormShow();
    void btnSalvarClick();
    // What was saved (valid after the window is accepted).
    const finance::CollectionSettingsTexts& saved() const { return m_saved; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    finance::CollectionSettingsTexts typed() const;

    Session& m_session;
    finance::CollectionAccountKey m_key;
    finance::CollectionSettingsTexts m_loaded;
    finance::CollectionSettingsTexts m_saved;
    bool m_shown = false;
    bool m_discard = false;

    QLineEdit* m_edtCodTransmissao = nullptr;
    QCheckBox* m_chkMaiusculas = nullptr;
    QLineEdit* m_edtVariacaoCarteira = nullptr;
    QLineEdit* m_edtCodCarteira = nullptr;
};

} // namespace fin::ui
