#pragma once

// Reading what a window typed, by one rule for every operation: a refused
// text throws common::UserError with one message per kind of fault and the
// field the cursor goes back to, before anything is written.

#include "base/date.h"
#include "base/money.h"

#include <QString>

#include <optional>

namespace fin::finance {

struct InputTexts {
    static inline const QString invalidCode = QStringLiteral("Código inválido: ");      // + the text typed
    static inline const QString invalidAmount = QStringLiteral("Valor inválido: ");     // + the text typed
    static inline const QString tooManyDecimals = QStringLiteral(" (no máximo duas casas decimais)");
    static inline const QString tooLarge = QStringLiteral(" (no máximo 9.999.999.999.999,99)");
    static inline const QString invalidDate = QStringLiteral("Data inválida: ");         // + the text typed
    static inline const QString textTooLong = QStringLiteral("O texto pode ter no máximo %1 caracteres");
    // %1 the character, %2 its code ("U+1F600")
    static inline const QString foreignCharacter =
        QStringLiteral("O texto contém o caractere \"%1\" (%2), que o banco de dados não aceita");
};

// The largest amount a NUMERIC(15,2) column holds: 13 digits before the comma.
inline constexpr base::Money kMaxAmount = base::Money::fromCents(999'999'999'999'999);

// Blank, or only the separators of a date mask ("  /  /    ").
bool isBlank(const QString& text);

// A code: one to nine digits, blanks around allowed, no sign. Otherwise
// "Código inválido: " + the trimmed text.
int parseCode(const QString& text, const QString& field);
// Blank gives nothing; anything else as parseCode.
std::optional<int> parseOptionalCode(const QString& text, const QString& field);
// A code typed in a search panel: as parseCode, but refused with
// InvalidCodeError, on which the window also empties that field.
int parseSearchCode(const QString& text, const QString& field);

// An amount typed the Brazilian way ("1.234,56", "1234,56", "150", "-0,10"),
// at most two decimals and 13 digits before the comma. Negative values are
// read; the caller says whether it accepts them. A blank text is refused.
base::Money parseAmount(const QString& text, const QString& field);
// Blank gives nothing; anything else as parseAmount.
std::optional<base::Money> parseOptionalAmount(const QString& text, const QString& field);
// As parseOptionalAmount; a negative amount is refused with `message`.
std::optional<base::Money> parseOptionalNonNegativeAmount(const QString& text, const QString& field,
                                                          const QString& message);

// dd/mm/yyyy (a two-digit year is 20yy). Blank gives nothing; an impossible
// date ("31/02/2026") is refused with "Data inválida: " + the text.
std::optional<base::Date> parseOptionalDate(const QString& text, const QString& field);
// As parseOptionalDate; a blank date is refused with `message`.
base::Date parseRequiredDate(const QString& text, const QString& field, const QString& message);

// Refuses a text longer than its column ("O texto pode ter no máximo N
// caracteres") or holding a character the database's Windows-1252 texts
// cannot store (an emoji, a Chinese letter), naming that character.
QString boundedText(const QString& text, const QString& field, int width);

} // namespace fin::finance
