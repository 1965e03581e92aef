/*
 * Exercises receipt issuing against a temporary demo database. It covers which inputs are refused
 * and in what order, and what is stored in RECIBO and, when the receipt moves the cash, in
 * MOVIMENTO_CAIXA. It also covers how the printed dataset places payer and receiver, and that
 * concurrent workstations draw distinct numbers. standAlone builds one valid input that each test
 * edits, while receipts, cash and printed read back what IssueReceipt wrote. A refused issue must
 * leave both the receipt table and the counter untouched.
 */
#include "cheques_support.h"
#include "finance/receipt/operation_number.h"
#include "finance/receipt/receipt.h"
#include "finance/reports/datasets.h"
#include "tempdb.h"

#include <chrono>
#include <future>
#include <thread>

using namespace fin;
using namespace fin::test::cheques;
using namespace std::chrono_literals;
using finance::ReceiptFields;
using finance::ReceiptKind;
using finance::ReceiptTexts;
using base::Money;

namespace {

// A receipt that is valid as it stands and moves no cash. The amount is typed with a comma for
// decimals, and hoje is the workstation date kToday, which the stored movement date must match.
finance::IssueReceiptInput standAlone(const char* valor = "150,00")
{
    finance::IssueReceiptInput in;
    in.codEmp = QStringLiteral("1");
    in.cpfCnpj = QStringLiteral("123.456.789-09");
    in.nomeRazao = QStringLiteral("José Antônio da Conceição-José Antônio");
    in.valor = QString::fromUtf8(valor);
    in.texto = QStringLiteral("Referente ao conserto da câmara fria");
    in.hoje = kToday;
    return in;
}

int receipts(data::Database& db)
{
    return count(db, "SELECT COUNT(*) FROM RECIBO");
}
int cash(data::Database& db)
{
    return count(db, "SELECT COUNT(*) FROM MOVIMENTO_CAIXA");
}

// Opens the receipt dataset filtered to one receipt number and returns its first row.
data::Row printed(data::Database& db, int number)
{
    finance::ReportInput in;
    in.receipt = number;
    return finance::openDataset(db, finance::DatasetId::Recibo, in).at(0);
}

} // namespace

TEST(Receipts, RequiredInputInTheOrderTheWindowAsks)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    using Edit = void (*)(finance::IssueReceiptInput&);
    // Each case breaks the valid input so that one check fails first. Cases that also clear a
    // later field show the order of the checks: the amount before the CPF/CNPJ, the account (when
    // the cash moves) before the CPF/CNPJ, and the CPF/CNPJ before the name.
    const std::tuple<const char*, Edit, QString, QString> cases[] = {
        {"zero", [](auto& in) { in.valor = QStringLiteral("0,00"); }, ReceiptTexts::valueNotPositive, ReceiptFields::vlrRecibo},
        {"empty amount", [](auto& in) { in.valor.clear(); in.cpfCnpj.clear(); }, ReceiptTexts::valueNotPositive,
         ReceiptFields::vlrRecibo},
        {"no account for the cash", [](auto& in) { in.movimentaCaixa = true; in.cpfCnpj.clear(); },
         ReceiptTexts::accountRequired, ReceiptFields::codConta},
        {"no CPF/CNPJ", [](auto& in) { in.cpfCnpj = QStringLiteral("  "); in.nomeRazao.clear(); },
         ReceiptTexts::cpfCnpjRequired, ReceiptFields::cpfCnpj},
        {"no name", [](auto& in) { in.nomeRazao.clear(); }, ReceiptTexts::nameRequired, ReceiptFields::nomeRazao},
        {"no company", [](auto& in) { in.codEmp.clear(); }, QStringLiteral("Código da empresa é obrigatório"),
         ReceiptFields::codEmp},
        {"unknown company", [](auto& in) { in.codEmp = QStringLiteral("8"); }, QStringLiteral("Empresa não cadastrada: 8"),
         ReceiptFields::codEmp},
        {"unknown account", [](auto& in) { in.movimentaCaixa = true; in.codConta = 99; },
         QStringLiteral("Conta gerencial não cadastrada: 99"), ReceiptFields::codConta},
        {"text too long", [](auto& in) { in.texto = QString(601, u'a'); },
         QStringLiteral("O texto pode ter no máximo 600 caracteres"), ReceiptFields::textoRecibo},
        {"name too long", [](auto& in) { in.nomeRazao = QString(81, u'a'); },
         QStringLiteral("O texto pode ter no máximo 80 caracteres"), ReceiptFields::nomeRazao},
    };
    // The counter is read before the refusals, so the checks after the loop can show that no
    // refused case consumed a number.
    const int before = counter(db);
    for (const auto& [what, edit, message, field] : cases) {
        SCOPED_TRACE(what);
        auto in = standAlone();
        edit(in);
        EXPECT_EQ(refusal([&] { finance::IssueReceipt(db, in); }), std::make_pair(message, field));
    }
    EXPECT_EQ(receipts(db), 0);
    EXPECT_EQ(counter(db), before);   // a refused receipt takes no number

    // One cent is already accepted, and the first successful receipt takes the number right after
    // the counter's earlier value.
    const auto out = finance::IssueReceipt(db, standAlone("0,01"));
    EXPECT_EQ(out.message, QStringLiteral("Recibo registrado com sucesso"));
    EXPECT_EQ(out.codRecibo, before + 1);
}

TEST(Receipts, WithoutCashOnlyTheReceiptWithCashTheMovementToo)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    const int cashBefore = cash(db);
    auto in = standAlone();
    in.nomeRazao = QStringLiteral("Cooperativa dos Produtores Rurais do Vale do Rio Verde Ltda");   // 59 characters
    const auto first = finance::IssueReceipt(db, in);
    // Without movimentaCaixa only RECIBO gets a row, and the cash table keeps its count.
    EXPECT_FALSE(first.cashMovement);
    EXPECT_EQ(cash(db), cashBefore);
    auto r = query(db, "SELECT * FROM RECIBO").at(0);
    EXPECT_EQ(r[QStringLiteral("COD_RECIBO")].toInt(), first.codRecibo);
    EXPECT_EQ(r[QStringLiteral("COD_MOVIMENTO")].toDateTime(), first.codMovimento);
    EXPECT_EQ(r[QStringLiteral("COD_HISTORICO")].toInt(), 3);
    EXPECT_EQ(r[QStringLiteral("COD_CAIXA")].toInt(), 1);
    // With no cash movement the stored account is 0. For the default kind the history code is 3,
    // and the cash box is 1.
    EXPECT_EQ(r[QStringLiteral("COD_CONTA")].toInt(), 0);
    EXPECT_EQ(r[QStringLiteral("LANC_INDIVIDUAL")].toString(), QStringLiteral("S"));
    EXPECT_EQ(r[QStringLiteral("VLR_MOVIMENTO")].toMoney(), Money::fromUnits(150));
    EXPECT_EQ(r[QStringLiteral("DATA_MOVIMENTO")].toDate(), kToday);
    EXPECT_EQ(r[QStringLiteral("CPF_CNPJ")].toString(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(r[QStringLiteral("NOME_RAZAO")].toString(), in.nomeRazao);
    // The complement keeps only the first 50 of the name's 59 characters, while NOME_RAZAO keeps
    // all of them.
    EXPECT_EQ(r[QStringLiteral("DES_COMPLEMENTO")].toString(), in.nomeRazao.left(50));
    EXPECT_EQ(r[QStringLiteral("TEXTO_RECIBO")].toString(), in.texto);
    EXPECT_TRUE(r[QStringLiteral("COD_USUARIO")].isNull());
    // A receipt that moved no cash is not found through its movement key.
    EXPECT_FALSE(finance::receiptOfMovement(db, first.codMovimento));

    // Moving the cash needs an account. Switching to a payment makes the history code stored with
    // the movement 1.
    in.movimentaCaixa = true;
    in.codConta = 1;
    in.kind = ReceiptKind::Pagamento;
    const auto second = finance::IssueReceipt(db, in);
    EXPECT_TRUE(second.cashMovement);
    // The second receipt takes the next number even though it also wrote a cash movement.
    EXPECT_EQ(second.codRecibo, first.codRecibo + 1);
    ASSERT_EQ(cash(db), cashBefore + 1);
    const auto m = query(db, "SELECT * FROM MOVIMENTO_CAIXA WHERE COD_MOVIMENTO = :K", {{"K", second.codMovimento}}).at(0);
    EXPECT_EQ(m[QStringLiteral("COD_CONTA")].toInt(), 1);
    EXPECT_EQ(m[QStringLiteral("COD_HISTORICO")].toInt(), 1);
    EXPECT_EQ(m[QStringLiteral("LANC_INDIVIDUAL")].toString(), QStringLiteral("S"));
    EXPECT_EQ(m[QStringLiteral("DES_COMPLEMENTO")].toString(), in.nomeRazao.left(50));
    EXPECT_EQ(m[QStringLiteral("NOME_RAZAO")].toString(), in.nomeRazao);
    EXPECT_EQ(m[QStringLiteral("TEXTO_RECIBO")].toString(), in.texto);
    EXPECT_EQ(m[QStringLiteral("VLR_MOVIMENTO")].toMoney(), Money::fromUnits(150));
    EXPECT_EQ(m[QStringLiteral("DATA_MOVIMENTO")].toDate(), kToday);
    // The cash movement now leads back to its receipt number.
    EXPECT_EQ(finance::receiptOfMovement(db, second.codMovimento), second.codRecibo);
}

// The printed lines: for money received the party pays the company; for a
// payment the company pays the party.
TEST(Receipts, PaymentReceiptsSwapPayerAndReceiver)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    auto in = standAlone();
    const int received = finance::IssueReceipt(db, in).codRecibo;
    in.kind = ReceiptKind::Pagamento;
    const int paid = finance::IssueReceipt(db, in).codRecibo;
    // Both printed lines show the CPF/CNPJ, then " - ", then the name.
    const QString party = QStringLiteral("CPF/CNPJ: 123.456.789-09 - José Antônio da Conceição-José Antônio");
    const QString company = QStringLiteral("CPF/CNPJ: 12.345.678/0001-95 - Distribuidora Horizonte Ltda");
    // The default kind prints the party as the customer and the company as the issuer. The payment
    // receipt checked below swaps the two lines and carries history code 1.
    auto r = printed(db, received);
    EXPECT_EQ(r[QStringLiteral("NOME_CLIENTE")].toString(), party);
    EXPECT_EQ(r[QStringLiteral("NOME_EMPRESA")].toString(), company);
    r = printed(db, paid);
    EXPECT_EQ(r[QStringLiteral("COD_HISTORICO")].toInt(), 1);
    EXPECT_EQ(r[QStringLiteral("NOME_CLIENTE")].toString(), company);
    EXPECT_EQ(r[QStringLiteral("NOME_EMPRESA")].toString(), party);
}

// Two workstations issuing at once: one waits for the counter, then takes
// the next number; each receipt keeps its own.
TEST(Receipts, TwoWorkstationsNeverShareAReceiptNumber)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    // attachAgain opens a second connection to the same database, standing for another
    // workstation.
    data::Database other = tmp.attachAgain();
    std::vector<int> numbers;
    for (int round = 0; round < 3; ++round) {
        // Both issues start at once on separate threads. get waits for each, so every round
        // finishes before the next one begins.
        auto a = std::async(std::launch::async, [&] { return finance::IssueReceipt(tmp.db(), standAlone()).codRecibo; });
        auto b = std::async(std::launch::async, [&] { return finance::IssueReceipt(other, standAlone()).codRecibo; });
        numbers.push_back(a.get());
        numbers.push_back(b.get());
    }
    // After sorting, no two neighbours are equal and the six numbers span exactly 5, so they are
    // distinct and consecutive.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(numbers.back() - numbers.front(), 5);
    EXPECT_EQ(count(tmp.db(), "SELECT COUNT(DISTINCT COD_RECIBO) FROM RECIBO"), 6);
}
