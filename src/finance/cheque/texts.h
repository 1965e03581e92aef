/*
 * Holds, as static inline QString constants, the field names a refused input carries and the
 * messages the cheque windows show, so an operation throwing common::UserError and the window
 * reacting to it agree on one spelling. ChequeFields values name the control the cursor goes back
 * to. ChequeTexts values are shown as they stand, or completed by appending a code or by
 * QString::arg on their numbered placeholders. Being C++17 inline variables, each constant has one
 * definition in the program and needs none elsewhere.
 */
#pragma once

#include <QString>

namespace fin::finance {

// The names the cheque operations give a refused field (common::UserError
// field()); each window binds its controls to them.
struct ChequeFields {
    // Each value spells its own member name. A window binds its control by that string, so the
    // name and the text must change together.
    static inline const QString codEmp = QStringLiteral("codEmp");
    static inline const QString codBanco = QStringLiteral("codBanco");
    static inline const QString codAgencia = QStringLiteral("codAgencia");
    static inline const QString codConta = QStringLiteral("codConta");
    static inline const QString numeroCheque = QStringLiteral("numeroCheque");
    static inline const QString codParte = QStringLiteral("codParte");       // supplier or customer
    static inline const QString codSegunda = QStringLiteral("codSegunda");   // buyer or salesman
    static inline const QString vlrCheque = QStringLiteral("vlrCheque");
    static inline const QString datVencimento = QStringLiteral("datVencimento");
    static inline const QString dataEmissao = QStringLiteral("dataEmissao");
    static inline const QString observacao = QStringLiteral("observacao");
    static inline const QString cpfCnpjEmitente = QStringLiteral("cpfCnpjEmitente");
    static inline const QString nomEmitente = QStringLiteral("nomEmitente");

    // Receiving titles with cheques.
    static inline const QString codCliente = QStringLiteral("codCliente");
    // The cash part of a receipt, the one shown on the Dinheiro line of differenceQuestion.
    static inline const QString vlrDinheiro = QStringLiteral("vlrDinheiro");

    // Cheque maintenance.
    static inline const QString novoVencimento = QStringLiteral("novoVencimento");
    static inline const QString motivoVencimento = QStringLiteral("motivoVencimento");
    static inline const QString dataBaixa = QStringLiteral("dataBaixa");
    static inline const QString novoValor = QStringLiteral("novoValor");
    static inline const QString motivoValor = QStringLiteral("motivoValor");
    // The first and second returns have separate date and reason fields, so a refusal points at
    // the return being recorded.
    static inline const QString dataDevolucao1 = QStringLiteral("dataDevolucao1");
    static inline const QString motivoDevolucao1 = QStringLiteral("motivoDevolucao1");
    static inline const QString dataDevolucao2 = QStringLiteral("dataDevolucao2");
    static inline const QString motivoDevolucao2 = QStringLiteral("motivoDevolucao2");
};

// Texts the cheque windows show, character for character.
struct ChequeTexts {
    // Registers.
    static inline const QString missingData = QStringLiteral("É necessario preencher todos os dados");
    static inline const QString registered = QStringLiteral("Cheque cadastrado com sucesso ...");
    // These three texts are written to STATUS; RegisterCheque stores "Aberto". Changing a spelling
    // makes new rows differ from rows already written.
    static inline const QString statusAberto = QStringLiteral("Aberto");
    static inline const QString statusCompensado = QStringLiteral("Compensado");
    static inline const QString statusDevolvido = QStringLiteral("Devolvido");

    // Searches.
    static inline const QString searchFieldsEmpty =
        QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ...");
    static inline const QString notFound = QStringLiteral("Título não encontrado !");

    // Receiving titles with cheques.
    static inline const QString noTitleMarked =
        QStringLiteral("Nenhum titulo selecionado para a baixa!\nSelecione um ou mais título para realizar a baixa.");
    static inline const QString noCheque = QStringLiteral("Obrigatório informar pelo menos um cheque!");
    // One message per missing cheque column, each naming its column, unlike missingData, which
    // covers all fields at once.
    static inline const QString bancoRequired = QStringLiteral("Cód. Banco é obrigatório");
    static inline const QString agenciaRequired = QStringLiteral("Cód. Agência é obrigatório");
    static inline const QString contaRequired = QStringLiteral("Cód. Conta é obrigatório");
    static inline const QString numeroRequired = QStringLiteral("Número do Cheque é obrigatório");
    static inline const QString vencimentoRequired = QStringLiteral("Data de Vencimento é obrigatório");
    static inline const QString emissaoRequired = QStringLiteral("Data de Emissão é obrigatório");
    static inline const QString valorRequired = QStringLiteral("Valor do Cheque é obrigatório");
    // A prefix ending in " - ", meant to be followed by more text rather than shown alone.
    static inline const QString cashComplement = QStringLiteral("Recebimento de Título - ");

    // Cheque maintenance.
    static inline const QString dueDateChanged = QStringLiteral("Data alterada com sucesso.");
    static inline const QString cleared = QStringLiteral("Baixa realizada com sucesso.");
    static inline const QString valueChanged = QStringLiteral("Valor alterado com sucesso.");
    static inline const QString firstReturn = QStringLiteral("Dados da 1ª devolução gravados com sucesso.");
    static inline const QString secondReturn = QStringLiteral("Dados da 2ª devolução gravados com sucesso.");

    // Checks of our own, where the windows had none.
    static inline const QString unknownCompany = QStringLiteral("Empresa não cadastrada: ");
    // These end in ": " because requireTypedReferences appends the refused code, giving for
    // example "Fornecedor não cadastrado nesta empresa: 42".
    static inline const QString unknownSupplier = QStringLiteral("Fornecedor não cadastrado nesta empresa: ");
    static inline const QString unknownCustomer = QStringLiteral("Cliente não cadastrado nesta empresa: ");
    static inline const QString unknownBuyer = QStringLiteral("Comprador não cadastrado nesta empresa: ");
    static inline const QString unknownSeller = QStringLiteral("Vendedor não cadastrado nesta empresa: ");
    // Lacks the ": " of InputTexts::invalidDate, since nothing is appended to it.
    static inline const QString invalidDate = QStringLiteral("Data inválida");
    static inline const QString valueNotPositive = QStringLiteral("Valor do cheque tem que ser maior que 0,00");
    // Suits the message parameter of parseOptionalNonNegativeAmount, which throws it unchanged at
    // the field given.
    static inline const QString cashNegative = QStringLiteral("Valor recebido em dinheiro não pode ser menor que 0,00");
    // %1 bank, %2 agency, %3 account, %4 number, %5 how many already registered.
    static inline const QString duplicate = QStringLiteral(
        "Já existe cheque cadastrado com banco %1, agência %2, conta %3 e número %4 (%5). "
        "Cadastrar este cheque mesmo assim?");
    // %1 total of the titles, %2 cheques, %3 cash, %4 cheques plus cash, %5 difference.
    static inline const QString differenceQuestion = QStringLiteral(
        "O valor recebido não confere com o valor dos títulos marcados:\n\n"
        "Títulos: R$ %1\nCheques: R$ %2\nDinheiro: R$ %3\nTotal recebido: R$ %4\nDiferença: R$ %5\n\n"
        "Os títulos serão baixados pelo seu valor integral. Baixar assim mesmo?");
    // %1 document, %2 instalment.
    static inline const QString titleChanged = QStringLiteral(
        "O título %1, parcela %2, foi alterado ou baixado em outra estação depois da pesquisa. "
        "Nada foi gravado. Pesquise novamente.");
    // Uses the same placeholders as titleChanged. This one covers a title still locked by another
    // workstation, the busy case of updateListedRow; titleChanged covers an update that does not
    // reach exactly one row.
    static inline const QString titleBusy = QStringLiteral(
        "O título %1, parcela %2, está sendo alterado em outra estação neste momento. Nada foi gravado; "
        "tente novamente.");
    // %1 the operation number.
    static inline const QString received = QStringLiteral("Títulos baixados com sucesso. Operação nº %1.");
    static inline const QString noChequeSelected =
        QStringLiteral("Nenhum cheque selecionado. Pesquise e escolha o cheque na página Consultar.");
    // Pairs with chequeBusy for updateListedRow on a cheque row. chequeChanged is for an update
    // reaching other than one row; chequeBusy is for a lock wait that runs out.
    static inline const QString chequeChanged = QStringLiteral(
        "Este cheque foi alterado em outra estação depois da pesquisa. Nada foi gravado. Pesquise novamente.");
    static inline const QString chequeBusy = QStringLiteral(
        "Este cheque está sendo alterado em outra estação neste momento. Nada foi gravado; tente novamente.");
    // The date messages here suit the message parameter of parseRequiredDate. It throws them when
    // the date text is blank or only an empty mask.
    static inline const QString newDueDateRequired = QStringLiteral("Informe o novo vencimento do cheque.");
    static inline const QString newValueRequired = QStringLiteral("Informe o novo valor do cheque.");
    static inline const QString returnDateRequired = QStringLiteral("Informe a data da devolução do cheque.");
    static inline const QString returnReasonRequired = QStringLiteral("Escolha o motivo da devolução do cheque.");
    // Ends in ": " so a reason code can be appended, as requireTypedReferences does.
    static inline const QString unknownReason = QStringLiteral("Motivo de devolução não cadastrado: ");
};

} // namespace fin::finance
