/*
 * Holds the main menu as one ordered table of entries, each giving its top-level menu, an optional
 * submenu, the caption, a handler name and a CommandKind. It also derives each top-level caption's
 * keyboard mnemonic. The main window walks the table once to build its menu bar, and again on
 * every command to learn how a handler behaves. An item's position and behaviour are therefore
 * both set here. The mnemonic look-up matches captions by exact text, so the strings here and in
 * menuCaptionWithMnemonic must change together.
 */
#include "ui/app/menu_table.h"

namespace fin::ui {

// The table is a function-local static, built on the first call and kept for the program's
// lifetime. The returned reference, and pointers into its entries, therefore stay valid, and every
// call returns the same vector.
const std::vector<MenuEntry>& mainMenuTable()
{
    using K = CommandKind;
    // These locals only feed the first initialization. Each must equal its key in
    // menuCaptionWithMnemonic letter for letter, or that menu gets no mnemonic. Entries sharing a
    // value land in one top-level menu.
    const QString pagar = QStringLiteral("Contas a pagar");
    const QString relPagar = QStringLiteral("Rel. contas a pagar");
    const QString receber = QStringLiteral("Contas a rebecer");
    const QString relReceber = QStringLiteral("Rel. contas a receber");
    const QString gerencial = QStringLiteral("Rel. resultado gerencial");
    const QString caixa = QStringLiteral("Caixa");
    const QString banco = QStringLiteral("Banco");
    // Order matters: a top-level menu or submenu appears when its first entry is met, and items
    // follow in table order. Each separator has its own handler name, so runCommand can find it;
    // its kind has no case there, so it does nothing.
    static const std::vector<MenuEntry> table = {
        {QStringLiteral("Arquivo"), {}, QStringLiteral("Sair"), QStringLiteral("Sair1Click"), K::Quit},

        {pagar, {}, QStringLiteral("Cadastro de título"), QStringLiteral("Cadastro1Click"), K::WindowStrict},
        {pagar, {}, QStringLiteral("Suspensão de Título"), QStringLiteral("Containativa1Click"), K::Message},
        {pagar, {}, QStringLiteral("Consulta, altera, baixa."), QStringLiteral("Consulta1Click"), K::WindowStrict},
        {pagar, {}, QStringLiteral("Cadastro de Cheque Emitido"), QStringLiteral("CadastrodeChequeEmitido1Click"), K::WindowStrict},
        {pagar, {}, QStringLiteral("Ficha Financeira Fornecedor"), QStringLiteral("FichaFinanceira1Click"), K::Window},

        {relPagar, {}, QStringLiteral("Titulos a pagar por vencimento"), QStringLiteral("titulosapagarporvencimento1Click"), K::Report},
        {relPagar, {}, QStringLiteral("Títulos pagos por data de movimento (Baixa)"), QStringLiteral("tulospagos1Click"), K::Report},
        {relPagar, {}, QStringLiteral("Títulos pagos por data de pagamento"), QStringLiteral("tulospagospordatadepagamento1Click"), K::Report},
        {relPagar, {}, QStringLiteral("Títulos a pagar por fornecedor"), QStringLiteral("titulosapagarporfornecedor1Click"), K::Report},
        {relPagar, QStringLiteral("Cheques"), QStringLiteral("Cheques em aberto"), QStringLiteral("ChequesemAberto1Click"), K::Report},
        {relPagar, QStringLiteral("Cheques"), QStringLiteral("Cheques pagos"), QStringLiteral("Chequespagos1"), K::Inert},

        {receber, {}, QStringLiteral("Cadastro de título"), QStringLiteral("Cadastro2Click"), K::WindowStrict},
        {receber, {}, QStringLiteral("Ficha Financeira Cliente"), QStringLiteral("fichafinClick"), K::Window},
        {receber, {}, QStringLiteral("Consulta, altera, abate e baixa"), QStringLiteral("Consulta2Click"), K::Window},
        {receber, {}, QStringLiteral("Recebe Título com  Cheque"), QStringLiteral("RecebeTtulocomCheque1Click"), K::Window},
        {receber, {}, QStringLiteral("Consultar Título Pelo Nosso Número"), QStringLiteral("ConsultarpeloNossoNmero1Click"), K::Window},
        {receber, {}, QStringLiteral("Baixa por grupo"), QStringLiteral("Baixaporgrupo1"), K::Inert},
        {receber, {}, QStringLiteral("Baixa retorno banco"), QStringLiteral("Baixaretornobanco1"), K::Hidden},
        {receber, {}, kSeparatorCaption, QStringLiteral("N1"), K::Separator},
        {receber, {}, QStringLiteral("Gerar arquivo de remessa (Cnab 400)"), QStringLiteral("Geraremessa1Click"), K::Window},
        {receber, {}, QStringLiteral("Processar retorno bancário (Cnab 400)"), QStringLiteral("Processarretornobanc1Click"), K::Window},
        {receber, {}, kSeparatorCaption, QStringLiteral("N2"), K::Separator},
        {receber, {}, QStringLiteral("Gerar arquivo de remessa (Cnab 240)"), QStringLiteral("GeraarquivoderemessaCnab2401Click"), K::Window},
        {receber, {}, QStringLiteral("Processar retorno bancário (Cnab 240)"), QStringLiteral("ProcessarretornobancrioCnab2401Click"), K::Window},
        {receber, {}, kSeparatorCaption, QStringLiteral("N3"), K::Separator},
        {receber, {}, QStringLiteral("Cadastro de Cheque Recebido"), QStringLiteral("CadastrodeChequeRecebido1Click"), K::WindowStrict},
        {receber, {}, QStringLiteral("Manutenção de cheques"), QStringLiteral("Manutenodecheques1Click"), K::Window},
        {receber, {}, QString(), QStringLiteral("N4"), K::Inert},

        {relReceber, {}, QStringLiteral("Títulos a receber por vencimento"), QStringLiteral("titulosareceberporvencimento1Click"), K::Report},
        {relReceber, {}, QStringLiteral("Títulos recebidos por data de movimentação"), QStringLiteral("tulosrecebidos1Click"), K::Report},
        {relReceber, {}, QStringLiteral("Títulos recebidos por data de pagamento"), QStringLiteral("tulosrecebidospordatadepagamento1Click"), K::Report},
        {relReceber, {}, QStringLiteral("Títulos a receber por cliente"), QStringLiteral("tulosareceberporcliente1Click"), K::Report},
        {relReceber, {}, QStringLiteral("Títulos a receber por vendedor"), QStringLiteral("tulosareceberporvendedor1Click"), K::Report},
        {relReceber, {}, QStringLiteral("Títulos a receber por tipo de documento e data de emissão"), QStringLiteral("tulosareceberportipodedocumento1Click"), K::Report},
        {relReceber, {}, QStringLiteral("Títulos a receber por tipo de documento e data vencimento"), QStringLiteral("tulosareceberportipodedocumento2Click"), K::Report},
        {relReceber, QStringLiteral("Movimentação de Cheques"), QStringLiteral("Cheques por situação"), QStringLiteral("Chequesemaberto2Click"), K::Report},

        {gerencial, {}, QStringLiteral("Resultado analítico"), QStringLiteral("Resultadoanaltico1Click"), K::Report},
        {gerencial, {}, QStringLiteral("Resultado sintético"), QStringLiteral("Resultadosinttico1"), K::Inert},

        {caixa, {}, QStringLiteral("Movimento"), QStringLiteral("Movimento1Click"), K::Window},
        {caixa, {}, QStringLiteral("Relatório"), QStringLiteral("Relatrio1Click"), K::Report},
        {caixa, {}, QStringLiteral("Fluxo"), QStringLiteral("Fluxo1"), K::Inert},
        {caixa, {}, QStringLiteral("Resumo Diário de Venda"), QStringLiteral("ResumoDiriodeVenda1Click"), K::Report},
        {caixa, {}, QStringLiteral("Emitir Recibo Avulso"), QStringLiteral("EmitirReciboAvulso1Click"), K::Window},

        {banco, {}, QStringLiteral("Movimento"), QStringLiteral("Movimento2Click"), K::Window},
        {banco, {}, QStringLiteral("Relatório"), QStringLiteral("Relatrio2Click"), K::Report},
        {banco, {}, QStringLiteral("Res.Saldo"), QStringLiteral("ResSaldo1"), K::Hidden},
    };
    return table;
}

// Looks the caption up in a fixed list of (caption, index) pairs and inserts '&' before the
// character at that index, which Qt reads as the mnemonic.
QString menuCaptionWithMnemonic(const QString& menu)
{
    // The letter of each menu; the captions themselves stay as they are.
    static const std::pair<const char16_t*, int> kLetters[] = {
        {u"Arquivo", 0},                    // A
        {u"Contas a pagar", 9},             // P
        {u"Rel. contas a pagar", 2},        // L
        {u"Contas a rebecer", 9},           // R
        {u"Rel. contas a receber", 1},      // E
        {u"Rel. resultado gerencial", 15},  // G
        {u"Caixa", 0},                      // C
        {u"Banco", 0},                      // B
    };
    // Example: "Rel. contas a pagar" has index 2, so '&' goes before 'l' and the caption becomes
    // "Re&l. contas a pagar"; "Caixa" at 0 becomes "&Caixa". The comparison is exact and
    // case-sensitive.
    for (const auto& [caption, letter] : kLetters)
        if (menu == QStringView(caption))
            return QString(menu).insert(letter, u'&');
    // A caption not in the list comes back unchanged, with no mnemonic.
    return menu;
}

} // namespace fin::ui
