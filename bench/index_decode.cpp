// Decodes two large synthetic answers into their records and sets each decode's speed beside a
// bare simdjson parse and a bare QJsonDocument parse of the same bytes: the store index (about
// 1 MB, IndexItem) and a large product page (ProductItem). Run a release build:
//
//     bench_index_decode [iterations]
//
// Goals, for each answer: the typed decode (parse, records built and freed) at most 4 times the
// bare simdjson parse and at most half the bare QJsonDocument parse. A missed goal makes the
// program fail. KORVANA_BENCH_ONLY=typed (or =product) runs the one typed decode alone, for a
// profiler.

#include "BenchReport.h"
#include "records/JsonReader.h"
#include "records/home/IndexItem.h"
#include "records/product/ProductItem.h"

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

std::string text(const std::string& s) {
    return "\"" + s + "\"";
}

// A number or, every other time, the same number as a text: the two shapes of a price.
std::string numberOrText(long long n, bool asText) {
    return asText ? text(num(n)) : num(n);
}

std::string card(int i) {
    return R"({"id":)" + numberOrText(5000 + i, i % 2) + R"(,"title":"محصول مرتبط شماره )" +
           num(i) + R"(","image":"https://shop.example/c)" + num(i) + R"(.png","price":)" +
           num(120000 + i) + R"(,"currency":"تومان","total_sales":)" + num(i) + R"(,"in_stock":)" +
           (i % 4 ? "true" : "false") + "}";
}

// A large product page: 50 pictures, 200 variations of three attributes each, two strips of 30
// cards, a chart and ten attribute groups, its keys in the order the server writes them.
QByteArray largeProduct() {
    auto join = [](std::string& list, const std::string& e) {
        list += (list.empty() ? "" : ",") + e;
    };
    std::string images, variations, related, mostSales, chart, attributes, longText;
    for (int i = 0; i < 50; ++i)
        join(images, R"({"src":"https://shop.example/uploads/p-)" + num(i) + R"(.jpg"})");
    for (int i = 0; i < 200; ++i) {
        std::string attrs;
        for (int a = 0; a < 3; ++a)
            join(attrs, R"({"id":)" + num(a + 1) + R"(,"name":"ویژگی )" + num(a) +
                            R"(","option":"گزینه )" + num(i) +
                            R"(","type":"select","value":"مقدار )" + num(i) + R"("})");
        join(variations, R"({"id":)" + num(10000 + i) + R"(,"regular_price":)" +
                             numberOrText(150000 + i, i % 2) +
                             R"(,"sale_price":"","currency":"تومان",)" + R"("stock_quantity":)" +
                             num(i % 7) + R"(,"in_stock":)" + (i % 3 ? "true" : "false") +
                             R"(,"image":"https://shop.example/v)" + num(i) +
                             R"(.jpg","attributes":[)" + attrs + "]}");
    }
    for (int i = 0; i < 30; ++i) {
        join(related, card(i));
        join(mostSales, card(100 + i));
        join(chart, text(num(100000 + (i * 7919) % 50000)));
    }
    for (int g = 0; g < 10; ++g) {
        std::string rows;
        for (int r = 0; r < 8; ++r)
            join(rows, R"({"name":"نام )" + num(r) + R"(","options":"مقدار )" + num(r) + R"("})");
        join(attributes, R"({"title":"گروه )" + num(g) + R"(","subAttributes":[)" + rows + "]}");
    }
    for (int i = 0; i < 20; ++i)
        longText += "این محصول با دقت ساخته شده و پیش از ارسال بررسی "
                    "می‌شود. ";
    const std::string body =
        R"({"status":true,"data":{"id":2001,"url":"https://shop.example/p/2001","type":"variable",)"
        R"("name":"محصول بزرگ نمونه","en_name":"Large sample product",)"
        R"("date_created":{"timezone":"Asia/Tehran","date":"2026-03-01 10:00:00","timezone_type":3},)"
        R"("viewCount":12345,"images":[)" +
        images +
        R"(],"regular_price":150000,"sale_price":"",)"
        R"("different":{"years":0,"months":0,"days":2,"hours":5,"minuts":0,"secunds":0},)"
        R"("currency":"تومان","in_stock":true,"stock_quantity":40,"stock_status":"instock",)"
        R"("average_rating":4.25,"rating_count":320,"reviews_allowed":true,"in_wishlist":false,)"
        R"("vendor":{"vendor_id":7,"store_name":"فروشگاه آفتاب","phone":"021",)"
        R"("address":{"city":"تهران","zip":"1234","country":"IR","street_1":"خیابان ولیعصر","street_2":""},)"
        R"("email":"a@b.c","banner":"https://shop.example/b.png","gravatar":"https://shop.example/g.png"},)"
        R"("description":[{"type":"text","value":")" +
        longText +
        R"("},{"type":"mp4","value":"https://shop.example/v.mp4"}],)"
        R"("chart":{"price":[)" +
        chart + R"(]},"related":[)" + related + R"(],"mostSales":[)" + mostSales +
        R"(],"attributes":[)" + attributes + R"(],"variations":[)" + variations +
        R"(],"AR_objects":[]}})";
    std::printf("large product: %zu bytes\n", body.size());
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

// Best times, in seconds, of the three ways to read one answer.
struct Best {
    double simd = 1e9;
    double qt = 1e9;
    double typed = 1e9;
};

// The three take turns, and each keeps its best run: on a busy machine the best is the least
// disturbed measure, and taking turns exposes all three to the same disturbances. The turns
// visit every processor in order. On a virtual machine a processor whose host core is busy runs
// everything slower for seconds at a time, and the allocating typed decode about twice as slow
// where the bare parse is 1.4 times; a run that stayed on one such processor would measure the
// neighbours.
Best measure(const QByteArray& body, const std::function<bool()>& typedRun, int iterations) {
    simdjson::dom::parser bare;
    const auto simdRun = [&] {
        simdjson::dom::element e;
        return bare.parse(body.constData(), size_t(body.size()), true).get(e) == simdjson::SUCCESS;
    };
    const auto qtRun = [&] { return !QJsonDocument::fromJson(body).isNull(); };
    Best best;
    const std::vector<int> cpus = allowedProcessors();
    const int turnsEach = cpus.empty() ? iterations : std::max(1, iterations / int(cpus.size()));
    for (int i = 0; i < iterations; ++i) {
        if (!cpus.empty() && i % turnsEach == 0)
            runOnly({cpus[size_t(i / turnsEach) % cpus.size()]});
        best.simd = std::min(best.simd, timed(simdRun));
        best.qt = std::min(best.qt, timed(qtRun));
        best.typed = std::min(best.typed, timed(typedRun));
    }
    if (!cpus.empty())
        runOnly(cpus);
    return best;
}

void report(const char* answer, const char* record, const QByteArray& body, const Best& best) {
    const double mb = double(body.size()) / (1024.0 * 1024.0);
    const std::string typedName = std::string("typed decode into ") + record;
    std::printf("%s:\n", answer);
    std::printf("  %-34s %9.1f MB/s  %8.3f ms\n", "bare simdjson parse", mb / best.simd,
                best.simd * 1e3);
    std::printf("  %-34s %9.1f MB/s  %8.3f ms\n", "bare QJsonDocument::fromJson", mb / best.qt,
                best.qt * 1e3);
    std::printf("  %-34s %9.1f MB/s  %8.3f ms\n", typedName.c_str(), mb / best.typed,
                best.typed * 1e3);
    std::printf("  typed / simdjson:      %.2f (goal at most 4.0)\n", best.typed / best.simd);
    std::printf("  typed / QJsonDocument: %.2f (goal at most 0.5)\n", best.typed / best.qt);
    bench::reportAtMost(std::string(answer) + ": typed decode / simdjson parse",
                        best.typed / best.simd, 4.0, "");
    bench::reportAtMost(std::string(answer) + ": typed decode / QJsonDocument parse",
                        best.typed / best.qt, 0.5, "");
}

template <class T> bool decodes(const QByteArray& body) {
    const auto check = decodeAnswer<T>(body);
    if (!check)
        std::fprintf(stderr, "decode failed: %s\n", qPrintable(check.failure().message));
    return check.ok();
}

} // namespace

int main(int argc, char** argv) {
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const QByteArray index = syntheticIndex(1 << 20);
    const QByteArray product = largeProduct();
    if (!decodes<IndexItem>(index) || !decodes<ProductItem>(product))
        return 1;

    // The record is freed inside the run: building it and letting it go are both the decode's.
    const std::function<bool()> indexRun = [&] { return decodeAnswer<IndexItem>(index).ok(); };
    const std::function<bool()> productRun = [&] {
        return decodeAnswer<ProductItem>(product).ok();
    };
    const QString only = qEnvironmentVariable("KORVANA_BENCH_ONLY");
    if (only == QLatin1String("typed") || only == QLatin1String("product")) {
        const bool isIndex = only == QLatin1String("typed");
        double typed = 1e9;
        for (int i = 0; i < iterations; ++i)
            typed = std::min(typed, timed(isIndex ? indexRun : productRun));
        std::printf("typed decode: %.3f ms\n", typed * 1e3);
        return 0;
    }

    report("index", "IndexItem", index, measure(index, indexRun, iterations));
    report("product", "ProductItem", product, measure(product, productRun, iterations));
    return bench::exitStatus();
}
