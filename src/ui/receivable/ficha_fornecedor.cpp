/*
 * Builds the supplier financial record: a RecordWindow whose search panel is tied to a supplier
 * code, with a grid of that supplier's titles and an extra button that moves the selected title to
 * another management account. The base class builds the panel, grid and bottom panel, and runs
 * `finance::searchSupplierRecord`. This file supplies the grid columns and the supplier lookup,
 * and adds the button to the bottom panel. After a reclassification, whether it succeeds or fails,
 * the grid is searched again so the same title stays selected.
 */
#include "ui/receivable/ficha_fornecedor.h"

#include "common/errors.h"
#include "finance/receivable/records.h"
#include "finance/receivable/texts.h"
#include "ui/common/grid.h"
#include "ui/common/guard.h"
#include "ui/common/lookups.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"
#include "ui/receivable/receivable_widgets.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace fin::ui {

namespace {

using C = ColumnFormat;
using T = finance::ReceivableTexts;

// Each entry gives the row's column name, its header, its format and, for some, a width. The grid
// shows the search result's columns under these headers.
std::vector<GridColumn> titleColumns()
{
    return {
        gridColumn("COD_DOC", "Núm. Doc", C::Integer),
        gridColumn("COD_PARC", "Parc.", C::Integer),
        gridColumn("COD_FORNECEDOR", "Cód.", C::Integer),
        gridColumn("NOM_RAZAO_SOCIAL", "Razão Social Fornecedor", C::Text, 220),
        gridColumn("DAT_CADASTRO", "Dt Inclusão", C::Date, 80),
        gridColumn("DAT_EMISSAO", "Dt Emissão", C::Date, 80),
        gridColumn("DAT_VENCIMENTO", "Dt Venc.", C::Date, 80),
        gridColumn("DAT_PGTO_TOTAL", "Dt Pgto.", C::Date, 80),
        gridColumn("VLR_NOTA_FICAL", "Vlr. Total", C::Money, 84),
        gridColumn("VLR_TITULO", "Vlr. Título", C::Money, 84),
        gridColumn("VLR_PGTO", "Vlr. Pago", C::Money, 84),
        gridColumn("DES_OBS", "Observação", C::Text, 200),
        gridColumn("STA_SUSPENSO", "Canc.", C::Text),
        gridColumn("COD_CONTA", "Conta Gerencial", C::Integer),
    };
}

// Fills the base class's Party with the supplier's label, the code box and lookup button names,
// the field name used to report bad codes, and the lookup that fills the code and name boxes.
receivable::RecordWindow::Party supplierParty()
{
    return {QStringLiteral("Fornecedor:"), QStringLiteral("edtCodFornecedor"), finance::ReceivableFields::codFornecedor,
            QStringLiteral("btnConsultaFornecedor"), &receivable::chooseSupplier};
}

// Reads a grid row's column as text. Columns are named by plain ASCII literals, so Latin-1
// conversion is enough.
QString text(const data::Row& r, const char* column)
{
    return r[QString::fromLatin1(column)].toString();
}

} // namespace

// The base constructor builds the search panel, grid and bottom panel before this body runs. That
// is why grid() and bottomPanel() are already usable here.
Tfrm_ficha_Fornecedor::Tfrm_ficha_Fornecedor(Session& session, QWidget* parent)
    : RecordWindow(session, parent, supplierParty(), &finance::searchSupplierRecord)
{
    setObjectName(QStringLiteral("frm_ficha_Fornecedor"));
    setWindowTitle(QStringLiteral("Ficha Financeiro do Fornecedor"));
    grid()->setColumns(titleColumns());
    auto* reclassificar = new QPushButton(QStringLiteral("Reclassificar conta gerencial"), bottomPanel());
    reclassificar->setObjectName(QStringLiteral("btnReclassificar"));
    // Not auto-default, so Enter pressed in the window does not start a reclassification.
    reclassificar->setAutoDefault(false);
    // The cast holds because RecordWindow gives its bottom panel a QHBoxLayout. The button lands
    // after the "&Sair" button.
    static_cast<QHBoxLayout*>(bottomPanel()->layout())->addWidget(reclassificar);
    onSignal(reclassificar, &QPushButton::clicked, this, [this] { btnReclassificarClick(); });
}

void Tfrm_ficha_Fornecedor::btnReclassificarClick()
{
    // Without a current row there is no title to move, so the handler stops with a message.
    const data::Row* t = currentTitle();
    if (!t)
        InfoAndAbort(T::noRecordTitleSelected);
    const finance::PayableIdentity id = finance::payableIdentityOf(*t);
    // The account shown in the grid is passed along as well. A null column becomes std::nullopt
    // rather than 0.
    const data::Value& listed = (*t)[QStringLiteral("COD_CONTA")];
    const std::optional<int> listedAccount = listed.isNull() ? std::nullopt : std::optional<int>(listed.toInt());
    const QString doc = text(*t, "COD_DOC");
    const QString parc = text(*t, "COD_PARC");

    chooseManagementAccount(session(), this);
    // The chosen account is read from the session's filter after the lookup. A negative code is
    // taken as no account chosen.
    const TFiltro& f = session().filtro();
    if (f.codConta < 0)
        InfoAndAbort(T::noManagementAccount);
    // The lookup hands back the account highlighted when it closed, however
    // it was closed: the move is confirmed before it is written.
    const QString question =
        T::confirmReclassify.arg(doc, parc, text(*t, "COD_TIP_DOC"), QString::number(f.codConta), f.desConta);
    if (!messages().askYesNo(kAppTitle, question))
        return;
    // Matches on all five identity parts, so the re-search selects the same title even if the new
    // result is ordered differently. With no match, search() falls back to the first row.
    const auto same = [id](const data::Row& r) {
        const finance::PayableIdentity o = finance::payableIdentityOf(r);
        return o.codEmp == id.codEmp && o.codDoc == id.codDoc && o.codParc == id.codParc
            && o.codFornecedor == id.codFornecedor && o.codTipDoc == id.codTipDoc;
    };
    QString message;
    try {
        message = finance::ReclassifyPayableAccount(session().db(), id, listedAccount, f.codConta);
    } catch (const common::UserError&) {
        search(same);   // what is listed was out of date
        throw;
    }
    search(same);
    messages().info(message);
}

} // namespace fin::ui
