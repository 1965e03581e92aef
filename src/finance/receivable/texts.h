/*
 * Fixes the width of receivable observation texts, the field names that receivable refusals carry
 * in common::UserError field(), and every message the receivable windows show. Messages ending in
 * ": " get a code appended by the caller. Those with %1 to %5 are filled with QString::arg.
 * titleChanged and titleBusy refer to the payable texts, so both modules show one wording.
 */
#pragma once

#include "finance/payable/texts.h"

#include <QString>

namespace fin::finance {

// DES_OBS of a title and of its history rows, and the reasons of the changes.
inline constexpr int kReceivableTextWidth = 80;

// The names the receivable operations give a refused field (common::UserError
// field()); each window binds its controls to them.
struct ReceivableFields {
    // Entry, and the search panels of the query and the customer record.
    static inline const QString codEmp = QStringLiteral("codEmp");
    // A refusal names its field by this string and the window finds its control by the same
    // string, so a value changed here must change in the window too.
    static inline const QString codDoc = QStringLiteral("codDoc");
    static inline const QString codParc = QStringLiteral("codParc");
    static inline const QString tipPgto = QStringLiteral("tipPgto");
    static inline const QString codCliente = QStringLiteral("codCliente");
    static inline const QString codVendedor = QStringLiteral("codVendedor");
    static inline const QString datVencimento = QStringLiteral("datVencimento");
    static inline const QString codNotaFiscal = QStringLiteral("codNotaFiscal");
    static inline const QString vlrFatura = QStringLiteral("vlrFatura");
    static inline const QString vlrAbatimento = QStringLiteral("vlrAbatimento");
    static inline const QString vlrTitulo = QStringLiteral("vlrTitulo");
    static inline const QString vlrJuroDiario = QStringLiteral("vlrJuroDiario");
    // This is the entry page's fine; the receipt page's fine is vlrMultaBaixa, as validate uses.
    static inline const QString vlrMulta = QStringLiteral("vlrMulta");
    static inline const QString desObs = QStringLiteral("desObs");
    // The entry page's account choice, kept apart from the three receipt-page account fields
    // below.
    static inline const QString contaCorrente = QStringLiteral("contaCorrente");

    // "Baixar título" page.
    static inline const QString vlrMultaBaixa = QStringLiteral("vlrMultaBaixa");
    static inline const QString vlrJuro = QStringLiteral("vlrJuro");
    static inline const QString vlrPago = QStringLiteral("vlrPago");
    // Both dates are read only when no receipt type is chosen; otherwise only the chosen type's
    // date is read.
    static inline const QString dataPagto = QStringLiteral("dataPagto");
    static inline const QString dataPagtoParcial = QStringLiteral("dataPagtoParcial");
    // Missing receipt bank data is reported on codBanco, while an unknown account is reported on
    // codContaCorrente, as requireReferences does.
    static inline const QString codBanco = QStringLiteral("codBanco");
    static inline const QString codAgencia = QStringLiteral("codAgencia");
    static inline const QString codContaCorrente = QStringLiteral("codContaCorrente");
    static inline const QString codHistorico = QStringLiteral("codHistorico");
    static inline const QString complemento = QStringLiteral("complemento");

    // "Alterar vencimento" and "Alterar valor" pages.
    static inline const QString novoVencimento = QStringLiteral("novoVencimento");
    static inline const QString motivoVencimento = QStringLiteral("motivoVencimento");
    static inline const QString novoValor = QStringLiteral("novoValor");
    static inline const QString motivoValor = QStringLiteral("motivoValor");

    // The supplier record and the query by bank title number.
    static inline const QString codFornecedor = QStringLiteral("codFornecedor");
    static inline const QString nossoNumero = QStringLiteral("nossoNumero");
};

// Texts the receivable windows show, character for character.
struct ReceivableTexts {
    // Entry.
    static inline const QString missingData = QStringLiteral("É necessario preencher todos os dados");
    static inline const QString registered = QStringLiteral("Título cadastrado com sucesso ...");

    // Searches.
    static inline const QString searchFieldsEmpty =
        QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ...");
    // The message a record search returns when nothing matches, per RecordSearchResult.
    static inline const QString notFound = QStringLiteral("Título não encontrado !");
    static inline const QString nothingFound = QStringLiteral("Não foi encontrado nenhum dado para a pesquisa !");

    // Receipt and changes.
    static inline const QString belowTitle = QStringLiteral("Valor a pagar não pode ser menor que o título");
    // belowTitle applies only to a total receipt, and aboveTitle only when verificaValor is set.
    static inline const QString aboveTitle = QStringLiteral("Valor a pagar não pode ser maior que o título");
    // Returned in SettleReceivableTitle's outcome together with the key of its rows.
    static inline const QString settled = QStringLiteral("Título baixado com sucesso");
    static inline const QString dueDateChanged = QStringLiteral("Data de vencimento alterada com sucesso");
    static inline const QString valueChanged = QStringLiteral("Abatimento do título efetuado com sucesso");
    static inline const QString defaultComplement = QStringLiteral("RECEBIMENTO DE CLIENTE");
    static inline const QString dueDateReasonPrompt = QStringLiteral("DIGITE AQUI O MOTIVO DA ALTERAÇÃO.");

    // Financial records.
    static inline const QString reclassified = QStringLiteral("Conta reclassificada com sucesso.");
    static inline const QString chequesLabel = QStringLiteral("Cheques referente ao título");

    // Checks of our own, where the screens had none.
    static inline const QString duplicate =
        QStringLiteral("Título já cadastrado com estes dados!\nPortanto não será inserido novamente.");
    static inline const QString noAccountChosen = QStringLiteral(
        "Escolha a conta corrente de cobrança do título em \"Banco/agencia/conta corrente\". Nada foi gravado.");
    // The placeholders run bank, agency, account, in the order the text reads.
    static inline const QString unknownBankAccount =
        QStringLiteral("Conta corrente não cadastrada: banco %1, agência %2, conta %3. Nada foi gravado.");
    // Here %3 is the account and %1, %2 are the bank and agency, so the arg calls follow the
    // placeholder numbers, not the reading order. %4 is the stored value, shown in quotes.
    static inline const QString badLastNumber = QStringLiteral(
        "O último nosso número da conta corrente %3 (banco %1, agência %2) está vazio ou não é um número inteiro: "
        "\"%4\". Corrija o cadastro da conta. Nada foi gravado.");
    // Same placeholder order as badLastNumber, without %4; the limit is twenty digits.
    static inline const QString numberTooLong = QStringLiteral(
        "O próximo nosso número da conta corrente %3 (banco %1, agência %2) passaria de 20 dígitos. Nada foi gravado.");
    static inline const QString numberNotAdvanced = QStringLiteral(
        "O nosso número da conta corrente %3 (banco %1, agência %2) não pôde ser avançado. Nada foi gravado.");
    static inline const QString accountBusy = QStringLiteral(
        "A conta corrente está sendo usada por outra estação para gravar um título. Nada foi gravado; tente novamente.");
    // Texts ending in ": " are completed by appending the offending code, as requireReferences
    // does with unknownCreditHistory.
    static inline const QString unknownCompany = QStringLiteral("Empresa não cadastrada: ");
    static inline const QString unknownCustomer = QStringLiteral("Cliente não cadastrado nesta empresa: ");
    static inline const QString unknownSeller = QStringLiteral("Vendedor não cadastrado nesta empresa: ");
    static inline const QString unknownDocType = QStringLiteral("Tipo de documento não cadastrado nesta empresa: ");
    static inline const QString invalidDueDate = QStringLiteral("Data de vencimento inválida");
    static inline const QString descontoNegative = QStringLiteral("Valor de desconto não pode ser menor que 0 ");
    static inline const QString juroNegative = QStringLiteral("Valor do juro não pode ser menor que 0 ");
    static inline const QString multaNegative = QStringLiteral("Valor da multa não pode ser menor que 0 ");
    // The amount check in validate. A blank amount ends here as zero unless belowTitle fires
    // first.
    static inline const QString receivedNotPositive = QStringLiteral("Valor recebido tem que ser maior que 0,00");
    // Quotes the screen label of the field to fill, so it must follow any change of that label.
    static inline const QString totalDateRequired =
        QStringLiteral("Informe a data do pagamento total em \"Data pagto. :\"");
    static inline const QString partialDateRequired =
        QStringLiteral("Informe a data do pagamento parcial em \"Data pagto. Parcial :\"");
    static inline const QString historyRequired = QStringLiteral("Código do histórico financeiro é obrigatório");
    static inline const QString unknownCreditHistory =
        QStringLiteral("Histórico financeiro de crédito não cadastrado: ");
    // Passed to parseSettlementAccount in validate as its refusal for a Banco receipt.
    static inline const QString bankDataRequired = QStringLiteral("Código do banco, agência e conta são obrigatórios");
    static inline const QString unknownReceiptAccount =
        QStringLiteral("Conta corrente não cadastrada para este banco e agência");
    static inline const QString valueNotPositive = QStringLiteral("Valor do título tem que ser maior que 0,00");
    // This one points to the Consultar page, while noRecordTitleSelected points to the record
    // list.
    static inline const QString noTitleSelected =
        QStringLiteral("Nenhum título selecionado. Pesquise e escolha o título na página Consultar.");
    static inline const QString noRecordTitleSelected =
        QStringLiteral("Nenhum título selecionado. Pesquise e escolha o título na lista.");
    static inline const QString noManagementAccount =
        QStringLiteral("Nenhuma conta gerencial escolhida. Nada foi alterado.");
    static inline const QString unknownManagementAccount = QStringLiteral("Conta gerencial não cadastrada: ");
    // Five placeholders: title, parcel and document type of the payable, then %4 and %5 for the
    // management account.
    static inline const QString confirmReclassify =
        QStringLiteral("Reclassificar o título %1, parcela %2, tipo de documento %3, para a conta gerencial %4 - %5?");
    static inline const QString recordChanged = QStringLiteral(
        "Este título foi alterado ou excluído em outra estação depois da pesquisa. Nada foi alterado. "
        "Pesquise novamente.");
    // References, not copies: the guard in updateListedTitle shows exactly the payable wording,
    // and a change there reaches both modules.
    static inline const QString& titleChanged = PayableTexts::titleChanged;
    static inline const QString& titleBusy = PayableTexts::titleBusy;
};

} // namespace fin::finance
