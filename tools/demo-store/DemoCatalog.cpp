/*
 * Builds the demo shop's data once, in the constructor, and then answers look-ups by scanning the
 * lists. Categories are filled first because the generated products are derived from them, in list
 * order, by plain arithmetic on a running index, so each start yields the same shop. The look-ups
 * return pointers into the catalogue's own lists; these stay valid while the catalogue lives,
 * since nothing after the constructor changes the lists. A category, vendor and product refer to
 * each other by id alone, with 0 standing for no parent or no vendor.
 */
#include "DemoCatalog.h"

namespace demo {

namespace {

struct Kind {
    const char16_t* fa;
    const char* en;
    qint64 basePrice;
};

// What the generated products of each list category are called.
const Kind* kindsOf(quint64 category) {
    // The tables are static because the caller keeps the returned pointer. Each needs two entries,
    // as the generator picks one with i % 2.
    static const Kind phones[] = {{u"گوشی", "Phone", 8000000}, {u"تبلت", "Tablet", 9500000}};
    static const Kind accessories[] = {{u"کابل شارژ", "Charging cable", 150000},
                                       {u"قاب گوشی", "Phone case", 220000}};
    static const Kind home[] = {{u"لیوان", "Mug", 90000}, {u"قابلمه", "Pot", 1200000}};
    static const Kind sport[] = {{u"کوله پشتی", "Backpack", 950000},
                                 {u"بطری آب", "Water bottle", 180000}};
    static const Kind books[] = {{u"رمان", "Novel", 160000}, {u"دفتر", "Notebook", 60000}};
    static const Kind fashion[] = {{u"پیراهن", "Shirt", 700000}, {u"کلاه", "Cap", 250000}};
    static const Kind literature[] = {{u"دیوان شعر", "Poetry book", 210000},
                                      {u"مجموعه داستان", "Story collection", 175000}};
    static const Kind digital[] = {{u"کارت هدیه", "Gift card", 500000},
                                   {u"اشتراک", "Subscription", 300000}};
    switch (category) {
    case 101:
        return phones;
    case 102:
        return accessories;
    case 105:
        return home;
    case 106:
        return sport;
    case 131:
    case 132:
        return books;
    case 141:
    case 142:
        return fashion;
    case 1311:
    case 1312:
        return literature;
    // Reached by 171 and 172. A new product-list category also lands here until it gets a case of
    // its own.
    default:
        return digital;
    }
}

DemoProduct named(quint64 id, const QString& fa, const QString& en) {
    // The remaining fields keep their defaults: a simple product, in stock, with no sale price and
    // no vendor. Assigning the result to a reused variable thus clears what the previous product
    // had set.
    DemoProduct p;
    p.id = id;
    p.fa = fa;
    p.en = en;
    return p;
}

const char16_t* const kFaDigits = u"۰۱۲۳۴۵۶۷۸۹";

QString faNumber(int n) {
    QString s = QString::number(n);
    // The digit's value is the index into the table, so 24 takes entries 2 and 4. The number must
    // not be negative: a minus sign has digit value -1 and no entry.
    for (QChar& c : s)
        c = QChar(kFaDigits[c.digitValue()]);
    return s;
}

} // namespace

DemoCatalog::DemoCatalog() {
    auto cat = [this](quint64 id, const char16_t* fa, const char* en, quint64 parent,
                      const char* browse, int picture) {
        m_categories.append({id, QString::fromUtf16(fa), QString::fromLatin1(en), parent,
                             QString::fromLatin1(browse), picture});
    };
    // Order matters: the generator below hands out ids in this order, so inserting a category
    // before others shifts the ids of their products. A "sub" category may still have children, as
    // 101 has 102.
    cat(101, u"موبایل", "Phones", 0, "sub", 1);
    cat(102, u"لوازم جانبی", "Accessories", 101, "sub", 2);
    cat(103, u"کتاب و لوازم تحریر", "Books & stationery", 0, "parent", 3);
    cat(131, u"کتاب", "Books", 103, "sub", 3);
    cat(132, u"لوازم تحریر", "Stationery", 103, "sub", 4);
    cat(104, u"مد و پوشاک", "Fashion", 0, "parent", 4);
    cat(141, u"مردانه", "Men", 104, "sub", 5);
    cat(142, u"زنانه", "Women", 104, "sub", 6);
    cat(105, u"خانه و آشپزخانه", "Home & kitchen", 0, "sub", 5);
    cat(106, u"ورزش و سفر", "Sport & travel", 0, "sub", 6);
    cat(107, u"کالای دیجیتال", "Digital goods", 0, "parent", 7);
    cat(171, u"کارت هدیه", "Gift cards", 107, "sub", 7);
    cat(172, u"اشتراک‌ها", "Subscriptions", 107, "sub", 1);
    // A third level, so the parent pages' accordion has categories that open and close. Added
    // last, so the products generated for the categories above keep their ids.
    cat(1311, u"رمان", "Novels", 131, "sub", 2);
    cat(1312, u"شعر", "Poetry", 131, "sub", 3);

    m_vendors.append({1, QStringLiteral("فروشگاه آفتاب"), QStringLiteral("Aftab Store"),
                      QStringLiteral("02188776655"), QStringLiteral("خیابان ولیعصر، پلاک ۱۲"),
                      QStringLiteral("تهران"), QStringLiteral("aftab@shop.example")});
    m_vendors.append({2, QStringLiteral("بازار مهتاب"), QStringLiteral("Mahtab Bazaar"),
                      QStringLiteral("03132223344"), QStringLiteral("خیابان چهارباغ، پلاک ۸"),
                      QStringLiteral("اصفهان"), QStringLiteral("mahtab@shop.example")});

    // The products the home page shows.
    auto add = [this](DemoProduct p) { m_products.append(std::move(p)); };
    DemoProduct p;
    p = named(2001, QStringLiteral("گوشی هوشمند نمونه"), QStringLiteral("Sample smartphone"));
    p.regularPrice = 12500000;
    p.categoryId = 101;
    p.vendorId = 1;
    p.picture = 1;
    p.date = 9000000;
    p.views = 950;
    p.sales = 120;
    p.featured = true;
    add(p);
    p = named(2002, QStringLiteral("هدفون بی‌سیم"),
              QStringLiteral("Wireless headphones"));
    p.regularPrice = 2400000;
    p.salePrice = 1990000;
    p.categoryId = 102;
    p.vendorId = 2;
    p.picture = 2;
    p.date = 8900000;
    p.views = 700;
    p.sales = 300;
    add(p);
    p = named(2003, QStringLiteral("ساعت مچی کلاسیک"), QStringLiteral("Classic wristwatch"));
    p.type = QStringLiteral("variable");
    p.regularPrice = 3200000;
    p.categoryId = 141;
    p.vendorId = 1;
    p.picture = 3;
    p.date = 8800000;
    p.views = 400;
    p.sales = 80;
    add(p);
    p = named(2004, QStringLiteral("کتاب داستان کوتاه"), QStringLiteral("Short stories book"));
    p.regularPrice = 185000;
    p.salePrice = 150000;
    // Sold out but open to back-orders. With no vendorId set, the store itself is the seller.
    p.inStock = false;
    p.backorder = true;
    p.stock = 0;
    p.categoryId = 131;
    p.picture = 4;
    p.date = 8700000;
    p.views = 300;
    add(p);
    p = named(2005, QStringLiteral("کفش ورزشی سبک"), QStringLiteral("Light running shoes"));
    p.type = QStringLiteral("variable");
    p.regularPrice = 1500000;
    p.categoryId = 106;
    p.vendorId = 2;
    p.picture = 5;
    p.date = 8600000;
    p.views = 820;
    p.sales = 210;
    add(p);
    p = named(2006, QStringLiteral("لپ‌تاپ دانشجویی"),
              QStringLiteral("Student laptop"));
    p.type = QStringLiteral("external");
    p.regularPrice = 0;
    p.categoryId = 101;
    p.picture = 6;
    p.date = 8500000;
    p.views = 150;
    add(p);
    p = named(2007, QStringLiteral("میز تحریر چوبی"), QStringLiteral("Wooden desk"));
    p.regularPrice = 4300000;
    p.categoryId = 105;
    p.vendorId = 1;
    p.picture = 7;
    p.date = 8400000;
    p.views = 90;
    p.sales = 10;
    add(p);
    p = named(2008, QStringLiteral("فلاسک مسافرتی"), QStringLiteral("Travel flask"));
    p.regularPrice = 390000;
    // The sale price equals the regular one, so a sale price is present without any reduction.
    p.salePrice = 390000;
    p.categoryId = 106;
    p.picture = 8;
    p.date = 8300000;
    p.views = 60;
    p.sales = 45;
    add(p);

    // 24 more in each product-list category, mixed so every sort order shows a difference.
    quint64 id = 3001;
    for (const DemoCategory& c : m_categories) {
        // Categories browsed as "parent" show sub-categories and get no products of their own.
        if (c.browse != QLatin1String("sub"))
            continue;
        const Kind* kinds = kindsOf(c.id);
        for (int i = 1; i <= 24; ++i, ++id) {
            const Kind& k = kinds[i % 2];
            DemoProduct g;
            g.id = id;
            g.fa = QString::fromUtf16(k.fa) + u' ' + QStringLiteral("مدل ") + faNumber(i);
            g.en = QString::fromLatin1(k.en) + QStringLiteral(" model ") + QString::number(i);
            // The multiplier scatters the steps over 0 to 22, each a twentieth of the base price,
            // so prices lie between 1 and 2.1 times the base. For i = 1 in category 101 the kind
            // is the tablet, and 9500000 + 7 * 475000 gives 12825000.
            g.regularPrice = k.basePrice + (i * 7919 % 23) * (k.basePrice / 20);
            // Every third product is a tenth cheaper: i = 3 in category 101 costs 19475000 and
            // sells for 17527500. The vendor also comes from i % 3, so the generated products on
            // sale are the store's own.
            if (i % 3 == 0)
                g.salePrice = g.regularPrice - g.regularPrice / 10 * (1 + i % 3);
            // Products 7, 14 and 21 of a category are sold out, and of these only 14, the even
            // one, can be back-ordered.
            g.inStock = i % 7 != 0;
            g.stock = g.inStock ? 1 + i % 9 : 0;
            g.backorder = !g.inStock && i % 2 == 0;
            g.type = i % 11 == 0 ? QStringLiteral("variable") : QStringLiteral("simple");
            g.categoryId = c.id;
            g.vendorId = quint64(i % 3); // none, vendor 1, vendor 2
            g.picture = i % 8 + 1;
            // An hour back per id, plus 0 to 10 days that keep the dates from simply following the
            // ids. The results are negative, so the home page's products are all newer.
            g.date = 8000000 - qint64(id) * 3600 + (i * 37 % 11) * 86400;
            // The remainders make views and sales jump instead of rising with i: views go from 917
            // at i = 7 to 51 at i = 8.
            g.views = (i * 131) % 997;
            g.sales = (i * 71) % 389;
            g.featured = i % 5 == 0;
            m_products.append(g);
        }
    }
}

// Null for an unknown id, including the 0 that top groups carry as their parent.
const DemoCategory* DemoCatalog::category(quint64 id) const {
    for (const DemoCategory& c : m_categories)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Null for vendor 0, so callers must allow for products the store sells itself.
const DemoVendor* DemoCatalog::vendor(quint64 id) const {
    for (const DemoVendor& v : m_vendors)
        if (v.id == id)
            return &v;
    return nullptr;
}

const DemoProduct* DemoCatalog::product(quint64 id) const {
    for (const DemoProduct& p : m_products)
        if (p.id == id)
            return &p;
    return nullptr;
}

// Passing 0 gives the top groups, in the order they were added.
QList<const DemoCategory*> DemoCatalog::children(quint64 parent) const {
    QList<const DemoCategory*> out;
    for (const DemoCategory& c : m_categories)
        if (c.parent == parent)
            out.append(&c);
    return out;
}

// Matches the category itself and not its descendants: 131 yields its own products without those
// of 1311 and 1312, and a "parent" category yields an empty list.
QList<const DemoProduct*> DemoCatalog::productsIn(quint64 categoryId) const {
    QList<const DemoProduct*> out;
    for (const DemoProduct& p : m_products)
        if (p.categoryId == categoryId)
            out.append(&p);
    return out;
}

// Passing 0 gives the products without a vendor.
QList<const DemoProduct*> DemoCatalog::productsOf(quint64 vendorId) const {
    QList<const DemoProduct*> out;
    for (const DemoProduct& p : m_products)
        if (p.vendorId == vendorId)
            out.append(&p);
    return out;
}

} // namespace demo
