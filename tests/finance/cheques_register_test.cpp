/*
 * Tests RegisterCheque, which saves a typed cheque into either the issued register
 * (CONTA_CHEQUE_PG) or the received one (CONTA_CHEQUE_RC) from one input type. codParte and
 * codSegunda go to the supplier and buyer columns of issued cheques, and to the customer and
 * salesman columns of received ones. The tests cover the stored row, validation messages with the
 * field each names, the minimum value, and a duplicate check on bank, agency, account and number.
 * That check throws DuplicateChequeError unless the call confirms the duplicate.
 */
#include "cheques_support.h"
#include "finance/cheque/register.h"
#include "finance/cheque/texts.h"
#include "tempdb.h"

using namespace fin;
using namespace fin::test::cheques;
using finance::ChequeFields;
using finance::ChequeRegister;
using finance::ChequeTexts;

namespace {

// A valid cheque for company 1, party 2 and second person 1, with its value as text with a decimal
// comma.
finance::ChequeEntryInput cheque(const char* value = "150,00")
{
    finance::ChequeEntryInput in;
    in.codEmp = QStringLiteral("1");
    in.codBanco = QStringLiteral("341");
    in.codAgencia = QStringLiteral("801");
    in.codConta = QStringLiteral("12345");
    in.numeroCheque = QStringLiteral("850001");
    in.codParte = QStringLiteral("2");
    in.codSegunda = QStringLiteral("1");
    in.vlrCheque = QString::fromUtf8(value);
    in.datVencimento = base::Date::fromYmd(2031, 4, 20);
    in.dataEmissao = base::Date::fromYmd(2031, 3, 10);
    in.observacao = QStringLiteral("Pagamento parcial");
    return in;
}

const char* tableOf(ChequeRegister reg)
{
    return reg == ChequeRegister::Issued ? "CONTA_CHEQUE_PG" : "CONTA_CHEQUE_RC";
}

int rows(data::Database& db, ChequeRegister reg)
{
    // Counts all rows of the register's table.
    return test::countOf(db, QString::fromLatin1(tableOf(reg)));
}

} // namespace

// Both registers save the same way; only the party and the second person differ.
TEST(ChequeRegisters, SavesAnOpenChequeDatedTodayWhateverThePickersShow)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    for (const ChequeRegister reg : {ChequeRegister::Issued, ChequeRegister::Received}) {
        SCOPED_TRACE(tableOf(reg));
        // The same input goes to both registers, and a successful save returns the text
        // ChequeTexts::registered.
        EXPECT_EQ(finance::RegisterCheque(db, reg, cheque(), kToday), ChequeTexts::registered);
        // Aliases give each table's party, second-person and clearing-date columns common names,
        // so one set of checks serves both registers.
        const auto r = test::query(db, reg == ChequeRegister::Issued
                                           ? "SELECT COD_FORNECEDOR AS PARTE, COD_COMPRADOR AS SEGUNDA, DAT_PGTO AS BAIXA, "
                                             "C.* FROM CONTA_CHEQUE_PG C"
                                           : "SELECT COD_CLIENTE AS PARTE, COD_VENDEDOR AS SEGUNDA, DAT_BAIXA AS BAIXA, "
                                             "NOM_EMITENTE, VLR_ORIGINAL, NUM_OPERACAO, C.* FROM CONTA_CHEQUE_RC C")
                           .at(0);
        EXPECT_EQ(r[QStringLiteral("STATUS")].toString(), QStringLiteral("Aberto"));
        // DAT_CADASTRO is the date passed to the call, not one taken from the input.
        EXPECT_EQ(r[QStringLiteral("DAT_CADASTRO")].toDate(), kToday);
        EXPECT_EQ(r[QStringLiteral("DAT_VENCIMENTO")].toDate(), base::Date::fromYmd(2031, 4, 20));
        EXPECT_EQ(r[QStringLiteral("DATA_EMISSAO")].toDate(), base::Date::fromYmd(2031, 3, 10));
        EXPECT_EQ(r[QStringLiteral("VLR_CHEQUE")].toMoney(), base::Money::fromUnits(150));
        EXPECT_EQ(r[QStringLiteral("PARTE")].toInt(), 2);
        EXPECT_EQ(r[QStringLiteral("SEGUNDA")].toInt(), 1);
        EXPECT_EQ(r[QStringLiteral("NUMERO_CHEQUE")].toInt(), 850001);
        EXPECT_EQ(r[QStringLiteral("OBSERVACAO")].toString(), QStringLiteral("Pagamento parcial"));
        // The clearing date, first-return date and user all stay NULL on a new cheque.
        EXPECT_TRUE(r[QStringLiteral("BAIXA")].isNull());
        EXPECT_TRUE(r[QStringLiteral("DAT_PRIMEIRA_DEV")].isNull());
        EXPECT_TRUE(r[QStringLiteral("COD_USUARIO")].isNull());
        if (reg == ChequeRegister::Received) {
            EXPECT_TRUE(r[QStringLiteral("NOM_EMITENTE")].isNull());
            EXPECT_TRUE(r[QStringLiteral("VLR_ORIGINAL")].isNull());
            EXPECT_TRUE(r[QStringLiteral("NUM_OPERACAO")].isNull());
        }

        // Without a buyer or salesman.
        auto alone = cheque();
        // Another number too, so this second save in the same register does not trip the duplicate
        // check.
        alone.codSegunda.clear();
        alone.numeroCheque = QStringLiteral("850002");
        finance::RegisterCheque(db, reg, alone, kToday);
        // Only this second save left the buyer or salesman empty, so the count is 1.
        EXPECT_EQ(test::count(db, reg == ChequeRegister::Issued
                                      ? "SELECT COUNT(*) FROM CONTA_CHEQUE_PG WHERE COD_COMPRADOR IS NULL"
                                      : "SELECT COUNT(*) FROM CONTA_CHEQUE_RC WHERE COD_VENDEDOR IS NULL"),
                  1);
    }
}

TEST(ChequeRegisters, TheValueMustBeAnAmountOfAtLeastOneReal)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    // Values under 1,00, empty or negative get the generic missing-data message on codEmp. Only
    // unparsable text or a third decimal names vlrCheque.
    const std::tuple<const char*, QString, QString> cases[] = {
        {"0,99", ChequeTexts::missingData, ChequeFields::codEmp},
        {"", ChequeTexts::missingData, ChequeFields::codEmp},
        {"-5,00", ChequeTexts::missingData, ChequeFields::codEmp},
        {"abc", QStringLiteral("Valor inválido: abc"), ChequeFields::vlrCheque},
        {"1,001", QStringLiteral("Valor inválido: 1,001 (no máximo duas casas decimais)"), ChequeFields::vlrCheque},
    };
    for (const auto& [value, message, field] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(refusal([&] { finance::RegisterCheque(db, ChequeRegister::Received, cheque(value), kToday); }),
                  std::make_pair(message, field));
    }
    // None of the refused values saved a row.
    EXPECT_EQ(rows(db, ChequeRegister::Received), 0);
    // 1,00 is the lowest value accepted.
    finance::RegisterCheque(db, ChequeRegister::Received, cheque("1,00"), kToday);
    EXPECT_EQ(test::query(db, "SELECT VLR_CHEQUE FROM CONTA_CHEQUE_RC").at(0).at(0).toMoney(), base::Money::fromUnits(1));
}

TEST(ChequeRegisters, EveryRequiredFieldAndEveryCodeIsChecked)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    using Edit = void (*)(finance::ChequeEntryInput&);
    // Any empty or blank required field gives the same generic message on codEmp. Codes with
    // letters, unknown company, customer or salesman, and text over 80 characters each name their
    // own field.
    const std::tuple<const char*, Edit, QString, QString> cases[] = {
        {"no company", [](auto& in) { in.codEmp.clear(); }, ChequeTexts::missingData, ChequeFields::codEmp},
        {"no bank", [](auto& in) { in.codBanco = QStringLiteral("  "); }, ChequeTexts::missingData, ChequeFields::codEmp},
        {"no agency", [](auto& in) { in.codAgencia.clear(); }, ChequeTexts::missingData, ChequeFields::codEmp},
        {"no account", [](auto& in) { in.codConta.clear(); }, ChequeTexts::missingData, ChequeFields::codEmp},
        {"no number", [](auto& in) { in.numeroCheque.clear(); }, ChequeTexts::missingData, ChequeFields::codEmp},
        {"no party", [](auto& in) { in.codParte.clear(); }, ChequeTexts::missingData, ChequeFields::codEmp},
        {"agency with letters", [](auto& in) { in.codAgencia = QStringLiteral("08A1"); },
         QStringLiteral("Código inválido: 08A1"), ChequeFields::codAgencia},
        {"unknown company", [](auto& in) { in.codEmp = QStringLiteral("9"); },
         QStringLiteral("Empresa não cadastrada: 9"), ChequeFields::codEmp},
        {"unknown customer", [](auto& in) { in.codParte = QStringLiteral("99"); },
         QStringLiteral("Cliente não cadastrado nesta empresa: 99"), ChequeFields::codParte},
        {"unknown salesman", [](auto& in) { in.codSegunda = QStringLiteral("77"); },
         QStringLiteral("Vendedor não cadastrado nesta empresa: 77"), ChequeFields::codSegunda},
        {"observation too long", [](auto& in) { in.observacao = QString(81, u'x'); },
         QStringLiteral("O texto pode ter no máximo 80 caracteres"), ChequeFields::observacao},
    };
    for (const auto& [what, edit, message, field] : cases) {
        SCOPED_TRACE(what);
        auto in = cheque();
        edit(in);
        EXPECT_EQ(refusal([&] { finance::RegisterCheque(db, ChequeRegister::Received, in, kToday); }),
                  std::make_pair(message, field));
    }
    // The issued register names its own party.
    auto in = cheque();
    in.codParte = QStringLiteral("99");
    // The same unknown party code in the issued register is reported as a supplier rather than a
    // customer.
    EXPECT_EQ(refusal([&] { finance::RegisterCheque(db, ChequeRegister::Issued, in, kToday); }).first,
              QStringLiteral("Fornecedor não cadastrado nesta empresa: 99"));
    // No case in either register saved a row.
    EXPECT_EQ(rows(db, ChequeRegister::Received) + rows(db, ChequeRegister::Issued), 0);
}

TEST(ChequeRegisters, TheSameChequeTwiceIsSavedOnlyWhenConfirmed)
{
    test::TempDb tmp(test::TempDb::Content::Demo);
    auto& db = tmp.db();
    finance::RegisterCheque(db, ChequeRegister::Issued, cheque(), kToday);
    // Another register, or another number, is no duplicate.
    finance::RegisterCheque(db, ChequeRegister::Received, cheque(), kToday);
    auto other = cheque();
    // Same bank, agency and account with another number, so no duplicate.
    other.numeroCheque = QStringLiteral("850009");
    finance::RegisterCheque(db, ChequeRegister::Issued, other, kToday);

    // Same bank, agency, account and number as the first issued cheque with another value. The
    // value plays no part in the duplicate check.
    auto again = cheque("99,00");
    again.codEmp = QStringLiteral("1");
    try {
        finance::RegisterCheque(db, ChequeRegister::Issued, again, kToday);
        FAIL() << "a duplicate was saved without asking";
    } catch (const finance::DuplicateChequeError& e) {
        // The message counts the matching cheques already saved (1) and ends with a question for
        // the user.
        EXPECT_EQ(e.message(), QStringLiteral("Já existe cheque cadastrado com banco 341, agência 801, conta 12345 e "
                                              "número 850001 (1 cheque). Cadastrar este cheque mesmo assim?"));
        EXPECT_EQ(e.field(), ChequeFields::numeroCheque);
    }
    // The refused save wrote nothing: only the first cheque and the 850009 cheque are in the
    // issued register.
    EXPECT_EQ(rows(db, ChequeRegister::Issued), 2);
    // The final true argument confirms the duplicate, so it is saved alongside the first.
    finance::RegisterCheque(db, ChequeRegister::Issued, again, kToday, true);
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM CONTA_CHEQUE_PG WHERE NUMERO_CHEQUE = 850001"), 2);
}
