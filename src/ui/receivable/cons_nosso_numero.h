#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace fin::ui {

class Session;
class ReadOnlyGrid;

// "Consultar Título Pelo Nosso Número": the bank-collected titles whose bank
// title number starts with what is typed. Changes nothing.
class Tfrm_cons_nosso_numero : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_cons_nosso_numero(Session& session, QWidget* parent = nullptr);

private:
    void spbConsultarClick();

    Session& m_session;
    QLineEdit* m_nossoNumero = nullptr;
    QPushButton* m_consultar = nullptr;
    ReadOnlyGrid* m_grid = nullptr;
};

} // namespace fin::ui
