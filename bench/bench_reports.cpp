// The open-receivables report ("rptcontrec") over 100,000 titles: reading the
// rows and laying out the pages, writing the whole PDF (pages per second),
// and drawing single preview pages from the same prepared report.
//
// peak_rss_MB is the process's peak resident size after each phase
// (getrusage; it only grows). The database is generated once, before any
// timing, into a temporary folder.

#include "data/database.h"
#include "data/schema.h"
#include "reports/output.h"
#include "reports/run.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <memory>

using namespace fin;

namespace {

// Used twice: as the number of titles the generator inserts (the %1 of the title block) and as the
// "titles" counter. Changing it changes both.
constexpr int kTitles = 100'000;

// ru_maxrss is a high-water mark, so the value never falls between calls; dividing by 1024 turns
// it into MiB where the unit is KiB.
double peakRssMb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void guiApplication()
{
    // argc and argv are static because QGuiApplication keeps references to them for its whole
    // life.
    static int argc = 1;
    static char name[] = "bench_reports";
    static char* argv[] = {name, nullptr};
    // The platform must be chosen before the application object exists. A value already set in the
    // environment is kept; otherwise "offscreen" lets the benchmark run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A function-local static is built on the first call only, so both benchmarks share one
    // application and later calls do nothing.
    static QGuiApplication app(argc, argv);
}

// 100,000 open titles of 2,000 customers, due over a year, some partly received.
struct Company {
    // Declared before db, so it exists when the constructor asks it for a path. It is destroyed
    // after db, which means the database is closed before the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<data::Database> db;

    Company()
    {
        data::ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("bench.fdb"));
        db = std::make_unique<data::Database>(data::Database::create(p));
        data::installSchema(*db, true);
        // Customer codes 100 to 2099, exactly the range that 100 + MOD(I, 2000) in the titles
        // refers to.
        db->executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 2100) DO BEGIN "
            "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_SETOR, COD_CIDADE, COD_TIPO_CLIENTE, "
            "COD_TIP_DOC) VALUES (1, :I, 'CLIENTE ' || :I || ' COMERCIO DE ALIMENTOS', 1, 1, 1, 1); "
            "I = I + 1; END END"));
        // Worked example for I = 14: document 100014, customer 114, seller 1, due 2026-01-15,
        // title value 114, received 50 (14 mod 7 = 0) and payment type '2' (14 mod 3 ≠ 0).
        db->executeImmediate(QStringLiteral(
                                 "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                 "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_VENDEDOR, "
                                 "DAT_CADASTRO, DAT_VENCIMENTO, COD_NOTA_FISCAL, VLR_FATURA, VLR_TITULO, VLR_RECEBIDO, "
                                 "TIP_PGTO, DES_OBS) VALUES (1, 100000 + :I, 1, 100 + MOD(:I, 2000), 1 + MOD(:I, 2), "
                                 "DATE '2026-01-01', DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01'), :I, 1000, "
                                 "100 + MOD(:I, 900), IIF(MOD(:I, 7) = 0, 50, NULL), IIF(MOD(:I, 3) = 0, '1', '2'), "
                                 "'Pedido ' || :I); "
                                 "I = I + 1; END END")
                                 .arg(kTitles));
    }
};

Company& company()
{
    // Built on the first call, which happens before any timed section, and then shared by both
    // benchmarks.
    static Company c;
    return c;
}

reports::ReportRequest wholeYear()
{
    reports::ReportRequest r;
    r.name = QStringLiteral("rptcontrec");
    r.input.from = base::Date::fromYmd(2026, 1, 1);
    // Covers every due date the generator produces, which lies between 1 January and day 364 of
    // 2026.
    r.input.to = base::Date::fromYmd(2026, 12, 31);
    return r;
}

double seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_OpenReceivablesToPdf(benchmark::State& state)
{
    guiApplication();
    Company& c = company();
    // Taken after the company exists, so it already includes the generated database.
    const double before = peakRssMb();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto report = reports::prepareReport(*c.db, wholeYear(), QDateTime::currentDateTime());
        const auto t1 = std::chrono::steady_clock::now();
        // Peak after reading and layout but before the PDF is written.
        const double prepared = peakRssMb();
        const QByteArray pdf = reports::pdfBytes(*report);
        const auto t2 = std::chrono::steady_clock::now();
        // Manual time is needed because both phases are timed by hand; the iteration counts from
        // t0 to t2.
        state.SetIterationTime(seconds(t0, t2));
        state.counters["titles"] = kTitles;
        state.counters["pages"] = report->pageCount();
        state.counters["read_and_layout_s"] = seconds(t0, t1);
        state.counters["pdf_s"] = seconds(t1, t2);
        // Only the PDF phase is in the divisor, so reading and layout do not lower this rate.
        state.counters["pages_per_s"] = report->pageCount() / seconds(t1, t2);
        state.counters["pdf_MB"] = static_cast<double>(pdf.size()) / (1024.0 * 1024.0);
        state.counters["rss_before_MB"] = before;
        state.counters["rss_prepared_MB"] = prepared;
        state.counters["peak_rss_MB"] = peakRssMb();
    }
}
BENCHMARK(BM_OpenReceivablesToPdf)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Preview pages drawn on demand: first, middle and last, at 100 % on a screen.
void BM_PreviewPage(benchmark::State& state)
{
    guiApplication();
    Company& c = company();
    // Prepared once, outside the loop, so the timed part is drawing alone.
    const auto report = reports::prepareReport(*c.db, wholeYear(), QDateTime::currentDateTime());
    const double prepared = peakRssMb();
    const int pages = report->pageCount();
    // With a one-page report all three choices are page 0.
    const int chosen[] = {0, pages / 2, pages - 1};
    int i = 0;
    for (auto _ : state) {
        // Cycles first, middle and last page, so the 60 iterations draw each one 20 times. 96 dpi
        // is the resolution used for the 100 % screen view.
        const QImage page = reports::pageImage(*report, chosen[i++ % 3], 96);
        benchmark::DoNotOptimize(page.constBits());
    }
    // kIsRate divides the iteration count by the elapsed time, giving pages per second.
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_prepared_MB"] = prepared;
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_PreviewPage)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace
