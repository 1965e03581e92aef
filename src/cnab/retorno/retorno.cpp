/*
 * chooseReturnReader maps a bank code and layout to a reader function, to a message for a bank
 * without one, or to an empty choice for an unknown code. readAll calls readInto, which calls
 * read, and each step does nothing when no reader was chosen.
 */
#include "cnab/retorno/retorno.h"

namespace fin::cnab {

namespace {

constexpr std::string_view kNotImplemented = "Banco não implementado";
constexpr std::string_view kNotImplemented240 = "Banco não implementado, para CNAB 240";
// Only bank code 33 under CNAB 240 uses this unaccented text.
constexpr std::string_view kNotImplementedNoAccent = "Banco nao implementado";

} // namespace

ReaderChoice chooseReturnReader(int bankCode, ReturnLayout layout)
{
    if (layout == ReturnLayout::Cnab400) {
        switch (bankCode) {
        case 341:
            return {readItau400, {}, layout};
        case 237:
            return {readBradesco400, {}, layout};
        case 104:
            return {nullptr, kNotImplemented, layout};
        case 33:
            return {readSantander400, {}, layout};
        case 1:
            return {readBancoDoBrasil400, {}, layout};
        case 756:
            return {nullptr, kNotImplemented, layout};
        // An empty choice has no reader and an empty message.
        default:
            return {};
        }
    }
    switch (bankCode) {
    case 341:
    case 237:
    case 104:
    case 1:
        return {nullptr, kNotImplemented240, layout};
    case 33:
        return {nullptr, kNotImplementedNoAccent, layout};
    case 756:
        return {readSicoob240, {}, layout};
    default:
        return {};
    }
}

void ReaderChoice::read(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink) const
{
    if (reader)
        reader(bytes, path, sink);
}

void ReaderChoice::readInto(std::vector<ReturnRow>& rows, ReturnInput bytes, std::string_view path) const
{
    if (!reader)
        return;
    // Lines pulled from a stream come without a size to go by.
    if (!bytes.source())
        rows.reserve(rows.size() + estimatedReturnRows(bytes.bytes().size(), layout));
    read(bytes, path, [&rows](ReturnRow&& row) { rows.push_back(std::move(row)); });
}

std::vector<ReturnRow> ReaderChoice::readAll(ReturnInput bytes, std::string_view path) const
{
    std::vector<ReturnRow> rows;
    readInto(rows, bytes, path);
    return rows;
}

std::size_t estimatedReturnRows(std::size_t fileBytes, ReturnLayout layout)
{
    // A 400-character record and LF; a 240-character T and U, each with LF.
    const std::size_t perRow = layout == ReturnLayout::Cnab400 ? 401 : 2 * 241;
    // Example: a 4010-byte CNAB 400 file gives 4010 / 401 + 1 = 11; the +1 covers a last record
    // without its LF.
    return fileBytes / perRow + 1;
}

} // namespace fin::cnab
