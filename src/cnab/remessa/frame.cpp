/*
 * Turns a company, its collection settings and a list of title rows into one remittance file,
 * using a bank's CNAB 400 or CNAB 240 tables. RemittanceWriter::Impl holds the bank's layouts and
 * drives a FileBuilder. The first add() copies its row as the account and writes the header
 * records; each marked title then adds its detail or segment records, and finish() writes the
 * trailers and names the file. Between adds, takeBytes can hand off the records built so far.
 * writeRemittance and writeCnab400/240 run this sequence over a whole RemittanceInput.
 */
#include "cnab/remessa/frame.h"

#include "cnab/remessa/sources.h"
#include "cnab/remessa/writer.h"

namespace fin::cnab {

namespace {

class FileBuilder {
public:
    // Company and settings are copied, and m_context points at these copies and at m_account. The
    // context therefore stays valid however long the caller's rows live, but only while this
    // object stays where it is.
    FileBuilder(const CompanyRow& company, const CollectionSettings& settings, base::Date today, base::DateTime now)
        : m_company(company)
        , m_settings(settings)
    {
        m_context.company = &m_company;
        m_context.settings = &m_settings;
        m_texts = settings.plainText ? TextForm::PlainUpperCase : TextForm::AsStored;
        m_context.today = today;
        m_context.now = now;
    }

    RecordContext& context() { return m_context; }
    void reserve(std::size_t bytes) { m_bytes.reserve(bytes); }
    std::size_t held() const { return m_bytes.size(); }
    // The capacity stays: the next block is built in the same memory.
    void take(const std::function<void(std::string_view)>& sink)
    {
        sink(m_bytes);
        m_bytes.clear();
    }

    // The first listed row gives the account-level values of the headers.
    void setAccount(const RemittanceTitle& first)
    {
        m_account = first;
        m_context.account = &m_account;
    }

    // A field refusal is thrown again with the layout's name and, during a detail, the title's
    // document and parcel. Every record ends in CRLF, so a 400-character record takes 402 bytes.
    void put(const Layout& layout)
    {
        try {
            appendRecord(m_bytes, layout, m_context, m_texts);
        } catch (const RecordFieldError& e) {
            throw e.placed(std::string(layout.name),
                           m_context.title ? src::docParc(*m_context.title) : std::string());
        }
        m_bytes += "\r\n";
    }

    void countTitle(const RemittanceTitle& t)
    {
        ++m_context.titleCount;
        // A title with no value still counts but adds nothing to the total.
        m_context.total += t.vlrTitulo.value_or(base::Money());
    }

    RemittanceFile finish(std::string_view folder, FileNamer name)
    {
        RemittanceFile file;
        // Clears the title so the namer reads account-level values. A FieldError from the namer is
        // prefixed so the message says the file name failed. Only bytes not yet taken go into
        // file.bytes.
        m_context.title = nullptr;
        try {
            file.fileName = name(m_context);
        } catch (const FieldError& e) {
            throw FieldError(std::string("Remessa não gerada: nome do arquivo: ") + e.what());
        }
        file.folder = std::string(folder);
        file.titleCount = static_cast<int>(m_context.titleCount);
        file.total = m_context.total;
        file.bytes = std::move(m_bytes);
        return file;
    }

private:
    CompanyRow m_company;
    CollectionSettings m_settings;
    RemittanceTitle m_account;
    RecordContext m_context;
    TextForm m_texts = TextForm::AsStored;
    std::string m_bytes;
};

// Values that a layout would write without complaint but that make a wrong
// file: a negative document or parcel ("-5/1"), a negative discount (which
// the layouts drop), a title of no value.
void refuseNonsense(const RemittanceTitle& t)
{
    // Throws on the first nonsensical value, naming the title and the column. A missing VLR_TITULO
    // passes here.
    auto refuse = [&](const char* field, const std::string& what) {
        throw FieldError("Remessa não gerada: título " + src::docParc(t) + ", campo " + field + ": " + what);
    };
    if (t.codDoc < 0)
        refuse("COD_DOC", "número do documento negativo");
    if (t.codParc < 0)
        refuse("COD_PARC", "número da parcela negativo");
    if (t.vlrTitulo && *t.vlrTitulo <= base::Money())
        refuse("VLR_TITULO", "o valor do título tem que ser maior que 0,00");
    if (t.pdesc < base::Money())
        refuse("PDESC", "percentual de desconto negativo");
}

std::size_t markedCount(const RemittanceInput& input)
{
    std::size_t n = 0;
    for (const RemittanceTitle& t : input.titles)
        n += t.marcado ? 1 : 0;
    return n;
}

} // namespace

std::string fileNameDate(base::Date today)
{
    std::string s;
    appendValue(s, Kind::D6, 6, Value::of(today));
    return s;
}

std::string fileNamePart(std::string_view text, std::string_view what)
{
    // These are characters Windows forbids in file names; control codes below 0x20 are refused
    // too, while bytes above 0x7F pass. The character test runs before the empty test.
    constexpr std::string_view kForbidden = "\\/:*?\"<>|";
    for (char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || kForbidden.find(ch) != std::string_view::npos)
            throw FieldError(std::string(what) + " \"" + std::string(text)
                             + "\" tem caracteres que um nome de arquivo não admite");
    if (text.empty())
        throw FieldError(std::string(what) + " está vazio");
    return std::string(text);
}

// One of bank400 and bank240 is set before use. verify() and the record paths test only bank400
// and otherwise take bank240.
struct RemittanceWriter::Impl {
    const Cnab400Bank* bank400 = nullptr;
    const Cnab240Bank* bank240 = nullptr;
    FileBuilder file;
    bool started = false;

    Impl(const CompanyRow& company, const CollectionSettings& settings, base::Date today, base::DateTime now)
        : file(company, settings, today, now)
    {
    }

    void verify() const
    {
        // Each table is checked against its record length, so a broken table throws
        // std::logic_error before any record is written.
        if (bank400) {
            for (const Layout* l : {&bank400->header, &bank400->detail, &bank400->trailer})
                verifyLayout(*l);
            if (bank400->afterDetail)
                verifyLayout(*bank400->afterDetail);
        } else {
            for (const Layout* l : {&bank240->fileHeader, &bank240->batchHeader, &bank240->segmentP,
                                    &bank240->segmentQ, &bank240->segmentR, &bank240->batchTrailer,
                                    &bank240->fileTrailer})
                verifyLayout(*l);
        }
    }

    void start()
    {
        started = true;
        RecordContext& c = file.context();
        if (bank400) {
            // In CNAB 400 the header is record 1, and each later record increments seq before it
            // is written.
            c.seq = 1;
            file.put(bank400->header);
        } else {
            // CNAB 240 counts segments instead; a file header and a batch header open the single
            // batch.
            file.put(bank240->fileHeader);
            file.put(bank240->batchHeader);
        }
    }

    void add(const RemittanceTitle& t)
    {
        // The first listed row sets the account even when it is unmarked, which is why the headers
        // are written before the marked test.
        if (!started) {
            file.setAccount(t);
            start();
        }
        if (!t.marcado)
            return;
        // Checked before this title's records are built, so a refused title adds none of them.
        refuseNonsense(t);
        RecordContext& c = file.context();
        c.title = &t;
        if (bank400) {
            ++c.seq;
            file.put(bank400->detail);
            // The optional second record follows the detail only when the bank's predicate accepts
            // the title.
            if (bank400->afterDetail && bank400->writesAfterDetail(t)) {
                ++c.seq;
                file.put(*bank400->afterDetail);
            }
        } else {
            // Each title writes P, Q and R in that order, and segment keeps counting across
            // titles.
            for (const Layout* segment : {&bank240->segmentP, &bank240->segmentQ, &bank240->segmentR}) {
                ++c.segment;
                file.put(*segment);
            }
        }
        file.countTitle(t);
        c.title = nullptr;
    }

    RemittanceFile finish()
    {
        // With no rows, the header is written here. context.account is then null, so any header
        // source that reads row() throws the empty-list FieldError.
        if (!started)
            start();
        RecordContext& c = file.context();
        c.title = nullptr;
        if (bank400) {
            ++c.seq;
            file.put(bank400->trailer);
            return file.finish(bank400->folder, bank400->fileName);
        }
        file.put(bank240->batchTrailer);
        file.put(bank240->fileTrailer);
        return file.finish(bank240->folder, bank240->fileName);
    }
};

namespace {

const Cnab400Bank* writer400(long long bank)
{
    switch (bank) {
    case 341: return &itau400();
    case 237: return &bradesco400();
    case 33: return &santander400();
    case 1: return &bancoDoBrasil400();
    case 756: return &sicoob400();
    case 104: return &caixa400();
    default: return nullptr;
    }
}

const Cnab240Bank* writer240(long long bank)
{
    switch (bank) {
    case 756: return &sicoob240();
    case 104: return &caixa240();
    default: return nullptr;
    }
}

} // namespace

RemittanceWriter::RemittanceWriter(long long bank, CnabLayout layout, const CompanyRow& company, base::Date today,
                                   base::DateTime now, const CollectionSettings& settings)
    : m_impl(std::make_unique<Impl>(company, settings, today, now))
{
    if (layout == CnabLayout::Cnab240) {
        m_impl->bank240 = writer240(bank);
        if (!m_impl->bank240) {
            if (bank == 1)
                throw UnsupportedBank("Banco não implementado para o CNAB 240");
            throw UnsupportedBank("Não há remessa CNAB 240 para o banco " + std::to_string(bank));
        }
    } else {
        m_impl->bank400 = writer400(bank);
        if (!m_impl->bank400)
            throw UnsupportedBank("Não há remessa CNAB 400 para o banco " + std::to_string(bank));
    }
    // Each writer checks its tables once, so a broken table fails at construction.
    m_impl->verify();
}

RemittanceWriter::~RemittanceWriter() = default;

void RemittanceWriter::reserve(std::size_t bytes)
{
    m_impl->file.reserve(bytes);
}

void RemittanceWriter::add(const RemittanceTitle& title)
{
    m_impl->add(title);
}

std::size_t RemittanceWriter::heldBytes() const
{
    return m_impl->file.held();
}

void RemittanceWriter::takeBytes(const std::function<void(std::string_view)>& sink)
{
    m_impl->file.take(sink);
}

RemittanceFile RemittanceWriter::finish()
{
    return m_impl->finish();
}

namespace {

RemittanceFile writeWith(RemittanceWriter::Impl& w, CnabLayout layout, const RemittanceInput& input)
{
    w.verify();
    const std::size_t marked = markedCount(input);
    // Capacity estimate. CNAB 240 has three segments per title plus four header and trailer
    // records, each 242 bytes with CRLF. CNAB 400 allows two records per title plus header and
    // trailer, each 402 bytes. Ten marked titles in CNAB 400 reserve 22 × 402 = 8844 bytes.
    w.file.reserve(layout == CnabLayout::Cnab240 ? (marked * 3 + 4) * 242 : (marked * 2 + 2) * 402);
    for (const RemittanceTitle& t : input.titles)
        w.add(t);
    return w.finish();
}

} // namespace

RemittanceFile writeCnab400(const Cnab400Bank& bank, const RemittanceInput& input)
{
    // Builds the Impl directly and skips the constructor's lookup by code, so the given table is
    // used as it is; writeWith still verifies it.
    RemittanceWriter::Impl w(input.company, input.settings, input.today, input.now);
    w.bank400 = &bank;
    return writeWith(w, CnabLayout::Cnab400, input);
}

RemittanceFile writeCnab240(const Cnab240Bank& bank, const RemittanceInput& input)
{
    RemittanceWriter::Impl w(input.company, input.settings, input.today, input.now);
    w.bank240 = &bank;
    return writeWith(w, CnabLayout::Cnab240, input);
}

bool hasRemittanceWriter(long long bank, CnabLayout layout)
{
    // Repeats the codes of writer240 and writer400, so a bank added to a switch must be added here
    // too.
    if (layout == CnabLayout::Cnab240)
        return bank == 756 || bank == 104;
    return bank == 341 || bank == 237 || bank == 33 || bank == 1 || bank == 756 || bank == 104;
}

RemittanceFile writeRemittance(long long bank, CnabLayout layout, const RemittanceInput& input)
{
    if (layout == CnabLayout::Cnab240) {
        if (const Cnab240Bank* b = writer240(bank))
            return writeCnab240(*b, input);
    } else if (const Cnab400Bank* b = writer400(bank)) {
        return writeCnab400(*b, input);
    }
    // The same refusal as the writer's.
    RemittanceWriter refused(bank, layout, input.company, input.today, input.now, input.settings);
    return refused.finish();
}

std::string totalText(base::Money total)
{
    std::string s = total.toString(2);
    // Trailing zeros are cut only while a decimal point remains: "1234.50" becomes "1234,5" and
    // "1234.00" becomes "1234".
    while (s.back() == '0' && s.find('.') != std::string::npos)
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    for (char& ch : s)
        if (ch == '.')
            ch = ',';
    return s;
}

std::vector<const Layout*> remittanceLayouts()
{
    // Collects every table of the six CNAB 400 and two CNAB 240 banks that the switches name,
    // including each afterDetail that is set.
    std::vector<const Layout*> all;
    for (const Cnab400Bank* b : {&itau400(), &bradesco400(), &santander400(), &bancoDoBrasil400(),
                                 &sicoob400(), &caixa400()}) {
        all.insert(all.end(), {&b->header, &b->detail, &b->trailer});
        if (b->afterDetail)
            all.push_back(b->afterDetail);
    }
    for (const Cnab240Bank* b : {&sicoob240(), &caixa240()})
        all.insert(all.end(), {&b->fileHeader, &b->batchHeader, &b->segmentP, &b->segmentQ,
                               &b->segmentR, &b->batchTrailer, &b->fileTrailer});
    return all;
}

} // namespace fin::cnab
