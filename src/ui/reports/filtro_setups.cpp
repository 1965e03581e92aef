/*
 * Defines the table of report parameter windows as ReportFilterSetup values composed from small
 * helpers, each taking a setup by value and returning a changed copy. The table is built once on
 * first use and kept in a function-local static. Pointers and references into it, such as those
 * captured when the windows are registered, therefore stay valid for the rest of the program.
 * Lookup matches either the window name or the menu command, and chequeReportFor maps a cheque
 * status to its report.
 */
#include "ui/reports/filtro.h"

namespace fin::ui {

namespace {

using C = finance::ReportChoice;
using N = ReportFilterSetup::DateNames;

// The base entry: no choice, DatInicio parameter names, dates only, not current month, and an "OK"
// confirm button.
ReportFilterSetup setup(const char* handler, const char* window, const QString& caption, const char* report)
{
    ReportFilterSetup s;
    s.handler = QString::fromLatin1(handler);
    s.window = QString::fromLatin1(window);
    s.caption = caption;
    s.report = QString::fromLatin1(report);
    return s;
}

// Sets the choice, its label, and the text parameter name that receives the code.
ReportFilterSetup with(ReportFilterSetup s, C choice, const QString& label, const char* param)
{
    s.choice = choice;
    s.choiceLabel = label;
    s.codeParam = QString::fromLatin1(param);
    return s;
}

ReportFilterSetup dated(ReportFilterSetup s, N names, bool dateTime = false)
{
    s.dateNames = names;
    s.dateTime = dateTime;
    return s;
}

ReportFilterSetup printing(ReportFilterSetup s)
{
    s.confirm = QStringLiteral("Imprimir");
    return s;
}

// Grouping always comes with the document type choice; the non-empty by-customer report is what
// makes the window show the radio buttons.
ReportFilterSetup grouped(ReportFilterSetup s, const char* byCustomer)
{
    s.reportByCustomer = QString::fromLatin1(byCustomer);
    return with(std::move(s), C::DocumentType, QStringLiteral("Tipo de Documento a ser pesquisado"), "cod_tp_pgto");
}

// Current-month dates, upper-case parameter names and an "Imprimir" button.
ReportFilterSetup monthly(ReportFilterSetup s)
{
    s.currentMonth = true;
    return printing(dated(std::move(s), N::DtInicioUpper));
}

std::vector<ReportFilterSetup> build()
{
    // The order here is the order of reportFilterSetups, and a lookup returns the first entry that
    // matches.
    return {
        setup("titulosapagarporvencimento1Click", "Tfrm_filtro", QStringLiteral("Rel. contas a pagar"), "rptcontpagar"),
        setup("titulosareceberporvencimento1Click", "Tfrm_contrec", QStringLiteral("Rel. contas a receber"), "rptcontrec"),
        dated(with(setup("tulospagos1Click", "Tfrm_contaspagas",
                        QStringLiteral("Relatório de contas pagas por data de baixa."), "rptcontaspagas"),
                   C::Bank, QStringLiteral("Banco"), "cod_banco"),
              N::DatInicio, true),
        dated(with(setup("tulospagospordatadepagamento1Click", "Tfrm_contpagdatpag",
                        QStringLiteral("Rel. Contas pagas por data de pagamento"), "rptcontpagdatpag"),
                   C::Bank, QStringLiteral("Banco"), "cod_banco"),
              N::DatInicio, true),
        with(setup("titulosapagarporfornecedor1Click", "Tfrm_contapagforn",
                  QStringLiteral("Relat. de contas a pagar por fornecedor"), "rptcontaspagarforn"),
             C::Supplier, QStringLiteral("Fornecedor a ser pesquisado :"), "cod_forn"),
        dated(setup("ChequesemAberto1Click", "Tfrm_rel_ch_pagar", QStringLiteral("Rel. Cheques a pagar"), "rptchpagar"),
              N::DtInicial),
        dated(setup("tulosrecebidos1Click", "Tfrm_contasrecebidas", QStringLiteral("Relatório contas recebidas"),
                   "rptcontasrecebidas"),
              N::DatInicio, true),
        dated(setup("tulosrecebidospordatadepagamento1Click", "Tfrm_contrecdatpag",
                   QStringLiteral("Rel. Contas recebidas por data pagamento"), "rptcontrecdatpag"),
              N::DatInicio, true),
        with(setup("tulosareceberporcliente1Click", "Tfrm_contareccliente",
                  QStringLiteral("Relátorio de contas a receber por cliente."), "rptcontareccliente"),
             C::Customer, QStringLiteral("Cliente a ser pesquisado :"), "cod_cliente"),
        with(setup("tulosareceberporvendedor1Click", "Tfrm_contarecvendedor",
                  QStringLiteral("Relatorio de contas a receber por vendedor"), "rptcontarecvendedor"),
             C::Seller, QStringLiteral("Vendedor a ser pesquisado :"), "cod_vendedor"),
        printing(grouped(setup("tulosareceberportipodedocumento1Click", "Tfrm_contarectpdoc",
                              QStringLiteral("Títulos a receber por tipo de documento por emissão"), "rptcontarectpdoc"),
                         "rptcontarectpdocclie")),
        printing(grouped(setup("tulosareceberportipodedocumento2Click", "Tfrm_contarectpdocvenc",
                              QStringLiteral("Títulos a receber por tipo de documento por vencimento"),
                              "rptcontarectpdocvenc"),
                         "rptcontarectpdocclievenc")),
        [] {
            // The cheque entry sets its choice fields directly. Its report name is replaced at
            // confirm by the one chequeReportFor picks from the status.
            ReportFilterSetup s = dated(setup("Chequesemaberto2Click", "Tfrm_rel_ch_receber",
                                            QStringLiteral("Rel. de cheques a receber"), "rptchreceber"),
                                       N::DtInicial);
            s.choice = C::ChequeStatus;
            s.choiceLabel = QStringLiteral("Situação do cheque");
            s.codeParam = QStringLiteral("status");
            return s;
        }(),
        printing(dated(setup("Resultadoanaltico1Click", "Tfrm_rel_gerencias", QStringLiteral("Rel. resultado gerencial"),
                            "rptrelgerenanal"),
                       N::DtInicioUpper)),
        monthly(setup("Relatrio1Click", "Tfrm_rel_mov_caixa", QStringLiteral("Relatório Movimento Caixa"), "rptmovcaixa")),
        monthly(setup("Relatrio2Click", "Tfrm_rel_mov_banco", QStringLiteral("Relatório Movimento Banco"), "rptmovbanco")),
        printing(dated(setup("ResumoDiriodeVenda1Click", "Tfrm_rel_resumo_cx", QStringLiteral("frm_rel_resumo_cx"),
                            "rptrelresumocx"),
                       N::DtInicioUpper)),
    };
}

} // namespace

const std::vector<ReportFilterSetup>& reportFilterSetups()
{
    // Initialised once, on the first call; the vector is never changed afterwards, so its elements
    // keep their addresses.
    static const std::vector<ReportFilterSetup> setups = build();
    return setups;
}

// Window names and handlers are both checked against the same string. The first match wins, and no
// match gives nullptr.
const ReportFilterSetup* reportFilterSetup(const QString& windowOrHandler)
{
    for (const ReportFilterSetup& s : reportFilterSetups())
        if (s.window == windowOrHandler || s.handler == windowOrHandler)
            return &s;
    return nullptr;
}

// Exact, case-sensitive comparison: any other text, including an empty one, gets the compensated
// report.
QString chequeReportFor(const QString& status)
{
    if (status == u"Aberto")
        return QStringLiteral("rptchreceber");
    if (status == u"Devolvido")
        return QStringLiteral("rptchrecdevolvido");
    return QStringLiteral("rptchreccompensado");
}

} // namespace fin::ui
