#pragma once

#include <QString>

namespace fin::finance {

// The domain names of the fields the return windows give the cursor to.
struct ReturnFields {
    static inline const QString conta = QStringLiteral("contaRetorno");
    static inline const QString arquivo = QStringLiteral("arquivoRetorno");
};

// Texts of the return windows and of their settlement, character for character.
struct ReturnTexts {
    static inline const QString caption400 = QStringLiteral("Processa retorno bancário CNAB 400");
    static inline const QString caption240 = QStringLiteral("Processa retorno bancário CNAB 240");
    static inline const QString chooseFile = QStringLiteral("Selecione o arquivo de retorno");
    static inline const QString notFound = QStringLiteral("TÍTULO NÃO ENCONTRADO OU JÁ BAIXADO");
    static inline const QString ambiguous = QStringLiteral("mais de um título com este nosso número");
    static inline const QString settled = QStringLiteral("Títulos baixados com sucesso");
    // Written into the title and its history row.
    static inline const QString titleRemark = QStringLiteral("BAIXADO VIA RETORNO");
    static inline const QString historyRemark = QStringLiteral("BAIXADO VIA RETORNO BANCARIO");

    // Checks and reports of our own, where the screens had none.
    static inline const QString noAccount =
        QStringLiteral("Escolha a conta corrente que receberá o crédito antes de carregar o arquivo.");
    static inline const QString noFile = QStringLiteral("Informe o arquivo de retorno.");
    static inline const QString cannotOpen = QStringLiteral("Não foi possível abrir o arquivo de retorno %1: %2");
    static inline const QString badFile = QStringLiteral("O arquivo %1 não pôde ser lido: %2. Nenhuma linha dele foi carregada.");
    static inline const QString alreadyLoaded =
        QStringLiteral("O arquivo %1 já está carregado nesta lista; ele não foi carregado de novo.");
    static inline const QString alreadySettled = QStringLiteral(
        "Este arquivo de retorno já foi baixado em %1 por %2 (arquivo %3). Nenhum título foi baixado de novo.");
    static inline const QString settledSummary =
        QStringLiteral("Baixados: %1\nIgnorados: %2\nNão encontrados: %3");
    static inline const QString skippedHeader = QStringLiteral("Títulos ignorados:");
    static inline const QString skippedMore = QStringLiteral("... e mais %1");

    // Why a row was not settled.
    static inline const QString reasonChanged =
        QStringLiteral("título alterado ou baixado em outra estação depois da carga");
    static inline const QString reasonBusy = QStringLiteral("título em uso em outra estação");
    static inline const QString reasonTwice = QStringLiteral("título já baixado por outra linha deste retorno");
    static inline const QString reasonNoDate = QStringLiteral("ocorrência sem data de pagamento");
};

} // namespace fin::finance
