/*
 * Checks a bank remittance title by title before it is written, collecting RemittanceProblem
 * entries that either block the file or only warn. CheckRemittance first runs the real writer on
 * the account and company alone. Then, for each marked title, it applies TitleChecker's explicit
 * rules. Only when none blocks does it run the writer on that title alone, so the writer's refusal
 * names the title. hasBlockingProblem and problemLine read the collected list.
 */
#include "finance/remessa/check.h"

#include "base/cp1252.h"
#include "cnab/remessa/frame.h"
#include "cnab/remessa/sources.h"
#include "cnab/remessa/writer.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace fin::finance {

namespace {

using cnab::CnabLayout;

// This helper and trimmed below treat a missing value as empty.
QString digitsOnly(const std::optional<std::string>& s)
{
    return QString::fromStdString(cnab::DigitsOnly(s.value_or("")));
}

QString trimmed(const std::optional<std::string>& s)
{
    return QString::fromStdString(s.value_or("")).trimmed();
}

// The record layouts a title's data goes into.
std::vector<const cnab::Layout*> titleLayouts(long long bank, CnabLayout layout)
{
    // CNAB 240 spreads a title over segments P, Q and R. Only banks 756 and 104 have tables here;
    // any other bank gives no layouts and so no width warnings.
    if (layout == CnabLayout::Cnab240) {
        const cnab::Cnab240Bank* b = bank == 756 ? &cnab::sicoob240() : bank == 104 ? &cnab::caixa240() : nullptr;
        if (!b)
            return {};
        return {&b->segmentP, &b->segmentQ, &b->segmentR};
    }
    // CNAB 400 puts a title in one detail record; a bank not listed again gives no layouts.
    const cnab::Cnab400Bank* b = nullptr;
    switch (bank) {
    case 341: b = &cnab::itau400(); break;
    case 237: b = &cnab::bradesco400(); break;
    case 33: b = &cnab::santander400(); break;
    case 1: b = &cnab::bancoDoBrasil400(); break;
    case 756: b = &cnab::sicoob400(); break;
    case 104: b = &cnab::caixa400(); break;
    default: return {};
    }
    return {&b->detail};
}

// The narrowest text field (kind T, which cuts) each payer column goes into.
std::map<std::string_view, int> cutWidths(long long bank, CnabLayout layout)
{
    std::map<std::string_view, int> widths;
    for (const cnab::Layout* l : titleLayouts(bank, layout))
        for (const cnab::Field& f : l->fields) {
            if (f.kind != cnab::Kind::T || f.source.get == nullptr)
                continue;
            // A column feeding several fields keeps the narrowest width: one 40 wide in segment P
            // and 30 wide in segment Q gives 30.
            auto [it, added] = widths.emplace(f.source.name, f.width());
            if (!added)
                it->second = std::min(it->second, f.width());
        }
    return widths;
}

const QSet<QString>& states()
{
    // The 27 federation units. Trimmed input must match exactly, so lower case such as "sp" is
    // refused.
    static const QSet<QString> kStates = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO"),
    };
    return kStates;
}

bool allDigits(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int digitAt(const QString& s, qsizetype i)
{
    return s.at(i).unicode() - u'0';
}

// Modulo 11 check digit over the first `n` digits with the given weights.
int mod11Digit(const QString& digits, std::initializer_list<int> weights)
{
    // Weights apply to the digits from position 0 in order. A remainder of 0 or 1 gives 0,
    // otherwise 11 minus the remainder. Example: a sum of 162 leaves 8 and gives 3.
    int sum = 0;
    qsizetype i = 0;
    for (int w : weights)
        sum += digitAt(digits, i++) * w;
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

bool allSame(const QString& s)
{
    // Numbers of one repeated digit pass the modulus (eleven 1s do), so the callers refuse them
    // through this check.
    return std::all_of(s.begin(), s.end(), [&](QChar c) { return c == s.front(); });
}

// Applies the per-title rules and appends to the caller's list. check stores the row and title
// that add reports under, so an add outside check belongs to the title last checked.
class TitleChecker {
public:
    TitleChecker(long long bank, CnabLayout layout, std::vector<RemittanceProblem>& out)
        : m_bank(bank)
        , m_layout(layout)
        , m_widths(cutWidths(bank, layout))
        , m_out(out)
    {
    }

    // The explicit rules; returns whether one of them blocks.
    bool check(int row, const cnab::RemittanceTitle& t)
    {
        m_row = row;
        m_title = &t;
        m_blocked = false;
        titleNumber();
        payerDocument();
        // Only digits count, so "12345-678" passes and "1234-567" does not.
        const QString cep = digitsOnly(t.desCep);
        if (cep.size() != 8)
            add(QStringLiteral("CEP"), QStringLiteral("deve ter 8 dígitos (\"%1\")").arg(trimmed(t.desCep)));
        if (!states().contains(trimmed(t.codUf)))
            add(QStringLiteral("UF"), QStringLiteral("\"%1\" não é uma unidade da federação").arg(trimmed(t.codUf)));
        // The due date is compared with the issue date only when both are present.
        if (!t.datVencimento || t.datVencimento->isNull())
            add(QStringLiteral("Vencimento"), QStringLiteral("não informado"));
        else if (t.datCadastro && *t.datVencimento < *t.datCadastro)
            add(QStringLiteral("Vencimento"), QStringLiteral("anterior à data de emissão"));
        if (!t.vlrTitulo || *t.vlrTitulo <= base::Money())
            add(QStringLiteral("Valor"), QStringLiteral("deve ser maior que zero"));
        // The last argument marks the field required; Bairro and the e-mail may be blank.
        text(QStringLiteral("Razão social"), "NOM_RAZAO_SOCIAL", t.nomRazaoSocial, true);
        text(QStringLiteral("Endereço"), "DES_ENDERECO", t.desEndereco, true);
        text(QStringLiteral("Bairro"), "DES_BAIRRO", t.desBairro, false);
        text(QStringLiteral("Cidade"), "DES_NOME", t.desNome, true);
        if (m_bank == 341 && m_layout == CnabLayout::Cnab400)
            text(QStringLiteral("E-mail"), "DES_E_MAIL", t.desEMail, false);
        return m_blocked;
    }

    // With bloqueia false the entry is a warning and leaves the title writable. The title is named
    // through cnab::src::docParc.
    void add(const QString& campo, const QString& problema, bool bloqueia = true)
    {
        m_out.push_back({m_row, QString::fromStdString(cnab::src::docParc(*m_title)),
                         trimmed(m_title->nomRazaoSocial), campo, problema, bloqueia});
        m_blocked = m_blocked || bloqueia;
    }

private:
    void titleNumber()
    {
        // Bank 104 needs exactly 17 digits; any other bank accepts any non-empty run of digits.
        const QString n = trimmed(m_title->codNossoNumero);
        const QString campo = QStringLiteral("Nosso número");
        if (n.isEmpty())
            add(campo, QStringLiteral("não informado"));
        else if (m_bank == 104 && (n.size() != 17 || !allDigits(n)))
            add(campo, QStringLiteral("\"%1\": o da Caixa tem 17 dígitos (modalidade e número)").arg(n));
        else if (!allDigits(n))
            add(campo, QStringLiteral("\"%1\" não é numérico").arg(n));
    }

    void payerDocument()
    {
        // A CPF or CNPJ length with wrong check digits gets the check-digit message, and any other
        // length gets the length message. Example: "123.456.789-0" has 10 digits.
        const QString d = digitsOnly(m_title->codCnpjCic);
        const QString campo = QStringLiteral("CPF/CNPJ");
        if (d.isEmpty())
            add(campo, QStringLiteral("não informado"));
        else if (d.size() == 11 && !validCpf(d))
            add(campo, QStringLiteral("CPF %1 com dígitos verificadores inválidos").arg(trimmed(m_title->codCnpjCic)));
        else if (d.size() == 14 && !validCnpj(d))
            add(campo, QStringLiteral("CNPJ %1 com dígitos verificadores inválidos").arg(trimmed(m_title->codCnpjCic)));
        else if (d.size() != 11 && d.size() != 14)
            add(campo, QStringLiteral("\"%1\" deve ter 11 dígitos (CPF) ou 14 (CNPJ)").arg(trimmed(m_title->codCnpjCic)));
    }

    void text(const QString& campo, std::string_view column, const std::optional<std::string>& value, bool required)
    {
        // A blank value is refused only when required. A value that CP-1252 cannot represent
        // blocks and stops the checks. A value longer than the narrowest field only warns and
        // shows the cut text: a 35-character name in a 30-wide field shows its first 30.
        const QString shown = trimmed(value);
        if (shown.isEmpty()) {
            if (required)
                add(campo, QStringLiteral("não informado"));
            return;
        }
        const std::string utf8 = shown.toStdString();
        if (!base::fitsCp1252(utf8)) {
            add(campo, QStringLiteral("\"%1\" tem caracteres que o arquivo do banco não representa").arg(shown));
            return;
        }
        // Columns with no cut field in this bank's layouts are never width-checked.
        const auto width = m_widths.find(column);
        if (width != m_widths.end() && shown.size() > width->second)
            add(campo,
                QStringLiteral("será cortado em %1 caracteres: \"%2\"").arg(width->second).arg(shown.left(width->second)),
                false);
    }

    long long m_bank;
    CnabLayout m_layout;
    std::map<std::string_view, int> m_widths;
    std::vector<RemittanceProblem>& m_out;
    // Per-title state, reset by check. m_title points at the caller's title, which must outlive
    // the add calls that follow.
    int m_row = -1;
    const cnab::RemittanceTitle* m_title = nullptr;
    bool m_blocked = false;
};

// What the writer itself refuses in a file of these titles.
std::optional<QString> writerRefusal(long long bank, CnabLayout layout, const cnab::RemittanceInput& input,
                                     QString* campo)
{
    // Runs the real writer and discards its output; any other exception propagates to the caller.
    try {
        cnab::writeRemittance(bank, layout, input);
        return std::nullopt;
    } catch (const cnab::RecordFieldError& e) {
        *campo = QStringLiteral("%1 (%2, posições %3-%4)")
                     .arg(QString::fromStdString(e.field()), QString::fromStdString(e.record()))
                     .arg(e.first())
                     .arg(e.last());
        return QString::fromStdString(e.reason());
    } catch (const cnab::FieldError& e) {
        *campo = QStringLiteral("Arquivo");
        return QString::fromUtf8(e.what());
    }
}

} // namespace

// Example: 11144477735 passes. Its first nine digits weighted 10 to 2 sum to 162 and give 3; all
// ten weighted 11 to 2 sum to 204 and give 5.
bool validCpf(const QString& d)
{
    if (d.size() != 11 || !allDigits(d) || allSame(d))
        return false;
    return mod11Digit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == digitAt(d, 9)
        && mod11Digit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == digitAt(d, 10);
}

// Same scheme over 12 and then 13 digits, with weights that restart at 9 after 2.
bool validCnpj(const QString& d)
{
    if (d.size() != 14 || !allDigits(d) || allSame(d))
        return false;
    return mod11Digit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digitAt(d, 12)
        && mod11Digit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digitAt(d, 13);
}

std::vector<RemittanceProblem> CheckRemittance(long long bank, CnabLayout layout, const cnab::RemittanceInput& input)
{
    std::vector<RemittanceProblem> out;
    // Without a writer for this bank and layout, or with no titles, nothing is reported.
    if (!cnab::hasRemittanceWriter(bank, layout) || input.titles.empty())
        return out;

    // One title at a time through the writer, so each refusal names its title.
    cnab::RemittanceInput one = input;
    one.titles.clear();

    // The account and the company first: header and trailer alone.
    one.titles.push_back(input.titles.front());
    one.titles.front().marcado = false;
    QString campo;
    // Row -1 marks a problem of the account, which problemLine names as the billing account.
    if (const auto why = writerRefusal(bank, layout, one, &campo))
        out.push_back({-1, {}, {}, campo, *why, true});

    TitleChecker checker(bank, layout, out);
    for (std::size_t i = 0; i < input.titles.size(); ++i) {
        const cnab::RemittanceTitle& t = input.titles[i];
        if (!t.marcado)
            continue;
        const int row = static_cast<int>(i);
        if (checker.check(row, t))
            continue;   // the writer would only repeat what is already said
        one.titles.assign(1, t);
        if (const auto why = writerRefusal(bank, layout, one, &campo)) {
            // Example: an agency the writer refuses in the header would be refused again for every
            // title. Matched against the account entry, it is reported once.
            if (!out.empty() && out.front().row < 0 && out.front().problema == *why)
                continue;   // an account value: said once, for the account
            // Attached to the title just checked, as a blocking problem.
            checker.add(campo, *why);
        }
    }
    return out;
}

bool hasBlockingProblem(const std::vector<RemittanceProblem>& problems)
{
    return std::any_of(problems.begin(), problems.end(), [](const RemittanceProblem& p) { return p.bloqueia; });
}

QString problemLine(const RemittanceProblem& p)
{
    // An account problem is headed by the account. A title's head is trimmed, so an empty customer
    // leaves no trailing space. Warnings end with " (aviso)".
    const QString who = p.row < 0 ? QStringLiteral("Conta de cobrança")
                                  : QStringLiteral("Título %1 %2").arg(p.titulo, p.cliente).trimmed();
    return QStringLiteral("%1 - %2: %3%4")
        .arg(who, p.campo, p.problema, p.bloqueia ? QString() : QStringLiteral(" (aviso)"));
}

} // namespace fin::finance
