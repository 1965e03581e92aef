// Writing a remittance title by title gives the file of the whole list; values
// a layout would write without complaint but that make a wrong file are
// refused; characters the file cannot hold are listed as warnings.

#include "remessa_fixture.h"

#include "cnab/remessa/checks.h"

namespace fin::cnab::test {

// For each bank code and layout, three titles are built: the sample; an unmarked copy with the
// next document number; and a marked copy with the next installment. That leaves two titles to
// write. Adding them one by one to RemittanceWriter and calling finish must give the same bytes,
// total and file name as writeRemittance on the whole list.
TEST(RemessaStream, TitleByTitleWritesTheSameFile)
{
    for (const auto& [bank, layout] : {std::pair{341LL, CnabLayout::Cnab400}, std::pair{237LL, CnabLayout::Cnab400},
                                       std::pair{756LL, CnabLayout::Cnab240}, std::pair{104LL, CnabLayout::Cnab240}}) {
        RemittanceInput in = sample(bank);
        in.titles.push_back(in.titles[0]);
        in.titles.back().codDoc += 1;
        // Unmarked, so the count checked below is 2 of the 3 titles, and the streamed writer must
        // skip it just as the whole-list call does.
        in.titles.back().marcado = false;
        in.titles.push_back(in.titles[0]);
        // Same document number as the first title, so the two written titles differ only in
        // codParc.
        in.titles.back().codParc += 1;
        const RemittanceFile whole = writeRemittance(bank, layout, in);
        // The writer gets company, today and now up front, the same values writeRemittance reads
        // from the input, so both can give the same file name.
        RemittanceWriter w(bank, layout, in.company, in.today, in.now);
        for (const RemittanceTitle& t : in.titles)
            w.add(t);
        const RemittanceFile streamed = w.finish();
        EXPECT_EQ(streamed.bytes, whole.bytes) << bank;
        EXPECT_EQ(streamed.titleCount, 2) << bank;
        EXPECT_EQ(streamed.total, whole.total) << bank;
        EXPECT_EQ(streamed.fileName, whole.fileName) << bank;
    }
    // Bank 341 has no CNAB 240 writer. The constructor throws UnsupportedBank at once, before any
    // title is added, even with empty company and dates.
    EXPECT_THROW(RemittanceWriter(341, CnabLayout::Cnab240, {}, {}, {}), UnsupportedBank);
}

TEST(RemessaStream, NegativeNumbersDiscountsAndTitlesOfNoValueAreRefused)
{
    const struct {
        void (*change)(RemittanceTitle&);
        const char* expected;
    } cases[] = {
        // Once written as "-5/1" in the document field.
        {[](RemittanceTitle& t) { t.codDoc = -5; }, "título -5/2, campo COD_DOC: número do documento negativo"},
        {[](RemittanceTitle& t) { t.codParc = -1; }, "título 1234/-1, campo COD_PARC: número da parcela negativo"},
        // Once dropped without a word.
        {[](RemittanceTitle& t) { t.pdesc = base::Money::fromUnits(-2); }, "título 1234/2, campo PDESC: percentual de desconto negativo"},
        {[](RemittanceTitle& t) { t.vlrTitulo = base::Money(); },
         "título 1234/2, campo VLR_TITULO: o valor do título tem que ser maior que 0,00"},
        {[](RemittanceTitle& t) { t.vlrTitulo = base::Money::fromCents(-100); },
         "título 1234/2, campo VLR_TITULO: o valor do título tem que ser maior que 0,00"},
    };
    for (const auto& c : cases) {
        for (const auto& [bank, layout] : {std::pair{341LL, CnabLayout::Cnab400}, std::pair{756LL, CnabLayout::Cnab240}}) {
            RemittanceInput in = sample(bank);
            c.change(in.titles[0]);
            EXPECT_EQ(refusalOf(bank, layout, in), std::string("Remessa não gerada: ") + c.expected) << bank;
        }
    }
    // An unmarked title is not written, so not refused either.
    RemittanceInput in = sample(341);
    // This number alone refuses a marked title, as the first case shows, but the check only looks
    // at marked titles, so refusalOf reports "(written)".
    in.titles[0].codDoc = -5;
    in.titles[0].marcado = false;
    EXPECT_EQ(refusalOf(341, CnabLayout::Cnab400, in), "(written)");
}

// foreignCharacters gives one warning per field holding a character that Windows-1252 lacks. Each
// warning has the field name, the character, its code point and the "?" it becomes. The accented
// letter, dash and curly quotes in desNome give none.
TEST(RemessaStream, CharactersOutsideWindows1252AreListedAsWarnings)
{
    RemittanceInput in = sample(341);
    RemittanceTitle& t = in.titles[0];
    t.nomRazaoSocial = "José 😀 Silva";
    // Two such characters in one field still give a single warning, naming the first, as the
    // expected list shows.
    t.desBairro = "北京";
    t.desNome = "Goiânia – “Centro”";   // all in Windows-1252
    std::vector<std::string> messages;
    for (const TextWarning& w : foreignCharacters(t))
        messages.push_back(w.message());
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "título 1234/2, campo NOM_RAZAO_SOCIAL: o caractere \"😀\" (U+1F600) não existe no "
                            "Windows-1252 e vai para o arquivo como \"?\"",
                            "título 1234/2, campo DES_BAIRRO: o caractere \"北\" (U+5317) não existe no Windows-1252 e "
                            "vai para o arquivo como \"?\""}));
    in.company.nomRazaoSocial = "Loja Ω";
    // The company overload checks its own fields the same way; code holds the code point as text.
    ASSERT_EQ(foreignCharacters(in.company).size(), 1u);
    EXPECT_EQ(foreignCharacters(in.company)[0].code, "U+03A9");
}

} // namespace fin::cnab::test
