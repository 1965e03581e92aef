/*
 * Searches one customer's uncleared received cheques and applies commands to a selected one: a new
 * due date, a new value, clearing, or a first or second return. Search rows become ReceivedCheque
 * values through fromRow. Each command validates its input, copies the cheque with the new values
 * into `now`, and hands write the cheque as listed plus the column changes. Because
 * CONTA_CHEQUE_RC has no key, write finds the row by every listed column through listedValues, so
 * a row changed since the search is not updated and updateListedRow raises TitleChangedError. The
 * returned cheque lets the grid show the new state without a new search.
 */
#include "finance/cheque/maintenance.h"

#include "common/errors.h"
#include "data/database.h"
#include "data/optional_value.h"
#include "data/row.h"
#include "finance/cheque/texts.h"
#include "finance/common/input.h"
#include "finance/common/listed_row.h"
#include "finance/payable/errors.h"
#include "finance/receivable/query.h"

namespace fin::finance {

namespace {

using F = ChequeFields;
using T = ChequeTexts;

// Width of MOT_PRIMEIRA_DEV and MOT_SEGUNDA_DEV as written by RecordChequeReturn; a longer
// description is cut, not refused.
constexpr int kReasonWidth = 40;
// Limit that reasonText passes to boundedText for the reason typed with a due date or value
// change, applied to the trimmed text.
constexpr int kObservacaoWidth = 80;

// The customer is an outer join: a cheque whose customer row is gone is
// still listed (and can be cleared); its name is just empty.
const char* const kCheques =
    "SELECT CONTA_CHEQUE_RC.COD_AGENCIA, CONTA_CHEQUE_RC.COD_BANCO, CONTA_CHEQUE_RC.COD_CLIENTE,\n"
    "CONTA_CHEQUE_RC.COD_CONTA, CONTA_CHEQUE_RC.COD_EMP, CONTA_CHEQUE_RC.COD_PRACA, CONTA_CHEQUE_RC.COD_VENDEDOR,\n"
    "CONTA_CHEQUE_RC.DAT_BAIXA, CONTA_CHEQUE_RC.DAT_CADASTRO, CONTA_CHEQUE_RC.DAT_PRIMEIRA_DEV,\n"
    "CONTA_CHEQUE_RC.DAT_SEGUNDA_DEV, CONTA_CHEQUE_RC.DAT_VENCIMENTO, CONTA_CHEQUE_RC.DATA_EMISSAO,\n"
    "CONTA_CHEQUE_RC.MOT_PRIMEIRA_DEV, CONTA_CHEQUE_RC.MOT_SEGUNDA_DEV, CONTA_CHEQUE_RC.NUMERO_CHEQUE,\n"
    "CONTA_CHEQUE_RC.OBSERVACAO, CONTA_CHEQUE_RC.STATUS, CONTA_CHEQUE_RC.VLR_CHEQUE, CONTA_CHEQUE_RC.VLR_ORIGINAL,\n"
    "CONTA_CHEQUE_RC.NUM_OPERACAO, CONTA_CHEQUE_RC.NOM_EMITENTE, CONTA_CHEQUE_RC.CPF_CNPJ_EMITENTE,\n"
    "CLIENTE.NOM_RAZAO_SOCIAL\n"
    "FROM CONTA_CHEQUE_RC\n"
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_CHEQUE_RC.COD_EMP)\n"
    "LEFT JOIN CLIENTE ON (CLIENTE.COD_CLIENTE = CONTA_CHEQUE_RC.COD_CLIENTE AND CLIENTE.COD_EMP = CONTA_CHEQUE_RC.COD_EMP)\n"
    "WHERE CONTA_CHEQUE_RC.COD_EMP = :EMP AND CONTA_CHEQUE_RC.COD_CLIENTE = :CODCLIE\n"
    "AND CONTA_CHEQUE_RC.STATUS <> 'Compensado'\n"
    "ORDER BY CONTA_CHEQUE_RC.DAT_VENCIMENTO";

// Every column of the row as listed: the register has no key, so these find it.
data::ColumnValues listedValues(const ReceivedCheque& c)
{
    // Holds all 23 cheque columns that kCheques selects, leaving out only the joined
    // NOM_RAZAO_SOCIAL, so the match covers the whole row as it was read. The names also let toRow
    // put values back into grid columns.
    return {
        {"COD_EMP", c.codEmp},
        {"COD_BANCO", c.codBanco},
        {"COD_AGENCIA", c.codAgencia},
        {"COD_CONTA", c.codConta},
        {"COD_CLIENTE", c.codCliente},
        {"COD_VENDEDOR", c.codVendedor},
        {"NUMERO_CHEQUE", c.numeroCheque},
        {"COD_PRACA", c.codPraca},
        {"DAT_CADASTRO", c.datCadastro},
        {"DAT_VENCIMENTO", c.datVencimento},
        {"DATA_EMISSAO", c.dataEmissao},
        {"DAT_BAIXA", c.datBaixa},
        {"DAT_PRIMEIRA_DEV", c.datPrimeiraDev},
        {"DAT_SEGUNDA_DEV", c.datSegundaDev},
        {"MOT_PRIMEIRA_DEV", c.motPrimeiraDev},
        {"MOT_SEGUNDA_DEV", c.motSegundaDev},
        {"OBSERVACAO", c.observacao},
        {"STATUS", c.status},
        {"VLR_CHEQUE", c.vlrCheque},
        {"VLR_ORIGINAL", c.vlrOriginal},
        {"NUM_OPERACAO", c.numOperacao},
        {"NOM_EMITENTE", c.nomEmitente},
        {"CPF_CNPJ_EMITENTE", c.cpfCnpjEmitente},
    };
}

// Turns the caller's pointer into a reference and raises a UserError when no grid row is selected.
// Every command calls it first, so no input is parsed for a missing cheque.
const ReceivedCheque& selected(const ReceivedCheque* c)
{
    if (!c)
        throw common::UserError(T::noChequeSelected);
    return *c;
}

// Writes `changes` to the cheque as listed (one row, even when an identical
// twin exists) and returns the cheque as it now stands.
ChequeActionOutcome write(data::Database& db, const ReceivedCheque& listed, const data::ColumnValues& changes,
                          ReceivedCheque now, const QString& message)
{
    // The update runs in a transaction of its own. `changes` are the values to set and
    // listedValues(listed) the match. chequeBusy and chequeChanged are the messages for its
    // failure cases, and updateOneRow is the row policy given to updateListedRow.
    db.inTransaction([&](data::Transaction& tx) {
        updateListedRow<TitleChangedError>(tx, {"CONTA_CHEQUE_RC", changes, {}, listedValues(listed), {}}, T::chequeBusy,
                                           T::chequeChanged, data::updateOneRow);
    });
    // `now` is built by the caller, not read back. It differs from the listed cheque only in the
    // written columns, since any other difference in the row would have stopped the match.
    return {message, std::move(now)};
}

// Gives nullopt for an empty or whitespace-only reason, so a blank reason writes no text at all.
// For example "  " trims to empty and gives nullopt, while " atraso " gives "atraso".
std::optional<QString> reasonText(const QString& motivo, const QString& field)
{
    const QString text = boundedText(motivo.trimmed(), field, kObservacaoWidth);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// Reads one row of kCheques. COD_EMP is fixed by the query's WHERE clause and is read as a plain
// int. Every other code, text and amount may be null and goes through the optional readers, while
// dates are kept as plain base::Date values.
ReceivedCheque ReceivedCheque::fromRow(const data::Row& r)
{
    ReceivedCheque c;
    c.codEmp = r[QStringLiteral("COD_EMP")].toInt();
    c.codBanco = data::optionalInt(r[QStringLiteral("COD_BANCO")]);
    c.codAgencia = data::optionalInt(r[QStringLiteral("COD_AGENCIA")]);
    c.codConta = data::optionalInt(r[QStringLiteral("COD_CONTA")]);
    c.codCliente = data::optionalInt(r[QStringLiteral("COD_CLIENTE")]);
    c.codVendedor = data::optionalInt(r[QStringLiteral("COD_VENDEDOR")]);
    c.numeroCheque = data::optionalInt(r[QStringLiteral("NUMERO_CHEQUE")]);
    c.codPraca = data::optionalInt(r[QStringLiteral("COD_PRACA")]);
    c.datCadastro = r[QStringLiteral("DAT_CADASTRO")].toDate();
    c.datVencimento = r[QStringLiteral("DAT_VENCIMENTO")].toDate();
    c.dataEmissao = r[QStringLiteral("DATA_EMISSAO")].toDate();
    c.datBaixa = r[QStringLiteral("DAT_BAIXA")].toDate();
    c.datPrimeiraDev = r[QStringLiteral("DAT_PRIMEIRA_DEV")].toDate();
    c.datSegundaDev = r[QStringLiteral("DAT_SEGUNDA_DEV")].toDate();
    c.motPrimeiraDev = data::optionalText(r[QStringLiteral("MOT_PRIMEIRA_DEV")]);
    c.motSegundaDev = data::optionalText(r[QStringLiteral("MOT_SEGUNDA_DEV")]);
    c.observacao = data::optionalText(r[QStringLiteral("OBSERVACAO")]);
    c.status = data::optionalText(r[QStringLiteral("STATUS")]);
    c.vlrCheque = data::optionalMoney(r[QStringLiteral("VLR_CHEQUE")]);
    c.vlrOriginal = data::optionalMoney(r[QStringLiteral("VLR_ORIGINAL")]);
    c.numOperacao = data::optionalInt(r[QStringLiteral("NUM_OPERACAO")]);
    c.nomEmitente = data::optionalText(r[QStringLiteral("NOM_EMITENTE")]);
    c.cpfCnpjEmitente = data::optionalText(r[QStringLiteral("CPF_CNPJ_EMITENTE")]);
    return c;
}

// Builds a grid row with the listed row's columns in their order. Each value whose column name
// matches one of this cheque's fields, compared without case, is replaced. Columns the cheque has
// no field for, such as NOM_RAZAO_SOCIAL, keep their listed value.
data::Row ReceivedCheque::toRow(const data::Row& listed) const
{
    const data::ColumnValues mine = listedValues(*this);
    std::vector<data::Value> values;
    values.reserve(static_cast<std::size_t>(listed.size()));
    for (int i = 0; i < listed.size(); ++i) {
        const QString& name = listed.columns().names.at(i);
        data::Value v = listed.at(i);
        // There is no break, so every field is compared and a later match would overwrite an
        // earlier one.
        for (const auto& [column, value] : mine)
            if (column.text().compare(name, Qt::CaseInsensitive) == 0)
                v = value;
        values.push_back(std::move(v));
    }
    // The new row gets its own copy of the column set, shared through make_shared, rather than the
    // listed row's instance.
    return data::Row(std::make_shared<const data::Columns>(listed.columns()), std::move(values));
}

ChequeSearchResult searchCustomerCheques(data::Database& db, const QString& codEmp, const QString& codCliente)
{
    // readSearchCodes checks both codes before any query, so an empty or non-numeric field never
    // reaches the database.
    const SearchCodes codes = readSearchCodes(codEmp, codCliente, F::codCliente);
    ChequeSearchResult r;
    // `rows` keeps the raw result for the grid, and `cheques` is filled from it in the same order,
    // so index i of one is index i of the other.
    r.rows = db.inTransaction([&](data::Transaction& tx) {
        return data::Statement(tx, QString::fromUtf8(kCheques))
            .set(QStringLiteral("EMP"), codes.codEmp)
            .set(QStringLiteral("CODCLIE"), codes.code)
            .query();
    });
    // No result is not an error: the message is set and both lists stay empty.
    if (r.rows.empty())
        r.message = T::notFound;
    for (const data::Row& row : r.rows)
        r.cheques.push_back(ReceivedCheque::fromRow(row));
    return r;
}

// Feeds the reason picker of the return commands. RecordChequeReturn looks the chosen CODIGO up
// again instead of taking the picker's text.
data::Rows loadReturnReasons(data::Database& db)
{
    return db.inTransaction([](data::Transaction& tx) {
        return data::Statement(tx, QStringLiteral("SELECT CODIGO, DESCRICAO FROM MOTIVOS_DEV_CHEQUE ORDER BY CODIGO"))
            .query();
    });
}

// The date is required and parsed before the reason is read. OBSERVACAO is always written with the
// reason, so an earlier observation is not kept even when the new reason is blank.
ChequeActionOutcome ChangeChequeDueDate(data::Database& db, const ReceivedCheque* cheque, const QString& novoVencimento,
                                        const QString& motivo)
{
    const ReceivedCheque& c = selected(cheque);
    const base::Date date = parseRequiredDate(novoVencimento, F::novoVencimento, T::newDueDateRequired);
    const auto obs = reasonText(motivo, F::motivoVencimento);
    ReceivedCheque now = c;
    now.datVencimento = date;
    now.observacao = obs;
    return write(db, c, {{"DAT_VENCIMENTO", date}, {"OBSERVACAO", obs}}, now, T::dueDateChanged);
}

// The clearing date is optional: a blank field gives a default-constructed base::Date, which is
// written as DAT_BAIXA. With status Compensado, the cheque no longer appears in the next search,
// because kCheques leaves that status out.
ChequeActionOutcome ClearCheque(data::Database& db, const ReceivedCheque* cheque, const QString& dataBaixa)
{
    const ReceivedCheque& c = selected(cheque);
    const base::Date date = parseOptionalDate(dataBaixa, F::dataBaixa).value_or(base::Date{});
    ReceivedCheque now = c;
    now.datBaixa = date;
    now.status = T::statusCompensado;
    return write(db, c, {{"DAT_BAIXA", date}, {"STATUS", T::statusCompensado}}, now, T::cleared);
}

// A blank value is tested first so it gets its own message before parseAmount runs, and zero or a
// negative amount is refused after it. Example: listed VLR_CHEQUE 500,00 and new value 450,00 give
// VLR_ORIGINAL 500,00 and VLR_CHEQUE 450,00. A second change to 400,00 then makes VLR_ORIGINAL
// 450,00, so only the value just before the latest change is kept.
ChequeActionOutcome ChangeChequeValue(data::Database& db, const ReceivedCheque* cheque, const QString& novoValor,
                                      const QString& motivo)
{
    const ReceivedCheque& c = selected(cheque);
    if (isBlank(novoValor))
        throw common::UserError(T::newValueRequired, F::novoValor);
    const base::Money value = parseAmount(novoValor, F::novoValor);
    if (value <= base::Money{})
        throw common::UserError(T::valueNotPositive, F::novoValor);
    const auto obs = reasonText(motivo, F::motivoValor);
    ReceivedCheque now = c;
    now.vlrOriginal = c.vlrCheque;
    now.vlrCheque = value;
    now.observacao = obs;
    return write(db, c, {{"VLR_ORIGINAL", c.vlrCheque}, {"VLR_CHEQUE", value}, {"OBSERVACAO", obs}}, now,
                 T::valueChanged);
}

// The checks run in order: the date, then whether a reason code was chosen, then whether it
// exists. Each error names the field of the chosen return, first or second.
ChequeActionOutcome RecordChequeReturn(data::Database& db, const ReceivedCheque* cheque, ChequeReturn which,
                                       const QString& dataDevolucao, std::optional<int> codMotivo)
{
    const ReceivedCheque& c = selected(cheque);
    const bool first = which == ChequeReturn::First;
    const base::Date date = parseRequiredDate(dataDevolucao, first ? F::dataDevolucao1 : F::dataDevolucao2,
                                         T::returnDateRequired);
    const QString& reasonField = first ? F::motivoDevolucao1 : F::motivoDevolucao2;
    if (!codMotivo)
        throw common::UserError(T::returnReasonRequired, reasonField);
    // The lookup runs in its own transaction, separate from the write. The text read here is the
    // one stored.
    const auto reason = db.inTransaction([&](data::Transaction& tx) {
        return data::Statement(tx, QStringLiteral("SELECT DESCRICAO FROM MOTIVOS_DEV_CHEQUE WHERE CODIGO = :CODIGO"))
            .set(QStringLiteral("CODIGO"), *codMotivo)
            .queryOne();
    });
    // Example: code 7, absent from MOTIVOS_DEV_CHEQUE, gives unknownReason followed by "7".
    if (!reason)
        throw common::UserError(T::unknownReason + QString::number(*codMotivo), reasonField);
    // The register keeps 40 characters of a reason the list holds in 50.
    const QString text = (*reason)[QStringLiteral("DESCRICAO")].toString().left(kReasonWidth);
    // Both returns set status Devolvido. The first writes only the first-return columns and the
    // second only the second-return ones, and nothing here requires a first return before a
    // second.
    ReceivedCheque now = c;
    now.status = T::statusDevolvido;
    if (first) {
        now.datPrimeiraDev = date;
        now.motPrimeiraDev = text;
        return write(db, c, {{"DAT_PRIMEIRA_DEV", date}, {"MOT_PRIMEIRA_DEV", text}, {"STATUS", T::statusDevolvido}},
                     now, T::firstReturn);
    }
    now.datSegundaDev = date;
    now.motSegundaDev = text;
    return write(db, c, {{"DAT_SEGUNDA_DEV", date}, {"MOT_SEGUNDA_DEV", text}, {"STATUS", T::statusDevolvido}}, now,
                 T::secondReturn);
}

} // namespace fin::finance
