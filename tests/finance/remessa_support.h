#pragma once

// Shared by the remittance operation tests: the sample company, payer,
// account and title of the writers' golden records, stored in a database.

#include "../cnab/remessa_fixture.h"
#include "sql.h"

#include "data/database.h"
#include "data/statement.h"
#include "finance/remessa/generate.h"
#include "print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


namespace fin::test::remessa {

using fin::test::exec;
using fin::test::Params;
using fin::test::query;

inline const base::Date kToday = base::Date::fromYmd(2012, 6, 19);
inline const base::DateTime kNow{kToday, {14, 30, 5, 0}};

// The writers' sample for one bank and layout, as every writer accepts it.
using cnab::test::sample;

using cnab::test::nameOf;

// A payer (customer) of company 1.
inline void storePayer(data::Database& db, int code, const cnab::RemittanceTitle& t)
{
    auto text = [](const std::optional<std::string>& s) {
        return s ? data::Value(QString::fromStdString(*s)) : data::Value();
    };
    exec(db, "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, COD_CNPJ_CIC, NOM_RAZAO_SOCIAL, DES_ENDERECO, COD_SETOR, "
             "COD_CIDADE, DES_CEP, COD_TIPO_CLIENTE, COD_TIP_DOC, DES_E_MAIL, PERC_DESC_FINAN) "
             "VALUES (1, :C, :DOC, :NOME, :END, 1, 1, :CEP, 1, 1, :MAIL, :PDESC)",
         {{"C", code}, {"DOC", text(t.codCnpjCic)}, {"NOME", text(t.nomRazaoSocial)}, {"END", text(t.desEndereco)},
          {"CEP", text(t.desCep)}, {"MAIL", text(t.desEMail)}, {"PDESC", t.pdesc}});
}

// Company 1 with the sample's name and CNPJ, and the payer's city and district.
inline void storeCompany(data::Database& db, const cnab::RemittanceInput& s)
{
    const cnab::RemittanceTitle& t = s.titles.front();
    exec(db, "INSERT INTO CIDADE (COD_CIDADE, DES_NOME, COD_UF) VALUES (1, :NOME, :UF)",
         {{"NOME", QString::fromStdString(*t.desNome)}, {"UF", QString::fromStdString(*t.codUf)}});
    exec(db, "INSERT INTO BAIRRO (COD_BAIRRO, DES_BAIRRO) VALUES (1, :B)", {{"B", QString::fromStdString(*t.desBairro)}});
    exec(db, "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL, COD_SETOR, COD_CIDADE, DES_UF, COD_CNPJ) "
             "VALUES (1, :NOME, 1, 1, 'GO', :CNPJ)",
         {{"NOME", QString::fromStdString(*s.company.nomRazaoSocial)},
          {"CNPJ", QString::fromStdString(*s.company.codCnpj)}});
}

// Company 1's account at `bank` (agency 1234, account 56789) as the golden
// records have it; its last remittance number is one below the sample's,
// which the next file carries.
inline void storeAccount(data::Database& db, long long bank, const cnab::RemittanceInput& s)
{
    const cnab::RemittanceTitle& t = s.titles.front();
    exec(db, "INSERT INTO CONTA_CORRENTE (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, DIGITO_AGENCIA, "
             "DIGITO_CONTA_CORRENTE, COD_TIP_DOC, COD_CEDENTE, DIGITO_CEDENTE, COD_REMESSA, CARTEIRA, CONVENIO) "
             "VALUES (1, :B, '1234', '56789', :DA, :DC, 1, :CED, :DCED, :REM, :CART, :CONV)",
         {{"B", static_cast<int>(bank)}, {"DA", QString::fromStdString(*t.digitoAgencia)},
          {"DC", QString::fromStdString(*t.digitoContaCorrente)}, {"CED", QString::fromStdString(*t.codCedente)},
          {"DCED", QString::fromStdString(*t.digitoCedente)}, {"REM", static_cast<int>(*t.codRemessa) - 1},
          {"CART", QString::fromStdString(*t.carteira)}, {"CONV", QString::fromStdString(*t.convenio)}});
}

// The company, the account and the payer of the sample, without a title.
inline void storeAccountAndPayer(data::Database& db, long long bank, const cnab::RemittanceInput& s)
{
    storeCompany(db, s);
    storeAccount(db, bank, s);
    storePayer(db, 10, s.titles.front());
}

// An open title of company 1 on the account, collected by the bank.
inline void storeTitle(data::Database& db, const cnab::RemittanceTitle& t)
{
    exec(db, "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, DAT_CADASTRO, DAT_VENCIMENTO, "
             "VLR_TITULO, VLR_JURO_DIARIO, COD_NOSSO_NUMERO, TIP_PGTO, COD_BANCO, COD_AGENCIA, COD_CONTA, "
             "DATA_ENVIO_REMESSA) "
             "VALUES (1, :DOC, :PARC, :CLI, :EMI, :VENC, :VLR, :JURO, :NOSSO, '1', :B, '1234', '56789', :ENVIO)",
         {{"DOC", static_cast<int>(t.codDoc)}, {"PARC", static_cast<int>(t.codParc)},
          {"CLI", static_cast<int>(t.codCliente)}, {"EMI", t.datCadastro}, {"VENC", t.datVencimento},
          {"VLR", t.vlrTitulo}, {"JURO", t.vlrJuroDiario},
          {"NOSSO", t.codNossoNumero ? data::Value(QString::fromStdString(*t.codNossoNumero)) : data::Value()},
          {"B", static_cast<int>(t.codBanco)}, {"ENVIO", t.dataEnvioRemessa}});
}

// The account, the payer and the title of the writers' sample.
inline cnab::RemittanceInput storeSample(data::Database& db, long long bank)
{
    cnab::RemittanceInput in = sample(bank);
    storeAccountAndPayer(db, bank, in);
    storeTitle(db, in.titles.front());
    return in;
}

inline finance::RemittanceQuery june(long long bank,
                                     finance::RemittanceListMode mode = finance::RemittanceListMode::ToSend)
{
    finance::RemittanceQuery q;
    q.codBanco = QString::number(bank);
    q.codAgencia = QStringLiteral("1234");
    q.codConta = QStringLiteral("56789");
    q.inicio = base::Date::fromYmd(2012, 6, 1);
    q.fim = base::Date::fromYmd(2012, 6, 30);
    q.mode = mode;
    return q;
}

inline finance::RemittanceRequest request(const finance::RemittanceList& list, const QString& baseFolder,
                                          cnab::CnabLayout layout = cnab::CnabLayout::Cnab400)
{
    finance::RemittanceRequest r;
    r.layout = layout;
    r.list = list;
    r.today = kToday;
    r.now = kNow;
    r.baseFolder = baseFolder;
    return r;
}

inline std::string fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// DATA_ENVIO_REMESSA of each title, by document, as "doc:date" or "doc:-".
inline QStringList stamps(data::Database& db)
{
    QStringList out;
    for (const data::Row& r :
         query(db, "SELECT COD_DOC, DATA_ENVIO_REMESSA FROM CONTA_RECEBER ORDER BY COD_DOC, COD_PARC"))
        out << QStringLiteral("%1:%2").arg(r.at(0).toInt()).arg(
            r.at(1).isNull() ? QStringLiteral("-") : QString::fromStdString(r.at(1).toDate().toIso()));
    return out;
}

} // namespace fin::test::remessa
