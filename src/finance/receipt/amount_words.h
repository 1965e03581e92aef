#pragma once

#include "base/date.h"
#include "base/money.h"

#include <QString>

namespace fin::finance {

// An amount of money written out in Portuguese, as a receipt or a cheque
// carries it: "um mil, duzentos e trinta e quatro reais e cinquenta e seis
// centavos", "um real", "um centavo", "um milhão de reais". Rounded to cents;
// a negative amount starts with "menos". Up to the largest NUMERIC(15,2).
QString amountInWords(base::Money amount);

// "R$ 1.234,56 (um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)"
QString amountWithWords(base::Money amount);

// "14 de março de 2031"
QString dateInWords(const base::Date& date);

} // namespace fin::finance
