// Any bytes as the JSON input of financeiro-cli remessa, fed to a writer:
// the reader refuses with InputError, the writer with FieldError, or a file
// comes out whose records all have the layout's length. Nothing else.

#include "cli/remessa_input.h"
#include "cnab/remessa/writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fin;
    const char* bytes = reinterpret_cast<const char*>(data);
    std::size_t offset = 0;
    // Odd sizes go to a CNAB 240 writer, the others to a CNAB 400 one.
    const bool is240 = size % 2 == 1;
    std::unique_ptr<cnab::RemittanceWriter> writer;
    try {
        cli::readRemittanceInput(
            [&](char* buffer, std::size_t capacity) {
                const std::size_t n = std::min({capacity, size - offset, std::size_t(4096)});
                std::memcpy(buffer, bytes + offset, n);
                offset += n;
                return n;
            },
            "entrada.json",
            [&](const cli::RemittanceHeader& h) {
                writer = std::make_unique<cnab::RemittanceWriter>(is240 ? 756 : 341,
                                                                  is240 ? cnab::CnabLayout::Cnab240 : cnab::CnabLayout::Cnab400,
                                                                  h.company, h.today, h.now, h.settings);
            },
            [&](cnab::RemittanceTitle&& t) { writer->add(t); });
        const cnab::RemittanceFile file = writer->finish();
        const std::size_t length = is240 ? 242 : 402;
        if (file.bytes.size() % length != 0)
            std::abort();
    } catch (const cli::InputError&) {
    } catch (const cnab::FieldError&) {
    }
    return 0;
}
