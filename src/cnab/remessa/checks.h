#pragma once

// Checks of a remittance's texts that do not stop the file: a character
// the bank file's Windows-1252 cannot hold goes into the file as "?", and the
// user is warned which title, field and character.

#include "cnab/remessa/model.h"

#include <string>
#include <vector>

namespace fin::cnab {

struct TextWarning {
    std::string title;       // "1234/1"; empty for the company
    std::string field;       // "NOM_RAZAO_SOCIAL"
    std::string character;   // the character, UTF-8
    std::string code;        // "U+1F600"

    // "título 1234/1, campo NOM_RAZAO_SOCIAL: o caractere "😀" (U+1F600) não
    // existe no Windows-1252 e vai para o arquivo como "?""
    std::string message() const;
};

std::vector<TextWarning> foreignCharacters(const CompanyRow& company);
std::vector<TextWarning> foreignCharacters(const RemittanceTitle& title);

} // namespace fin::cnab
