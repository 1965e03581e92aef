#pragma once

// Small pieces the cheque and receipt windows share.

#include "finance/payable/errors.h"

#include <QLineEdit>
#include <QString>

#include <initializer_list>

class QComboBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace fin::finance {
struct ChequeSearchLists;
}

namespace fin::ui::cheques {

// "Empresa :" with the company code (DB_edt_cod_empresa, digits only) and its list.
struct CompanyPanel {
    QFrame* panel = nullptr;
    QLineEdit* code = nullptr;
    QComboBox* list = nullptr;
};
CompanyPanel makeCompanyPanel(QWidget* parent, const QString& codeField);

// The search panel of the two windows that work on one customer: "Empresa:"
// and "Razão Social do Cliente:" with their codes and lists, and the search
// button btnfiltro. Column 4 onwards of the grid is the window's own.
struct CustomerSearchPanel {
    QFrame* panel = nullptr;
    QGridLayout* grid = nullptr;
    QLineEdit* codEmp = nullptr;
    QComboBox* empresa = nullptr;
    QLineEdit* codCliente = nullptr;
    QComboBox* cliente = nullptr;
    QPushButton* filtro = nullptr;
    QString codClienteField;
    // Fills the lists; `withDocument` shows the customer's CNPJ/CPF and trade name too.
    void fill(const finance::ChequeSearchLists& lists, bool withDocument) const;
    // Runs a search of the two codes; a customer code that is no number is
    // refused and emptied, and the cursor goes back to it.
    template <class Search>
    auto search(Search&& run) const
    {
        try {
            return run(codEmp->text(), codCliente->text());
        } catch (const finance::InvalidCodeError& e) {
            if (e.field() == codClienteField)
                codCliente->clear();
            throw;
        }
    }
};
CustomerSearchPanel makeCustomerSearchPanel(QWidget* parent, const QString& codEmpField, const QString& codClienteField);

// A code box that takes digits only (up to nine): letters are refused as typed.
QLineEdit* makeDigitsEdit(QWidget* parent, const QString& objectName);

// Tab (and Enter) visit these in this order.
void tabChain(std::initializer_list<QWidget*> chain);

// Whether the area holds anything typed worth asking about before closing.
bool anyTyped(QWidget* area);

} // namespace fin::ui::cheques
