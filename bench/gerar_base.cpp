// Fills a new database with a company's worth of data, for the company-size
// benchmark and for reading query plans:
//
//   gerar_base [--titulos N] [--clientes C] [--fornecedores F]
//              [--movimentos M] [--dias D] ARQUIVO.fdb
//
// Company 1 gets N payable and N receivable titles (receivables collected by
// bank carry bank title numbers on four collection accounts), C customers,
// F suppliers and M cash and M bank movements spread over the D days that end
// today, with an opening balance row for every earlier day that moved, as a
// company that opens its cash window daily has. Company 2 is small and uses
// the same party codes, as two companies of one group do.
//
// The rows are made inside the engine (PSQL loops, committed in blocks), so a
// million titles take a minute or two rather than an hour of round trips.

#include "data/database.h"
#include "data/schema.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using fin::data::Database;

struct Sizes {
    long long titulos = 1000000;
    long long clientes = -1;       // default: titulos / 20
    long long fornecedores = -1;   // default: titulos / 20
    long long movimentos = -1;     // default: titulos, per book
    long long dias = 365;
};

constexpr long long kBlock = 100000;   // rows per committed block
constexpr long long kSmallCompany = 1000;

class Clock {
public:
    void step(const char* what)
    {
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%-34s %7.1f s\n", what, std::chrono::duration<double>(now - m_last).count());
        m_last = now;
    }
    double total() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_last = m_start;
};

// Runs `body` (an EXECUTE BLOCK whose loop reads :FIRST and :LAST) once per
// block of rows, each block in its own transaction. Only numbers of our own
// go into the text.
void inBlocks(Database& db, long long count, const QString& body)
{
    for (long long first = 0; first < count; first += kBlock) {
        const long long last = std::min(count, first + kBlock) - 1;
        QString sql = body;
        sql.replace(QStringLiteral(":FIRST"), QString::number(first)).replace(QStringLiteral(":LAST"), QString::number(last));
        db.executeImmediate(sql);
    }
}

QString withSizes(QString sql, const Sizes& s)
{
    return sql.replace(QStringLiteral(":TITULOS"), QString::number(s.titulos))
        .replace(QStringLiteral(":CLIENTES"), QString::number(s.clientes))
        .replace(QStringLiteral(":FORNECEDORES"), QString::number(s.fornecedores))
        .replace(QStringLiteral(":MOVIMENTOS"), QString::number(s.movimentos))
        .replace(QStringLiteral(":DIAS"), QString::number(s.dias))
        .replace(QStringLiteral(":POR_DIA"), QString::number((s.movimentos + s.dias - 1) / s.dias));
}

void referenceRows(Database& db)
{
    const char* const rows[] = {
        "INSERT INTO CIDADE (COD_CIDADE, DES_NOME, COD_UF) VALUES (1, 'Goiânia', 'GO')",
        "INSERT INTO BAIRRO (COD_BAIRRO, DES_BAIRRO) VALUES (1, 'Setor Central')",
        "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA, COD_SETOR, COD_CIDADE, DES_UF) "
        "VALUES (1, 'Atacado Planalto Central Ltda', 'Planalto', 1, 1, 'GO')",
        "INSERT INTO EMPRESA (COD_EMP, NOM_RAZAO_SOCIAL, NOM_FANTASIA, COD_SETOR, COD_CIDADE, DES_UF) "
        "VALUES (2, 'Planalto Transportes Ltda', 'Planalto Transp.', 1, 1, 'GO')",
        "INSERT INTO TIP_DOCUMENTO (COD_EMP, COD_TIP_DOC, DES_TIP_DOC, STA_EMITE_BOLETO) VALUES (1, 2, 'DUPLICATA', 'N')",
        "INSERT INTO TIP_DOCUMENTO (COD_EMP, COD_TIP_DOC, DES_TIP_DOC, STA_EMITE_BOLETO) VALUES (1, 3, 'NOTA FISCAL', 'N')",
        "INSERT INTO TIP_DOCUMENTO (COD_EMP, COD_TIP_DOC, DES_TIP_DOC, STA_EMITE_BOLETO) VALUES (2, 1, 'BOLETO', 'S')",
        "INSERT INTO TIP_DOCUMENTO (COD_EMP, COD_TIP_DOC, DES_TIP_DOC, STA_EMITE_BOLETO) VALUES (2, 2, 'DUPLICATA', 'N')",
        "INSERT INTO TIP_DOCUMENTO (COD_EMP, COD_TIP_DOC, DES_TIP_DOC, STA_EMITE_BOLETO) VALUES (2, 3, 'NOTA FISCAL', 'N')",
        "INSERT INTO HISTORICO_FIN (COD_HISTORICO, DES_HISTORICO, TIP_DEBITO, TIP_BANCO) VALUES (10, 'DEBITO BANCARIO', 'S', 'S')",
        "INSERT INTO HISTORICO_FIN (COD_HISTORICO, DES_HISTORICO, TIP_DEBITO, TIP_BANCO) VALUES (11, 'CREDITO BANCARIO', 'N', 'S')",
        "INSERT INTO GRUPO_CONTA (COD_GRUPO, DES_GRUPO) VALUES (1, 'DESPESAS OPERACIONAIS')",
        "INSERT INTO CONTA (COD_CONTA, DES_CONTA, COD_GRUPO, TIPO, INVESTIMENTO) VALUES (1, 'FORNECEDORES', 1, 'D', 'N')",
        // The four banks whose returns are read, one collection account each.
        "INSERT INTO AGENCIA (COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE) VALUES (237, '1234', '5', 'AGENCIA CENTRO')",
        "INSERT INTO AGENCIA (COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE) VALUES (341, '0500', '0', 'AGENCIA ANHANGUERA')",
        "INSERT INTO AGENCIA (COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE) VALUES (1, '3344', '1', 'AGENCIA GOIANIA')",
        "INSERT INTO AGENCIA (COD_BANCO, COD_AGENCIA, DIGITO_AGENCIA, NOM_GERENTE) VALUES (33, '0077', '2', 'AGENCIA BUENO')",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 4) DO BEGIN "
        "INSERT INTO CONTA_CORRENTE (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, DIGITO_AGENCIA, "
        "DIGITO_CONTA_CORRENTE, STA_ATIVO, COD_TIP_DOC, COD_CEDENTE, CARTEIRA, COD_REMESSA) VALUES (1, "
        "DECODE(:I, 0, 237, 1, 341, 2, 1, 33), DECODE(:I, 0, '1234', 1, '0500', 2, '3344', '0077'), "
        "'4' || (10000 + :I), '7', '1', 'S', 1, '90' || :I, '09', 1); I = I + 1; END END",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
        "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, COD_SUPERVISOR, COD_GERENTE, COD_TABELA_VENDA, COD_GRUPO_COMISSAO, "
        "TIP_STA, NOM_VENDEDOR) VALUES (1, :I, 1, 1, 1, 1, 'A', 'VENDEDOR ' || :I); "
        "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, COD_SUPERVISOR, COD_GERENTE, COD_TABELA_VENDA, COD_GRUPO_COMISSAO, "
        "TIP_STA, NOM_VENDEDOR) VALUES (2, :I, 1, 1, 1, 1, 'A', 'REPRESENTANTE ' || :I); "
        "IF (I <= 10) THEN BEGIN "
        "INSERT INTO COMPRADOR (COD_EMP, COD_COMPRADOR, DES_NOM, TIP_STA) VALUES (1, :I, 'COMPRADOR ' || :I, 'A'); "
        "INSERT INTO COMPRADOR (COD_EMP, COD_COMPRADOR, DES_NOM, TIP_STA) VALUES (2, :I, 'AGENTE ' || :I, 'A'); END "
        "I = I + 1; END END",
    };
    for (const char* sql : rows)
        db.executeImmediate(QString::fromUtf8(sql));
}

// Parties of company 1, and the first codes again for company 2.
void parties(Database& db, const Sizes& s)
{
    const QString customers = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I BIGINT = :FIRST; BEGIN WHILE (I <= :LAST) DO BEGIN "
        "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, COD_CNPJ_CIC, NOM_RAZAO_SOCIAL, NOM_FANTASIA, COD_SETOR, COD_CIDADE, "
        "DES_UF, COD_TIPO_CLIENTE, COD_VENDEDOR, DAT_CADASTRO, TIP_PESSOA, COD_TIP_DOC) VALUES (:EMP, :I + 1, "
        "LPAD(:I, 14, '0'), 'CLIENTE ' || :I || ' COMERCIO LTDA', 'CLIENTE ' || :I, 1, 1, 'GO', 1, MOD(:I, 20) + 1, "
        "CURRENT_DATE - MOD(:I, 2000), 'J', 1); I = I + 1; END END");
    const QString suppliers = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I BIGINT = :FIRST; BEGIN WHILE (I <= :LAST) DO BEGIN "
        "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, COD_CNPJ_CIC, NOM_RAZAO_SOCIAL, NOM_FANTASIA, COD_SETOR, "
        "COD_CIDADE, DES_UF, COD_COMPRADOR, TIP_STA, TIP_PESSOA) VALUES (:EMP, :I + 1, LPAD(:I, 14, '0'), "
        "'FORNECEDOR ' || :I || ' INDUSTRIA LTDA', 'FORNECEDOR ' || :I, 1, 1, 'GO', MOD(:I, 10) + 1, 'A', 'J'); "
        "I = I + 1; END END");
    for (int emp : {1, 2}) {
        const QString e = QString::number(emp);
        const long long smaller = emp == 1 ? 0 : kSmallCompany;
        inBlocks(db, smaller ? std::min(s.clientes, smaller) : s.clientes, QString(customers).replace(QStringLiteral(":EMP"), e));
        inBlocks(db, smaller ? std::min(s.fornecedores, smaller) : s.fornecedores,
                 QString(suppliers).replace(QStringLiteral(":EMP"), e));
    }
}

// Title i of a company: document i/3 + 1, instalments 1 to 3, issued over
// the period and due thirty days later; paid unless due from today on, or
// one in fifty left behind.
void payables(Database& db, const Sizes& s, int emp, long long count, long long parties)
{
    inBlocks(db, count, withSizes(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I BIGINT = :FIRST; DECLARE EMISSAO DATE; DECLARE VENC DATE; BEGIN "
        "WHILE (I <= :LAST) DO BEGIN "
        "EMISSAO = CURRENT_DATE - :DIAS + 1 + MOD(I * 7, :DIAS); VENC = EMISSAO + 30; "
        "INSERT INTO CONTA_PAGAR (COD_EMP, COD_DOC, COD_PARC, COD_FORNECEDOR, COD_COMPRADOR, COD_TIP_DOC, COD_CONTA, "
        "DAT_CADASTRO, DAT_EMISSAO, DAT_VENCIMENTO, DAT_PGTO_TOTAL, VLR_NOTA_FICAL, VLR_TITULO, VLR_PGTO, "
        "VLR_JURO_DIARIO, DES_OBS) VALUES (%1, :I / 3 + 1, MOD(:I, 3) + 1, MOD(:I * 7919, %2) + 1, MOD(:I, 10) + 1, "
        "IIF(MOD(:I, 5) = 0, 3, 2), 1, :EMISSAO, :EMISSAO, :VENC, "
        "IIF(:VENC >= CURRENT_DATE OR MOD(:I, 50) = 0, NULL, :VENC), 3 * (100 + MOD(:I * 37, 100000) / 100.00), "
        "100 + MOD(:I * 37, 100000) / 100.00, "
        "IIF(:VENC >= CURRENT_DATE OR MOD(:I, 50) = 0, NULL, 100 + MOD(:I * 37, 100000) / 100.00), 0.15, "
        "'COMPRA ' || :I); I = I + 1; END END"), s).arg(emp).arg(parties));
}

// Like the payables; seven in ten of company 1 collected by bank, on the four
// accounts in turn, each account numbering its titles from 1 (company 2 has
// no collection account). One title in a hundred of those paid was paid with
// a cheque.
void receivables(Database& db, const Sizes& s, int emp, long long count, long long parties)
{
    const QString byBank = emp == 1 ? QStringLiteral("MOD(:I, 10) < 7") : QStringLiteral("1 = 0");
    inBlocks(db, count, withSizes(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I BIGINT = :FIRST; DECLARE EMISSAO DATE; DECLARE VENC DATE; DECLARE PAGO DATE; "
        "DECLARE BANCO BIGINT; BEGIN WHILE (I <= :LAST) DO BEGIN "
        "EMISSAO = CURRENT_DATE - :DIAS + 1 + MOD(I * 11, :DIAS); VENC = EMISSAO + 28; BANCO = MOD(I, 4); "
        "PAGO = IIF(VENC >= CURRENT_DATE OR MOD(I, 50) = 0, NULL, VENC); "
        "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_VENDEDOR, DAT_CADASTRO, DAT_VENCIMENTO, "
        "DAT_PGTO_TOTAL, VLR_FATURA, VLR_TITULO, VLR_RECEBIDO, VLR_JURO_DIARIO, DES_OBS, COD_NOSSO_NUMERO, TIP_PGTO, "
        "COD_BANCO, COD_AGENCIA, COD_CONTA, DIGITO_AGENCIA, NUM_OPERACAO) VALUES (%1, :I / 3 + 1, MOD(:I, 3) + 1, "
        "MOD(:I * 7907, %2) + 1, MOD(:I, 20) + 1, :EMISSAO, :VENC, :PAGO, 3 * (80 + MOD(:I * 31, 90000) / 100.00), "
        "80 + MOD(:I * 31, 90000) / 100.00, IIF(:PAGO IS NULL, NULL, 80 + MOD(:I * 31, 90000) / 100.00), 0.10, "
        "'VENDA ' || :I, IIF(MOD(:I, 10) < 7, :I / 4 + 1, NULL), IIF(MOD(:I, 10) < 7, '1', '2'), "
        "IIF(MOD(:I, 10) < 7, DECODE(:BANCO, 0, 237, 1, 341, 2, 1, 33), NULL), "
        "IIF(MOD(:I, 10) < 7, DECODE(:BANCO, 0, '1234', 1, '0500', 2, '3344', '0077'), NULL), "
        "IIF(MOD(:I, 10) < 7, '4' || (10000 + :BANCO), NULL), IIF(MOD(:I, 10) < 7, '5', NULL), "
        "IIF(:PAGO IS NOT NULL AND MOD(:I, 100) = 1, :I, NULL)); "
        "IF (:PAGO IS NOT NULL AND MOD(:I, 100) = 1) THEN "
        "INSERT INTO CONTA_CHEQUE_RC (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA, COD_CLIENTE, COD_VENDEDOR, "
        "NUMERO_CHEQUE, NOM_EMITENTE, DAT_CADASTRO, DATA_EMISSAO, DAT_VENCIMENTO, VLR_CHEQUE, VLR_ORIGINAL, STATUS, "
        "NUM_OPERACAO) VALUES (%1, 237, 1234, MOD(:I, 9000) + 1000, MOD(:I * 7907, %2) + 1, MOD(:I, 20) + 1, :I, "
        "'EMITENTE ' || :I, :PAGO, :PAGO, :PAGO, 80 + MOD(:I * 31, 90000) / 100.00, "
        "80 + MOD(:I * 31, 90000) / 100.00, 'Compensado', :I); "
        "I = I + 1; END END"), s).arg(emp).arg(parties).replace(QStringLiteral("MOD(:I, 10) < 7"), byBank));
}

// M movements over the D days that end today, a few a day, keyed by a
// timestamp of their day; one in three money out.
void movements(Database& db, const Sizes& s)
{
    const QString key = QStringLiteral(
        "DIA = CURRENT_DATE - :DIAS + 1 + I / :POR_DIA; "
        "CHAVE = DATEADD(MOD(I, :POR_DIA) * (86000000 / :POR_DIA) MILLISECOND TO CAST(DIA AS TIMESTAMP)); ");
    inBlocks(db, s.movimentos, withSizes(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I BIGINT = :FIRST; DECLARE DIA DATE; DECLARE CHAVE TIMESTAMP; BEGIN "
        "WHILE (I <= :LAST) DO BEGIN ") + key + QStringLiteral(
        "INSERT INTO MOVIMENTO_CAIXA (COD_EMP, COD_MOVIMENTO, COD_CAIXA, COD_HISTORICO, DES_COMPLEMENTO, VLR_MOVIMENTO, "
        "DATA_MOVIMENTO, COD_CONTA, LANC_INDIVIDUAL) VALUES (1, :CHAVE, 1, IIF(MOD(:I, 3) = 0, 1, 3), "
        "'MOVIMENTO DE CAIXA ' || :I, 10 + MOD(:I * 13, 50000) / 100.00, :DIA, 1, 'S'); "
        "I = I + 1; END END"), s));
    inBlocks(db, s.movimentos, withSizes(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I BIGINT = :FIRST; DECLARE DIA DATE; DECLARE CHAVE TIMESTAMP; BEGIN "
        "WHILE (I <= :LAST) DO BEGIN ") + key + QStringLiteral(
        "INSERT INTO MOVIMENTO_BANCO (COD_EMP, COD_MOVIMENTO, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, COD_HISTORICO, "
        "DES_COMPLEMENTO, VLR_MOVIMENTO, DATA_MOVIMENTO, COD_CONTA, LANC_INDIVIDUAL) VALUES (1, :CHAVE, "
        "DECODE(MOD(:I, 4), 0, 237, 1, 341, 2, 1, 33), DECODE(MOD(:I, 4), 0, '1234', 1, '0500', 2, '3344', '0077'), "
        "'4' || (10000 + MOD(:I, 4)), IIF(MOD(:I, 3) = 0, 10, 11), 'MOVIMENTO BANCARIO ' || :I, "
        "20 + MOD(:I * 17, 90000) / 100.00, :DIA, 1, 'S'); I = I + 1; END END"), s));
}

// The opening balance of every earlier day that moved: what the balance
// procedure leaves behind when the window is opened each working day.
void openingBalances(Database& db)
{
    for (const char* book : {"CAIXA", "BANCO"}) {
        db.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE SALDO NUMERIC(15,2) = 0; DECLARE DIA DATE; DECLARE DELTA NUMERIC(15,2); BEGIN "
            "FOR SELECT M.DATA_MOVIMENTO, SUM(IIF(H.TIP_DEBITO = 'S', -M.VLR_MOVIMENTO, M.VLR_MOVIMENTO)) "
            "FROM MOVIMENTO_%1 M JOIN HISTORICO_FIN H ON H.COD_HISTORICO = M.COD_HISTORICO "
            "WHERE M.DATA_MOVIMENTO < CURRENT_DATE AND H.TIP_DEBITO IN ('S', 'N') "
            "GROUP BY M.DATA_MOVIMENTO ORDER BY M.DATA_MOVIMENTO INTO :DIA, :DELTA DO BEGIN "
            "INSERT INTO SALDO_%1 (DAT_MOVIMENTO, VLR_SALDO_INICIAL) VALUES (:DIA, :SALDO); "
            "SALDO = SALDO + DELTA; END END").arg(QLatin1String(book)));
    }
}

int usage()
{
    std::fputs("Uso: gerar_base [--titulos N] [--clientes N] [--fornecedores N] [--movimentos N] [--dias N] "
               "ARQUIVO.fdb\n",
               stderr);
    return 2;
}

bool positive(const char* text, long long& out)
{
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v <= 0 || v > 100000000)
        return false;
    out = v;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Sizes s;
    QString path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long* target = a == "--titulos" ? &s.titulos
                          : a == "--clientes" ? &s.clientes
                          : a == "--fornecedores" ? &s.fornecedores
                          : a == "--movimentos" ? &s.movimentos
                          : a == "--dias" ? &s.dias
                                                 : nullptr;
        if (target) {
            if (i + 1 >= argc || !positive(argv[++i], *target))
                return usage();
        } else if (a.rfind("--", 0) != 0 && path.isEmpty()) {
            path = QString::fromLocal8Bit(argv[i]);
        } else {
            return usage();
        }
    }
    if (path.isEmpty())
        return usage();
    if (s.clientes < 0)
        s.clientes = std::max(1LL, s.titulos / 20);
    if (s.fornecedores < 0)
        s.fornecedores = std::max(1LL, s.titulos / 20);
    if (s.movimentos < 0)
        s.movimentos = s.titulos;
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "O arquivo %s já existe; escolha outro nome.\n", qPrintable(path));
        return 1;
    }

    try {
        Clock clock;
        fin::data::ConnectionParams p;
        p.database = path;
        Database db = Database::create(p);
        fin::data::installSchema(db, false);
        referenceRows(db);
        clock.step("esquema e tabelas de referência");
        parties(db, s);
        clock.step("clientes e fornecedores");
        payables(db, s, 1, s.titulos, s.fornecedores);
        payables(db, s, 2, std::max(1LL, s.titulos / 100), std::min(s.fornecedores, kSmallCompany));
        clock.step("contas a pagar");
        receivables(db, s, 1, s.titulos, s.clientes);
        receivables(db, s, 2, std::max(1LL, s.titulos / 100), std::min(s.clientes, kSmallCompany));
        clock.step("contas a receber");
        movements(db, s);
        clock.step("movimentos de caixa e banco");
        openingBalances(db);
        clock.step("saldos iniciais");
        std::fprintf(stderr, "pronto em %.1f s: %s\n", clock.total(), qPrintable(path));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Falha ao gerar %s: %s\n", qPrintable(path), e.what());
        return 1;
    }
    return 0;
}
