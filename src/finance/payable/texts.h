/*
 * Holds the constants shared by the payable operations: the width of observation and reason texts,
 * the domain names of the fields that refusals point at, and the texts the windows show. Both
 * structs hold only static inline QStrings, so each name exists once for the whole program. That
 * lets AmountRule in entry.cpp keep references to them.
 */
#pragma once

#include <QString>

namespace fin::finance {

// DES_OBS, DES_OBS_TITULO and the reasons of the adjustments.
inline constexpr int kPayableTextWidth = 80;

// The fields of the payable operations by their domain names. A refused
// input (common::UserError) names one of these in field(); each window binds
// its control to the name (ui::bindField) so the cursor goes there.
struct PayableFields {
    // "Cadastro de título a pagar" and the search panel of the query window.
    static inline const QString codEmp = QStringLiteral("codEmp");
    // Duplicate refusals at entry are focused here, whether found by the procedure or by the
    // unique key.
    static inline const QString codDoc = QStringLiteral("codDoc");
    static inline const QString codParc = QStringLiteral("codParc");
    static inline const QString codTipDoc = QStringLiteral("codTipDoc");
    static inline const QString codFornecedor = QStringLiteral("codFornecedor");
    static inline const QString codComprador = QStringLiteral("codComprador");
    // A management-account code; the entry checks it against CONTA by code alone.
    static inline const QString codConta = QStringLiteral("codConta");
    static inline const QString datEmissao = QStringLiteral("datEmissao");
    static inline const QString datVencimento = QStringLiteral("datVencimento");
    static inline const QString vlrNotaFiscal = QStringLiteral("vlrNotaFiscal");
    static inline const QString vlrDesconto = QStringLiteral("vlrDesconto");
    static inline const QString vlrTitulo = QStringLiteral("vlrTitulo");
    static inline const QString vlrJuroDiario = QStringLiteral("vlrJuroDiario");
    // The entry's fine field; the settlement uses vlrMulta instead.
    static inline const QString perMulta = QStringLiteral("perMulta");
    static inline const QString desObs = QStringLiteral("desObs");

    // "Baixar título" page.
    static inline const QString vlrMulta = QStringLiteral("vlrMulta");
    static inline const QString vlrJuro = QStringLiteral("vlrJuro");
    static inline const QString vlrPago = QStringLiteral("vlrPago");
    static inline const QString dataPagto = QStringLiteral("dataPagto");
    // Refusals of missing bank data focus on codBanco, while an unknown account focuses on
    // codContaCorrente.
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
};

// Texts the payable windows show, character for character.
struct PayableTexts {
    // Entry.
    static inline const QString missingData = QStringLiteral("É necessario preencher todos os dados");
    // Shown both when PRC_RET_TITPG_CAD finds the identity and when the insert hits a unique-key
    // violation.
    static inline const QString duplicate =
        QStringLiteral("Título já cadastrado com estes dados!\nPortanto não será inserido novamente.");
    static inline const QString registered = QStringLiteral("Título cadastrado com sucesso ...");
    // Shown by the field check when the note value is under kMinimumValue; at save the same case
    // gives missingData.
    static inline const QString notaTooSmall = QStringLiteral("Valor da nota não pode ser menor ou igual a 0 ");
    // The only amount message whose refusal also clears the field.
    static inline const QString descontoNegative = QStringLiteral("Valor de desconto não pode ser menor que 0 ");
    static inline const QString tituloTooSmall = QStringLiteral("Valor do título não pode ser menor ou igual a 0. ");
    static inline const QString juroNegative = QStringLiteral("Valor do juro não pode ser menor que 0 ");
    static inline const QString multaNegative = QStringLiteral("Valor da multa não pode ser menor que 0 ");
    // Given only for a date after today.
    static inline const QString emissionInFuture = QStringLiteral("Data de emissão não pode ser maior que hoje ...");

    // Query.
    static inline const QString searchFieldsEmpty =
        QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ...");
    // Returned in the search result, not thrown, when the query finds no rows.
    static inline const QString notFound = QStringLiteral("Título não encontrado !");

    // Settlement and adjustments.
    static inline const QString bankDataRequired = QStringLiteral("Código do banco, agência e conta são obrigatórios");
    // The payment is compared with the title value; fine and interest are not added in.
    static inline const QString paidBelowTitle = QStringLiteral("Valor a pagar não pode ser menor que o título");
    static inline const QString settled = QStringLiteral("Título baixado com sucesso");
    static inline const QString dueDateChanged = QStringLiteral("Data de vencimento alterada com sucesso");
    static inline const QString valueChanged = QStringLiteral("Valor do titulo alterado com sucesso");
    static inline const QString defaultComplement = QStringLiteral("PAGTO AO FORNECEDOR");
    static inline const QString dueDateReasonPrompt = QStringLiteral("DIGITE AQUI O MOTIVO DA ALTERAÇÃO.");

    // Checks of our own, where the screens had none.
    static inline const QString invalidEmissionDate = QStringLiteral("Data de emissão inválida");
    static inline const QString invalidDueDate = QStringLiteral("Data de vencimento inválida");
    // These texts end in ": " so a value can follow. settle.cpp appends the history code to
    // unknownDebitHistory.
    static inline const QString unknownCompany = QStringLiteral("Empresa não cadastrada: ");
    static inline const QString unknownSupplier = QStringLiteral("Fornecedor não cadastrado: ");
    static inline const QString unknownDocType = QStringLiteral("Tipo de documento não cadastrado: ");
    static inline const QString unknownBuyer = QStringLiteral("Comprador não cadastrado: ");
    static inline const QString unknownAccount = QStringLiteral("Conta gerencial não cadastrada: ");
    // Shown when the insert meets a lock conflict, so the user knows nothing was stored.
    static inline const QString entryBusy =
        QStringLiteral("Outra estação está gravando um título com estes dados. Nada foi gravado; tente novamente.");
    static inline const QString invalidPaymentDate = QStringLiteral("Data de pagamento inválida");
    static inline const QString historyRequired = QStringLiteral("Código do histórico financeiro é obrigatório");
    static inline const QString unknownDebitHistory = QStringLiteral("Histórico financeiro de débito não cadastrado: ");
    static inline const QString unknownBankAccount =
        QStringLiteral("Conta corrente não cadastrada para este banco e agência");
    // Used by ChangePayableValue, which accepts zero.
    static inline const QString negativeValue = QStringLiteral("Valor do título não pode ser menor que 0");
    static inline const QString titleChanged = QStringLiteral(
        "Este título foi alterado ou baixado em outra estação depois da pesquisa. Nada foi gravado. Pesquise novamente.");
    static inline const QString noTitleSelected =
        QStringLiteral("Nenhum título selecionado. Pesquise e escolha o título na página Consulta.");
    static inline const QString titleBusy = QStringLiteral(
        "Este título está sendo alterado em outra estação. Nada foi gravado. Pesquise novamente.");
};

} // namespace fin::finance
