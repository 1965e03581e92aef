// The screens a clerk opens all day, on a database of a company's size made
// by gerar_base:
//
//   bench_empresa [--benchmark_filter=...] ARQUIVO.fdb
//
// Each benchmark is one thing a window does: the open-payables search, the
// open-receivables search, the cash and bank day views (balance procedure,
// balance row and the day's list), the customer financial record, the
// customer lookup by the start of a name and the payable query's pick lists.
// The database is opened once, embedded; the searches walk through a fixed
// spread of supplier and customer codes.
//
// The receivable search, the customer record (with a title's cheques) and the
// query by bank title number run their operations. The `_SoCodigo` variants
// join on the code alone, without the company, for comparison.

#include "data/database.h"
#include "data/statement.h"
#include "finance/cashbank/day.h"
#include "finance/common/lookup.h"
#include "finance/payable/lists.h"
#include "finance/payable/query.h"
#include "finance/receivable/nosso_numero.h"
#include "finance/receivable/query.h"
#include "finance/receivable/records.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using fin::data::Database;

QString g_path;

Database& db()
{
    static std::unique_ptr<Database> instance = [] {
        fin::data::ConnectionParams p;
        p.database = g_path;
        return std::make_unique<Database>(Database::attach(p));
    }();
    return *instance;
}

int count(const char* sql)
{
    return db().inTransaction([&](fin::data::Transaction& tx) {
        return fin::data::Statement(tx, QString::fromUtf8(sql)).queryOne()->at(0).toInt();
    });
}

// 64 codes spread over 1..n.
std::vector<int> spread(int n)
{
    std::vector<int> codes;
    for (int i = 0; i < 64; ++i)
        codes.push_back(static_cast<int>(1 + (static_cast<long long>(i) * 7919 % n)));
    return codes;
}

const char* const kReceivablesColumns =
    "SELECT CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC, CONTA_RECEBER.COD_CLIENTE, CONTA_RECEBER.DAT_CADASTRO, "
    "CONTA_RECEBER.DAT_VENCIMENTO, CONTA_RECEBER.DAT_PGTO_TOTAL, CONTA_RECEBER.VLR_TITULO, CONTA_RECEBER.COD_VENDEDOR, "
    "CONTA_RECEBER.COD_EMP, CONTA_RECEBER.VLR_RECEBIDO, CONTA_RECEBER.COD_PEDIDO, CONTA_RECEBER.VLR_FATURA, "
    "CONTA_RECEBER.DES_OBS, CONTA_RECEBER.VLR_JURO_DIARIO, CONTA_RECEBER.COD_CARGA, CONTA_RECEBER.VLR_ABATIMENTO, "
    "CONTA_RECEBER.COD_NOSSO_NUMERO, CONTA_RECEBER.COD_COBRADOR, CONTA_RECEBER.TIP_PGTO, TIP_DOCUMENTO.DES_TIP_DOC, "
    "CONTA_RECEBER.COD_USUARIO, CONTA_RECEBER.VLR_MULTA, CONTA_RECEBER.COD_BANCO, CONTA_RECEBER.COD_AGENCIA, "
    "CONTA_RECEBER.COD_CONTA, CONTA_RECEBER.STA_SUSPENSO, CONTA_RECEBER.PERC_MULTA, CONTA_RECEBER.DIGITO_AGENCIA, "
    "CONTA_RECEBER.COD_NOTA_FISCAL, CONTA_RECEBER.VLR_JURO_RECEBIDO, CONTA_RECEBER.DATA_ULT_PAGTO, "
    "CONTA_RECEBER.NUM_OPERACAO, CLIENTE.NOM_RAZAO_SOCIAL, VENDEDOR.NOM_VENDEDOR, EMPRESA.NOM_FANTASIA ";

const QString kOpenReceivablesCodeOnly = QString::fromUtf8(kReceivablesColumns) + QStringLiteral(
    "FROM CONTA_RECEBER JOIN CLIENTE ON ( CLIENTE.COD_CLIENTE = CONTA_RECEBER.COD_CLIENTE) "
    "JOIN VENDEDOR ON ( VENDEDOR.COD_VENDEDOR = CONTA_RECEBER.COD_VENDEDOR) "
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_RECEBER.COD_EMP) "
    "JOIN tip_documento ON (tip_documento.cod_tip_doc = conta_receber.tip_pgto) "
    "WHERE DAT_PGTO_TOTAL IS NULL AND CONTA_RECEBER.COD_EMP = :EMP AND CONTA_RECEBER.COD_CLIENTE = :CODCLIE "
    "AND CONTA_RECEBER.STA_CANCELADO = 'N' ORDER BY DAT_VENCIMENTO ASC");

const char* const kRecordColumns =
    "SELECT CONTA_RECEBER.COD_DOC, CONTA_RECEBER.COD_PARC, CONTA_RECEBER.COD_CLIENTE, CONTA_RECEBER.DAT_CADASTRO, "
    "CONTA_RECEBER.DAT_VENCIMENTO, CONTA_RECEBER.DAT_PGTO_TOTAL, CONTA_RECEBER.VLR_TITULO, CONTA_RECEBER.COD_VENDEDOR, "
    "CONTA_RECEBER.COD_EMP, CONTA_RECEBER.VLR_RECEBIDO, CONTA_RECEBER.COD_PEDIDO, CONTA_RECEBER.VLR_FATURA, "
    "CONTA_RECEBER.DES_OBS, CONTA_RECEBER.VLR_JURO_DIARIO, CONTA_RECEBER.COD_CARGA, CONTA_RECEBER.VLR_ABATIMENTO, "
    "CONTA_RECEBER.COD_NOSSO_NUMERO, CONTA_RECEBER.COD_COBRADOR, CONTA_RECEBER.TIP_PGTO, CONTA_RECEBER.COD_USUARIO, "
    "CONTA_RECEBER.VLR_MULTA, CONTA_RECEBER.COD_BANCO, CONTA_RECEBER.COD_AGENCIA, CONTA_RECEBER.COD_CONTA, "
    "CONTA_RECEBER.STA_SUSPENSO, CONTA_RECEBER.PERC_MULTA, CONTA_RECEBER.DIGITO_AGENCIA, "
    "CONTA_RECEBER.COD_NOTA_FISCAL, CONTA_RECEBER.VLR_JURO_RECEBIDO, CONTA_RECEBER.DATA_ULT_PAGTO, "
    "CONTA_RECEBER.NUM_OPERACAO, CLIENTE.NOM_RAZAO_SOCIAL, VENDEDOR.NOM_VENDEDOR, EMPRESA.NOM_FANTASIA ";

const QString kCustomerRecordCodeOnly = QString::fromUtf8(kRecordColumns) + QStringLiteral(
    "FROM CONTA_RECEBER JOIN CLIENTE ON ( CLIENTE.COD_CLIENTE = CONTA_RECEBER.COD_CLIENTE) "
    "JOIN VENDEDOR ON ( VENDEDOR.COD_VENDEDOR = CONTA_RECEBER.COD_VENDEDOR) "
    "JOIN EMPRESA ON (EMPRESA.COD_EMP = CONTA_RECEBER.COD_EMP) "
    "WHERE CONTA_RECEBER.COD_EMP = :EMP AND CONTA_RECEBER.COD_CLIENTE = :CODCLIE ORDER BY DAT_VENCIMENTO ASC");

void BM_ContasPagarAbertas(benchmark::State& state)
{
    const auto suppliers = spread(count("SELECT COUNT(*) FROM FORNECEDOR WHERE COD_EMP = 1"));
    std::size_t i = 0, rows = 0;
    for (auto _ : state) {
        const auto r = fin::finance::searchOpenPayables(
            db(), {QStringLiteral("1"), QString::number(suppliers[i++ % suppliers.size()]), QStringLiteral("2")});
        rows += r.rows.size();
    }
    state.counters["linhas"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void customerStatement(benchmark::State& state, const QString& sql)
{
    const auto customers = spread(count("SELECT COUNT(*) FROM CLIENTE WHERE COD_EMP = 1"));
    std::size_t i = 0, rows = 0;
    for (auto _ : state) {
        const int customer = customers[i++ % customers.size()];
        rows += db().inTransaction([&](fin::data::Transaction& tx) {
            return fin::data::Statement(tx, sql).set(QStringLiteral("EMP"), 1).set(QStringLiteral("CODCLIE"), customer).query();
        }).size();
    }
    state.counters["linhas"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

// One customer code after another, through `search`; counts the rows found.
template <class Search>
void customerOperation(benchmark::State& state, Search search)
{
    const auto customers = spread(count("SELECT COUNT(*) FROM CLIENTE WHERE COD_EMP = 1"));
    std::size_t i = 0, rows = 0;
    for (auto _ : state)
        rows += search(QString::number(customers[i++ % customers.size()]));
    state.counters["linhas"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void BM_ContasReceberAbertas(benchmark::State& state)
{
    customerOperation(state, [](const QString& customer) {
        return fin::finance::searchOpenReceivables(db(), {QStringLiteral("1"), customer}).rows.size();
    });
}

void BM_ContasReceberAbertas_SoCodigo(benchmark::State& state)
{
    customerStatement(state, kOpenReceivablesCodeOnly);
}

void BM_FichaCliente(benchmark::State& state)
{
    customerOperation(state, [](const QString& customer) {
        return fin::finance::searchCustomerRecord(db(), QStringLiteral("1"), customer).rows.size();
    });
}

void BM_FichaCliente_SoCodigo(benchmark::State& state)
{
    customerStatement(state, kCustomerRecordCodeOnly);
}

void BM_FichaCliente_Cheques(benchmark::State& state)
{
    std::vector<int> operations;
    db().inTransaction([&](fin::data::Transaction& tx) {
        for (const auto& row : fin::data::Statement(tx, QStringLiteral(
                 "SELECT FIRST 64 NUM_OPERACAO FROM CONTA_CHEQUE_RC ORDER BY NUM_OPERACAO")).query())
            operations.push_back(row.at(0).toInt());
    });
    if (operations.empty()) {
        state.SkipWithError("nenhum cheque na base");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const int operation = operations[i++ % operations.size()];
        benchmark::DoNotOptimize(fin::finance::chequesOfOperation(db(), operation));
    }
}

// "Consultar Título Pelo Nosso Número": the first digits of stored numbers.
void BM_ConsultaNossoNumero(benchmark::State& state)
{
    const int numbers = count("SELECT COUNT(*) FROM CONTA_RECEBER WHERE COD_NOSSO_NUMERO IS NOT NULL");
    // Numbers from 1000 up, so that each typed text has its four digits
    // (a single "1" would list a third of the titles).
    const auto picks = spread(std::max(numbers - 999, 1));
    std::size_t i = 0, rows = 0;
    for (auto _ : state) {
        // Four digits of a number: tens of titles, as a clerk narrows it down.
        const QString typed = QString::number(999 + picks[i++ % picks.size()]).left(4);
        rows += fin::finance::searchByNossoNumero(db(), typed).rows.size();
    }
    state.counters["linhas"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void BM_SaldoCaixa(benchmark::State& state)
{
    for (auto _ : state)
        db().inTransaction([](fin::data::Transaction& tx) { fin::finance::refreshOpeningBalance(tx, fin::finance::Book::Cash); });
}

void BM_DiaCaixa(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state)
        rows += fin::finance::loadCashDay(db()).movimentos.size();
    state.counters["linhas"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void BM_DiaBanco(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state)
        rows += fin::finance::loadBankDay(db()).movimentos.size();
    state.counters["linhas"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

// The company, supplier and document type lists of the payable query: every
// supplier of every company, by name.
void BM_ListasContasPagar(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fin::finance::loadPayableQueryLists(db()));
}

// "Consulta Clientes": the typed start of a name, as the clerk types it.
void BM_ConsultaClientes(benchmark::State& state)
{
    const auto customers = spread(count("SELECT COUNT(*) FROM CLIENTE WHERE COD_EMP = 1"));
    const auto lookup = fin::finance::customerLookup();
    std::size_t i = 0, rows = 0;
    for (auto _ : state) {
        const QString typed = QStringLiteral("cliente %1 comercio").arg(customers[i++ % customers.size()]);
        rows += fin::finance::searchStandardLookup(db(), lookup, fin::finance::SearchOption::StartingWith, typed).size();
    }
    state.counters["linhas"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_ContasPagarAbertas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContasReceberAbertas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContasReceberAbertas_SoCodigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FichaCliente)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FichaCliente_SoCodigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FichaCliente_Cheques)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaNossoNumero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaldoCaixa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaCaixa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaBanco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaClientes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListasContasPagar)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fputs("Uso: bench_empresa [opções do Google Benchmark] ARQUIVO.fdb (feito por gerar_base)\n", stderr);
        return 2;
    }
    g_path = QString::fromLocal8Bit(argv[1]);
    try {
        db();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Não foi possível abrir %s: %s\n", argv[1], e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
