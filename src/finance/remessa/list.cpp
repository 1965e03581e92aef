/*
 * Reads what the remittance screen lists: the bank, agency and account choices, and the
 * collectable titles of one account within a registration-date range. It also provides helpers
 * that change and total the marks. LoadRemittanceTitles validates the screen's fields, finds the
 * account's company row, reads its collection settings and then the titles, all in one
 * transaction. Each row is converted by titleOf, so every title starts marked. The resulting list
 * is what GenerateRemittance checks and writes, and ListedTitle keeps each title's company code
 * because the stamping keys on it.
 */
#include "finance/remessa/list.h"

#include "common/errors.h"
#include "data/database.h"
#include "data/optional_value.h"
#include "data/statement.h"
#include "finance/common/input.h"
#include "finance/remessa/settings.h"
#include "finance/remessa/texts.h"

namespace fin::finance {

namespace {

using common::UserError;

// A null column becomes an absent value rather than an empty string, so a missing field stays
// distinguishable from a blank one.
std::optional<std::string> optText(const data::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString().toStdString();
}

// The titles list. Tables keyed by company are joined with it; the district
// and the city are optional, so a customer without them is listed (and
// the check before sending names what is missing).
const QString kTitlesSelect = QStringLiteral(
    "SELECT CONTA_RECEBER.COD_EMP, CONTA_RECEBER.COD_CLIENTE, CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC, "
    "CONTA_RECEBER.COD_NOSSO_NUMERO, CONTA_RECEBER.COD_BANCO, CONTA_RECEBER.COD_AGENCIA, CONTA_RECEBER.COD_CONTA, "
    "CONTA_RECEBER.DAT_CADASTRO, CONTA_RECEBER.DAT_VENCIMENTO, CONTA_RECEBER.VLR_TITULO, "
    "CONTA_RECEBER.VLR_JURO_DIARIO, CONTA_RECEBER.DATA_ENVIO_REMESSA, "
    "CONTA_CORRENTE.DIGITO_CONTA_CORRENTE, CONTA_CORRENTE.CARTEIRA, CONTA_CORRENTE.DIGITO_AGENCIA, "
    "CONTA_CORRENTE.CONVENIO, CONTA_CORRENTE.COD_REMESSA, CONTA_CORRENTE.COD_CEDENTE, "
    "CONTA_CORRENTE.DIGITO_CEDENTE, "
    "CLIENTE.COD_CNPJ_CIC, CLIENTE.NOM_RAZAO_SOCIAL, CLIENTE.DES_ENDERECO, CLIENTE.DES_CEP, CLIENTE.DES_E_MAIL, "
    "BAIRRO.DES_BAIRRO, CIDADE.DES_NOME, CIDADE.COD_UF, "
    "COALESCE(CLIENTE.PERC_DESC_FINAN, 0) AS PDESC, "
    "COALESCE(COD_INSTRUCAO_PROTESTO, 0) AS COD_INSTRUCAO_PROTESTO, "
    "COALESCE(NUM_DIAS_PROTESTO, 0) AS NUM_DIAS_PROTESTO "
    "FROM CONTA_RECEBER "
    "JOIN CONTA_CORRENTE ON CONTA_CORRENTE.COD_EMP = CONTA_RECEBER.COD_EMP "
    "AND CONTA_CORRENTE.COD_BANCO = CONTA_RECEBER.COD_BANCO "
    "AND CONTA_CORRENTE.COD_AGENCIA = CONTA_RECEBER.COD_AGENCIA "
    "AND CONTA_CORRENTE.COD_CONTA_CORRENTE = CONTA_RECEBER.COD_CONTA "
    "LEFT JOIN CLIENTE ON CLIENTE.COD_EMP = CONTA_RECEBER.COD_EMP AND CLIENTE.COD_CLIENTE = CONTA_RECEBER.COD_CLIENTE "
    "LEFT JOIN BAIRRO ON BAIRRO.COD_BAIRRO = CLIENTE.COD_SETOR "
    "LEFT JOIN CIDADE ON CIDADE.COD_CIDADE = CLIENTE.COD_CIDADE "
    "WHERE CONTA_RECEBER.DAT_CADASTRO BETWEEN :DAT_INICIO AND :DAT_FIM "
    "AND conta_receber.tip_pgto = '1' "
    "AND conta_receber.cod_nosso_numero is not null "
    "AND CONTA_RECEBER.DAT_PGTO_TOTAL IS NULL AND CONTA_RECEBER.STA_CANCELADO = 'N' "
    "AND CONTA_RECEBER.COD_EMP = :COD_EMP "
    "AND CONTA_RECEBER.COD_BANCO = :COD_BANCO AND CONTA_RECEBER.COD_AGENCIA = :COD_AGENCIA "
    "AND CONTA_RECEBER.COD_CONTA = :COD_CONTA "
    "AND ((:PARAM = 'NULOS' and conta_receber.data_envio_remessa is null) "
    "OR (:PARAM1 = 'NAONULOS' and conta_receber.data_envio_remessa is not null)) "
    "ORDER BY CONTA_RECEBER.DAT_CADASTRO, CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC");

// The account's company and row: the lowest company holding the account
// unless the screen names one.
const QString kCompanySelect = QStringLiteral(
    "SELECT EMPRESA.COD_EMP, EMPRESA.NOM_RAZAO_SOCIAL, EMPRESA.COD_CNPJ, CONTA_CORRENTE.COD_BANCO, "
    "CONTA_CORRENTE.COD_AGENCIA, CONTA_CORRENTE.COD_CONTA_CORRENTE, CONTA_CORRENTE.DIGITO_AGENCIA, "
    "CONTA_CORRENTE.DIGITO_CONTA_CORRENTE, CONTA_CORRENTE.CONVENIO "
    "FROM EMPRESA JOIN CONTA_CORRENTE ON (CONTA_CORRENTE.COD_EMP = EMPRESA.COD_EMP) "
    "WHERE CONTA_CORRENTE.COD_BANCO = :COD_BANCO AND CONTA_CORRENTE.COD_AGENCIA = :COD_AGENCIA "
    "AND CONTA_CORRENTE.COD_CONTA_CORRENTE = :COD_CONTA "
    "AND (CAST(:COD_EMP AS INTEGER) IS NULL OR CONTA_CORRENTE.COD_EMP = :COD_EMP) "
    "ORDER BY EMPRESA.COD_EMP");

// The protest and discount columns arrive from the query coalesced to 0, so they are read without
// null checks. The remittance number, by contrast, is set only when the account has one.
cnab::RemittanceTitle titleOf(const data::Row& r)
{
    cnab::RemittanceTitle t;
    t.codCliente = r[QStringLiteral("COD_CLIENTE")].toInt64();
    t.codDoc = r[QStringLiteral("COD_DOC")].toInt64();
    t.codParc = r[QStringLiteral("COD_PARC")].toInt64();
    t.codNossoNumero = optText(r[QStringLiteral("COD_NOSSO_NUMERO")]);
    t.codBanco = r[QStringLiteral("COD_BANCO")].toInt64();
    t.codAgencia = optText(r[QStringLiteral("COD_AGENCIA")]);
    t.codConta = optText(r[QStringLiteral("COD_CONTA")]);
    t.datCadastro = data::optionalDate(r[QStringLiteral("DAT_CADASTRO")]);
    t.datVencimento = data::optionalDate(r[QStringLiteral("DAT_VENCIMENTO")]);
    t.vlrTitulo = data::optionalMoney(r[QStringLiteral("VLR_TITULO")]);
    t.vlrJuroDiario = data::optionalMoney(r[QStringLiteral("VLR_JURO_DIARIO")]);
    t.dataEnvioRemessa = data::optionalDate(r[QStringLiteral("DATA_ENVIO_REMESSA")]);
    t.digitoContaCorrente = optText(r[QStringLiteral("DIGITO_CONTA_CORRENTE")]);
    t.carteira = optText(r[QStringLiteral("CARTEIRA")]);
    t.digitoAgencia = optText(r[QStringLiteral("DIGITO_AGENCIA")]);
    t.convenio = optText(r[QStringLiteral("CONVENIO")]);
    if (const data::Value& v = r[QStringLiteral("COD_REMESSA")]; !v.isNull())
        t.codRemessa = v.toInt64();
    t.codCedente = optText(r[QStringLiteral("COD_CEDENTE")]);
    t.digitoCedente = optText(r[QStringLiteral("DIGITO_CEDENTE")]);
    t.codCnpjCic = optText(r[QStringLiteral("COD_CNPJ_CIC")]);
    t.nomRazaoSocial = optText(r[QStringLiteral("NOM_RAZAO_SOCIAL")]);
    t.desEndereco = optText(r[QStringLiteral("DES_ENDERECO")]);
    t.desCep = optText(r[QStringLiteral("DES_CEP")]);
    t.desEMail = optText(r[QStringLiteral("DES_E_MAIL")]);
    t.desBairro = optText(r[QStringLiteral("DES_BAIRRO")]);
    t.desNome = optText(r[QStringLiteral("DES_NOME")]);
    t.codUf = optText(r[QStringLiteral("COD_UF")]);
    t.pdesc = r[QStringLiteral("PDESC")].toMoney();
    t.codInstrucaoProtesto = r[QStringLiteral("COD_INSTRUCAO_PROTESTO")].toInt64();
    t.numDiasProtesto = r[QStringLiteral("NUM_DIAS_PROTESTO")].toInt64();
    // Every loaded title starts marked, and the user unmarks titles on the screen.
    t.marcado = true;
    return t;
}

cnab::CompanyRow companyOf(const data::Row& r)
{
    cnab::CompanyRow c;
    c.nomRazaoSocial = optText(r[QStringLiteral("NOM_RAZAO_SOCIAL")]);
    c.codCnpj = optText(r[QStringLiteral("COD_CNPJ")]);
    c.codBanco = r[QStringLiteral("COD_BANCO")].toInt64();
    c.codAgencia = optText(r[QStringLiteral("COD_AGENCIA")]);
    c.codContaCorrente = optText(r[QStringLiteral("COD_CONTA_CORRENTE")]);
    c.digitoAgencia = optText(r[QStringLiteral("DIGITO_AGENCIA")]);
    c.digitoContaCorrente = optText(r[QStringLiteral("DIGITO_CONTA_CORRENTE")]);
    c.convenio = optText(r[QStringLiteral("CONVENIO")]);
    return c;
}

// Feeds the query's two switches. PARAM must equal NULOS to admit unsent titles and PARAM1 must
// equal NAONULOS to admit sent ones, so NADA turns a side off. ToSend gives NULOS and NADA, which
// lists only titles without a send date. Sent gives NADA and NAONULOS, which lists only stamped
// titles. All enables both sides.
std::pair<QString, QString> modeParams(RemittanceListMode mode)
{
    switch (mode) {
    case RemittanceListMode::Sent:
        return {QStringLiteral("NADA"), QStringLiteral("NAONULOS")};
    case RemittanceListMode::All:
        return {QStringLiteral("NULOS"), QStringLiteral("NAONULOS")};
    case RemittanceListMode::ToSend:
        break;
    }
    // Reached for ToSend and for any value outside the enum.
    return {QStringLiteral("NULOS"), QStringLiteral("NADA")};
}

} // namespace

RemittanceLists loadRemittanceLists(data::Database& db)
{
    // The three lookups are read in one transaction. Each query's ORDER BY sets the order in which
    // the screen's choices appear; agencies, for example, come by manager name, then bank, then
    // agency.
    return db.inTransaction([](data::Transaction& tx) {
        RemittanceLists l;
        for (const data::Row& r :
             data::Statement(tx, QStringLiteral("SELECT COD_BANCO, NOM_BANCO FROM BANCO ORDER BY NOM_BANCO, COD_BANCO"))
                 .query())
            l.bancos.push_back({r[QStringLiteral("COD_BANCO")].toInt(), r[QStringLiteral("NOM_BANCO")].toString()});
        for (const data::Row& r : data::Statement(tx, QStringLiteral(
                                                          "SELECT COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE "
                                                          "FROM AGENCIA ORDER BY NOM_GERENTE, COD_BANCO, COD_AGENCIA"))
                                      .query())
            l.agencias.push_back({r[QStringLiteral("COD_BANCO")].toInt(), r[QStringLiteral("COD_AGENCIA")].toString(),
                                  r[QStringLiteral("DIGITO_AGENCIA")].toString(),
                                  r[QStringLiteral("NOM_GERENTE")].toString()});
        for (const data::Row& r : data::Statement(tx, QStringLiteral(
                                                          "SELECT COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE "
                                                          "FROM CONTA_CORRENTE "
                                                          "ORDER BY COD_CONTA_CORRENTE, COD_BANCO, COD_AGENCIA, COD_EMP"))
                                      .query())
            l.contas.push_back({r[QStringLiteral("COD_EMP")].toInt(), r[QStringLiteral("COD_BANCO")].toInt(),
                                r[QStringLiteral("COD_AGENCIA")].toString(),
                                r[QStringLiteral("COD_CONTA_CORRENTE")].toString()});
        return l;
    });
}

RemittanceList LoadRemittanceTitles(data::Database& db, const RemittanceQuery& q)
{
    // Bank, agency and account are checked first, and each reports against the bank field. The
    // dates come next, and the start date is reported first when both are missing.
    if (isBlank(q.codBanco) || isBlank(q.codAgencia) || isBlank(q.codConta))
        throw UserError(RemessaTexts::fieldsRequired, RemessaFields::codBanco);
    if (q.inicio.isNull() || q.fim.isNull())
        throw UserError(RemessaTexts::fieldsRequired, q.inicio.isNull() ? RemessaFields::datInicio : RemessaFields::datFim);

    RemittanceList list;
    // The bank code is parsed with the bank field given for its error. Agency and account are
    // trimmed so that padded input still matches the key columns.
    list.codBanco = parseCode(q.codBanco, RemessaFields::codBanco);
    list.codAgencia = q.codAgencia.trimmed();
    list.codConta = q.codConta.trimmed();
    // This runs before the transaction opens, ahead of the settings read below.
    ensureCollectionSettingsTable(db);
    return db.inTransaction([&](data::Transaction& tx) {
        data::Statement company(tx, kCompanySelect);
        company.set(QStringLiteral("COD_BANCO"), static_cast<int>(list.codBanco));
        company.set(QStringLiteral("COD_AGENCIA"), list.codAgencia);
        company.set(QStringLiteral("COD_CONTA"), list.codConta);
        // An absent company code lets the query accept any company holding the account, and
        // queryOne takes the first row of the ordered result.
        company.set(QStringLiteral("COD_EMP"), q.codEmp);
        const auto c = company.queryOne();
        // The returned list then has no titles and codEmp at its default, so generation stops with
        // its not-found error.
        if (!c)
            return list;   // no such account: nothing is listed
        list.codEmp = (*c)[QStringLiteral("COD_EMP")].toInt();
        list.company = companyOf(*c);
        // Settings are keyed by bank, agency and account, not by company.
        list.settings = readCollectionSettings(tx, {static_cast<int>(list.codBanco), list.codAgencia, list.codConta});

        data::Statement titles(tx, kTitlesSelect);
        titles.set(QStringLiteral("DAT_INICIO"), q.inicio);
        titles.set(QStringLiteral("DAT_FIM"), q.fim);
        // Titles are filtered by the company found above, so a screen without a company still
        // lists only that one company's titles.
        titles.set(QStringLiteral("COD_EMP"), list.codEmp);
        titles.set(QStringLiteral("COD_BANCO"), static_cast<int>(list.codBanco));
        titles.set(QStringLiteral("COD_AGENCIA"), list.codAgencia);
        titles.set(QStringLiteral("COD_CONTA"), list.codConta);
        const auto [param, param1] = modeParams(q.mode);
        titles.set(QStringLiteral("PARAM"), param);
        titles.set(QStringLiteral("PARAM1"), param1);
        for (const data::Row& r : titles.query())
            list.titles.push_back({r[QStringLiteral("COD_EMP")].toInt(), titleOf(r)});
        return list;
    });
}

// Invert flips each title separately. With A marked and B unmarked, inverting leaves A unmarked
// and B marked.
void MarkAllTitles(std::vector<ListedTitle>& titles, MarkMode mode)
{
    for (ListedTitle& t : titles) {
        switch (mode) {
        case MarkMode::Mark: t.title.marcado = true; break;
        case MarkMode::Unmark: t.title.marcado = false; break;
        case MarkMode::Invert: t.title.marcado = !t.title.marcado; break;
        }
    }
}

// Counts the marked titles and sums their values, with a missing value adding zero. For example, a
// marked 100.00, a marked title without a value and an unmarked 50.00 give count 2 and total
// 100.00.
MarkedSummary markedSummary(const std::vector<ListedTitle>& titles)
{
    MarkedSummary s;
    for (const ListedTitle& t : titles)
        if (t.title.marcado) {
            ++s.count;
            s.total += t.title.vlrTitulo.value_or(base::Money());
        }
    return s;
}

} // namespace fin::finance
