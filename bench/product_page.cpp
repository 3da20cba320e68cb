// The product page's costs on a large product (50 pictures, 200 variations, long strips):
//  1. the "single" answer decoded into ProductItem beside a bare QJsonDocument parse of the same
//     bytes (goal: ratio below 1.0);
//  2. answer received to the page painted: decode, fill the page, lay out and paint the window
//     (goal: median below 16 ms).
// A missed goal makes the program fail. Run a release build:
//
//     bench_product_page [iterations]

#include "BenchReport.h"
#include "product/ui/ProductVC.h"
#include "records/JsonReader.h"
#include "records/product/ProductItem.h"
#include "toolkit/NavigationController.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"
#include "ui/Overlays.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace korvana;

namespace {

// Builds one entry of a card strip. Odd i gives the id as a text and even i as a number, so
// card(1) has "5001" and card(2) has 5002, and the typed decode meets both shapes in one list.
// Every fourth card, from 0 on, is out of stock.
QJsonObject card(int i) {
    return QJsonObject{
        {QStringLiteral("id"),
         i % 2 ? QJsonValue(QString::number(5000 + i)) : QJsonValue(5000 + i)},
        {QStringLiteral("title"), QStringLiteral("محصول مرتبط شماره %1").arg(i)},
        {QStringLiteral("image"), QStringLiteral("http://127.0.0.1:1/c%1.png").arg(i)},
        {QStringLiteral("price"), 120000 + i},
        {QStringLiteral("currency"), QStringLiteral("تومان")},
        {QStringLiteral("total_sales"), i},
        {QStringLiteral("in_stock"), i % 4 != 0}};
}

// Builds the answer from the inside out: the lists are filled first and then put into data,
// because Qt's JSON containers are values, and an append to a list after that point would not
// reach the copy held by data. QJsonObject keeps its keys sorted, so the bytes carry them in that
// order and not in the order written here.
QByteArray largeProduct() {
    QJsonArray images, variations, related, mostSales, chart, attributes;
    // Each picture has its own address, so no two entries are the same. The addresses are on the
    // loopback interface, so loading them sends nothing beyond this machine.
    for (int i = 0; i < 50; ++i)
        images.append(QJsonObject{
            {QStringLiteral("src"), QStringLiteral("http://127.0.0.1:1/uploads/p-%1.jpg").arg(i)}});
    for (int i = 0; i < 200; ++i) {
        QJsonArray attrs;
        // The ids 1 to 3 and the names repeat in every variation, while option and value change
        // with i, so each of the three attributes ends up with 200 different options.
        for (int a = 0; a < 3; ++a)
            attrs.append(QJsonObject{{QStringLiteral("id"), a + 1},
                                     {QStringLiteral("name"), QStringLiteral("ویژگی %1").arg(a)},
                                     {QStringLiteral("option"), QStringLiteral("گزینه %1").arg(i)},
                                     {QStringLiteral("type"), QStringLiteral("select")},
                                     {QStringLiteral("value"), QStringLiteral("مقدار %1").arg(i)}});
        // Price shape, stock count and in_stock follow separate cycles of 2, 7 and 3, which mixes
        // their combinations. Variation 7 has the text price "150007", a quantity of 0 and
        // in_stock true; variation 3 has a quantity of 3 and in_stock false.
        variations.append(QJsonObject{
            {QStringLiteral("id"), 10000 + i},
            {QStringLiteral("currency"), QStringLiteral("تومان")},
            {QStringLiteral("image"), QStringLiteral("http://127.0.0.1:1/v%1.jpg").arg(i)},
            {QStringLiteral("regular_price"),
             i % 2 ? QJsonValue(QString::number(150000 + i)) : QJsonValue(150000 + i)},
            {QStringLiteral("sale_price"), QString()},
            {QStringLiteral("stock_quantity"), i % 7},
            {QStringLiteral("in_stock"), i % 3 != 0},
            {QStringLiteral("attributes"), attrs}});
    }
    for (int i = 0; i < 30; ++i) {
        // The two strips use separate ranges, 5000 to 5029 here and 5100 to 5129 below, so no card
        // id occurs twice.
        related.append(card(i));
        mostSales.append(card(100 + i));
        // The remainder scatters the prices between 100000 and 149999 and still gives the same
        // chart on every run: i = 6 gives "147514" and i = 7 drops to "105433".
        chart.append(QString::number(100000 + (i * 7919) % 50000));
    }
    // Ten groups of eight rows make 80 rows of attributes.
    for (int g = 0; g < 10; ++g) {
        QJsonArray rows;
        for (int r = 0; r < 8; ++r)
            rows.append(
                QJsonObject{{QStringLiteral("name"), QStringLiteral("نام %1").arg(r)},
                            {QStringLiteral("options"), QStringLiteral("مقدار %1").arg(r)}});
        attributes.append(QJsonObject{{QStringLiteral("title"), QStringLiteral("گروه %1").arg(g)},
                                      {QStringLiteral("subAttributes"), rows}});
    }
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("این محصول با دقت ساخته شده و پیش از ارسال بررسی "
                               "می‌شود. ");
    const QJsonObject data{
        {QStringLiteral("id"), 2001},
        {QStringLiteral("url"), QStringLiteral("https://shop.example/p/2001")},
        {QStringLiteral("type"), QStringLiteral("variable")},
        {QStringLiteral("name"), QStringLiteral("محصول بزرگ نمونه")},
        {QStringLiteral("en_name"), QStringLiteral("Large sample product")},
        {QStringLiteral("date_created"),
         QJsonObject{{QStringLiteral("timezone"), QStringLiteral("Asia/Tehran")},
                     {QStringLiteral("date"), QStringLiteral("2026-03-01 10:00:00")},
                     {QStringLiteral("timezone_type"), 3}}},
        {QStringLiteral("viewCount"), 12345},
        {QStringLiteral("images"), images},
        {QStringLiteral("regular_price"), 150000},
        {QStringLiteral("sale_price"), QString()},
        {QStringLiteral("different"), QJsonObject{{QStringLiteral("years"), 0},
                                                  {QStringLiteral("months"), 0},
                                                  {QStringLiteral("days"), 2},
                                                  {QStringLiteral("hours"), 5},
                                                  {QStringLiteral("minuts"), 0},
                                                  {QStringLiteral("secunds"), 0}}},
        {QStringLiteral("currency"), QStringLiteral("تومان")},
        {QStringLiteral("in_stock"), true},
        {QStringLiteral("stock_quantity"), 40},
        {QStringLiteral("stock_status"), QStringLiteral("instock")},
        {QStringLiteral("average_rating"), 4.25},
        {QStringLiteral("rating_count"), 320},
        {QStringLiteral("reviews_allowed"), true},
        {QStringLiteral("in_wishlist"), false},
        {QStringLiteral("vendor"),
         QJsonObject{{QStringLiteral("vendor_id"), 7},
                     {QStringLiteral("store_name"), QStringLiteral("فروشگاه آفتاب")},
                     {QStringLiteral("phone"), QStringLiteral("021")},
                     {QStringLiteral("email"), QStringLiteral("a@b.c")},
                     {QStringLiteral("banner"), QStringLiteral("http://127.0.0.1:1/b.png")},
                     {QStringLiteral("gravatar"), QStringLiteral("http://127.0.0.1:1/g.png")},
                     {QStringLiteral("address"),
                      QJsonObject{{QStringLiteral("city"), QStringLiteral("تهران")},
                                  {QStringLiteral("zip"), QStringLiteral("1234")},
                                  {QStringLiteral("country"), QStringLiteral("IR")},
                                  {QStringLiteral("street_1"), QStringLiteral("خیابان ولیعصر")},
                                  {QStringLiteral("street_2"), QString()}}}}},
        {QStringLiteral("description"),
         QJsonArray{
             QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                         {QStringLiteral("value"), text}},
             QJsonObject{{QStringLiteral("type"), QStringLiteral("mp4")},
                         {QStringLiteral("value"), QStringLiteral("http://127.0.0.1:1/v.mp4")}}}},
        {QStringLiteral("chart"), QJsonObject{{QStringLiteral("price"), chart}}},
        {QStringLiteral("related"), related},
        {QStringLiteral("mostSales"), mostSales},
        {QStringLiteral("attributes"), attributes},
        {QStringLiteral("variations"), variations},
        {QStringLiteral("AR_objects"), QJsonArray()},
    };
    // Compact output leaves out indentation and line breaks, so both parsers spend their time on
    // content and not on white space.
    return QJsonDocument(
               QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

// Wall time of one run, in seconds. Whatever the run builds and drops inside its body is counted,
// its release included. The run's outcome is not looked at, so a caller has to know beforehand
// that it succeeds.
double seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    return d.count();
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for a word that is not a number, and max lifts that to 1. At least one round is
    // needed further down, where the median and the maximum are read from a list that must not be
    // empty.
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // The application object has to exist before any widget is made, and the right-to-left
    // direction is set before the first page so that every page is laid out with it.
    QApplication app(argc, argv);
    Fonts::install();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QByteArray body = largeProduct();
    std::printf("large product: %lld bytes\n", qlonglong(body.size()));
    // One decode outside the clock shows that the body is accepted. The timed runs below discard
    // their result, and a decode that stopped early would otherwise pass for a fast one.
    if (!decodeAnswer<ProductItem>(body).ok()) {
        std::fprintf(stderr, "decode failed: %s\n",
                     qPrintable(decodeAnswer<ProductItem>(body).failure().message));
        return 1;
    }

    // 1. Typed decode against a bare QJsonDocument parse, taking turns, best of each.
    double typed = 1e9, qt = 1e9;
    for (int i = 0; i < iterations; ++i) {
        // The parsed document is a temporary that dies at the end of its statement, so freeing it
        // is timed, just as the record is freed inside the typed run on the next line.
        qt = std::min(qt, seconds([&] { (void)QJsonDocument::fromJson(body).isNull(); }));
        typed = std::min(typed, seconds([&] { (void)decodeAnswer<ProductItem>(body).ok(); }));
    }
    std::printf("%-30s %8.3f ms\n", "bare QJsonDocument::fromJson", qt * 1e3);
    std::printf("%-30s %8.3f ms\n", "typed decode into ProductItem", typed * 1e3);
    std::printf("typed / QJsonDocument: %.2f (goal below 1.0)\n", typed / qt);
    // A missed goal does not stop the program here; the page rounds still run, and the result is
    // returned at the end.
    bench::reportBelow("typed decode / QJsonDocument parse", typed / qt, 1.0, "");

    // 2. Answer to painted page, a fresh page each round in one window.
    toolkit::Window window;
    window.resize(390, 844);
    std::vector<double> rounds;
    // Page rounds are capped at 60: the default of 200 iterations gives 60 pages, while an
    // argument of 20 gives 20.
    const int pages = std::min(iterations, 60);
    for (int i = 0; i < pages; ++i) {
        auto* page = new ProductVC();
        // No id: the page asks nothing of the network; the answer is handed in below.
        window.setRootViewController(new toolkit::NavigationController(page));
        window.show();
        // Handles the events already waiting from the new root and from show(), so that this work
        // falls before the clock starts.
        QCoreApplication::processEvents();
        // Views with the message and loading tags are removed before timing, so they neither cover
        // the page nor add to the measured paint.
        toolkit::removeViewWithTag(page, messageViewTag);
        toolkit::removeViewWithTag(page, loadingViewTag);
        rounds.push_back(seconds([&] {
            page->productLoaded(decodeAnswer<ProductItem>(body));
            // repaint() paints before it returns. update() would only queue the paint, and the
            // clock would stop without it.
            window.repaint();
        }));
    }
    // Sorting puts the median at the middle index and the slowest page last. With 60 pages the
    // index is 30, the upper of the two middle values.
    std::sort(rounds.begin(), rounds.end());
    std::printf("answer to page painted: median %.2f ms, max %.2f ms over %zu pages  goal median "
                "< 16\n",
                rounds[rounds.size() / 2] * 1e3, rounds.back() * 1e3, rounds.size());
    bench::reportBelow("answer to page painted, median", rounds[rounds.size() / 2] * 1e3, 16, "ms");
    return bench::exitStatus();
}
