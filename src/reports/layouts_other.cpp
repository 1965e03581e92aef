/*
 * Describes five banded layouts as plain data. Each factory fills a new BandedLayout with a title,
 * an orientation when landscape, a column list and group lines, then hands it back as a
 * ReportLayout. Nothing here reads rows, so the field names must match the columns of the rows
 * each layout is given.
 */
#include "reports/layouts.h"

namespace fin::reports::layouts {

std::unique_ptr<ReportLayout> managementResult()
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = QStringLiteral("Resultado gerencial analítico");
    // Widths are relative: these sum to 179, so Fornecedor takes 60/179, about a third of the
    // line.
    l->columns = {
        date("DAT_PGTO_TOTAL", QStringLiteral("Pagamento"), 22),
        integer("COD_DOC", QStringLiteral("Doc."), 15),
        integer("COD_PARC", QStringLiteral("Parc."), 11),
        named("COD_FORNECEDOR", "NOM_RAZAO_SOCIAL", QStringLiteral("Fornecedor"), 60),
        text("DES_OBS", QStringLiteral("Observação"), 45),
        money("VLR_PGTO", QStringLiteral("Valor pago"), 26),
    };
    // Two group levels, DES_GRUPO listed before DES_CONTA, each with its own total caption.
    l->groups = {group("DES_GRUPO", QStringLiteral("Grupo: "), QStringLiteral("Total do grupo")),
                 group("DES_CONTA", QStringLiteral("Conta: "), QStringLiteral("Total da conta"))};
    return l;
}

std::unique_ptr<ReportLayout> movements(const QString& title)
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = title;
    // COD_MOVIMENTO is shown as a moment with date and time, while DATA_MOVIMENTO groups the rows
    // per day.
    l->columns = {
        moment("COD_MOVIMENTO", QStringLiteral("Movimento"), 32),
        text("DES_HISTORICO", QStringLiteral("Histórico"), 30),
        text("DES_COMPLEMENTO", QStringLiteral("Complemento"), 58),
        text("TIPO_MOVIMENTO", QStringLiteral("Tipo"), 17),
        money("VLR_DEBITO", QStringLiteral("Débito"), 24),
        money("VLR_CREDITO", QStringLiteral("Crédito"), 24),
    };
    l->groups = {group("DATA_MOVIMENTO", QStringLiteral("Data: "), QStringLiteral("Total do dia"))};
    // One summary line, captioned "Saldo do período", built from the credit and debit fields in
    // that order.
    l->summary = {SummaryLine{QStringLiteral("Saldo do período"), QStringLiteral("VLR_CREDITO"), QStringLiteral("VLR_DEBITO")}};
    return l;
}

std::unique_ptr<ReportLayout> salesSummary()
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = QStringLiteral("Resumo diário de vendas");
    // No orientation is set here, so this keeps BandedLayout's own value, as do managementResult
    // and movements.
    l->columns = {
        integer("COD_NOTA_FISCAL", QStringLiteral("Nota fiscal"), 20),
        text("COD_SERIE", QStringLiteral("Série"), 10),
        named("COD_CLIENTE", "NOM_RAZAO_SOCIAL", QStringLiteral("Cliente"), 70),
        text("DES_COND_PGTO", QStringLiteral("Condição de pagamento"), 40),
        money("VLR_TOT_NOTA", QStringLiteral("Valor"), 26),
    };
    l->groups = {group("DAT_EMISSAO", QStringLiteral("Emissão: "), QStringLiteral("Total do dia")),
                 group("DES_TIP_DOC", QStringLiteral("Tipo de documento: "), QStringLiteral("Total do tipo"))};
    return l;
}

std::unique_ptr<ReportLayout> receiptList(const QString& title)
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = title;
    // Landscape for the two 88-unit name columns; the widths sum to 280.
    l->orientation = QPageLayout::Landscape;
    l->columns = {
        integer("COD_RECIBO", QStringLiteral("Recibo"), 13),
        date("DATA_MOVIMENTO", QStringLiteral("Data"), 20),
        text("NOME_CLIENTE", QStringLiteral("Pagador"), 88),
        text("NOME_EMPRESA", QStringLiteral("Recebedor"), 88),
        text("TEXTO_RECIBO", QStringLiteral("Referente a"), 45),
        money("VLR_MOVIMENTO", QStringLiteral("Valor"), 26),
    };
    // Emptied, so this list carries nothing in grandTotal.
    l->grandTotal.clear();
    return l;
}

std::unique_ptr<ReportLayout> returnList()
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = QStringLiteral("Retorno bancário");
    l->orientation = QPageLayout::Landscape;
    // Eleven columns whose widths sum to 297, so Cliente gets 59/297, about a fifth of the line.
    l->columns = {
        text("NOSSO_NUMERO", QStringLiteral("Nosso número"), 26),
        // A CNAB 240 document number has 15 digits.
        text("NUM_DOC", QStringLiteral("Núm. doc."), 35),
        named("COD_CLIENTE", "RAZAO_CLIENTE", QStringLiteral("Cliente"), 59),
        date("DT_VENCIMENTO", QStringLiteral("Vencimento"), 23),
        date("DT_OCORRENCIA", QStringLiteral("Processamento"), 30),
        date("DATA_CREDITO", QStringLiteral("Crédito"), 20),
        money("VALOR_TITULO", QStringLiteral("Vlr. título"), 22),
        money("VALOR_PAGO", QStringLiteral("Vlr. pago"), 22),
        money("VALOR_JUROS", QStringLiteral("Vlr. juros"), 20),
        money("VALOR_DESCONTO", QStringLiteral("Vlr. desc."), 20),
        money("VALOR_ABATIMENTO", QStringLiteral("Vlr. abat."), 20),
    };
    // Groups by occurrence code, with DESC_OCORRENCIA passed as the group's name field beside that
    // code.
    l->groups = {group("COD_MOT_OCORRENCIA", QStringLiteral("Ocorrência "), QStringLiteral("Total da ocorrência"), false,
                       "DESC_OCORRENCIA")};
    return l;
}

} // namespace fin::reports::layouts
