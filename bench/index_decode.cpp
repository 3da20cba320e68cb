// Decodes a large synthetic store index into IndexItem and sets its speed beside a bare simdjson
// parse and a bare QJsonDocument parse of the same bytes. Run a release build:
//
//     bench_index_decode [iterations]
//
// Goals: the typed decode faster than QJsonDocument alone (ratio below 1.0) and within 8 times
// the bare simdjson parse. A missed goal makes the program fail.

#include "BenchReport.h"
#include "records/JsonReader.h"
#include "records/home/IndexItem.h"

#include <QByteArray>
#include <QJsonDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sched.h>
#include <simdjson.h>
#include <string>
#include <vector>

using namespace korvana;

namespace {

std::string num(long long n) {
    return std::to_string(n);
}

std::string link(int i) {
    return R"({"type":"product","data":")" + num(1000 + i) + R"(","level":)" + num(i % 4) + "}";
}

std::string product(int s, int i) {
    const int id = s * 100 + i;
    return R"({"id":)" + num(id) + R"(,"title":"محصول شماره )" + num(id) +
           R"( با نام بلند","thumbnail":"https://shop.example/wp-content/uploads/2023/05/p)" +
           num(id) + R"(-300x300.jpg","regular_price":)" +
           (i % 2 ? "\"" + num(120000 + id) + "\"" : num(120000 + id)) + R"(,"sale_price":)" +
           num(99000 + id) + R"(,"in_stock":)" + (i % 5 ? "true" : "false") +
           R"(,"currency":"تومان","type":"simple","different":{"years":0,"months":0,"days":)" +
           num(i % 7) + R"(,"hours":3,"minuts":41,"secunds":9}})";
}

std::string section(int s) {
    std::string data;
    auto add = [&](const std::string& e) { data += (data.empty() ? "" : ",") + e; };
    std::string head;
    switch (s % 5) {
    case 0:
        head = R"("type":"slider","icon":"","showtype":null)";
        for (int i = 0; i < 6; ++i)
            add(R"({"image":"https://shop.example/slides/)" + num(s * 10 + i) + R"(.jpg","link":)" +
                link(i) + "}");
        break;
    case 1:
        head = R"("type":"categories","showtype":"scrollThumbnail")";
        for (int i = 0; i < 12; ++i)
            add(R"({"id":)" + num(s * 100 + i) + R"(,"title":"دسته )" + num(i) +
                R"(","ArchiveBrowse":"sub","parent":)" + (i % 2 ? "\"7\"" : "7") +
                R"(,"image":"https://shop.example/cat/)" + num(i) + R"(.png"})");
        break;
    case 2:
        head = R"("type":"ads")";
        for (int i = 0; i < 3; ++i)
            add(R"({"banner":"https://shop.example/banners/)" + num(s * 10 + i) +
                R"(.jpg","link":)" + link(i) + "}");
        break;
    case 3:
        head = R"("type":"featured","icon":"https://shop.example/clock.png")";
        for (int i = 0; i < 8; ++i)
            add(product(s, i));
        break;
    default:
        head = R"("type":"productBox","category":{"id":")" + num(s) + R"(","title":"همه"})";
        for (int i = 0; i < 10; ++i)
            add(product(s, i));
        break;
    }
    return "{" + head + R"(,"data":[)" + data + "]}";
}

QByteArray syntheticIndex(size_t targetBytes) {
    std::string home;
    int s = 0;
    while (home.size() < targetBytes) {
        home += (home.empty() ? "" : ",") + section(s);
        ++s;
    }
    std::string states;
    for (int i = 0; i < 31; ++i)
        states += (i ? "," : "") + std::string(R"({"fa":"استان )") + num(i) + R"(","EN":"State )" +
                  num(i) + "\"}";
    const std::string body =
        R"({"status":true,"data":{"message":"","cartCount":3,)"
        R"("logos":{"splashLogo":"s","indexLogo":"i","appTitle":"فروشگاه","masterColor":"#0A8F5C","secondColor":"#F4B400"},)"
        R"("appInfo":{"zeroPriceText":"تماس بگیرید","isForce":false,"url":"","description":[],"woo_ballance":"250000"},)"
        R"("appSetting":{"app_registerNameField":true,"app_loginVerifyType":"sms","ArchiveBrowse":"sub","payType":"online",)"
        R"("registerType":"email","app_verifyFource":false,"socials":[{"url":"u","icon":"i"}],)"
        R"("address_fields":{"billing":[{"label":"نام","required":true,"type":"text","id":"first_name"}],"shipping":[]},)"
        R"("lngs":[{"code":"fa","native_name":"فارسی","direction":"rtl"}],"haveWpmlKorvana":"true"},)"
        R"("states":[)" +
        states + R"(],"home":[)" + home + "]}}";
    std::printf("synthetic index: %zu bytes, %d sections\n", body.size(), s);
    return QByteArray::fromStdString(body);
}

// Seconds one run takes; exits when the run fails, since a failed run measures nothing.
double timed(const std::function<bool()>& run) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) {
        std::fprintf(stderr, "run failed\n");
        std::exit(1);
    }
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    return d.count();
}

// The processors this program may run on.
std::vector<int> allowedProcessors() {
    std::vector<int> cpus;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                cpus.push_back(cpu);
    return cpus;
}

void runOnly(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus)
        CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

} // namespace

int main(int argc, char** argv) {
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const QByteArray body = syntheticIndex(1 << 20);
    const double mb = double(body.size()) / (1024.0 * 1024.0);

    {
        const auto check = decodeAnswer<IndexItem>(body);
        if (!check) {
            std::fprintf(stderr, "decode failed: %s\n", qPrintable(check.failure().message));
            return 1;
        }
    }

    const auto typedRun = [&] { return decodeAnswer<IndexItem>(body).ok(); };
    // KORVANA_BENCH_ONLY=typed runs the typed decode alone, for a profiler.
    if (qEnvironmentVariable("KORVANA_BENCH_ONLY") == QLatin1String("typed")) {
        double typed = 1e9;
        for (int i = 0; i < iterations; ++i)
            typed = std::min(typed, timed(typedRun));
        std::printf("typed decode: %.3f ms\n", typed * 1e3);
        return 0;
    }

    // The three take turns, and each keeps its best run: on a busy machine the best is the
    // least disturbed measure, and taking turns exposes all three to the same disturbances.
    // The turns visit every processor in order. On a virtual machine a processor whose host
    // core is busy runs everything slower for seconds at a time, and the allocating typed decode
    // about twice as slow where the bare parse is 1.4 times; a run that stayed on one such
    // processor would measure the neighbours.
    simdjson::dom::parser bare;
    const auto simdRun = [&] {
        simdjson::dom::element e;
        return bare.parse(body.constData(), size_t(body.size()), true).get(e) == simdjson::SUCCESS;
    };
    const auto qtRun = [&] { return !QJsonDocument::fromJson(body).isNull(); };
    double simd = 1e9, qt = 1e9, typed = 1e9;
    const std::vector<int> cpus = allowedProcessors();
    const int turnsEach = cpus.empty() ? iterations : std::max(1, iterations / int(cpus.size()));
    for (int i = 0; i < iterations; ++i) {
        if (!cpus.empty() && i % turnsEach == 0)
            runOnly({cpus[size_t(i / turnsEach) % cpus.size()]});
        simd = std::min(simd, timed(simdRun));
        qt = std::min(qt, timed(qtRun));
        typed = std::min(typed, timed(typedRun));
    }
    if (!cpus.empty())
        runOnly(cpus);

    std::printf("%-34s %9.1f MB/s  %8.3f ms\n", "bare simdjson parse", mb / simd, simd * 1e3);
    std::printf("%-34s %9.1f MB/s  %8.3f ms\n", "bare QJsonDocument::fromJson", mb / qt, qt * 1e3);
    std::printf("%-34s %9.1f MB/s  %8.3f ms\n", "typed decode into IndexItem", mb / typed,
                typed * 1e3);
    std::printf("typed / QJsonDocument: %.2f (goal below 1.0)\n", typed / qt);
    std::printf("typed / simdjson:      %.2f (goal below 8.0)\n", typed / simd);
    bench::reportBelow("typed decode / QJsonDocument parse", typed / qt, 1.0, "");
    bench::reportBelow("typed decode / simdjson parse", typed / simd, 8.0, "");
    return bench::exitStatus();
}
