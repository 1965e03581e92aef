/*
 * Defines the column and group helpers that every layout file uses, plus the three payable
 * layouts. Each helper turns a Latin-1 field name into a Column or Group with one Format. named
 * and difference reuse the same fifth slot, one for the name field and one for the subtracted
 * field. The factories then fill BandedLayout objects, all landscape here.
 */
#include "reports/layouts.h"

namespace fin::reports::layouts {

Column text(const char* field, const QString& caption, double width)
{
    // Field names go through fromLatin1, so they must be single-byte text such as "COD_DOC".
    return Column{QString::fromLatin1(field), caption, width, Format::Text, {}, {}};
}

Column integer(const char* field, const QString& caption, double width)
{
    return Column{QString::fromLatin1(field), caption, width, Format::Integer, {}, {}};
}

Column money(const char* field, const QString& caption, double width)
{
    return Column{QString::fromLatin1(field), caption, width, Format::Money, {}, {}};
}

Column date(const char* field, const QString& caption, double width)
{
    return Column{QString::fromLatin1(field), caption, width, Format::Date, {}, {}};
}

Column moment(const char* field, const QString& caption, double width)
{
    return Column{QString::fromLatin1(field), caption, width, Format::DateTime, {}, {}};
}

Column named(const char* code, const char* name, const QString& caption, double width)
{
    // Format is Text, and the name field fills the same slot that difference uses for its
    // subtracted field.
    return Column{QString::fromLatin1(code), caption, width, Format::Text, QString::fromLatin1(name), {}};
}

Column difference(const char* field, const char* minus, const QString& caption, double width)
{
    // openReceivables passes VLR_TITULO and VLR_RECEBIDO, so a 500,00 title with 200,00 received
    // shows a Saldo of 300,00.
    return Column{QString::fromLatin1(field), caption, width, Format::Money, QString::fromLatin1(minus), {}};
}

Group group(const char* field, const QString& caption, const QString& footer, bool datePart, const char* nameField)
{
    // A null nameField becomes an empty QString, which is how a group with no name column is
    // recorded.
    return Group{QString::fromLatin1(field), caption, footer, nameField ? QString::fromLatin1(nameField) : QString(),
                 datePart};
}

std::unique_ptr<ReportLayout> openPayables(const QString& title)
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = title;
    l->orientation = QPageLayout::Landscape;
    // Nine columns summing to 267 relative units. The rows group by DAT_VENCIMENTO, a field with
    // no column of its own here.
    l->columns = {
        integer("COD_EMP", QStringLiteral("Emp."), 11),
        integer("COD_DOC", QStringLiteral("Doc."), 15),
        integer("COD_PARC", QStringLiteral("Parc."), 11),
        named("COD_FORNECEDOR", "NOM_RAZAO_SOCIAL", QStringLiteral("Fornecedor"), 70),
        text("DES_TIP_DOC", QStringLiteral("Tipo doc."), 30),
        date("DAT_EMISSAO", QStringLiteral("Emissão"), 22),
        text("DES_NOM", QStringLiteral("Comprador"), 32),
        text("DES_OBS", QStringLiteral("Observação"), 50),
        money("VLR_TITULO", QStringLiteral("Valor"), 26),
    };
    l->groups = {group("DAT_VENCIMENTO", QStringLiteral("Vencimento: "), QStringLiteral("Total do vencimento"))};
    return l;
}

std::unique_ptr<ReportLayout> payments(const QString& title, bool byPaymentDate)
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = title;
    l->orientation = QPageLayout::Landscape;
    // COD_HISTORICO is a moment, shown with date and time under Baixa.
    l->columns = {
        moment("COD_HISTORICO", QStringLiteral("Baixa"), 32),
        integer("COD_EMP", QStringLiteral("Emp."), 11),
        integer("COD_DOC", QStringLiteral("Doc."), 15),
        integer("COD_PARC", QStringLiteral("Parc."), 11),
        named("COD_FORNECEDOR", "NOM_RAZAO_SOCIAL", QStringLiteral("Fornecedor"), 62),
        integer("COD_BANCO_PAGTO", QStringLiteral("Banco"), 14),
        date("DAT_VENCIMENTO", QStringLiteral("Vencimento"), 25),
        date("DAT_PGTO_TOTAL", QStringLiteral("Pagamento"), 22),
        text("DES_OBS", QStringLiteral("Observação"), 44),
        money("VLR_TITULO", QStringLiteral("Valor título"), 25),
        money("VLR_PGTO", QStringLiteral("Valor pago"), 25),
    };
    // By payment date the group is the DAT_PGTO_TOTAL date. Otherwise it is COD_HISTORICO, a
    // moment column, with datePart set.
    l->groups = {byPaymentDate
                     ? group("DAT_PGTO_TOTAL", QStringLiteral("Pagamento em "), QStringLiteral("Total pago em"))
                     : group("COD_HISTORICO", QStringLiteral("Baixa em "), QStringLiteral("Total baixado em"), true)};
    return l;
}

std::unique_ptr<ReportLayout> chequesIssued()
{
    auto l = std::make_unique<BandedLayout>();
    l->reportTitle = QStringLiteral("Cheques emitidos em aberto");
    l->orientation = QPageLayout::Landscape;
    l->columns = {
        date("DAT_VENCIMENTO", QStringLiteral("Vencimento"), 25),
        date("DATA_EMISSAO", QStringLiteral("Emissão"), 22),
        integer("COD_BANCO", QStringLiteral("Banco"), 14),
        integer("COD_AGENCIA", QStringLiteral("Agência"), 18),
        integer("COD_CONTA", QStringLiteral("Conta"), 18),
        integer("NUMERO_CHEQUE", QStringLiteral("Cheque"), 18),
        named("COD_FORNECEDOR", "NOM_RAZAO_SOCIAL", QStringLiteral("Fornecedor"), 70),
        text("OBSERVACAO", QStringLiteral("Observação"), 50),
        money("VLR_CHEQUE", QStringLiteral("Valor"), 26),
    };
    // Rows group by STATUS, captioned "Situação", a field that is not among the columns.
    l->groups = {group("STATUS", QStringLiteral("Situação: "), QStringLiteral("Total da situação"))};
    return l;
}

} // namespace fin::reports::layouts
