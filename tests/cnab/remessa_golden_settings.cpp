// The account's settings in the files: Santander's transmission code and
// portfolio, Banco do Brasil's variation, and names and addresses in upper
// case without accents.

#include "remessa_fixture.h"

#include "base/cp1252.h"

namespace fin::cnab::test {
namespace {

TEST(RemessaGoldenSettings, SantanderWritesTheAccountsTransmissionCodeAndPortfolio)
{
    RemittanceInput in = sampleInput(33);
    in.settings.transmissionCode = "12345678901234567890";
    in.settings.santanderPortfolio = "4";
    // The account's 20-digit code and portfolio replace the layout's values in the header and the
    // detail.
    const auto recs = records(writeRemittance(33, CnabLayout::Cnab400, in).bytes);
    ASSERT_EQ(recs.size(), 3u);
    // Offsets are zero-based: 26 reads header positions 27-46.
    EXPECT_EQ(recs[0].substr(26, 20), "12345678901234567890");   // header 27-46
    EXPECT_EQ(recs[1].substr(17, 20), "12345678901234567890");   // detail 18-37
    EXPECT_EQ(recs[1].substr(107, 1), "4");                       // detail 108

    // Without settings of its own the account writes the layout's values.
    const auto plain = records(writeRemittance(33, CnabLayout::Cnab400, sampleInput(33)).bytes);
    // A fresh sample carries no settings, so these are the layout's own values.
    EXPECT_EQ(plain[0].substr(26, 20), "58026419375108264917");
    EXPECT_EQ(plain[1].substr(107, 1), "5");

    // A 19-digit code and a 20-character code with a letter are both refused at the file header. A
    // valid code with a non-digit portfolio passes the header and is refused at the detail, whose
    // message names the title.
    const struct {
        const char* code;
        const char* portfolio;
        const char* refusal;
    } bad[] = {
        {"1234567890123456789", "5",
         "Remessa não gerada: registro header do arquivo, campo código de transmissão da conta (posições 27-46): "
         "o código de transmissão \"1234567890123456789\" deve ter 20 dígitos"},
        {"1234567890123456789A", "5",
         "Remessa não gerada: registro header do arquivo, campo código de transmissão da conta (posições 27-46): "
         "o código de transmissão \"1234567890123456789A\" deve ter 20 dígitos"},
        {"12345678901234567890", "X",
         "Remessa não gerada: título 1234/2, registro detalhe, campo carteira da conta (posição 108): "
         "a carteira \"X\" deve ter 1 dígitos"},
    };
    for (const auto& b : bad) {
        // The same input is reused, so each row sets both settings and nothing carries over.
        in.settings.transmissionCode = b.code;
        in.settings.santanderPortfolio = b.portfolio;
        EXPECT_EQ(refusalOf(33, CnabLayout::Cnab400, in), b.refusal);
    }
}

TEST(RemessaGoldenSettings, BancoDoBrasilWritesTheAccountsVariation)
{
    RemittanceInput in = sampleInput(1);
    in.titles[0].carteira = "17";
    // Without a variation, the value written follows the company's CNPJ: 019 or 027 for these two.
    // A set variation is written as is, whatever the CNPJ.
    const struct {
        std::optional<std::string> variation;
        const char* cnpj;
        const char* written;
    } cases[] = {
        {std::nullopt, "12.345.678/0001-90", "019"},
        {std::nullopt, "73.519.246/8305-72", "027"},
        {"035", "12.345.678/0001-90", "035"},
        {"019", "73.519.246/8305-72", "019"},
    };
    for (const auto& c : cases) {
        in.settings.bbVariation = c.variation;
        in.company.codCnpj = c.cnpj;
        const auto recs = records(writeRemittance(1, CnabLayout::Cnab400, in).bytes);
        EXPECT_EQ(recs[1].substr(91, 3), c.written) << c.cnpj;   // detail 92-94
    }
}

TEST(RemessaGoldenSettings, NamesAndAddressesInUpperCaseWithoutAccents)
{
    const struct {
        long long bank;
        CnabLayout layout;
        std::size_t record;   // the record holding the payer
        // The positions are one-based, and bank 756's CNAB 400 file puts the district at 312
        // rather than 315.
        int name, address, district, city;   // first positions; 0: not in this file
    } cases[] = {
        {341, CnabLayout::Cnab400, 1, 235, 275, 315, 335},
        {237, CnabLayout::Cnab400, 1, 235, 275, 0, 0},
        {33, CnabLayout::Cnab400, 1, 235, 275, 315, 335},
        {1, CnabLayout::Cnab400, 1, 235, 275, 315, 335},
        {756, CnabLayout::Cnab400, 1, 235, 275, 312, 335},
        {104, CnabLayout::Cnab400, 1, 235, 275, 315, 335},
        {756, CnabLayout::Cnab240, 3, 34, 74, 114, 137},
        {104, CnabLayout::Cnab240, 3, 34, 74, 114, 137},
    };
    for (const auto& c : cases) {
        RemittanceInput in = sampleInput(c.bank);
        RemittanceTitle& t = in.titles[0];
        t.carteira = c.bank == 341 ? "109" : "1";
        t.codNossoNumero = c.bank == 104 ? "14000000000000123" : "2";
        // An accented district and a mixed-case e-mail give the plain-text rule something to
        // change.
        t.desBairro = "São João";
        t.desEMail = "Jose@Exemplo.com";
        const std::string asStored = writeRemittance(c.bank, c.layout, in).bytes;
        in.settings.plainText = true;
        // The input is written twice with only plainText differing, so the files can be compared
        // byte by byte.
        const std::string plain = writeRemittance(c.bank, c.layout, in).bytes;
        const auto before = records(asStored);
        const auto recs = records(plain);
        ASSERT_EQ(recs.size(), before.size());
        const std::string& r = recs[c.record];
        const auto at = [&](int first, std::size_t n) { return r.substr(static_cast<std::size_t>(first - 1), n); };
        const std::string what = std::to_string(c.bank) + "/" + std::to_string(static_cast<int>(c.layout));
        EXPECT_EQ(at(c.name, 13), "JOSE DA SILVA") << what;
        EXPECT_EQ(at(c.address, 19), "RUA DAS FLORES, 100") << what;
        if (c.district) {
            EXPECT_EQ(at(c.district, 8), "SAO JOAO") << what;
        }
        if (c.city) {
            EXPECT_EQ(at(c.city, 7), "GOIANIA") << what;
        }
        // The company's name in the header too; nothing else moves.
        EXPECT_NE(plain.find("COMERCIO DE PECAS EXEMPLO LTDA"), std::string::npos) << what;
        // Equal sizes plus the byte loop below show that characters change in place and no field
        // shifts.
        EXPECT_EQ(plain.size(), asStored.size()) << what;
        for (std::size_t i = 0; i < recs.size(); ++i) {
            for (std::size_t p = 0; p < recs[i].size(); ++p) {
                if (recs[i][p] != before[i][p]) {
                    // A changed byte must be PlainUpperCase of the byte it replaced.
                    ASSERT_EQ(recs[i][p], PlainUpperCase(std::string(1, before[i][p]))[0]) << what << " " << i << ":" << p + 1;
                }
            }
        }
        // Itaú's e-mail record stays in lower case.
        if (c.bank == 341) {
            // Bank 341 writes a third record with the e-mail at positions 2-17, kept in lower case
            // even with plainText.
            EXPECT_EQ(recs[2].substr(1, 16), "jose@exemplo.com");
        }
    }
}

TEST(RemessaGoldenSettings, PlainUpperCaseOfWindows1252)
{
    const struct {
        const char* utf8;
        const char* plain;
    } cases[] = {
        {"Ação e Conceição", "ACAO E CONCEICAO"},
        {"ÀÁÂÃÄÅàáâãäå ÈÉÊËèéêë ÌÍÎÏìíîï", "AAAAAAAAAAAA EEEEEEEE IIIIIIII"},
        {"ÒÓÔÕÖØòóôõöø ÙÚÛÜùúûü Ññ Çç Ýýÿ Ÿ", "OOOOOOOOOOOO UUUUUUUU NN CC YYY Y"},
        {"Rua 7, nº 12, 2ª", "RUA 7, NO 12, 2A"},
        {"D’Ouro “Ltda” – 5…", "D'OURO \"LTDA\" - 5."},
        {"Šœ Žß ÆÐ ×÷ ¹²³ €", "SO ZS AD    123  "},   // × ÷ € have no plain form
        {"abc-XYZ/09 &.()", "ABC-XYZ/09 &.()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainUpperCase(base::utf8ToCp1252(c.utf8)), c.plain) << c.utf8;
}

} // namespace
} // namespace fin::cnab::test
