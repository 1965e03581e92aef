#pragma once

// The JSON a caller describes a remittance with, read as a stream: the
// header (today, now, the company row) and then one title at a time, so a
// list of any length costs the memory of one title. Two forms:
//
//   one document   {"hoje": ..., "agora": ..., "empresa": {...}, "conta": {...}, "titulos": [{...}, ...]}
//   JSON lines     {"hoje": ..., "agora": ..., "empresa": {...}, "conta": {...}}   then one title object a line
//
// "agora" and "conta" (the account's collection settings: COD_TRANSMISSAO,
// STA_MAIUSCULAS true/false, VARIACAO_CARTEIRA, COD_CARTEIRA) are optional;
// whatever of the header there is comes before "titulos".
//
// Every value is checked against its field before use: a number where a text
// is expected, a number out of range, an unknown or repeated key is refused
// naming where it is ("titulos[3].COD_DOC: ..."). Plain C++: no Qt, so the
// reader can be fuzzed on its own.

#include "cnab/remessa/model.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace fin::cli {

// Bad input: the message says what and where.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No remittance needs more: the largest CNAB 400 file holds under a million
// titles of well under 2 KiB of JSON each.
inline constexpr std::uint64_t kMaxRemittanceInput = std::uint64_t(2) << 30;   // 2 GiB
// Longer than any field of a title.
inline constexpr std::size_t kMaxJsonText = 4096;

struct RemittanceHeader {
    base::Date today;
    base::DateTime now;
    cnab::CompanyRow company;
    cnab::CollectionSettings settings;
};

// Reads the input through `read(buffer, capacity)` (bytes read, 0 at the end;
// throws on a read error). `header` is called once, before the first title;
// `title` once per title in input order (the title lasts until the call
// returns: the next one is read into the same place). `name` prefixes the messages.
// Throws InputError.
using ReadBytes = std::function<std::size_t(char* buffer, std::size_t capacity)>;
void readRemittanceInput(const ReadBytes& read, const std::string& name,
                         const std::function<void(const RemittanceHeader&)>& header,
                         const std::function<void(const cnab::RemittanceTitle&)>& title);

} // namespace fin::cli
