/*
 * Message texts and field names shared by the remittance windows and command. They are static
 * inline constants, so every file that includes this header shares one definition.
 */
#pragma once

#include <QString>

namespace fin::finance {

// The messages of the remittance windows and command.
struct RemessaTexts {
    // This is the same text that LoadRemittanceTitles is documented to refuse an empty search
    // field with, so the two must stay identical.
    static inline const QString fieldsRequired =
        QStringLiteral("É necessario que todos os campos da pesquisa estejam preenchidos ...");
    static inline const QString notFound = QStringLiteral("Títulos não encontrado !");
    static inline const QString notImplemented240 = QStringLiteral("Banco não implementado para o CNAB 240");
    static inline const QString generated = QStringLiteral("Remessa gerada com sucesso");
    static inline const QString inFolder = QStringLiteral("No diretorio ");
    static inline const QString titleCount = QStringLiteral("Quantidade de Titulos: ");
    static inline const QString total = QStringLiteral("Valor total da Remessa: R$ ");
    // The placeholder %1 takes the file's name.
    static inline const QString fileExists =
        QStringLiteral("O arquivo %1 já existe e pode já ter sido enviado ao banco.\nDeseja substituí-lo?");
    // %1 takes the title and %2 the customer, in that order.
    static inline const QString titleChanged = QStringLiteral(
        "O título %1 do cliente %2 foi alterado em outra estação depois de listado (pago, cancelado, "
        "enviado ou com outros dados). Nada foi gravado: carregue a lista novamente.");
    static inline const QString accountGone =
        QStringLiteral("A conta de cobrança não existe mais. Nada foi gravado: carregue a lista novamente.");
    // This and the messages around it all end by saying whether anything was stored, so the user
    // knows if a retry or a reload is needed.
    static inline const QString numberTaken = QStringLiteral(
        "Outra estação gerou uma remessa desta conta ao mesmo tempo. Nada foi gravado: tente novamente.");
    static inline const QString numberExhausted =
        QStringLiteral("O número de remessa da conta chegou ao limite. Nada foi gravado.");
    static inline const QString refused = QStringLiteral(
        "Remessa não gerada: há títulos marcados com problemas que o banco recusaria.");
};

// Domain names of the fields a refusal puts the cursor in.
struct RemessaFields {
    // These are domain names, not widget names. They must match the field names the screens map to
    // their own inputs.
    static inline const QString codBanco = QStringLiteral("codBanco");
    static inline const QString codAgencia = QStringLiteral("codAgencia");
    static inline const QString codConta = QStringLiteral("codConta");
    static inline const QString datInicio = QStringLiteral("datInicio");
    static inline const QString datFim = QStringLiteral("datFim");
};

} // namespace fin::finance
