// The two bank-file commands end to end, as another program runs them: a
// remittance of 200,000 titles from its JSON (one document and JSON lines)
// and a return file of 200,000 Bradesco details printed as JSON lines. Each
// iteration starts financeiro-cli (built beside this program) and waits for
// it: the time is the whole process, start-up and file writing included;
// peak_rss_MB is the command's own peak.
//
// The floor is what a program that only splits the return file's lines and
// reads one field costs in-process: the command's goal is within 3x of it.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Handed to posix_spawn, so the command inherits this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// These counts size the generated inputs and also compute items/s, so changing one changes both.
constexpr int kTitles = 200000;
constexpr int kDetails = 200000;

// The inputs, some 250 MB, removed when the program ends.
struct WorkDir {
    // The directory is named after the process id, so two runs at the same time do not share or
    // delete each other's inputs.
    fs::path path = fs::temp_directory_path() / ("bench_cli_" + std::to_string(::getpid()));
    WorkDir() { fs::create_directories(path); }
    ~WorkDir() { fs::remove_all(path); }
};

// A function-local static creates the directory on first use and removes it through its destructor
// when the program exits.
const fs::path& workDir()
{
    static const WorkDir dir;
    return dir.path;
}

fs::path cli()
{
    // Goes two levels up from this executable's own path, read through /proc. For example,
    // build/bench/x resolves to build/src/cli/financeiro-cli.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "cli" / "financeiro-cli";
}

// The object is left unclosed on purpose. remittanceInput closes it either after the "titulos"
// array or on its own as the first JSON line.
const char* const kHeader =
    R"({"hoje": "2012-06-19", "agora": "2012-06-19T14:30:05", "empresa": {"NOM_RAZAO_SOCIAL": "Comércio de Peças Exemplo Ltda", "COD_CNPJ": "12.345.678/0001-90", "COD_BANCO": 341, "COD_AGENCIA": "1234", "COD_CONTA_CORRENTE": "56789", "DIGITO_CONTA_CORRENTE": "3"})";

// VLR_TITULO splits 10000 + i % 90000 cents into units and cents: i = 5 gives "100.05". The due
// day runs from 1 to 28, so every date is valid in July.
std::string title(int i)
{
    char buf[1200];
    std::snprintf(buf, sizeof buf,
                  R"({"COD_CLIENTE": %d, "COD_DOC": %d, "COD_PARC": %d, "COD_NOSSO_NUMERO": "%d", "COD_BANCO": 341, )"
                  R"("COD_AGENCIA": "1234", "COD_CONTA": "56789", "DAT_CADASTRO": "2012-06-05", "DAT_VENCIMENTO": "2012-07-%02d", )"
                  R"("VLR_TITULO": "%d.%02d", "VLR_JURO_DIARIO": "0.%02d", "DATA_ENVIO_REMESSA": null, "DIGITO_CONTA_CORRENTE": "3", )"
                  R"("CARTEIRA": "109", "DIGITO_AGENCIA": "5", "CONVENIO": "1234567", "COD_REMESSA": 17, "COD_CEDENTE": "4567", )"
                  R"("DIGITO_CEDENTE": "8", "COD_CNPJ_CIC": "%s", "NOM_RAZAO_SOCIAL": "José da Silva Comércio de Ferragens Ltda", )"
                  R"("DES_ENDERECO": "Rua das Flores, 100, Sala %d", "DES_CEP": "74.000-000", "DES_E_MAIL": "%s", )"
                  R"("DES_BAIRRO": "Setor Central", "DES_NOME": "Goiânia", "COD_UF": "GO", "PDESC": "%d", )"
                  R"("COD_INSTRUCAO_PROTESTO": 0, "NUM_DIAS_PROTESTO": 0, "Marcado": %s})",
                  1000 + i % 5000, 100000 + i / 4, 1 + i % 4, i + 1, 1 + i % 28, (10000 + i % 90000) / 100,
                  (10000 + i % 90000) % 100, i % 50, i % 2 ? "123.456.789-09" : "12.345.678/0001-90", i % 300,
                  i % 2 ? "" : ("Cliente" + std::to_string(i) + "@Exemplo.com.br").c_str(), i % 3,
                  i % 10 != 0 ? "true" : "false");
    return buf;
}

// The same 200,000 titles as one document and as JSON lines.
const fs::path& remittanceInput(bool lines)
{
    static const fs::path document = workDir() / "titulos.json";
    static const fs::path jsonLines = workDir() / "titulos.jsonl";
    // Both inputs are written in one pass, guarded by a static, so the documento and linhas_json
    // benchmarks generate them only once per process.
    static const bool made = [] {
        std::ofstream doc(document, std::ios::binary);
        std::ofstream jl(jsonLines, std::ios::binary);
        const std::string header = kHeader;
        doc << header << ", \"titulos\": [\n";
        // The first JSON line is the header by itself. Each title then follows on its own line.
        jl << header << "}\n";
        for (int i = 0; i < kTitles; ++i) {
            const std::string t = title(i);
            // Every title but the last is followed by a comma, so the array stays valid JSON.
            doc << t << (i + 1 < kTitles ? ",\n" : "\n");
            jl << t << '\n';
        }
        doc << "]}\n";
        return true;
    }();
    (void)made;
    return lines ? jsonLines : document;
}

// Overwrites n characters starting at 1-based column `from` with the formatted value. For example,
// put(r, 71, "%011lld", v) fills columns 71 to 81.
void put(std::string& record, int from, const char* format, long long value)
{
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, format, value);
    record.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(n), buf);
}

// 200,000 Bradesco CNAB 400 details between a header and a trailer.
const fs::path& returnFile()
{
    static const fs::path path = [] {
        const fs::path p = workDir() / "retorno.ret";
        std::ofstream out(p, std::ios::binary);
        std::string header(400, ' ');
        header.replace(0, 9, "02RETORNO");
        out << header << "\r\n";
        static const char* codes[] = {"02", "06", "06", "09", "17", "06", "28", "10"};
        for (int i = 0; i < kDetails; ++i) {
            // The detail starts as all zeros, so any numeric field left unset reads as zero.
            std::string r(400, '0');
            r.replace(0, 37, "1021209587000017000000901467001966");
            r.replace(37, 34, "9P                                 ");
            put(r, 71, "%011lld", 5135000000LL + i);
            // Column 82 cycles through the eleven characters 0 to 9 and P.
            r[81] = "0123456789P"[i % 11];
            // Columns 109 and 110 cycle through eight codes, three of which are "06".
            // BM_RetornoFloor reads these two digits.
            r.replace(108, 2, codes[i % 8]);
            r.replace(110, 6, "150515");
            put(r, 117, "DOC%07lld", i);
            // Every third detail has an all-zero date in columns 147 to 152.
            r.replace(146, 6, i % 3 == 0 ? "000000" : "250515");
            // For i = 150 the three amounts are 10150, 10200 and 50.
            put(r, 153, "%013lld", 10000 + i);
            put(r, 254, "%013lld", 10000 + i + i % 100);
            put(r, 267, "%013lld", i % 100);
            r.replace(295, 6, "160515");
            r.replace(301, 93, std::string(93, ' '));
            // Sequence numbers start at 000002 for the first detail and end at 200001.
            put(r, 395, "%06lld", i + 2);
            out << r << "\r\n";
        }
        std::string trailer(400, ' ');
        trailer[0] = '9';
        out << trailer << "\r\n";
        return p;
    }();
    return path;
}

// status stays -1 when the spawn fails or the child ends without a normal exit.
struct Run {
    double seconds = 0;
    double peakMb = 0;
    int status = -1;
};

// Runs the command with its standard output going to `out`.
Run spawn(const std::vector<std::string>& args, const char* out)
{
    // posix_spawn takes non-const char pointers. The strings in `args` must outlive the call.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Inside the child, standard output (descriptor 1) is opened on `out` and truncated on each
    // run.
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The clock starts before the spawn, so the process start-up falls inside the measured time.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return r;
    int status = 0;
    rusage usage{};
    // wait4 reports the child's own resource usage. ru_maxrss is in kilobytes on Linux, hence the
    // division by 1024 to get MB.
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

// Each iteration is one whole process run. Its wall time becomes the manual iteration time, and
// the peak memory is the maximum over all runs.
void runCommand(benchmark::State& state, const std::vector<std::string>& args, const char* out, int items)
{
    double peak = 0;
    for (auto _ : state) {
        const Run r = spawn(args, out);
        if (r.status != 0) {
            // The first failing run ends the benchmark without setting any counters.
            state.SkipWithError("the command failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakMb);
    }
    // Items times iterations, divided by the measured time through kIsRate, gives items per
    // second.
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(items) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peak;
}

void BM_RemessaCli(benchmark::State& state, bool lines)
{
    // The input is generated on the first call, before the timed loop starts.
    const std::string input = remittanceInput(lines).string();
    const std::string output = (workDir() / "CB.REM").string();
    // 180,000 of the 200,000 titles are marked and written.
    runCommand(state, {cli().string(), "remessa", "--banco", "341", "--layout", "400", "--entrada", input, "--saida", output},
               "/dev/null", kTitles * 9 / 10);
}

void BM_RetornoCli(benchmark::State& state)
{
    const std::string input = returnFile().string();
    // The details go out as JSON lines to a file in the work directory, so writing them is part of
    // the measured time.
    runCommand(state, {cli().string(), "retorno", "--banco", "237", "--layout", "400", input},
               (workDir() / "retorno.jsonl").c_str(), kDetails);
}

// Splits the lines and reads one field (the occurrence code): the least any
// reader of the file must do.
void BM_RetornoFloor(benchmark::State& state)
{
    // Each iteration times open, mmap, the scan and munmap, so this floor also pays for the file
    // mapping.
    const std::string path = returnFile().string();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat st {};
        ::fstat(fd, &st);
        const auto size = static_cast<std::size_t>(st.st_size);
        const char* p = static_cast<const char*>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
        long long sum = 0;
        long long details = 0;
        for (std::size_t i = 0; i < size;) {
            // Lines are found with memchr. If no newline is left, the line ends at the end of the
            // file.
            const void* nl = std::memchr(p + i, '\n', size - i);
            const std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - p) : size;
            // Only lines starting with '1' are counted. The length test keeps indexes 108 and 109
            // inside the line.
            if (p[i] == '1' && end - i > 110) {
                sum += (p[i + 108] - '0') * 10 + (p[i + 109] - '0');
                ++details;
            }
            // Skips the '\n'. The '\r' before it stays inside the line and counts toward its
            // length.
            i = end + 1;
        }
        // The summed codes are handed to DoNotOptimize, so the scan cannot be optimized away.
        benchmark::DoNotOptimize(sum);
        ::munmap(const_cast<char*>(p), size);
        ::close(fd);
        // A count other than 200,000 means the file was not scanned as generated.
        if (details != kDetails)
            state.SkipWithError("wrong number of details");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(kDetails) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

} // namespace

// With manual time, the reported time is what SetIterationTime received. Five iterations, because
// each one processes 200,000 items in a fresh process.
BENCHMARK_CAPTURE(BM_RemessaCli, documento, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RemessaCli, linhas_json, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RetornoCli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RetornoFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
