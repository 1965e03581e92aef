/*
 * Finds, for each text column of a company or title row, the first character that the bank files'
 * Windows-1252 cannot hold, and reports it as a TextWarning with the character and its U+ code.
 * firstForeign walks the UTF-8 by lead byte and asks base::fitsCp1252 about each sequence. check
 * adds one warning per field that has such a character, and builds the title text only then.
 */
#include "cnab/remessa/checks.h"

#include "base/cp1252.h"
#include "cnab/remessa/sources.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace fin::cnab {

namespace {

// The first character of the UTF-8 text that Windows-1252 lacks (a broken
// sequence counts as one), as the character and its code.
std::optional<std::pair<std::string, std::string>> firstForeign(std::string_view text)
{
    // ORing every byte shows in one pass whether any byte has the high bit set. If none has, the
    // text is ASCII and needs no decoding.
    unsigned char high = 0;
    for (char c : text)
        high |= static_cast<unsigned char>(c);
    if (high < 0x80)   // plain ASCII, as most texts are
        return std::nullopt;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length. A stray continuation byte (0x80-0xBF) is taken
        // alone, and substr shortens a sequence cut off at the end of the text.
        const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        const std::string_view one = text.substr(i, n);
        i += n;
        if (b < 0x80 || base::fitsCp1252(one))
            continue;
        // Keeps the lead byte's payload bits (0x1F, 0x0F or 0x07) and appends six bits for each
        // following byte. For F0 9F 98 80 this gives 0, then 0x1F, then 0x7D8, then 0x1F600. A
        // lone byte keeps its own value.
        char32_t cp = n == 1 ? b : static_cast<char32_t>(b & (0x3F >> (n - 1)));
        for (std::size_t k = 1; k < one.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(one[k]) & 0x3F);
        char code[16];
        // Pads to at least four hex digits, giving U+00E9 as well as U+1F600.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        return std::pair{std::string(one), std::string(code)};
    }
    return std::nullopt;
}

// Most texts are plain ASCII: the title is put into words only for a warning.
template <class Title>
void check(std::vector<TextWarning>& out, const Title& title, const char* field, const std::optional<std::string>& text)
{
    // A null column has nothing to check.
    if (!text)
        return;
    if (auto found = firstForeign(*text))
        out.push_back({title(), field, std::move(found->first), std::move(found->second)});
}

} // namespace

std::string TextWarning::message() const
{
    return (title.empty() ? std::string("empresa") : "título " + title) + ", campo " + field + ": o caractere \""
        + character + "\" (" + code + ") não existe no Windows-1252 e vai para o arquivo como \"?\"";
}

std::vector<TextWarning> foreignCharacters(const CompanyRow& c)
{
    std::vector<TextWarning> out;
    // Company warnings carry an empty title, which message() turns into "empresa".
    const auto company = [] { return std::string(); };
    check(out, company, "NOM_RAZAO_SOCIAL", c.nomRazaoSocial);
    check(out, company, "COD_CNPJ", c.codCnpj);
    check(out, company, "COD_AGENCIA", c.codAgencia);
    check(out, company, "COD_CONTA_CORRENTE", c.codContaCorrente);
    check(out, company, "CONVENIO", c.convenio);
    return out;
}

std::vector<TextWarning> foreignCharacters(const RemittanceTitle& t)
{
    std::vector<TextWarning> out;
    const auto title = [&t] { return src::docParc(t); };
    check(out, title, "NOM_RAZAO_SOCIAL", t.nomRazaoSocial);
    check(out, title, "DES_ENDERECO", t.desEndereco);
    check(out, title, "DES_BAIRRO", t.desBairro);
    check(out, title, "DES_NOME", t.desNome);
    check(out, title, "DES_E_MAIL", t.desEMail);
    check(out, title, "COD_UF", t.codUf);
    check(out, title, "DES_CEP", t.desCep);
    check(out, title, "COD_CNPJ_CIC", t.codCnpjCic);
    check(out, title, "COD_NOSSO_NUMERO", t.codNossoNumero);
    check(out, title, "CARTEIRA", t.carteira);
    return out;
}

} // namespace fin::cnab
