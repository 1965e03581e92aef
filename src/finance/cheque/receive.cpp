/*
 * Checks and performs the receipt of marked receivable titles with cheques and optional cash.
 * Before writing, the window uses checkChequeReceipt and receiptSums: non-blank lines go through
 * checkChequeLine, and the sums count unreadable values as zero. ReceiveTitlesWithCheques repeats
 * the checks and removes duplicate titles. Then, in one numbered transaction, it takes an
 * operation number, settles each title, inserts each cheque into CONTA_CHEQUE_RC, and adds a cash
 * movement when the cash is above zero. onLine turns an error on a grid line into a
 * ChequeLineError carrying that line's index.
 */
#include "finance/cheque/receive.h"

#include "common/brformat.h"
#include "data/database.h"
#include "data/optional_value.h"
#include "data/row.h"
#include "finance/cashbank/movements.h"
#include "finance/cheque/texts.h"
#include "finance/common/input.h"
#include "finance/movement_key.h"
#include "finance/payable/errors.h"
#include "finance/receipt/operation_number.h"
#include "finance/receivable/texts.h"
#include "finance/receivable/title_store.h"

#include <set>
#include <stdexcept>
#include <tuple>

namespace fin::finance {

namespace {

using F = ChequeFields;
using T = ChequeTexts;

constexpr int kCashHistory = 3;   // money received into cash
// Widths checked by boundedText on the trimmed optional texts of a cheque line.
constexpr int kCpfCnpjWidth = 18;
constexpr int kNomEmitenteWidth = 40;
constexpr int kObservacaoWidth = 80;

// Any failure of a line names the line, so the window can put the cursor there.
template <class Fn>
auto onLine(int index, Fn&& read)
{
    // ChequeLineError must be caught before UserError, its base. It already carries a line and is
    // rethrown unchanged. Any other UserError is wrapped with this index, keeping its message and
    // field, and exceptions of other types pass through.
    try {
        return read();
    } catch (const ChequeLineError&) {
        throw;
    } catch (const common::UserError& e) {
        throw ChequeLineError(e.message(), e.field(), index);
    }
}

std::vector<CheckedCheque> checkLines(const std::vector<ChequeLine>& lines)
{
    std::vector<CheckedCheque> out;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const ChequeLine& l = lines[static_cast<std::size_t>(i)];
        if (!l.isBlank())
            out.push_back(checkChequeLine(l, i));
    }
    return out;
}

// An empty field reads as zero. A negative amount is refused, while zero passes, as in a receipt
// paid wholly by cheque.
base::Money cashOf(const QString& text)
{
    const auto cash = parseOptionalAmount(text, F::vlrDinheiro).value_or(base::Money{});
    if (cash.isNegative())
        throw common::UserError(T::cashNegative, F::vlrDinheiro);
    return cash;
}

QString money(base::Money m)
{
    return common::formatMoney(m);
}

// The same title ticked in two lines of a list is received once.
std::vector<ReceivableTitle> distinctTitles(const std::vector<ReceivableTitle>& titles)
{
    // The key is company, document, instalment and customer. The first occurrence is kept and the
    // order is preserved, so titles A, B, A give A, B.
    std::set<std::tuple<int, int, int, int>> seen;
    std::vector<ReceivableTitle> out;
    for (const ReceivableTitle& t : titles)
        if (seen.insert({t.codEmp, t.codDoc, t.codParc, t.codCliente}).second)
            out.push_back(t);
    return out;
}

// Sets VLR_RECEIVED to the title's face value whatever was actually received. The store's
// TitleChangedError becomes a cheque text naming the document and instalment, using the busy
// wording when the store reported its busy message.
void settleTitle(data::Transaction& tx, const ReceivableTitle& t, int numOperacao, const base::Date& hoje)
{
    try {
        receivable_store::updateListedTitle(tx, t,
                                            {{"NUM_OPERACAO", numOperacao},
                                             {"DAT_PGTO_TOTAL", hoje},
                                             {"VLR_RECEBIDO", t.vlrTitulo}});
    } catch (const TitleChangedError& e) {
        const QString& text = e.message() == ReceivableTexts::titleBusy ? T::titleBusy : T::titleChanged;
        throw TitleChangedError(text.arg(t.codDoc).arg(t.codParc));
    }
}

// Company and customer come from the owning title, not from the line, so every cheque of one
// receipt is filed under that customer. DAT_CADASTRO is the receipt date, and each cheque starts
// as Aberto with the receipt's operation number.
void insertCheque(data::Transaction& tx, const CheckedCheque& c, const ReceivableTitle& owner, int numOperacao,
                  const base::Date& hoje)
{
    data::insertRow(tx, "CONTA_CHEQUE_RC",
                    {{"COD_EMP", owner.codEmp},
                     {"COD_BANCO", c.codBanco},
                     {"COD_AGENCIA", c.codAgencia},
                     {"COD_CONTA", c.codConta},
                     {"COD_CLIENTE", owner.codCliente},
                     {"NUMERO_CHEQUE", c.numeroCheque},
                     {"NOM_EMITENTE", data::textOrNull(c.nomEmitente)},
                     {"CPF_CNPJ_EMITENTE", data::textOrNull(c.cpfCnpjEmitente)},
                     {"DAT_CADASTRO", hoje},
                     {"DATA_EMISSAO", c.dataEmissao},
                     {"DAT_VENCIMENTO", c.datVencimento},
                     {"VLR_CHEQUE", c.valor},
                     {"OBSERVACAO", data::textOrNull(c.observacao)},
                     {"STATUS", T::statusAberto},
                     {"NUM_OPERACAO", numOperacao}});
}

} // namespace

// A single filled field, even just the observation, makes the line a cheque, and then all the
// required checks apply to it.
bool ChequeLine::isBlank() const
{
    for (const QString* s : {&codBanco, &codAgencia, &codConta, &numeroCheque, &vlrCheque, &datVencimento,
                             &dataEmissao, &cpfCnpjEmitente, &nomEmitente, &observacao})
        if (!finance::isBlank(*s))
            return false;
    return true;
}

CheckedCheque checkChequeLine(const ChequeLine& l, int index)
{
    // Every required field is checked before any parsing. With codBanco "abc" and codConta empty,
    // the reported error is contaRequired, not the bad bank code.
    const std::tuple<const QString&, const QString&, const QString&> required[] = {
        {l.codBanco, T::bancoRequired, F::codBanco},
        {l.codAgencia, T::agenciaRequired, F::codAgencia},
        {l.codConta, T::contaRequired, F::codConta},
        {l.numeroCheque, T::numeroRequired, F::numeroCheque},
        {l.datVencimento, T::vencimentoRequired, F::datVencimento},
        {l.dataEmissao, T::emissaoRequired, F::dataEmissao},
        {l.vlrCheque, T::valorRequired, F::vlrCheque},
    };
    for (const auto& [text, message, field] : required)
        if (finance::isBlank(text))
            throw ChequeLineError(message, field, index);
    return onLine(index, [&] {
        CheckedCheque c;
        c.codBanco = parseCode(l.codBanco, F::codBanco);
        c.codAgencia = parseCode(l.codAgencia, F::codAgencia);
        c.codConta = parseCode(l.codConta, F::codConta);
        c.numeroCheque = parseCode(l.numeroCheque, F::numeroCheque);
        c.datVencimento = *parseOptionalDate(l.datVencimento, F::datVencimento);
        c.dataEmissao = *parseOptionalDate(l.dataEmissao, F::dataEmissao);
        c.valor = parseAmount(l.vlrCheque, F::vlrCheque);
        if (c.valor <= base::Money{})
            throw common::UserError(T::valueNotPositive, F::vlrCheque);
        // Texts are trimmed before their width is checked, so surrounding spaces do not count
        // toward the limits of 18, 40 or 80.
        c.cpfCnpjEmitente = boundedText(l.cpfCnpjEmitente.trimmed(), F::cpfCnpjEmitente, kCpfCnpjWidth);
        c.nomEmitente = boundedText(l.nomEmitente.trimmed(), F::nomEmitente, kNomEmitenteWidth);
        c.observacao = boundedText(l.observacao.trimmed(), F::observacao, kObservacaoWidth);
        return c;
    });
}

// Titles are deduplicated first, while cheque values are summed over every line with unreadable
// text counting as zero. Example: titles 300,00 and 200,00, cheques 250,00 and "abc", and cash
// 100,00 give titulos 500,00, cheques 250,00, recebido 350,00 and diferenca 150,00.
ReceiptSums receiptSums(const std::vector<ReceivableTitle>& marked, const std::vector<ChequeLine>& cheques,
                        const QString& vlrDinheiro)
{
    ReceiptSums s;
    for (const ReceivableTitle& t : distinctTitles(marked))
        s.titulos += t.vlrTitulo.value_or(base::Money{});
    for (const ChequeLine& l : cheques)
        s.cheques += common::parseMoney(l.vlrCheque).value_or(base::Money{});
    s.dinheiro = common::parseMoney(vlrDinheiro).value_or(base::Money{});
    s.recebido = s.cheques + s.dinheiro;
    s.diferenca = s.titulos - s.recebido;
    return s;
}

ReceiptSums checkChequeReceipt(const ChequeReceiptInput& in)
{
    // The checks run in order: a marked title, then each non-blank line (the first failing line is
    // reported), then at least one cheque, then the cash. The sums are computed only after all of
    // them pass.
    if (in.marked.empty())
        throw common::UserError(T::noTitleMarked);
    const std::vector<CheckedCheque> cheques = checkLines(in.cheques);
    if (cheques.empty())
        throw common::UserError(T::noCheque);
    // Called only for its check; the amount is not used here.
    cashOf(in.vlrDinheiro);
    return receiptSums(in.marked, in.cheques, in.vlrDinheiro);
}

QString differenceQuestion(const ReceiptSums& s)
{
    // Fills the question's five placeholders in order: titles, cheques, cash, received and
    // difference, each through common::formatMoney.
    return T::differenceQuestion.arg(money(s.titulos), money(s.cheques), money(s.dinheiro), money(s.recebido),
                                     money(s.diferenca));
}

// A null date is treated as a caller error, so it raises invalid_argument rather than a UserError.
// A non-zero difference is not refused here, because the window asks before calling.
ChequeReceiptOutcome ReceiveTitlesWithCheques(data::Database& db, const ChequeReceiptInput& in)
{
    if (in.hoje.isNull())
        throw std::invalid_argument("a receipt needs the workstation's date");
    checkChequeReceipt(in);
    // The lines are checked a second time to obtain the parsed cheques, since checkChequeReceipt
    // returns only the sums.
    const std::vector<ReceivableTitle> titles = distinctTitles(in.marked);
    const std::vector<CheckedCheque> cheques = checkLines(in.cheques);
    const base::Money cash = cashOf(in.vlrDinheiro);
    // `titles` is not empty here: checkChequeReceipt refused an empty marked list, and
    // deduplication keeps at least one title.
    const ReceivableTitle& owner = titles.front();
    // Titles of mixed companies or customers are refused before anything is written.
    for (const ReceivableTitle& t : titles)
        if (t.codEmp != owner.codEmp || t.codCliente != owner.codCliente)
            throw std::invalid_argument("the titles of one receipt belong to one company and customer");

    // The operation number, settlements, cheques and movement are written in this one transaction,
    // so a TitleChangedError from any title fails the whole receipt.
    const int number = inNumberedTransaction(db, [&](data::Transaction& tx) {
        const int n = takeOperationNumber(tx);
        for (const ReceivableTitle& t : titles)
            settleTitle(tx, t, n, in.hoje);
        for (const CheckedCheque& c : cheques)
            insertCheque(tx, c, owner, n, in.hoje);
        // Zero cash writes no movement. The complement is the fixed text followed by the owner's
        // customer name, and insertWithServerKey supplies the key passed to insertCashMovement.
        if (cash > base::Money{}) {
            CashMovement m;
            m.codEmp = owner.codEmp;
            m.codHistorico = kCashHistory;
            m.complemento = T::cashComplement + owner.nomCliente;
            m.valor = cash;
            m.data = in.hoje;
            insertWithServerKey(tx, [&](const base::DateTime& key) { insertCashMovement(tx, m, key); });
        }
        return n;
    });
    return {number, T::received.arg(number)};
}

} // namespace fin::finance
