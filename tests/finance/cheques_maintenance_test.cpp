/*
 * Tests the maintenance commands on a customer's received cheques against a temporary demo
 * database: searching the uncleared cheques, changing value or due date, clearing, and recording a
 * first or second return. Each test types rows straight into CONTA_CHEQUE_RC and picks a cheque
 * from the search. It then passes a pointer to that listed copy into a command and reads the
 * stored row back to see what was written. Commands return the cheque as it stands after the
 * write, so a follow-up command can take that result instead of searching again. Refusals are
 * checked through refusal(), which yields the message and the field it names.
 */
#include "cheques_support.h"
#include "finance/cheque/maintenance.h"
#include "finance/cheque/texts.h"
#include "finance/payable/errors.h"
#include "tempdb.h"

using namespace fin;
using namespace fin::test::cheques;
using finance::ChequeFields;
using finance::ChequeReturn;
using finance::ChequeTexts;
using base::Money;

namespace {

// A received cheque of customer 1, typed straight into the register.
void insertCheque(data::Database& db, int numero, const char* value, const char* status = "Aberto",
                  base::Date vencimento = base::Date::fromYmd(2031, 4, 1))
{
    // Company 1, bank 237, agency 512, account 98765 and customer 1 are fixed, so only number,
    // value, status and due date vary between rows. A null status binds a default data::Value
    // instead of text.
    exec(db,
         "INSERT INTO CONTA_CHEQUE_RC (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA, COD_CLIENTE, NUMERO_CHEQUE, "
         "DAT_CADASTRO, DAT_VENCIMENTO, DATA_EMISSAO, VLR_CHEQUE, OBSERVACAO, STATUS) VALUES (1, 237, 512, 98765, 1, "
         ":NUM, DATE '2031-03-01', :VENC, DATE '2031-03-01', :VLR, 'OBS ORIGINAL', :STATUS)",
         {{"NUM", numero}, {"VENC", vencimento}, {"VLR", *Money::parse(value)},
          {"STATUS", status ? data::Value(QString::fromUtf8(status)) : data::Value()}});
}

// The codes are passed as typed text. A blank or malformed second code is refused with a field
// named, as the first test shows.
finance::ChequeSearchResult search(data::Database& db)
{
    return finance::searchCustomerCheques(db, QStringLiteral("1"), QStringLiteral("1"));
}

finance::ReceivedCheque listedCheque(data::Database& db, int numero)
{
    // Returns the first match, so with two rows of the same number the later one is never returned
    // here.
    for (const auto& c : search(db).cheques)
        if (c.numeroCheque == numero)
            return c;
    // A non-fatal failure: the test goes on with a default cheque and fails on its later checks
    // instead of stopping here.
    ADD_FAILURE() << "cheque " << numero << " not listed";
    return {};
}

data::Row chequeRow(data::Database& db, int numero)
{
    // Reads the stored row directly, without the search's status filter, so cleared cheques can
    // still be inspected.
    return query(db, "SELECT * FROM CONTA_CHEQUE_RC WHERE NUMERO_CHEQUE = :N", {{"N", numero}}).at(0);
}

QList<int> listedNumbers(data::Database& db)
{
    QList<int> out;
    for (const auto& c : search(db).cheques)
        out << c.numeroCheque.value_or(-1);
    return out;
}

} // namespace

TEST(ChequeMaintenance, ListsTheCustomersChequesNotYetCleared)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    // Only cheques 2 (Devolvido) and 5 (Aberto) should list: 1 moves to customer 2 below, 3 is
    // Compensado and 4 has no status at all.
    insertCheque(db, 1, "10.00", "Aberto", base::Date::fromYmd(2031, 5, 1));
    insertCheque(db, 2, "20.00", "Devolvido", base::Date::fromYmd(2031, 4, 1));
    insertCheque(db, 3, "30.00", "Compensado");
    insertCheque(db, 4, "40.00", nullptr);   // no status: left out by the comparison
    exec(db, "UPDATE CONTA_CHEQUE_RC SET COD_CLIENTE = 2 WHERE NUMERO_CHEQUE = 1");
    insertCheque(db, 5, "50.00", "Aberto", base::Date::fromYmd(2031, 4, 2));
    EXPECT_EQ(listedNumbers(db), (QList<int>{2, 5}));
    const auto r = search(db);
    // rows carries customer data alongside the cheques. An empty message means the search found
    // something.
    EXPECT_EQ(r.rows.at(0)[QStringLiteral("NOM_RAZAO_SOCIAL")].toString(), QStringLiteral("Supermercado Bom Preço Ltda"));
    EXPECT_TRUE(r.message.isEmpty());

    // For customer code 3 nothing is found, and the search reports it in message rather than
    // refusing.
    EXPECT_EQ(finance::searchCustomerCheques(db, QStringLiteral("1"), QStringLiteral("3")).message,
              QStringLiteral("Título não encontrado !"));
    // A blank code is refused outright. The field reported is the literal "codEmp", not a
    // ChequeFields constant.
    EXPECT_EQ(refusal([&] { finance::searchCustomerCheques(db, QStringLiteral("1"), QStringLiteral(" ")); }),
              std::make_pair(ChequeTexts::searchFieldsEmpty, QStringLiteral("codEmp")));
    // Surrounding spaces are trimmed before the code is checked, so the message quotes "1x"
    // without them.
    EXPECT_EQ(refusal([&] { finance::searchCustomerCheques(db, QStringLiteral("1"), QStringLiteral(" 1x ")); }),
              std::make_pair(QStringLiteral("Código inválido: 1x"), ChequeFields::codCliente));
}

TEST(ChequeMaintenance, ValueChangesKeepTheValueBeforeEachChange)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    insertCheque(db, 7, "500.00");
    const auto before = listedCheque(db, 7);
    // Values are typed with a decimal comma: "450,00" is 450.
    auto first = finance::ChangeChequeValue(db, &before, QStringLiteral("450,00"),
                                            QStringLiteral("DESCONTO COMBINADO"));
    EXPECT_EQ(first.message, QStringLiteral("Valor alterado com sucesso."));
    auto row = chequeRow(db, 7);
    // VLR_ORIGINAL takes the value held before this change (500) and VLR_CHEQUE the new one (450).
    // The observation passed in replaces 'OBS ORIGINAL'.
    EXPECT_EQ(row[QStringLiteral("VLR_ORIGINAL")].toMoney(), Money::fromUnits(500));
    EXPECT_EQ(row[QStringLiteral("VLR_CHEQUE")].toMoney(), Money::fromUnits(450));
    EXPECT_EQ(row[QStringLiteral("OBSERVACAO")].toString(), QStringLiteral("DESCONTO COMBINADO"));

    // The list is not searched again: the next command works on the cheque as it now stands.
    finance::ChangeChequeValue(db, &first.cheque, QStringLiteral("400,00"), QStringLiteral("NOVO ACORDO"));
    row = chequeRow(db, 7);
    // After the second change VLR_ORIGINAL is 450, not 500: it keeps only the value just before
    // the latest change.
    EXPECT_EQ(row[QStringLiteral("VLR_ORIGINAL")].toMoney(), Money::fromUnits(450));
    EXPECT_EQ(row[QStringLiteral("VLR_CHEQUE")].toMoney(), Money::fromUnits(400));

    const auto cheque = listedCheque(db, 7);
    // Empty, zero and unparsable text each have their own message, all on the novoValor field.
    // "4OO" is written with letters, so it does not parse.
    for (const auto& [value, message] : {std::pair{"", ChequeTexts::newValueRequired},
                                         std::pair{"0,00", ChequeTexts::valueNotPositive},
                                         std::pair{"4OO", QStringLiteral("Valor inválido: 4OO")}})
        EXPECT_EQ(refusal([&] { finance::ChangeChequeValue(db, &cheque, QString::fromUtf8(value), {}); }),
                  std::make_pair(message, ChequeFields::novoValor));
}

TEST(ChequeMaintenance, AClearedChequeIsNoLongerListed)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    insertCheque(db, 1, "10.00");
    insertCheque(db, 2, "20.00", "Devolvido");
    const auto one = listedCheque(db, 1);
    // The clearing date is dd/mm/yyyy text: "15/03/2031" is stored as 2031-03-15 in DAT_BAIXA, and
    // the status becomes Compensado.
    const auto out = finance::ClearCheque(db, &one, QStringLiteral("15/03/2031"));
    EXPECT_EQ(out.message, QStringLiteral("Baixa realizada com sucesso."));
    EXPECT_EQ(out.cheque.status, QStringLiteral("Compensado"));
    EXPECT_EQ(chequeRow(db, 1)[QStringLiteral("DAT_BAIXA")].toDate(), base::Date::fromYmd(2031, 3, 15));
    // A returned cheque may still be cleared, and the date may stay empty.
    const auto two = listedCheque(db, 2);
    // The empty date mask counts as no date: DAT_BAIXA stays NULL, yet the cheque is still
    // cleared.
    finance::ClearCheque(db, &two, QStringLiteral("  /  /    "));
    EXPECT_TRUE(chequeRow(db, 2)[QStringLiteral("DAT_BAIXA")].isNull());
    EXPECT_EQ(chequeRow(db, 2)[QStringLiteral("STATUS")].toString(), QStringLiteral("Compensado"));
    // Both cheques are now Compensado, so the search lists none.
    EXPECT_TRUE(listedNumbers(db).isEmpty());
}

TEST(ChequeMaintenance, DueDateChangeReplacesTheObservation)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    insertCheque(db, 1, "10.00");
    const auto c = listedCheque(db, 1);
    // The empty mask counts as no new due date and is refused on novoVencimento.
    EXPECT_EQ(refusal([&] { finance::ChangeChequeDueDate(db, &c, QStringLiteral("  /  /    "), {}); }),
              std::make_pair(ChequeTexts::newDueDateRequired, ChequeFields::novoVencimento));
    // A date that does not exist (30 February) is refused with the typed text quoted back.
    EXPECT_EQ(refusal([&] { finance::ChangeChequeDueDate(db, &c, QStringLiteral("30/02/2031"), {}); }).first,
              QStringLiteral("Data inválida: 30/02/2031"));
    EXPECT_EQ(finance::ChangeChequeDueDate(db, &c, QStringLiteral("10/05/2031"), QStringLiteral("PEDIU PRAZO")).message,
              QStringLiteral("Data alterada com sucesso."));
    const auto row = chequeRow(db, 1);
    // Both the due date and the observation are replaced, while the status is left at Aberto.
    EXPECT_EQ(row[QStringLiteral("DAT_VENCIMENTO")].toDate(), base::Date::fromYmd(2031, 5, 10));
    EXPECT_EQ(row[QStringLiteral("OBSERVACAO")].toString(), QStringLiteral("PEDIU PRAZO"));
    EXPECT_EQ(row[QStringLiteral("STATUS")].toString(), QStringLiteral("Aberto"));
}

TEST(ChequeMaintenance, AReturnNeedsItsDateAndReasonAndKeeps40Characters)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    // Longer than 40 characters, so the cut made when the reason is copied into the cheque shows.
    const QString longReason = QStringLiteral("Motivo de devolução bem mais longo que quarenta");
    exec(db, "INSERT INTO MOTIVOS_DEV_CHEQUE (CODIGO, DESCRICAO) VALUES (90, :D)", {{"D", longReason}});
    insertCheque(db, 1, "10.00");
    const auto c = listedCheque(db, 1);
    // Each row gives which return, the typed date, the reason code (nullopt for none), and the
    // expected message and field. First and second returns report on their own date and reason
    // fields, and an unknown code (999) is named in the message.
    const std::tuple<ChequeReturn, const char*, std::optional<int>, QString, QString> refused[] = {
        {ChequeReturn::First, "  /  /    ", 11, ChequeTexts::returnDateRequired, ChequeFields::dataDevolucao1},
        {ChequeReturn::First, "16/03/2031", std::nullopt, ChequeTexts::returnReasonRequired,
         ChequeFields::motivoDevolucao1},
        {ChequeReturn::Second, "", 11, ChequeTexts::returnDateRequired, ChequeFields::dataDevolucao2},
        {ChequeReturn::Second, "16/03/2031", 999, QStringLiteral("Motivo de devolução não cadastrado: 999"),
         ChequeFields::motivoDevolucao2},
    };
    for (const auto& [which, date, reason, message, field] : refused)
        EXPECT_EQ(refusal([&] { finance::RecordChequeReturn(db, &c, which, QString::fromUtf8(date), reason); }),
                  std::make_pair(message, field));
    // None of the four refusals touched the cheque.
    EXPECT_EQ(chequeRow(db, 1)[QStringLiteral("STATUS")].toString(), QStringLiteral("Aberto"));

    // A second return may come without a first.
    const auto second = finance::RecordChequeReturn(db, &c, ChequeReturn::Second, QStringLiteral("20/03/2031"), 90);
    EXPECT_EQ(second.message, QStringLiteral("Dados da 2ª devolução gravados com sucesso."));
    auto row = chequeRow(db, 1);
    EXPECT_EQ(row[QStringLiteral("MOT_SEGUNDA_DEV")].toString(), longReason.left(40));
    EXPECT_EQ(row[QStringLiteral("DAT_SEGUNDA_DEV")].toDate(), base::Date::fromYmd(2031, 3, 20));
    // Recording a return sets the status to Devolvido, and the first-return date stays NULL.
    EXPECT_EQ(row[QStringLiteral("STATUS")].toString(), QStringLiteral("Devolvido"));
    EXPECT_TRUE(row[QStringLiteral("DAT_PRIMEIRA_DEV")].isNull());

    // Built on second.cheque, the state written by the second return. Reason 11 comes from the
    // demo data.
    const auto first = finance::RecordChequeReturn(db, &second.cheque, ChequeReturn::First, QStringLiteral("16/03/2031"), 11);
    EXPECT_EQ(first.message, QStringLiteral("Dados da 1ª devolução gravados com sucesso."));
    row = chequeRow(db, 1);
    EXPECT_EQ(row[QStringLiteral("MOT_PRIMEIRA_DEV")].toString(), QStringLiteral("Cheque sem fundos - 1ª apresentação"));
    // Adding the first return leaves the second return's reason as it was.
    EXPECT_EQ(row[QStringLiteral("MOT_SEGUNDA_DEV")].toString(), longReason.left(40));
    EXPECT_EQ(listedNumbers(db), QList<int>{1});   // a returned cheque stays listed
}

TEST(ChequeMaintenance, NoChequeOrAChequeChangedElsewhereWritesNothing)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    insertCheque(db, 1, "10.00");
    // The null cheque is reported even though the date and reason are empty too.
    EXPECT_EQ(refusal([&] { finance::ClearCheque(db, nullptr, {}); }).first, ChequeTexts::noChequeSelected);
    EXPECT_EQ(refusal([&] { finance::RecordChequeReturn(db, nullptr, ChequeReturn::First, {}, {}); }).first,
              ChequeTexts::noChequeSelected);

    const auto c = listedCheque(db, 1);
    // Changing any column after the cheque was listed, here only OBSERVACAO, makes the listed copy
    // stale.
    exec(db, "UPDATE CONTA_CHEQUE_RC SET OBSERVACAO = 'MUDOU NA OUTRA ESTAÇÃO'");
    EXPECT_THROW(
        {
            try {
                finance::ClearCheque(db, &c, QStringLiteral("15/03/2031"));
            } catch (const finance::TitleChangedError& e) {
                // The message is checked inside, then rethrown so EXPECT_THROW still sees the
                // exception type.
                EXPECT_EQ(e.message(), ChequeTexts::chequeChanged);
                throw;
            }
        },
        finance::TitleChangedError);
    // Still Aberto: the clear over a stale copy wrote nothing.
    EXPECT_EQ(chequeRow(db, 1)[QStringLiteral("STATUS")].toString(), QStringLiteral("Aberto"));
}

// The register has no key: the same cheque typed twice makes two identical
// rows, and a change meant for one must leave the other as it was.
TEST(ChequeMaintenance, OneOfTwoIdenticalChequesIsChangedAlone)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    insertCheque(db, 1, "10.00");
    insertCheque(db, 1, "10.00");
    // The two identical rows list as two separate cheques.
    const auto twins = search(db).cheques;
    ASSERT_EQ(twins.size(), 2u);
    // One cheque left listed means the clear updated only one of the identical rows.
    finance::ClearCheque(db, &twins.at(0), QStringLiteral("15/03/2031"));
    EXPECT_EQ(search(db).cheques.size(), 1u);
    // The second listed copy still matches the remaining row, and clearing it empties the list.
    finance::ClearCheque(db, &twins.at(1), QStringLiteral("15/03/2031"));
    EXPECT_TRUE(search(db).cheques.empty());
}
