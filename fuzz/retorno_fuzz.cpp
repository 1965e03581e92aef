// Any bytes as a return file of one bank (FIN_FUZZ_BANK, FIN_FUZZ_LAYOUT):
// the reader either gives rows or refuses the file with ReturnFileError
// (FieldError); nothing else may happen. The same bytes read from memory and
// from a stream in small pieces must give the same rows or the same refusal.

#include "cnab/retorno/retorno.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace fin::cnab;

struct Outcome {
    std::size_t rows = 0;
    std::string lastKey;
    std::string error;
};

Outcome readWith(ReturnInput input)
{
    Outcome out;
    const ReaderChoice choice = chooseReturnReader(FIN_FUZZ_BANK, FIN_FUZZ_LAYOUT == 240 ? ReturnLayout::Cnab240
                                                                                         : ReturnLayout::Cnab400);
    try {
        choice.read(input, "C:\\retorno\\arquivo.ret", [&out](ReturnRow&& row) {
            ++out.rows;
            out.lastKey = row.titleKey;
        });
    } catch (const FieldError& e) {
        out.error = e.what();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Outcome fromMemory = readWith(std::string_view(bytes));
    std::size_t offset = 0;
    const std::size_t piece = 1 + size % 7;
    StreamLines stream([&](char* buffer, std::size_t capacity) {
        const std::size_t n = std::min({piece, capacity, bytes.size() - offset});
        std::memcpy(buffer, bytes.data() + offset, n);
        offset += n;
        return n;
    });
    const Outcome fromStream = readWith(stream);
    if (fromMemory.rows != fromStream.rows || fromMemory.lastKey != fromStream.lastKey
        || fromMemory.error != fromStream.error)
        std::abort();
    return 0;
}
