/*
 * Builds the cash movement window on top of BookWindow, adding a command that reprints the receipt
 * of a movement chosen in the day's grid. startEntry loads the companies, histories and default
 * value into the shared boxes, and recordEntry passes the shared Typed fields unchanged to
 * RecordCashMovement; no account or other window-specific field is involved. Unlike the bank
 * window, the Tab chain here also runs through the command buttons, ending at the reissue button.
 */
#include "ui/cashbank/mov_caixa.h"

#include "finance/receipt/receipt.h"
#include "ui/cheques/receipt_print.h"
#include "ui/common/forms.h"
#include "ui/common/grid.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"

#include <QBoxLayout>
#include <QPushButton>

namespace fin::ui {

Tfrm_mov_caixa::Tfrm_mov_caixa(Session& session, QWidget* parent)
    : BookWindow(session, finance::Book::Cash,
                 Texts{QStringLiteral("Movimento de Caixa"), QStringLiteral("Complemento do lançamento no caixa."),
                       QStringLiteral("  Saldo Caixa  "), QStringLiteral("Data Caixa"), QStringLiteral("edtDataCaixa")},
                 parent)
{
    setObjectName(QStringLiteral("frm_mov_caixa"));
    // Prints again the receipt issued with the movement chosen in the day's list.
    auto* reemitir = new QPushButton(QStringLiteral("&Reemitir Recibo"), buttons());
    reemitir->setObjectName(QStringLiteral("btnReemitirRecibo"));
    // Not auto-default, so Enter in the dialog does not trigger a reprint.
    reemitir->setAutoDefault(false);
    // The button is only placed in the row when the panel uses a box layout; otherwise it stays a
    // child of the panel without a place in its layout.
    if (auto* row = qobject_cast<QBoxLayout*>(buttons()->layout()))
        row->insertWidget(row->count() - 1, reemitir);   // before the stretch, beside the other commands
    onSignal(reemitir, &QPushButton::clicked, this, [this] { btnReemitirReciboClick(); });

    // Tab runs through the entry boxes, the management account button and the grid, then through
    // every command button, ending at the reissue button.
    setTabChain({m_edtCodEmp, m_cbEmpresa, m_edtVlrMovimento, m_edtCodHistorico, m_cbHistorico, m_edtComplemento,
                 m_btnConta, m_grid, buttons()->button(QStringLiteral("btnIncluir")),
                 buttons()->button(QStringLiteral("btnCancelar")), buttons()->button(QStringLiteral("btnSalvar")),
                 buttons()->button(QStringLiteral("btnSair")), reemitir});
    resize(1000, 560);
}

void Tfrm_mov_caixa::btnReemitirReciboClick()
{
    // The grid row is used directly as an index into day().movimentos, so the grid must list the
    // movements in that same order.
    const int row = m_grid->currentRow();
    const auto& movements = day().movimentos;
    // A negative row or one past the list ends at InfoAndAbort with the "no movement chosen" text.
    if (row < 0 || row >= static_cast<int>(movements.size()))
        InfoAndAbort(finance::ReceiptTexts::noMovementChosen);
    const base::DateTime key = movements[static_cast<std::size_t>(row)].codMovimento;
    // The movement's codMovimento is the key that looks up its receipt number; an empty result
    // means the movement was stored without a receipt.
    const auto number = finance::receiptOfMovement(m_session.db(), key);
    if (!number)
        InfoAndAbort(finance::ReceiptTexts::noReceiptForMovement);
    finance::ReportInput input;
    input.movement = key;
    // The receipt is printed under its existing number with the reissue kind, for the chosen
    // movement only.
    printReceipt(m_session, this, finance::kReceiptReissue, input, *number, false);
}

void Tfrm_mov_caixa::startEntry()
{
    const finance::CashEntryStart s = finance::beginCashMovement(m_session.db());
    fillEntry(s.empresas, s.historicos, s.valor);
}

finance::RecordOutcome Tfrm_mov_caixa::recordEntry(const Typed& t)
{
    finance::CashMovementInput in;
    in.empresa = t.empresa;
    in.valor = t.valor;
    in.codHistorico = t.codHistorico;
    in.complemento = t.complemento;
    in.codConta = t.codConta;
    in.hoje = t.hoje;
    return finance::RecordCashMovement(m_session.db(), in);
}

} // namespace fin::ui
