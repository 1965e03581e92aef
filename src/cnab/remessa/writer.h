#pragma once

// Remittance files for bank collection: CNAB 400 for Itaú (341), Bradesco
// (237), Santander (33), Banco do Brasil (1), Sicoob (756) and Caixa (104);
// CNAB 240 for Sicoob and Caixa.

#include "cnab/fields.h"
#include "cnab/remessa/model.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fin::cnab {

// A bank (and layout) without a remittance writer.
class UnsupportedBank : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

bool hasRemittanceWriter(long long bank, CnabLayout layout);

// The whole file for the marked titles of the input, or nothing: a value
// that does not fit its field throws RecordFieldError naming the title and
// the field before any byte is handed out; so does a negative document or
// parcel number, a negative discount or a title of no value (FieldError). Throws UnsupportedBank when the
// bank has no writer for the layout.
RemittanceFile writeRemittance(long long bank, CnabLayout layout, const RemittanceInput& input);

// Writes a remittance title by title, for a caller reading a long list: it
// holds the file being built and the first title (whose account the headers
// show), nothing else of the list. The same file as writeRemittance.
class RemittanceWriter {
public:
    // Throws UnsupportedBank when the bank has no writer for the layout.
    RemittanceWriter(long long bank, CnabLayout layout, const CompanyRow& company, base::Date today,
                     base::DateTime now, const CollectionSettings& settings = {});
    ~RemittanceWriter();
    RemittanceWriter(const RemittanceWriter&) = delete;
    RemittanceWriter& operator=(const RemittanceWriter&) = delete;

    // Room for a file of about `bytes` (or for the records held between two
    // calls of takeBytes).
    void reserve(std::size_t bytes);
    // For a caller that stores the file as it grows: hands the records built
    // since the last call to `sink` and forgets them, so that the writer holds
    // one block rather than the file. finish() then returns only the rest.
    std::size_t heldBytes() const;
    void takeBytes(const std::function<void(std::string_view)>& sink);
    // The next listed title, in list order; written when marked. Throws
    // RecordFieldError (or FieldError) naming the title and the field.
    void add(const RemittanceTitle& title);
    // The trailer, the count, the total and the file name.
    RemittanceFile finish();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// The total as the closing message shows it: plain decimal, trailing zeros
// dropped, decimal comma ("1234,5", "100", "0").
std::string totalText(base::Money total);

// Every record layout of the eight files, for checks.
std::vector<const Layout*> remittanceLayouts();

} // namespace fin::cnab
