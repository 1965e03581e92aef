// Reading large return files: details per second and the memory it takes.
// The files are generated in memory: 200,000 Bradesco CNAB 400 details, and
// 200,000 Sicoob CNAB 240 titles (a T and a U segment each).
//
// Memory is reported two ways: peak_rss_MB is the process's peak resident
// size (getrusage; it includes the generated files and only ever grows), and
// heap_peak_MB is the most heap the read itself held at once, counted by the
// allocation hooks below.

#include "cnab/retorno/retorno.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Bytes currently held through the replaced operator new.
std::atomic<long long> g_live{0};
// Highest value g_live has reached since the last reset by a benchmark.
std::atomic<long long> g_peak{0};

void track(long long delta)
{
    // fetch_add returns the old value, so adding delta gives the new total.
    const long long now = g_live.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = g_peak.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads peak. The loop therefore ends either once this
    // total is stored or once a larger one is already there. Relaxed order is enough because only
    // the numbers matter.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

} // namespace

// Replaces the global allocator for the whole program. The standard array forms forward to these
// functions, so they are counted too.
void* operator new(std::size_t n)
{
    // A zero-byte request becomes one byte; otherwise a null result from malloc(0) would be taken
    // as failure.
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p)
        throw std::bad_alloc();
    // The usable size is counted rather than n, so delete can subtract the same amount without
    // knowing the request. It also includes the allocator's rounding.
    track(static_cast<long long>(malloc_usable_size(p)));
    return p;
}

void operator delete(void* p) noexcept
{
    // Deleting null changes nothing. A non-null pointer subtracts exactly what new added, keeping
    // g_live balanced.
    if (p) {
        track(-static_cast<long long>(malloc_usable_size(p)));
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept
{
    // Forwarding makes the sized form count exactly once.
    operator delete(p);
}

namespace {

constexpr int kDetails = 200000;

// from is 1-based and the replaced width is snprintf's length, so the format must have a fixed
// width matching the field. For example, put(r, 71, "%011lld", 5135000000) writes 11 digits at
// indices 70 to 80.
void put(std::string& record, int from, const char* format, long long value)
{
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, format, value);
    record.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(n), buf);
}

const std::string& bradescoFile()
{
    // Built once on first use, outside the timed loop, and shared by both readers of this file.
    static const std::string file = [] {
        std::string out;
        // 402 bytes per line (400 plus CRLF) for the details, the header and the trailer, so
        // appending never reallocates.
        out.reserve(static_cast<std::size_t>(kDetails + 2) * 402);
        std::string header(400, ' ');
        header.replace(0, 9, "02RETORNO");
        out += header + "\r\n";
        // Cycles every eight details; "06" appears in three of the eight.
        static const char* codes[] = {"02", "06", "06", "09", "17", "06", "28", "10"};
        for (int i = 0; i < kDetails; ++i) {
            std::string r(400, '0');
            r.replace(0, 37, "1021209587000017000000901467001966");
            r.replace(37, 34, "9P                                 ");
            put(r, 71, "%011lld", 5135000000LL + i);
            // Cycles through 11 characters, so detail i gets the (i mod 11)th.
            r[81] = "0123456789P"[i % 11];
            r.replace(108, 2, codes[i % 8]);
            r.replace(110, 6, "150515");
            put(r, 117, "DOC%07lld", i);
            // One detail in three has zeros in this field.
            r.replace(146, 6, i % 3 == 0 ? "000000" : "250515");
            // Worked example for i = 123: 10123 here, 10146 at column 254 (10123 + 23) and 23 at
            // column 267.
            put(r, 153, "%013lld", 10000 + i);
            put(r, 254, "%013lld", 10000 + i + i % 100);
            put(r, 267, "%013lld", i % 100);
            r.replace(295, 6, "160515");
            r.replace(301, 93, std::string(93, ' '));
            put(r, 395, "%06lld", i + 2);
            out += r + "\r\n";
        }
        std::string trailer(400, ' ');
        trailer[0] = '9';
        out += trailer + "\r\n";
        return out;
    }();
    return file;
}

const std::string& sicoobFile()
{
    static const std::string file = [] {
        std::string out;
        // 242 bytes per segment is above the actual 225 and 235, so the reserve covers every
        // title; 1024 covers the header and trailer lines.
        out.reserve(static_cast<std::size_t>(kDetails) * 2 * 242 + 1024);
        out += "75600000         282991308000100\r\n75600011T01  043 2082991308000100\r\n";
        for (int i = 0; i < kDetails; ++i) {
            std::string t(223, ' ');
            t.replace(0, 15, "7560001300001T ");
            // One title in five carries "02", the others "06".
            t.replace(15, 2, i % 5 == 0 ? "02" : "06");
            t.replace(17, 20, "03039000000004898160");
            put(t, 38, "%09lld", i + 1);
            t.replace(46, 12, "301011     1");
            put(t, 59, "%015lld", i);
            t.replace(73, 8, "13082015");
            put(t, 82, "%015lld", 200 + i);
            std::string u(233, '0');
            u.replace(0, 17, "7560001300002U 06");
            put(u, 78, "%015lld", 200 + i);
            u.replace(137, 16, "1008201510082015");
            u.replace(153, 4, "    ");
            // Each title's T segment is followed directly by its U segment.
            out += t + "\r\n" + u + "\r\n";
        }
        out += "75600015         000008\r\n75699999         000001000010000000\r\n";
        return out;
    }();
    return file;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;   // KiB on Linux
}

void report(benchmark::State& state, const std::string& file, long long heapPeak)
{
    // Every iteration reads the whole file, so rows per second is iterations times kDetails and
    // bytes per second uses the file size.
    state.SetItemsProcessed(state.iterations() * kDetails);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / (1024.0 * 1024.0);
    state.counters["heap_peak_MB"] = static_cast<double>(heapPeak) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peakRssMb();
}

// Rows handed on one by one, as the command-line tool prints them.
void readStreaming(benchmark::State& state, fin::cnab::ReturnReaderFn reader, const std::string& file)
{
    long long heapPeak = 0;
    for (auto _ : state) {
        long long rows = 0;
        // Live bytes before the read, which include the file itself. Resetting the peak to this
        // base makes the difference below only what the read added.
        const long long base = g_live.load();
        g_peak.store(base);
        // The row is consumed and dropped, so the heap peak shows only the reader's own working
        // memory.
        reader(file, "C:\\retorno\\arquivo.ret", [&rows](fin::cnab::ReturnRow&& row) {
            benchmark::DoNotOptimize(row);
            ++rows;
        });
        heapPeak = std::max(heapPeak, g_peak.load() - base);
        // A reader that dropped records would otherwise look faster; here the run is marked as
        // failed instead.
        if (rows != kDetails)
            state.SkipWithError("wrong number of rows");
    }
    report(state, file, heapPeak);
}

// Every row kept, as the window's return table keeps them (room made from
// the file's size).
void readCollecting(benchmark::State& state, fin::cnab::ReturnReaderFn reader, const std::string& file)
{
    long long heapPeak = 0;
    for (auto _ : state) {
        const long long base = g_live.load();
        g_peak.store(base);
        // The rows are still alive when the peak is read, so heap_peak_MB includes the whole
        // collected result.
        auto rows = fin::cnab::ReaderChoice{reader, {}}.readAll(file, "C:\\retorno\\arquivo.ret");
        heapPeak = std::max(heapPeak, g_peak.load() - base);
        if (rows.size() != kDetails)
            state.SkipWithError("wrong number of rows");
        benchmark::DoNotOptimize(rows);
    }
    report(state, file, heapPeak);
    // Only the inline size of one row; anything a row owns on the heap shows up in heap_peak_MB
    // instead.
    state.counters["row_bytes"] = static_cast<double>(sizeof(fin::cnab::ReturnRow));
}

void BM_Bradesco400_Streaming(benchmark::State& state)
{
    readStreaming(state, fin::cnab::readBradesco400, bradescoFile());
}

void BM_Sicoob240_Streaming(benchmark::State& state)
{
    readStreaming(state, fin::cnab::readSicoob240, sicoobFile());
}

void BM_Bradesco400_Collecting(benchmark::State& state)
{
    readCollecting(state, fin::cnab::readBradesco400, bradescoFile());
}

} // namespace

// No fixed iteration count, so the library decides how many full reads each benchmark gets.
BENCHMARK(BM_Bradesco400_Streaming)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sicoob240_Streaming)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bradesco400_Collecting)->Unit(benchmark::kMillisecond);
