#include "finance/receipt/amount_words.h"

#include "common/brformat.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace fin::finance {

namespace {

const std::array<const char*, 20> kUnits = {"zero",  "um",    "dois",     "três",     "quatro",
                                            "cinco", "seis",  "sete",     "oito",     "nove",
                                            "dez",   "onze",  "doze",     "treze",    "quatorze",
                                            "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> kTens = {"", "", "vinte", "trinta", "quarenta",
                                           "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char*, 10> kHundreds = {"", "cento", "duzentos", "trezentos", "quatrocentos",
                                               "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// Scale words of each group of three digits above the units: singular, plural.
struct Scale {
    const char* one;
    const char* many;
};
const std::array<Scale, 5> kScales = {{{"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"},
                                       {"trilhão", "trilhões"}}};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// 1 to 999.
QString belowThousand(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100)
        parts << u(kHundreds[static_cast<std::size_t>(n / 100)]);
    const int rest = n % 100;
    if (rest >= 20) {
        parts << u(kTens[static_cast<std::size_t>(rest / 10)]);
        if (rest % 10)
            parts << u(kUnits[static_cast<std::size_t>(rest % 10)]);
    } else if (rest > 0) {
        parts << u(kUnits[static_cast<std::size_t>(rest)]);
    }
    return parts.join(QStringLiteral(" e "));
}

// A whole number of up to five groups of three digits. A group that closes
// the number joins it with "e" when it is below a hundred or whole hundreds
// ("um mil e um", "um mil e duzentos"), otherwise with a comma ("um mil,
// duzentos e trinta e quatro").
QString wholeNumber(std::int64_t n)
{
    std::array<int, kScales.size()> groups{};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i] = static_cast<int>(n % 1000);
        n /= 1000;
    }
    std::size_t last = 0;   // the lowest group that is not zero
    while (last < groups.size() && groups[last] == 0)
        ++last;
    QString out;
    for (std::size_t i = groups.size(); i-- > 0;) {
        const int g = groups[i];
        if (g == 0)
            continue;
        if (!out.isEmpty())
            out += (i == last && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        out += belowThousand(g);
        if (i > 0)
            out += QStringLiteral(" ") + u(g == 1 ? kScales[i].one : kScales[i].many);
    }
    return out;
}

} // namespace

QString amountInWords(base::Money amount)
{
    std::int64_t cents = amount.cents();
    const bool negative = cents < 0;
    if (negative)
        cents = -cents;
    const std::int64_t reais = cents / 100;
    const int centavos = static_cast<int>(cents % 100);

    QString out;
    if (reais > 0) {
        out = wholeNumber(reais);
        // "um milhão de reais": a million, billion or trillion with nothing below it.
        if (reais >= 1'000'000 && reais % 1'000'000 == 0)
            out += QStringLiteral(" de");
        out += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!out.isEmpty())
            out += QStringLiteral(" e ");
        out += belowThousand(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    if (out.isEmpty())
        out = QStringLiteral("zero real");
    return negative ? QStringLiteral("menos ") + out : out;
}

QString amountWithWords(base::Money amount)
{
    return QStringLiteral("R$ %1 (%2)").arg(common::formatMoney(amount.roundedToCents()), amountInWords(amount));
}

QString dateInWords(const base::Date& date)
{
    static const std::array<const char*, 12> months = {"janeiro", "fevereiro", "março",    "abril",
                                                       "maio",    "junho",     "julho",    "agosto",
                                                       "setembro", "outubro",  "novembro", "dezembro"};
    if (date.isNull())
        return {};
    return QStringLiteral("%1 de %2 de %3")
        .arg(date.day())
        .arg(u(months[static_cast<std::size_t>(date.month() - 1)]))
        .arg(date.year());
}

} // namespace fin::finance
