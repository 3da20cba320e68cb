/*
 * Answers the browsing actions from the store's catalogue; the handlers only read it and keep
 * nothing between requests. Product lists start as pointers into the catalogue, gathered by
 * category or vendor, then pass through page, which filters, sorts and cuts out one page, and
 * card, which turns each product into JSON. The parent-category page skips page and builds its
 * short lists with sortProducts directly. Search walks the whole catalogue and is neither sorted
 * nor paged.
 */
#include "DemoModules.h"
#include "DemoStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtNumeric>

#include <algorithm>

// The catalogue's actions: the category tree, a category's product pages in six orders, the
// parent-category pages, product search and the vendors' stores.

namespace demo {

namespace {

// The products on one page of a list, and also the most that the bestSale and newest lists of a
// parent page hold.
constexpr int kPageSize = 8;

// Builds a picture's address, so picture("avatar", 3) gives {base}/images/avatar-3.png. The file
// part has the "<kind>-<number>.png" form that Pictures can draw at the first request, and {base}
// goes out from here as literal text.
QString picture(const char* kind, int n) {
    return QStringLiteral("{base}/images/") + QLatin1String(kind) + u'-' + QString::number(n) +
           QStringLiteral(".png");
}

// The banner and avatar are numbered by the vendor's id, so each vendor has its own pictures. The
// language changes only the store's name.
QJsonObject vendorJson(const DemoVendor& v, const QString& lang) {
    return QJsonObject{
        {QStringLiteral("vendor_id"), qint64(v.id)},
        {QStringLiteral("store_name"), v.storeName(lang)},
        {QStringLiteral("phone"), v.phone},
        {QStringLiteral("address"),
         QJsonObject{{QStringLiteral("city"), v.city},
                     {QStringLiteral("zip"), QStringLiteral("1234567890")},
                     {QStringLiteral("country"), QStringLiteral("IR")},
                     {QStringLiteral("street_1"), v.street},
                     {QStringLiteral("street_2"), QString()}}},
        {QStringLiteral("email"), v.email},
        {QStringLiteral("banner"), picture("vendorbanner", int(v.id))},
        {QStringLiteral("gravatar"), picture("avatar", int(v.id))},
    };
}

// A product card as the product lists carry it.
QJsonObject card(const DemoStore& store, const DemoProduct& p, const QString& lang) {
    // Both titles are sent whatever the request's language is; lang matters only for the vendor's
    // name.
    QJsonObject o{
        {QStringLiteral("id"), qint64(p.id)},
        {QStringLiteral("title"), p.fa},
        {QStringLiteral("EN_title"), p.en},
        {QStringLiteral("thumbnail"), picture("product", p.picture)},
        {QStringLiteral("regular_price"), p.regularPrice},
        {QStringLiteral("in_stock"), p.inStock},
        {QStringLiteral("currency"), QStringLiteral("تومان")},
    };
    // The key is left out when there is no sale price or it equals the regular one, so a card with
    // sale_price has a price that really differs.
    if (p.salePrice && *p.salePrice != p.regularPrice)
        o.insert(QStringLiteral("sale_price"), *p.salePrice);
    // The server writes an empty list for a product the store sells itself.
    const DemoVendor* v = store.catalog().vendor(p.vendorId);
    o.insert(QStringLiteral("vendor"), v ? QJsonValue(vendorJson(*v, lang)) : QJsonArray());
    return o;
}

// The "sort" orders of the lists; an unknown key keeps the newest first.
void sortProducts(QList<const DemoProduct*>& list, const QString& sort) {
    // Sorts by the key from high to low. The sort is stable, so products with equal keys keep the
    // order they came in, and the same list and key give the same pages on each request.
    auto by = [&list](auto key) {
        std::stable_sort(
            list.begin(), list.end(),
            [&key](const DemoProduct* a, const DemoProduct* b) { return key(a) > key(b); });
    };
    if (sort == QLatin1String("view"))
        by([](const DemoProduct* p) { return p->views; });
    else if (sort == QLatin1String("sale"))
        by([](const DemoProduct* p) { return p->sales; });
    else if (sort == QLatin1String("featured"))
        by([](const DemoProduct* p) { return std::pair(p->featured ? 1 : 0, p->date); });
    else if (sort == QLatin1String("Expensive"))
        by([](const DemoProduct* p) { return p->price(); });
    else if (sort == QLatin1String("Inexpensive"))
        by([](const DemoProduct* p) { return -p->price(); });
    else
        by([](const DemoProduct* p) { return p->date; });
}

// Cuts one page out of a product list and returns it as cards. The list is taken by value, so
// filtering and sorting leave the caller's list alone.
QJsonArray page(const DemoStore& store, QList<const DemoProduct*> list, const DemoRequest& r) {
    // Sold-out products go before the page is cut; taken out later, they would leave pages short
    // and shift where each one starts.
    if (r.field("exist") == QLatin1String("1"))
        list.removeIf([](const DemoProduct* p) { return !p->inStock; });
    sortProducts(list, r.field("sort"));
    // Any page number may come in: one whose first product lies past the 64-bit range (or whose
    // digits do not fit in it at all), or past the list, is an empty page. No number reads as 1.
    const QString text = r.field("page");
    // A failed conversion has two meanings here, told apart by the digits. A text of digits only
    // that fails is too large for 64 bits and gives an empty page, while an empty text or one such
    // as "abc" leaves number at 0 and goes on as page 1.
    bool ok = false;
    qint64 number = text.toLongLong(&ok);
    QJsonArray out;
    if (!ok && !text.isEmpty() &&
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return out;
    // Zero and negative page numbers are read as page 1 too, so number - 1 below is never
    // negative.
    number = std::max<qint64>(1, number);
    qint64 first = 0;
    // Page 3 starts at (3 - 1) * 8 = 16. With 20 products it holds the four from 16 to 19, and
    // page 4 would start at 24, past the end, so it is empty. The checked multiplication catches
    // huge page numbers before first is used as an index.
    if (qMulOverflow(number - 1, qint64(kPageSize), &first) || first >= list.size())
        return out;
    // Adding the page size cannot overflow, since first is already known to be below the list's
    // size.
    const qint64 end = std::min<qint64>(first + kPageSize, list.size());
    for (qint64 i = first; i < end; ++i)
        out.append(card(store, *list.at(i), r.lang));
    return out;
}

// A category's own products and those of the categories below it.
QList<const DemoProduct*> productsUnder(const DemoCatalog& catalog, quint64 id) {
    // Collects depth first: the category's own products, then each child's with everything below
    // it. The recursion ends only because the category tree has no loops, so the catalogue has to
    // keep it that way.
    QList<const DemoProduct*> out = catalog.productsIn(id);
    for (const DemoCategory* child : catalog.children(id))
        out.append(productsUnder(catalog, child->id));
    return out;
}

// What a tap on a slide or banner opens. The level key is written only when a level is given, as
// for the link to a category list.
QJsonObject link(const char* type, const QString& data, std::optional<int> level = {}) {
    QJsonObject o{{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("data"), data}};
    if (level)
        o.insert(QStringLiteral("level"), *level);
    return o;
}

// The page of a parent category: slides, the categories below it, banners, and its best-selling
// and newest products. It does not read the request's page, sort or exist fields, so sold-out
// products are shown too.
QByteArray parentPage(DemoStore& s, const DemoRequest& r, quint64 id) {
    const DemoCatalog& catalog = s.catalog();
    QJsonArray accordion;
    for (const DemoCategory* child : catalog.children(id)) {
        QJsonObject c{{QStringLiteral("name"), child->name(r.lang)},
                      {QStringLiteral("id"), qint64(child->id)}};
        // The accordion goes two levels down. A child without children of its own gets no childs
        // key at all, unlike in layeredCategories, where the list is written even when empty.
        const auto grandChildren = catalog.children(child->id);
        if (!grandChildren.isEmpty()) {
            QJsonArray childs;
            for (const DemoCategory* g : grandChildren)
                childs.append(QJsonObject{{QStringLiteral("name"), g->name(r.lang)},
                                          {QStringLiteral("id"), qint64(g->id)}});
            c.insert(QStringLiteral("childs"), childs);
        }
        accordion.append(c);
    }
    QList<const DemoProduct*> all = productsUnder(catalog, id);
    QJsonArray best;
    // Each order is made on its own copy, so all keeps the order of the category tree, which the
    // first product's link below relies on. mid() returns what there is when the list has fewer
    // than eight.
    QList<const DemoProduct*> bySales = all;
    sortProducts(bySales, QStringLiteral("sale"));
    for (const DemoProduct* p : bySales.mid(0, kPageSize))
        best.append(card(s, *p, r.lang));
    QList<const DemoProduct*> byDate = all;
    // "date" is not one of the keys sortProducts names; it takes the fallback, which is newest
    // first.
    sortProducts(byDate, QStringLiteral("date"));
    QJsonArray newest;
    for (const DemoProduct* p : byDate.mid(0, kPageSize))
        newest.append(card(s, *p, r.lang));
    // The first slide and banner link to the category's first product in tree order, not to its
    // best seller. A category without products links to 2001, so that the link still carries an
    // id.
    const QString first = QString::number(all.isEmpty() ? 2001 : all.first()->id);
    QJsonObject root{
        {QStringLiteral("slider"),
         QJsonArray{
             QJsonObject{{QStringLiteral("image"), picture("slide", 1)},
                         {QStringLiteral("link"), link("DeepLinkSingle", first)}},
             QJsonObject{{QStringLiteral("image"), picture("slide", 2)},
                         {QStringLiteral("link"),
                          link("OpenWebsite", QStringLiteral("https://www.example.com/sale"))}}}},
        {QStringLiteral("accordionCats"), accordion},
        {QStringLiteral("ads"),
         QJsonArray{QJsonObject{
             {QStringLiteral("type"), QStringLiteral("two")},
             {QStringLiteral("data"),
              QJsonArray{QJsonObject{{QStringLiteral("banner"), picture("banner", 1)},
                                     {QStringLiteral("link"), link("DeepLinkSingle", first)}},
                         QJsonObject{{QStringLiteral("banner"), picture("banner", 2)},
                                     {QStringLiteral("link"),
                                      link("DeepLinkArchive", QStringLiteral("105"), 3)}}}}}}},
        {QStringLiteral("bestSale"), QJsonObject{{QStringLiteral("data"), best}}},
        // The server marks "no newest products" with an empty list, not an empty box.
        {QStringLiteral("newest"), newest.isEmpty()
                                       ? QJsonValue(QJsonArray())
                                       : QJsonValue(QJsonObject{{QStringLiteral("data"), newest}})},
    };
    return DemoStore::json(root);
}

} // namespace

// Registers the catalogue's handlers under the action names the requests carry. The handlers
// capture nothing and work on the store passed to them.
void installCatalogueDemo(DemoStore& store) {
    store.on(QStringLiteral("layeredCategories"), [](DemoStore& s, const DemoRequest& r) {
        QJsonArray groups;
        // Only categories with parent 0 open a group, and each lists its direct children.
        // Categories further down do not appear in this answer.
        for (const DemoCategory& c : s.catalog().categories()) {
            if (c.parent != 0)
                continue;
            QJsonArray childs;
            for (const DemoCategory* child : s.catalog().children(c.id))
                childs.append(
                    QJsonObject{{QStringLiteral("term_id"), qint64(child->id)},
                                {QStringLiteral("name"), child->name(r.lang)},
                                {QStringLiteral("image"), picture("cat", child->picture)}});
            groups.append(
                QJsonObject{{QStringLiteral("parent"),
                             QJsonObject{{QStringLiteral("id"), qint64(c.id)},
                                         {QStringLiteral("title"), c.name(r.lang)},
                                         {QStringLiteral("image"), picture("cat", c.picture)}}},
                            {QStringLiteral("childs"), childs}});
        }
        return DemoStore::json(
            QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), groups}});
    });

    // Serves two kinds of page under one action. Level "2" gives the parent-category page; any
    // other level, or none, gives one page of the products in the category and all those below it.
    store.on(QStringLiteral("archive"), [](DemoStore& s, const DemoRequest& r) {
        const quint64 id = r.field("id").toULongLong();
        if (r.field("level") == QLatin1String("2"))
            return parentPage(s, r, id);
        // The list goes out under "newest" whatever order the request asked for.
        const QJsonArray products = page(s, productsUnder(s.catalog(), id), r);
        return DemoStore::json(QJsonObject{
            {QStringLiteral("newest"),
             QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), products}}}});
    });

    store.on(QStringLiteral("search"), [](DemoStore& s, const DemoRequest& r) {
        const QString query = r.field("query").trimmed();
        QJsonArray found;
        // Each name contains the empty text, so without this test a blank query would match the
        // whole catalogue. It gets an empty list with a true status instead.
        if (!query.isEmpty()) {
            for (const DemoProduct& p : s.catalog().products()) {
                // Both names are searched whatever the request's language is, so a Persian app
                // also finds a product by its English name.
                if (p.fa.contains(query, Qt::CaseInsensitive) ||
                    p.en.contains(query, Qt::CaseInsensitive))
                    found.append(card(s, p, r.lang));
                // Stops the walk at 40 cards. The matches stay in the catalogue's order, so these
                // are the first 40 and not the best ones.
                if (found.size() >= 40)
                    break;
            }
        }
        return DemoStore::json(
            QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), found}});
    });

    store.on(QStringLiteral("vendorStore"), [](DemoStore& s, const DemoRequest& r) {
        // A missing or unreadable vendor_id reads as 0 and is looked up like any other id.
        const DemoVendor* v = s.catalog().vendor(r.field("vendor_id").toULongLong());
        if (!v)
            return DemoStore::failure(QStringLiteral("vendor not found"));
        // Uses the same paging as the category lists, so the page, sort and exist fields work here
        // too. A page past the end still carries the vendor, with an empty product list.
        const QJsonArray products = page(s, s.catalog().productsOf(v->id), r);
        return DemoStore::json(QJsonObject{
            {QStringLiteral("status"), true},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("vendor"), vendorJson(*v, r.lang)},
                                                 {QStringLiteral("products"), products}}}});
    });
}

} // namespace demo
