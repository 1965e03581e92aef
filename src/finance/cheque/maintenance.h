#pragma once

// The life of a received cheque after it was registered: a new due date or
// value, cleared by the bank, or returned once or twice. Each command changes
// only the cheque's own row.

#include "base/date.h"
#include "base/money.h"
#include "data/statement.h"

#include <QString>

#include <optional>
#include <vector>

namespace fin::data {
class Database;
}

namespace fin::finance {

// One cheque of the list, as read. The register has no key: the row is
// found again by every value it had.
struct ReceivedCheque {
    int codEmp = 0;
    std::optional<int> codBanco;
    std::optional<int> codAgencia;
    std::optional<int> codConta;
    std::optional<int> codCliente;
    std::optional<int> codVendedor;
    std::optional<int> numeroCheque;
    std::optional<int> codPraca;
    base::Date datCadastro;
    base::Date datVencimento;
    base::Date dataEmissao;
    base::Date datBaixa;
    base::Date datPrimeiraDev;
    base::Date datSegundaDev;
    std::optional<QString> motPrimeiraDev;
    std::optional<QString> motSegundaDev;
    std::optional<QString> observacao;
    std::optional<QString> status;
    std::optional<base::Money> vlrCheque;
    std::optional<base::Money> vlrOriginal;
    std::optional<int> numOperacao;
    std::optional<QString> nomEmitente;
    std::optional<QString> cpfCnpjEmitente;

    static ReceivedCheque fromRow(const data::Row& row);
    // `listed` (a row of the list) with this cheque's values in its columns.
    data::Row toRow(const data::Row& listed) const;
};

struct ChequeSearchResult {
    // The grid of "Consultar", by due date: the cheque's columns and the
    // customer's NOM_RAZAO_SOCIAL.
    data::Rows rows;
    std::vector<ReceivedCheque> cheques;   // cheques[i] is grid row i
    QString message;                       // "Título não encontrado !" when none
};

// The search button: the received cheques of one company and customer that
// are not cleared ("Aberto", "Devolvido", any other status except an empty
// one), earliest due date first. Refuses an empty field
// ("É necessario que todos os campos da pesquisa estejam preenchidos ...")
// and a code that is no whole number (InvalidCodeError).
ChequeSearchResult searchCustomerCheques(data::Database& db, const QString& codEmp, const QString& codCliente);

// MOTIVOS_DEV_CHEQUE: CODIGO, DESCRICAO, by CODIGO.
data::Rows loadReturnReasons(data::Database& db);

struct ChequeActionOutcome {
    QString message;
    ReceivedCheque cheque;   // the cheque as it now stands, for the list
};

// Each command: no cheque (nullptr) is refused ("Nenhum cheque selecionado
// ..."); every input is checked first; then the row is written only while it
// still holds every value it was listed with, else TitleChangedError with
// chequeChanged and nothing written.

// "&Alterar vencimento": the new date and the reason, which replaces the observation.
ChequeActionOutcome ChangeChequeDueDate(data::Database& db, const ReceivedCheque* cheque, const QString& novoVencimento,
                                        const QString& motivo);
// "&Baixar título": "Compensado", with the clearing date when one is typed.
ChequeActionOutcome ClearCheque(data::Database& db, const ReceivedCheque* cheque, const QString& dataBaixa);
// "Alterar valor": VLR_ORIGINAL keeps the value before this change.
ChequeActionOutcome ChangeChequeValue(data::Database& db, const ReceivedCheque* cheque, const QString& novoValor,
                                      const QString& motivo);

enum class ChequeReturn { First, Second };
// "1ª Devolução" / "2ª Devolução": the date and a reason of MOTIVOS_DEV_CHEQUE
// (its text cut to 40 characters), status "Devolvido". Both are required.
ChequeActionOutcome RecordChequeReturn(data::Database& db, const ReceivedCheque* cheque, ChequeReturn which,
                                       const QString& dataDevolucao, std::optional<int> codMotivo);

} // namespace fin::finance
