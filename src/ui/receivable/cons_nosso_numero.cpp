/*
 * Shows a modal query dialog where a bank title number is typed and the matching titles are listed
 * in a read-only grid. The constructor builds the number field and search button at the top, the
 * grid with the columns from columns(), and a close button at the bottom. spbConsultarClick is the
 * only path to the database. It clears the grid, passes the typed text to
 * finance::searchByNossoNumero, loads the returned rows and shows any message the search returns.
 */
#include "ui/receivable/cons_nosso_numero.h"

#include "finance/receivable/nosso_numero.h"
#include "finance/receivable/texts.h"
#include "ui/common/enter_nav.h"
#include "ui/common/forms.h"
#include "ui/common/grid.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"
#include "ui/common/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace fin::ui {

namespace {

// Maps each database field to a grid title and format; a trailing number fixes that column's
// width, such as 260 for the customer name.
std::vector<GridColumn> columns()
{
    using C = ColumnFormat;
    return {
        gridColumn("COD_DOC", "Núm. Doc.", C::Integer),
        gridColumn("COD_PARC", "Parc.", C::Integer),
        gridColumn("COD_NOTA_FISCAL", "Nota Fiscal", C::Integer),
        gridColumn("DAT_CADASTRO", "Data Cadastro", C::Date),
        gridColumn("DAT_VENCIMENTO", "Data Venc.", C::Date, 80),
        gridColumn("DAT_PGTO_TOTAL", "Data Pagto.", C::Date, 80),
        gridColumn("VLR_TITULO", "Valor do Título", C::Money),
        gridColumn("COD_NOSSO_NUMERO", "Nosso Número", C::Text, 140),
        gridColumn("COD_CLIENTE", "Cód. Cliente", C::Integer),
        gridColumn("NOM_RAZAO_SOCIAL", "Razão Social do Cliente", C::Text, 260),
    };
}

} // namespace

Tfrm_cons_nosso_numero::Tfrm_cons_nosso_numero(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frm_cons_nosso_numero"));
    setWindowTitle(QStringLiteral("Consultar Título Pelo Nosso Número"));
    setModal(true);
    resize(960, 520);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_nossoNumero = makeEdit(this, QStringLiteral("edtNossoNumero"), 20);
    bindField(m_nossoNumero, finance::ReceivableFields::nossoNumero);
    // The field is capped at the width of 22 zeros in its own font, two characters more than the
    // 20 the edit accepts.
    m_nossoNumero->setMaximumWidth(m_nossoNumero->fontMetrics().horizontalAdvance(QString(22, u'0')));
    m_consultar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this);
    m_consultar->setObjectName(QStringLiteral("spbConsultar"));
    m_consultar->setToolTip(QStringLiteral("Click aqui para executar a pesquisa."));
    // Enter moves from the number to this button, and Enter on it runs the query.
    m_consultar->setAutoDefault(true);
    markBitmapButton(m_consultar);
    top->addWidget(labelFor(QStringLiteral("Nosso Número"), m_nossoNumero, this));
    top->addWidget(m_nossoNumero);
    top->addWidget(m_consultar);
    top->addStretch();
    layout->addLayout(top);

    m_grid = new ReadOnlyGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrdtitulos"));
    m_grid->setColumns(columns());
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    // Not auto-default, so Enter inside the dialog never reaches "&Sair" and closes it.
    sair->setAutoDefault(false);
    bottom->addWidget(sair);
    layout->addLayout(bottom);

    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    onSignal(m_consultar, &QPushButton::clicked, this, [this] { spbConsultarClick(); });
}

void Tfrm_cons_nosso_numero::spbConsultarClick()
{
    // Cleared before the search, so a search that finds nothing or fails leaves no rows from the
    // previous number.
    m_grid->rowsModel()->clear();
    // The focus goes back to the number whatever happens, for the next one.
    m_nossoNumero->setFocus();
    // The raw text goes to the finance layer, which returns both the rows to show and an optional
    // message.
    const finance::NossoNumeroResult r = finance::searchByNossoNumero(m_session.db(), m_nossoNumero->text());
    // Rows are set before the message box, so the user sees the result behind any notice.
    m_grid->rowsModel()->setRows(r.rows);
    if (!r.message.isEmpty())
        messages().info(r.message);
}

} // namespace fin::ui
