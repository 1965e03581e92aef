/*
 * Checks that amounts of money are written out in Portuguese words the way a receipt prints them,
 * and that the figure-plus-words form and the written-out date come out as expected. Each case
 * parses a decimal string into Money and compares the words, printing the amount when it fails.
 */
#include "finance/receipt/amount_words.h"
#include "payable_support.h"   // PrintTo

#include <gtest/gtest.h>

using namespace fin;

TEST(AmountInWords, WritesReaisAndCentavosAsAReceiptDoes)
{
    // The cases cover singular and plural units, "e" between hundreds, tens and units, commas
    // between groups, "de reais" after an exact million or billion, zero ("zero real") and a
    // negative amount ("menos").
    const std::pair<const char*, const char*> cases[] = {
        {"0.01", "um centavo"},
        {"0.50", "cinquenta centavos"},
        {"1.00", "um real"},
        {"2.01", "dois reais e um centavo"},
        {"21.50", "vinte e um reais e cinquenta centavos"},
        {"100.00", "cem reais"},
        {"101.00", "cento e um reais"},
        {"115.00", "cento e quinze reais"},
        {"1001.10", "um mil e um reais e dez centavos"},
        {"1200.00", "um mil e duzentos reais"},
        {"1234.56", "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"20000.00", "vinte mil reais"},
        {"1000000.00", "um milhão de reais"},
        {"1000000.50", "um milhão de reais e cinquenta centavos"},
        {"1100000.00", "um milhão e cem mil reais"},
        {"2345678.91",
         "dois milhões, trezentos e quarenta e cinco mil, seiscentos e setenta e oito reais e noventa e um centavos"},
        {"3000000000.00", "três bilhões de reais"},
        {"9999999999999.99",
         "nove trilhões, novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
         "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
        {"0.00", "zero real"},
        {"-5.00", "menos cinco reais"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(finance::amountInWords(*base::Money::parse(amount)), QString::fromUtf8(words)) << amount;
}

TEST(AmountInWords, FiguresBesideTheWordsAndTheDateWrittenOut)
{
    // The figure uses a period for thousands and a comma for cents, followed by the words in
    // parentheses.
    EXPECT_EQ(finance::amountWithWords(*base::Money::parse("1234.56")),
              QStringLiteral("R$ 1.234,56 (um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)"));
    EXPECT_EQ(finance::dateInWords(base::Date::fromYmd(2031, 3, 4)), QStringLiteral("4 de março de 2031"));
    // A default-constructed date has no words: the result is an empty string.
    EXPECT_EQ(finance::dateInWords(base::Date{}), QString());
}
