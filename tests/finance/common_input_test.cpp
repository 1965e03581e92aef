/*
 * Tests the shared input parsers for amounts, codes, dates and bounded texts. Each parser runs
 * inside the local refusal helper, which turns a thrown common::UserError into its message and
 * checks that the error names the field it was given. Every case passes the field "edt", so a
 * refusal naming any other field also fails. Accepted amounts are checked by their cent count, and
 * refusals by their exact Portuguese message. The text cases pin which characters the database's
 * Windows-1252 texts may hold.
 */
#include "common/errors.h"
#include "finance/common/input.h"

#include <gtest/gtest.h>

using namespace fin;
using finance::InputTexts;

namespace {

// The message a parser refuses `text` with; empty when it accepts it.
template <class Parse>
QString refusal(Parse parse)
{
    // Only common::UserError is caught here, so any other exception escapes and fails the test
    // instead of counting as a refusal.
    try {
        parse();
        // An empty QString means the parser accepted the text, and callers compare against
        // QString() for valid cases.
        return {};
    } catch (const common::UserError& e) {
        EXPECT_EQ(e.field(), QStringLiteral("edt"));
        return e.message();
    }
}

} // namespace

TEST(SharedInput, AmountsOneRuleForEveryOperation)
{
    // A case with a null message must be accepted with exactly `cents`; a case with a message must
    // be refused with that text, and its cents are ignored.
    struct Case { const char* text; std::int64_t cents; const char* message; };
    // The accepted range ends at 9.999.999.999.999,99, that is 999999999999999 cents, either sign.
    // One unit more, 10000000000000, gets the range message. The two fifteen-digit cases get only
    // the bare message, with no range suffix.
    const Case cases[] = {
        {"1.234,56", 123456, nullptr},
        {" 150 ", 15000, nullptr},
        {"-0,10", -10, nullptr},
        {"33,33", 3333, nullptr},
        {"9.999.999.999.999,99", 999999999999999, nullptr},   // the largest NUMERIC(15,2)
        {"-9999999999999,99", -999999999999999, nullptr},
        {"33,339", 0, "Valor inválido: 33,339 (no máximo duas casas decimais)"},
        {"10000000000000", 0, "Valor inválido: 10000000000000 (no máximo 9.999.999.999.999,99)"},
        {"-10000000000000,00", 0, "Valor inválido: -10000000000000,00 (no máximo 9.999.999.999.999,99)"},
        // Beyond a 64-bit count: once read as a value of the other sign.
        {"999999999999999", 0, "Valor inválido: 999999999999999"},
        {"-999999999999999", 0, "Valor inválido: -999999999999999"},
        {"abc", 0, "Valor inválido: abc"},
        {"1,2,3", 0, "Valor inválido: 1,2,3"},
        {"", 0, "Valor inválido: "},
    };
    for (const auto& c : cases) {
        base::Money got;
        // `got` is assigned only when the parse returns, so on a refusal it keeps its default
        // value.
        const QString m = refusal([&] { got = finance::parseAmount(QString::fromUtf8(c.text), QStringLiteral("edt")); });
        if (c.message) {
            EXPECT_EQ(m, QString::fromUtf8(c.message)) << c.text;
        } else {
            EXPECT_EQ(m, QString()) << c.text;
            EXPECT_EQ(got.cents(), c.cents) << c.text;
        }
    }
    // Blank-only text given to the optional parser means no value, not a refusal.
    EXPECT_FALSE(finance::parseOptionalAmount(QStringLiteral("  "), QStringLiteral("edt")));
}

TEST(SharedInput, CodesDatesAndTexts)
{
    struct Case { const char* text; int code; const char* message; };
    // Codes accept up to nine digits, with blanks around them trimmed. Any sign, a tenth digit, a
    // decimal point or a letter is refused.
    const Case codes[] = {
        {"5", 5, nullptr},
        {" 123456789 ", 123456789, nullptr},
        {"-5", 0, "Código inválido: -5"},
        {"+5", 0, "Código inválido: +5"},
        {"1234567890", 0, "Código inválido: 1234567890"},
        {"1.5", 0, "Código inválido: 1.5"},
        {"ab", 0, "Código inválido: ab"},
    };
    for (const auto& c : codes) {
        int got = 0;
        const QString m = refusal([&] { got = finance::parseCode(QString::fromUtf8(c.text), QStringLiteral("edt")); });
        EXPECT_EQ(m, c.message ? QString::fromUtf8(c.message) : QString()) << c.text;
        if (!c.message) {
            EXPECT_EQ(got, c.code) << c.text;
        }
    }
    EXPECT_FALSE(finance::parseOptionalCode(QStringLiteral(" "), QStringLiteral("edt")));

    // Dates are read as day/month/year. The blank mask "  /  /    " counts as no date, but an
    // impossible day such as 31/02 is refused.
    EXPECT_EQ(*finance::parseOptionalDate(QStringLiteral("20/03/2027"), QStringLiteral("edt")),
              base::Date::fromYmd(2027, 3, 20));
    EXPECT_FALSE(finance::parseOptionalDate(QStringLiteral("  /  /    "), QStringLiteral("edt")));
    EXPECT_EQ(refusal([] { finance::parseOptionalDate(QStringLiteral("31/02/2026"), QStringLiteral("edt")); }),
              QStringLiteral("Data inválida: 31/02/2026"));

    // The length limit is inclusive: 80 characters pass unchanged, and 81 are refused with the
    // limit named in the message.
    EXPECT_EQ(finance::boundedText(QString(80, u'x'), QStringLiteral("edt"), 80).size(), 80);
    EXPECT_EQ(refusal([] { finance::boundedText(QString(81, u'x'), QStringLiteral("edt"), 80); }),
              QStringLiteral("O texto pode ter no máximo 80 caracteres"));
}

// Characters the database's Windows-1252 texts cannot hold are refused before
// anything is written, naming the character; the field goes back to the cursor.
TEST(SharedInput, TextsOnlyWithCharactersTheDatabaseStores)
{
    struct Case { const char* text; const char* message; };
    // The first case mixes accented letters, an en dash, curly quotes, the euro sign and ÿ, and
    // all of them must be accepted. Each refused case names only the first character the database
    // cannot hold, with its code point; for "北京", that is 北.
    const Case cases[] = {
        {"Ação – São João D'Ouro “ç” € ÿ", nullptr},
        {"Loja 😀", "O texto contém o caractere \"😀\" (U+1F600), que o banco de dados não aceita"},
        {"北京 Comércio", "O texto contém o caractere \"北\" (U+5317), que o banco de dados não aceita"},
        {"Ω", "O texto contém o caractere \"Ω\" (U+03A9), que o banco de dados não aceita"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QString kept;
        const QString m = refusal([&] { kept = finance::boundedText(text, QStringLiteral("edt"), 80); });
        EXPECT_EQ(m, c.message ? QString::fromUtf8(c.message) : QString()) << c.text;
        if (!c.message) {
            // Accepted text must come back exactly as given, neither trimmed nor changed.
            EXPECT_EQ(kept, text);
        }
    }
}
