#pragma once

#include "finance/reports/choices.h"

#include <QDialog>
#include <QTime>

#include <vector>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fin::ui {

class Session;

// One member of the family of report parameter windows: its period and at
// most one further choice, the names it gives the report's text
// parameters, and the report it runs.
struct ReportFilterSetup {
    enum class DateNames { DatInicio, DtInicial, DtInicioUpper };   // dat_inicio | dt_inicial | DT_INICIO

    QString handler;          // the menu command ("titulosapagarporvencimento1Click")
    QString window;           // "Tfrm_filtro"
    QString caption;
    finance::ReportChoice choice = finance::ReportChoice::None;
    QString choiceLabel;      // "Fornecedor a ser pesquisado :"
    QString codeParam;        // "cod_forn"
    QString report;           // run by the confirm button (by due date, when grouped)
    QString reportByCustomer; // grouped by the customer's name; empty: no grouping
    DateNames dateNames = DateNames::DatInicio;
    bool dateTime = false;    // the dates go with the time of day
    bool currentMonth = false;
    QString confirm = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancelar");
};

const std::vector<ReportFilterSetup>& reportFilterSetups();
const ReportFilterSetup* reportFilterSetup(const QString& windowOrHandler);

// The cheque report of a status: "Aberto", "Devolvido", anything else compensated.
QString chequeReportFor(const QString& status);

class ReportFilterWindow : public QDialog {
    Q_OBJECT

public:
    ReportFilterWindow(Session& session, const ReportFilterSetup& setup, QWidget* parent = nullptr);

    const ReportFilterSetup& setup() const { return m_setup; }

    void BitBtn1Click();
    void btnbuscacliforClick();

private:
    void buildChoice(QGridLayout* grid, int& row);
    void buildGrouping(QGridLayout* grid, int& row);
    void buildStatus(QGridLayout* grid, int& row);

    Session& m_session;
    ReportFilterSetup m_setup;
    QTime m_openedAt;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    QLineEdit* m_code = nullptr;
    QComboBox* m_list = nullptr;
    QLineEdit* m_razao = nullptr;
    QRadioButton* m_byDueDate = nullptr;
    QRadioButton* m_byCustomer = nullptr;
    QComboBox* m_status = nullptr;
};

} // namespace fin::ui
