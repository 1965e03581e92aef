/*
 * Builds the receivable layouts as data, on the helpers defined with the payable layouts.
 * openReceivables shares one column list among three groupings, and receivableHistory picks its
 * group field from a flag. chequesReceived starts from seven shared columns, appends the ones each
 * cheque report needs and always ends with the Valor column. All three are landscape.
 */
#include "reports/layouts.h"

namespace fin::reports::layouts {

std::unique_ptr<ReportLayout> openReceivables(const QString& title, ReceivableGrouping grouping)
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = title;
    l->orientation = QPageLayout::Landscape;
    // Twelve columns; the last, Saldo, is VLR_TITULO minus VLR_RECEBIDO rather than a field of its
    // own.
    l->columns = {
        integer("COD_EMP", QStringLiteral("Emp."), 11),
        integer("COD_DOC", QStringLiteral("Doc."), 15),
        integer("COD_PARC", QStringLiteral("Parc."), 11),
        named("COD_CLIENTE", "NOM_RAZAO_SOCIAL", QStringLiteral("Cliente"), 62),
        text("NOM_VENDEDOR", QStringLiteral("Vendedor"), 30),
        text("DES_TIP_DOC", QStringLiteral("Tipo doc."), 28),
        integer("COD_NOTA_FISCAL", QStringLiteral("NF"), 14),
        date("DAT_CADASTRO", QStringLiteral("Emissão"), 22),
        date("DAT_VENCIMENTO", QStringLiteral("Vencimento"), 25),
        money("VLR_TITULO", QStringLiteral("Valor título"), 25),
        money("VLR_RECEBIDO", QStringLiteral("Recebido"), 25),
        difference("VLR_TITULO", "VLR_RECEBIDO", QStringLiteral("Saldo"), 25),
    };
    // Built once, so DueDate and EntryThenDueDate share the same due-date group.
    const Group byDueDate = group("DAT_VENCIMENTO", QStringLiteral("Vencimento: "), QStringLiteral("Total do vencimento"));
    switch (grouping) {
    case ReceivableGrouping::DueDate:
        l->groups = {byDueDate};
        break;
    case ReceivableGrouping::EntryThenDueDate:
        // Two levels: DAT_CADASTRO, the Emissão column, listed before the due-date group.
        l->groups = {group("DAT_CADASTRO", QStringLiteral("Emissão: "), QStringLiteral("Total da emissão")), byDueDate};
        break;
    case ReceivableGrouping::Customer:
        // Groups by NOM_RAZAO_SOCIAL, the name half of the Cliente column, not by COD_CLIENTE.
        l->groups = {group("NOM_RAZAO_SOCIAL", QStringLiteral("Cliente: "), QStringLiteral("Total do cliente"))};
        break;
    }
    return l;
}

std::unique_ptr<ReportLayout> receivableHistory(const QString& title, bool byPaymentDate)
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = title;
    l->orientation = QPageLayout::Landscape;
    // Widths sum to 293, and the 38 given to the Movimento moment makes it the widest date column
    // here.
    l->columns = {
        moment("COD_HISTORICO", QStringLiteral("Movimento"), 38),
        text("DES_EVENTO", QStringLiteral("Evento"), 30),
        integer("COD_EMP", QStringLiteral("Emp."), 11),
        integer("COD_DOC", QStringLiteral("Doc."), 15),
        integer("COD_PARC", QStringLiteral("Parc."), 11),
        named("COD_CLIENTE", "NOM_RAZAO_SOCIAL", QStringLiteral("Cliente"), 52),
        date("DAT_VENCIMENTO", QStringLiteral("Vencimento"), 25),
        date("DAT_PGTO_TOTAL", QStringLiteral("Pagamento"), 22),
        text("DES_OBS", QStringLiteral("Observação"), 34),
        money("VLR_TITULO", QStringLiteral("Valor título"), 25),
        money("VLR_RECEBIDO", QStringLiteral("Valor recebido"), 30),
    };
    // Same choice as payments: the DAT_PGTO_TOTAL date, or the COD_HISTORICO moment with datePart
    // set.
    l->groups = {byPaymentDate
                     ? group("DAT_PGTO_TOTAL", QStringLiteral("Pagamento em "), QStringLiteral("Total recebido em"))
                     : group("COD_HISTORICO", QStringLiteral("Movimento em "), QStringLiteral("Total do dia"), true)};
    return l;
}

std::unique_ptr<ReportLayout> chequesReceived(ChequeReport which)
{
    auto l = std::make_unique<BandedLayout>();
    // reportTitle stays unset until the switch picks one.
    l->orientation = QPageLayout::Landscape;
    l->columns = {
        date("DAT_VENCIMENTO", QStringLiteral("Vencimento"), 25),
        date("DATA_EMISSAO", QStringLiteral("Emissão"), 22),
        integer("COD_BANCO", QStringLiteral("Banco"), 14),
        integer("COD_AGENCIA", QStringLiteral("Agência"), 18),
        integer("COD_CONTA", QStringLiteral("Conta"), 18),
        integer("NUMERO_CHEQUE", QStringLiteral("Cheque"), 18),
        named("COD_CLIENTE", "NOM_RAZAO_SOCIAL", QStringLiteral("Cliente"), 62),
    };
    // Each case sets the title and appends its own middle columns; Returned adds four, two dates
    // and two reasons.
    switch (which) {
    case ChequeReport::Open:
        l->reportTitle = QStringLiteral("Cheques a receber em aberto");
        l->columns.push_back(text("OBSERVACAO", QStringLiteral("Observação"), 50));
        break;
    case ChequeReport::Returned:
        l->reportTitle = QStringLiteral("Cheques recebidos devolvidos");
        l->columns.push_back(date("DAT_PRIMEIRA_DEV", QStringLiteral("1ª devolução"), 30));
        l->columns.push_back(text("MOT_PRIMEIRA_DEV", QStringLiteral("Motivo"), 34));
        l->columns.push_back(date("DAT_SEGUNDA_DEV", QStringLiteral("2ª devolução"), 30));
        l->columns.push_back(text("MOT_SEGUNDA_DEV", QStringLiteral("Motivo"), 34));
        break;
    case ChequeReport::Cleared:
        l->reportTitle = QStringLiteral("Cheques recebidos compensados");
        l->columns.push_back(date("DAT_BAIXA", QStringLiteral("Compensação"), 30));
        l->columns.push_back(text("OBSERVACAO", QStringLiteral("Observação"), 44));
        break;
    }
    // Appended after the switch, so Valor is the last column in every case.
    l->columns.push_back(money("VLR_CHEQUE", QStringLiteral("Valor"), 26));
    // Every variant groups by STATUS.
    l->groups = {group("STATUS", QStringLiteral("Situação: "), QStringLiteral("Total da situação"))};
    return l;
}

} // namespace fin::reports::layouts
