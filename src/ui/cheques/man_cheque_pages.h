#pragma once

// The pages of "Consultar, alterar vencimento e valor de cheque" besides
// "Consultar": each shows the current cheque read-only above its own inputs.

#include "data/statement.h"

#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace fin::finance {
struct ReceivedCheque;
}

namespace fin::ui::cheques {

// The current cheque, read-only: the same boxes on every page.
struct ChequePanel {
    QWidget* widget = nullptr;
    QLineEdit* codCliente = nullptr;
    QLineEdit* razaoCliente = nullptr;
    QLineEdit* codBanco = nullptr;
    QLineEdit* codAgencia = nullptr;
    QLineEdit* numConta = nullptr;
    QLineEdit* numCheque = nullptr;
    QLineEdit* datCadastro = nullptr;
    QLineEdit* datVencimento = nullptr;
    QLineEdit* vlrCheque = nullptr;
    QLineEdit* observacoes = nullptr;
    // Empty boxes when there is no cheque; the customer's name stays as searched.
    void show(const finance::ReceivedCheque* c) const;
};

// One page: the panel and up to two inputs (a reason list comes with its code box).
struct ChequePage {
    QWidget* page = nullptr;
    ChequePanel panel;
    QLineEdit* first = nullptr;      // the new date, the new value or the date of the event
    QLineEdit* motivo = nullptr;     // the reason typed (due date, value)
    QLineEdit* codMotivo = nullptr;  // the reason chosen (returns)
    QComboBox* motivos = nullptr;
};

enum class PageKind { Vencimento, Baixa, Valor, Devolucao1, Devolucao2 };

ChequePage buildChequePage(QWidget* parent, PageKind kind);

// Fills the page's inputs from the cheque (its date or value, empty reasons).
void resetPage(const ChequePage& page, PageKind kind, const finance::ReceivedCheque* c);

// The reasons of the return pages.
void fillReasons(const ChequePage& page, const data::Rows& reasons);
// The reason chosen: its code, or nothing.
std::optional<int> chosenReason(const ChequePage& page);

} // namespace fin::ui::cheques
