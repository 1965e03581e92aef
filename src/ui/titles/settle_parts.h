#pragma once

// What the settlement pages of the payable and receivable queries share: the
// two radio groups chosen with nothing preselected, and the bank-account
// group whose account list brings its own bank and agency.

#include "data/statement.h"

#include <QString>

#include <initializer_list>
#include <utility>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace fin::ui::titles {

// A code box of a settlement page: twenty characters, ten digits wide.
QLineEdit* settleCodeEdit(QWidget* parent, const QString& objectName);

// A radio group without a preselected item; each button is named "rb" + its caption.
QGroupBox* radioGroup(QWidget* parent, const QString& title, const QString& objectName, QButtonGroup*& group,
                      std::initializer_list<std::pair<QString, QRadioButton**>> items);
// No button of the group checked.
void uncheck(QButtonGroup* group);

// "  Dados bancário  ": bank, agency and account, each a code box with its list.
struct BankAccountBoxes {
    QLineEdit* codBanco = nullptr;
    QComboBox* bancos = nullptr;
    QLineEdit* codAgencia = nullptr;
    QComboBox* agencias = nullptr;
    QLineEdit* codContaCorrente = nullptr;
    QComboBox* contas = nullptr;
};
// The operations' names of the three codes.
struct BankAccountFields {
    QString codBanco;
    QString codAgencia;
    QString codContaCorrente;
};
QGroupBox* buildBankAccountGroup(QWidget* parent, const BankAccountFields& fields, BankAccountBoxes& boxes);
// Fills the three lists; each account keeps its bank and agency for the choice.
void fillBankAccountLists(const BankAccountBoxes& boxes, const data::Rows& banks, const data::Rows& agencies,
                          const data::Rows& accounts);

// The two rows of a change page under its title panel: the new value (or due
// date) and the reason, each with its label on the left; then the page's end.
void addChangeRows(QWidget* page, QVBoxLayout* layout, const QString& newLabel, QLineEdit* newBox,
                   const QString& reasonLabel, QLineEdit* reason);

} // namespace fin::ui::titles
