// Load, match and settle a large Bradesco CNAB 400 return against a
// company-size database, as the return window and `baixar-retorno` do:
//
//   bench_baixa_retorno [--detalhes D] [--escrita-assincrona] BASE.fdb PASTA
//
// BASE.fdb is a database made by gerar_base (1,000,000 receivables give
// 200,000 on the Bradesco collection account). It is copied into PASTA,
// every receivable of the copy is opened again and the copy swept (not
// timed), so it holds 1,000,000 open titles; a return paying D of the
// Bradesco ones (all of them by default, in a shuffled order) is written
// there. Then, timed: the load
// (read, fingerprint, match) and the settlement (every title and its history
// row, one commit). Prints details per second of each with its processor
// time, the memory held after the load and the peak of the two.
//
// --escrita-assincrona turns the scratch copy's forced writes off (gfix), to
// tell the program's own work from the waits for the disk: never a setting
// for a company's database.

#include "data/config.h"
#include "data/database.h"
#include "data/statement.h"
#include "finance/retorno/load.h"
#include "finance/retorno/settle.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

using namespace fin;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Resident memory now and at its peak, in MB.
double statusMb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string k = key;
    while (std::getline(status, line))
        if (line.rfind(k, 0) == 0)
            return std::stod(line.substr(k.size())) / 1024.0;
    return 0;
}
double residentMb()
{
    return statusMb("VmRSS:");
}
// Forgets the peak so far (the preparation's), so that the one printed is the
// load's and the settlement's.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
// Processor time of the whole process (the embedded engine runs inside it), in seconds.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}
double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::string digits(long long value, std::size_t width)
{
    std::string s = std::to_string(value);
    return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
}

void put(std::string& line, int from, const std::string& value)
{
    line.replace(static_cast<std::size_t>(from - 1), value.size(), value);
}

struct Paid {
    std::string nosso;
    std::int64_t cents;
};

// A Bradesco return that pays every title listed, on 10/03/2031.
void writeReturn(const QString& path, const std::vector<Paid>& titles)
{
    std::string out;
    out.reserve((titles.size() + 2) * 402);
    std::string header(400, ' ');
    put(header, 1, "02RETORNO01COBRANCA");
    out += header + "\r\n";
    for (std::size_t i = 0; i < titles.size(); ++i) {
        std::string l(400, ' ');
        put(l, 1, "102");
        put(l, 4, "12095870000170");
        put(l, 22, "009");
        put(l, 25, "01234");
        put(l, 30, "0410000");
        put(l, 71, digits(std::stoll(titles[i].nosso), 11));
        put(l, 109, "06");
        put(l, 111, "100331");
        put(l, 117, "DOC       ");
        put(l, 147, "050331");
        put(l, 153, digits(titles[i].cents, 13));
        put(l, 254, digits(titles[i].cents, 13));
        put(l, 267, digits(0, 13));
        put(l, 395, digits(static_cast<long long>(i) + 2, 6));
        out += l + "\r\n";
    }
    std::string trailer(400, ' ');
    put(trailer, 1, "9");
    out += trailer + "\r\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size())
        || !f.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Runs gfix on the scratch copy (never attached meanwhile: the embedded engine holds it alone).
void gfix(QStringList args, const QString& database)
{
    args << QStringLiteral("-user") << QStringLiteral("SYSDBA") << database;
    QProcess run;
    run.start(QStringLiteral("gfix"), args);
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        throw std::runtime_error("gfix " + args.first().toStdString() + " failed: " + run.readAllStandardError().toStdString());
}

int usage()
{
    std::fputs("Uso: bench_baixa_retorno [--detalhes D] [--escrita-assincrona] BASE.fdb PASTA\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    long long wanted = -1;
    bool asyncWrites = false;
    QString base, folder;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--escrita-assincrona")
            asyncWrites = true;
        else if (a == "--detalhes" && i + 1 < argc)
            wanted = std::atoll(argv[++i]);
        else if (base.isEmpty())
            base = QString::fromLocal8Bit(argv[i]);
        else if (folder.isEmpty())
            folder = QString::fromLocal8Bit(argv[i]);
        else
            return usage();
    }
    if (base.isEmpty() || folder.isEmpty())
        return usage();
    try {
        QDir().mkpath(folder);
        const QString work = QDir(folder).filePath(QStringLiteral("baixa.fdb"));
        const QString file = QDir(folder).filePath(QStringLiteral("CB100301.RET"));
        QFile::remove(work);
        auto t = Clock::now();
        if (!QFile::copy(base, work))
            throw std::runtime_error("cannot copy the base to " + work.toStdString());
        if (asyncWrites)
            gfix({QStringLiteral("-write"), QStringLiteral("async")}, work);
        data::ConnectionParams p;
        p.database = work;
        data::Database db = data::Database::attach(p);
        // Every title open again, as a company whose customers have not paid
        // yet; the old versions this leaves are swept away before the timing,
        // as a company's titles carry none.
        db.executeImmediate(QStringLiteral(
            "UPDATE CONTA_RECEBER SET DAT_PGTO_TOTAL = NULL, VLR_RECEBIDO = NULL WHERE DAT_PGTO_TOTAL IS NOT NULL"));
        db.detach();
        gfix({QStringLiteral("-sweep")}, work);
        db = data::Database::attach(p);
        const int open = db.inTransaction([](data::Transaction& tx) {
            return data::Statement(tx, QStringLiteral("SELECT COUNT(*) FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NULL"))
                .queryOne()->at(0).toInt();
        });
        std::vector<Paid> titles = db.inTransaction([](data::Transaction& tx) {
            std::vector<Paid> out;
            for (const data::Row& r : data::Statement(tx, QStringLiteral(
                     "SELECT COD_NOSSO_NUMERO, VLR_TITULO FROM CONTA_RECEBER WHERE COD_BANCO = 237 "
                     "AND COD_AGENCIA = '1234' AND COD_CONTA = '410000' AND TIP_PGTO = '1'")).query())
                out.push_back({r.at(0).toString().toStdString(), r.at(1).toMoney().cents()});
            return out;
        });
        // The bank lists them in its own order.
        std::shuffle(titles.begin(), titles.end(), std::mt19937(20310310));
        if (wanted >= 0 && static_cast<std::size_t>(wanted) < titles.size())
            titles.resize(static_cast<std::size_t>(wanted));
        writeReturn(file, titles);
        // The copy's pages go to the disk now, not while the timed work
        // waits on its own writes.
        ::sync();
        std::printf("preparo: %.1f s — %d títulos em aberto, retorno de %zu detalhes (%.1f MB)\n", seconds(t), open,
                    titles.size(), static_cast<double>(QFile(file).size()) / 1e6);
        const double before = residentMb();
        resetPeak();

        finance::ReturnTable table(cnab::ReturnLayout::Cnab400);
        finance::ReturnAccount account;
        for (const finance::ReturnAccount& a : finance::listReturnAccounts(db))
            if (a.codBanco == 237)
                account = a;
        t = Clock::now();
        double cpu = cpuSeconds();
        // The load reports 50 % once the file is read and its matching begins.
        double readSeconds = 0;
        const finance::ReturnLoadOutcome loaded = finance::loadReturnFile(db, table, account, file, [&](int percent) {
            if (percent >= 50 && readSeconds == 0)
                readSeconds = seconds(t);
            return true;
        });
        const double loadSeconds = seconds(t);
        const double loadCpu = cpuSeconds() - cpu;
        const double held = residentMb();
        const double loadPeak = statusMb("VmHWM:");
        std::printf("carga e busca: %.2f s (leitura %.2f s, busca %.2f s; processador %.2f s), %.0f detalhes/s — "
                    "%d encontrados, %d não encontrados; memória: %.0f MB antes, %.0f MB com a lista (pico %.0f MB)\n",
                    loadSeconds, readSeconds, loadSeconds - readSeconds, loadCpu, loaded.details / loadSeconds, loaded.found, loaded.notFound, before, held, loadPeak);

        t = Clock::now();
        cpu = cpuSeconds();
        const finance::ReturnSettleOutcome settled = finance::settleReturn(db, table);
        const double settleSeconds = seconds(t);
        std::printf("baixa: %.2f s (processador %.2f s), %.0f títulos/s — %d baixados, %d ignorados, %d não encontrados\n", settleSeconds,
                    cpuSeconds() - cpu, settled.settled / settleSeconds, settled.settled, settled.skipped, settled.notFound);
        std::printf("total: %.2f s; pico de memória na carga e na baixa %.0f MB (no processo todo %.0f MB)\n",
                    loadSeconds + settleSeconds, statusMb("VmHWM:"), peakMb());
        return settled.settled == loaded.found ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
