/*
 * Builds the customer's financial record window on top of receivable::RecordWindow. The
 * constructor hands the base class a customer party and finance::searchCustomerRecord as the
 * search, then sets the title columns. It colours overdue rows red and adds a cheque grid that
 * stays hidden at first. On each change of the current title, the titleChanged override looks up
 * the cheques of that title's operation number and shows the cheque grid only when some are found.
 */
#include "ui/receivable/ficha_finan.h"

#include "finance/receivable/records.h"
#include "finance/receivable/texts.h"
#include "ui/common/clock.h"
#include "ui/common/dates.h"
#include "ui/common/forms.h"
#include "ui/common/grid.h"
#include "ui/common/session.h"
#include "ui/receivable/receivable_widgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fin::ui {

namespace {

using C = ColumnFormat;

// A trailing number fixes the column width; the others keep the grid's default width.
std::vector<GridColumn> titleColumns()
{
    return {
        gridColumn("COD_DOC", "Núm.Doc.", C::Integer),
        gridColumn("COD_PARC", "Parc.", C::Integer),
        gridColumn("DAT_CADASTRO", "Data Cad.", C::Date, 80),
        gridColumn("DAT_VENCIMENTO", "Data Vencto.", C::Date, 84),
        gridColumn("DAT_PGTO_TOTAL", "Dt Pagto.", C::Date, 80),
        gridColumn("VLR_FATURA", "Vlr. Fatura", C::Money, 84),
        gridColumn("VLR_TITULO", "Vlr. Titulo", C::Money, 84),
        gridColumn("VLR_ABATIMENTO", "Vlr. Abat.", C::Money),
        gridColumn("VLR_RECEBIDO", "Vlr. Rec.", C::Money, 84),
        gridColumn("DES_OBS", "Observação", C::Text, 200),
        gridColumn("COD_CARGA", "Carga", C::Integer),
        gridColumn("NOM_VENDEDOR", "Vendedor", C::Text, 150),
        gridColumn("COD_NOSSO_NUMERO", "Nosso Número", C::Text),
        gridColumn("TIP_PGTO", "Tp Pagto", C::Text),
        gridColumn("COD_NOTA_FISCAL", "Núm.NF", C::Integer),
        gridColumn("DATA_ULT_PAGTO", "Dt Ult Pgto", C::Date, 80),
        gridColumn("NUM_OPERACAO", "Núm. Transação", C::Integer),
    };
}

std::vector<GridColumn> chequeColumns()
{
    return {
        gridColumn("COD_BANCO", "Banco", C::Integer),
        gridColumn("COD_AGENCIA", "Agência", C::Integer),
        gridColumn("COD_CONTA", "Conta", C::Integer, 70),
        gridColumn("NUMERO_CHEQUE", "Núm Cheque", C::Integer),
        gridColumn("VLR_CHEQUE", "Vlr Cheque", C::Money, 84),
        gridColumn("DAT_CADASTRO", "Dt Cadastro", C::Date, 80),
        gridColumn("DATA_EMISSAO", "Dt Emissão", C::Date, 80),
        gridColumn("DAT_VENCIMENTO", "Dt Vencimento", C::Date),
        gridColumn("DAT_BAIXA", "Dt Baixa", C::Date, 80),
        gridColumn("STATUS", "Situação", C::Text, 90),
        gridColumn("NOM_EMITENTE", "Emitente", C::Text, 180),
        gridColumn("DAT_PRIMEIRA_DEV", "Dt 1Dev.", C::Date, 80),
        gridColumn("MOT_PRIMEIRA_DEV", "Mot. 1Dev.", C::Text, 120),
        gridColumn("DAT_SEGUNDA_DEV", "Dt 2Dev.", C::Date, 80),
        gridColumn("MOT_SEGUNDA_DEV", "Mot. 2Dev.", C::Text, 120),
        gridColumn("OBSERVACAO", "Observação.", C::Text, 200),
    };
}

// Gives the base window the label, the code edit's object name and field, the lookup button's
// name, and chooseCustomer as the function that picks a customer.
receivable::RecordWindow::Party customerParty()
{
    return {QStringLiteral("Cliente:"), QStringLiteral("edtCodCliente"), finance::ReceivableFields::codCliente,
            QStringLiteral("btnConsultaCliente"), &receivable::chooseCustomer};
}

} // namespace

Tfrm_ficha_finan::Tfrm_ficha_finan(Session& session, QWidget* parent)
    : RecordWindow(session, parent, customerParty(), &finance::searchCustomerRecord)
{
    setObjectName(QStringLiteral("frm_ficha_finan"));
    setWindowTitle(QStringLiteral("Ficha Financeira Cliente"));
    grid()->setColumns(titleColumns());
    // The colour is worked out for each row, using today's date when the row is drawn, so a title
    // past its due date turns red without a new search.
    grid()->setItemDelegate(new receivable::RowTextColour(grid(), [this](int row) -> std::optional<QColor> {
        const data::Row& r = grid()->rowsModel()->row(row);
        if (finance::isOverdue(r, toBaseDate(Clock::today())))
            return QColor(Qt::red);
        return std::nullopt;
    }));

    m_chequesLabel = new QLabel(finance::ReceivableTexts::chequesLabel, this);
    m_chequesLabel->setObjectName(QStringLiteral("lblCheques"));
    m_cheques = new ReadOnlyGrid(this);
    m_cheques->setObjectName(QStringLiteral("grdCheques"));
    m_cheques->setColumns(chequeColumns());
    // A teal base with white text sets the cheque grid apart from the title grid above it.
    QPalette p = m_cheques->palette();
    p.setColor(QPalette::Base, QColor(0, 128, 128));   // teal
    p.setColor(QPalette::Text, Qt::white);
    m_cheques->setPalette(p);
    pageLayout()->addWidget(m_chequesLabel);
    pageLayout()->addWidget(m_cheques, 2);
    // Hidden until titleChanged finds cheques for a title.
    m_chequesLabel->hide();
    m_cheques->hide();
}

void Tfrm_ficha_finan::titleChanged()
{
    const data::Row* t = currentTitle();
    // Stays empty when no title is current, which hides the cheque grid.
    data::Rows cheques;
    if (t) {
        // A null NUM_OPERACAO is passed as nullopt rather than as 0.
        const data::Value& op = (*t)[QStringLiteral("NUM_OPERACAO")];
        cheques = finance::chequesOfOperation(session().db(),
                                              op.isNull() ? std::nullopt : std::optional<int>(op.toInt()));
    }
    // Read before the rows are moved into the model, because cheques is left unspecified after the
    // move.
    const bool any = !cheques.empty();
    m_cheques->rowsModel()->setRows(std::move(cheques));
    m_chequesLabel->setVisible(any);
    m_cheques->setVisible(any);
}

} // namespace fin::ui
