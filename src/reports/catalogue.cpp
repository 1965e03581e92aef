/*
 * Holds a fixed catalogue of named reports, each pairing a name with an optional dataset, a flag,
 * a kind of choice, an optional field name and a factory that builds its layout. The list is built
 * once on first use and kept for the life of the program, and lookups return pointers into it.
 * Names are matched case-insensitively after trimming the request, and findReport returns null
 * when no entry matches.
 */
#include "reports/catalogue.h"

#include "reports/layouts.h"

namespace fin::reports {

namespace {

using finance::DatasetId;
using finance::ReportChoice;
using G = layouts::ReceivableGrouping;

// Wraps each lambda in one std::function type returning std::unique_ptr<ReportLayout>, so entries
// whose lambdas build different layouts can sit in one braced list.
template <class F>
std::function<std::unique_ptr<ReportLayout>()> make(F f)
{
    return std::function<std::unique_ptr<ReportLayout>()>(std::move(f));
}

// The factories run only when called, and each call builds a new layout, so a caller may change
// its copy freely. byType is captured by value, so the text outlives build. Several names share a
// dataset and differ only in their layout. The receipt names build the same layout, and the last
// entry has no dataset at all.
std::vector<ReportEntry> build()
{
    const QString byType = QStringLiteral("Títulos a receber por tipo de documento");
    return {
        {QStringLiteral("rptcontpagar"), DatasetId::ContPagar, true, ReportChoice::None, {},
         make([] { return layouts::openPayables(QStringLiteral("Títulos a pagar por vencimento")); })},
        {QStringLiteral("rptcontaspagarforn"), DatasetId::ContasPagarForn, true, ReportChoice::Supplier,
         QStringLiteral("NOM_RAZAO_SOCIAL"),
         make([] { return layouts::openPayables(QStringLiteral("Títulos a pagar por fornecedor")); })},
        {QStringLiteral("rptcontaspagas"), DatasetId::ContasPagas, true, ReportChoice::Bank, {},
         make([] { return layouts::payments(QStringLiteral("Títulos pagos por data de movimento (baixa)"), false); })},
        {QStringLiteral("rptcontpagdatpag"), DatasetId::ContPagDatPag, true, ReportChoice::Bank, {},
         make([] { return layouts::payments(QStringLiteral("Títulos pagos por data de pagamento"), true); })},
        {QStringLiteral("rptchpagar"), DatasetId::RelChpgavencer, true, ReportChoice::None, {},
         make([] { return layouts::chequesIssued(); })},
        {QStringLiteral("rptcontrec"), DatasetId::ContRec, true, ReportChoice::None, {},
         make([] { return layouts::openReceivables(QStringLiteral("Títulos a receber por vencimento"), G::DueDate); })},
        {QStringLiteral("rptcontareccliente"), DatasetId::ContaRecCliente, true, ReportChoice::Customer,
         QStringLiteral("NOM_RAZAO_SOCIAL"),
         make([] { return layouts::openReceivables(QStringLiteral("Títulos a receber por cliente"), G::DueDate); })},
        {QStringLiteral("rptcontarecvendedor"), DatasetId::ContaRecVendedor, true, ReportChoice::Seller,
         QStringLiteral("NOM_VENDEDOR"),
         make([] { return layouts::openReceivables(QStringLiteral("Títulos a receber por vendedor"), G::DueDate); })},
        {QStringLiteral("rptcontarectpdoc"), DatasetId::ContaRecTpDoc, true, ReportChoice::DocumentType,
         QStringLiteral("DES_TIP_DOC"),
         make([byType] { return layouts::openReceivables(byType + QStringLiteral(" e data de emissão"), G::EntryThenDueDate); })},
        {QStringLiteral("rptcontarectpdocclie"), DatasetId::ContaRecTpDocClie, true, ReportChoice::DocumentType,
         QStringLiteral("DES_TIP_DOC"),
         make([byType] { return layouts::openReceivables(byType + QStringLiteral(" e data de emissão, por cliente"), G::Customer); })},
        {QStringLiteral("rptcontarectpdocvenc"), DatasetId::ContaRecTpDocVenc, true, ReportChoice::DocumentType,
         QStringLiteral("DES_TIP_DOC"),
         make([byType] { return layouts::openReceivables(byType + QStringLiteral(" e data de vencimento"), G::DueDate); })},
        {QStringLiteral("rptcontarectpdocclievenc"), DatasetId::ContaRecTpDocClieVenc, true, ReportChoice::DocumentType,
         QStringLiteral("DES_TIP_DOC"),
         make([byType] { return layouts::openReceivables(byType + QStringLiteral(" e data de vencimento, por cliente"), G::Customer); })},
        {QStringLiteral("rptcontasrecebidas"), DatasetId::ContasRecebidas, true, ReportChoice::None, {},
         make([] { return layouts::receivableHistory(QStringLiteral("Títulos recebidos por data de movimentação"), false); })},
        {QStringLiteral("rptcontrecdatpag"), DatasetId::ContRecDatPag, true, ReportChoice::None, {},
         make([] { return layouts::receivableHistory(QStringLiteral("Títulos recebidos por data de pagamento"), true); })},
        {QStringLiteral("rptchreceber"), DatasetId::RelChReceberVencer, true, ReportChoice::ChequeStatus, {},
         make([] { return layouts::chequesReceived(layouts::ChequeReport::Open); })},
        {QStringLiteral("rptchrecdevolvido"), DatasetId::RelChReceberVencer, true, ReportChoice::ChequeStatus, {},
         make([] { return layouts::chequesReceived(layouts::ChequeReport::Returned); })},
        {QStringLiteral("rptchreccompensado"), DatasetId::RelChReceberVencer, true, ReportChoice::ChequeStatus, {},
         make([] { return layouts::chequesReceived(layouts::ChequeReport::Cleared); })},
        {QStringLiteral("rptrelgerenanal"), DatasetId::RelGerenAnal, true, ReportChoice::None, {},
         make([] { return layouts::managementResult(); })},
        {QStringLiteral("rptmovcaixa"), DatasetId::MovCaixa, true, ReportChoice::None, {},
         make([] { return layouts::movements(QStringLiteral("Movimento de caixa")); })},
        {QStringLiteral("rptmovbanco"), DatasetId::MovBanco, true, ReportChoice::None, {},
         make([] { return layouts::movements(QStringLiteral("Movimento bancário")); })},
        {QStringLiteral("rptrelresumocx"), DatasetId::RelResumoCaixa, true, ReportChoice::None, {},
         make([] { return layouts::salesSummary(); })},
        {QStringLiteral("rptRecibo"), DatasetId::Recibo, false, ReportChoice::None, {},
         make([] { return layouts::receiptList(QStringLiteral("Recibo")); })},
        {QStringLiteral("rptRecibo1via"), DatasetId::Recibo, false, ReportChoice::None, {},
         make([] { return layouts::receiptList(QStringLiteral("Recibo")); })},
        {QStringLiteral("rptReemRecibo"), DatasetId::ReemRecibo, false, ReportChoice::None, {},
         make([] { return layouts::receiptList(QStringLiteral("Reemissão de recibo")); })},
        {QStringLiteral("rptRetornoBancario240"), std::nullopt, false, ReportChoice::None, {},
         make([] { return layouts::returnList(); })},
    };
}

} // namespace

// A function-local static is initialised once even if first called from several threads, and the
// reference stays valid to the end of the program.
const std::vector<ReportEntry>& reportCatalogue()
{
    static const std::vector<ReportEntry> entries = build();
    return entries;
}

// Linear search in catalogue order; the first match wins. Example: "  RPTCONTREC " finds
// rptcontrec. The returned pointer points into the static catalogue, so it never dangles.
const ReportEntry* findReport(const QString& name)
{
    for (const ReportEntry& e : reportCatalogue())
        if (e.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// Builds the message shown when findReport returns null, with the name as given.
QString reportNotFound(const QString& name)
{
    return QStringLiteral("Relatório não encontrado: %1").arg(name);
}

} // namespace fin::reports
