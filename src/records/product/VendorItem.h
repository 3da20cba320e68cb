#pragma once

#include <QString>

namespace korvana::json {
class Value;
}

namespace korvana {

// A vendor's postal address; every part a text.
struct ProductItemDataVendorAddress {
    QString street1;
    QString street2;
    QString city;
    QString zip;
    QString country;
};

// A vendor (store) of the shop: the seller of a product, a product card or a cart or order line,
// and the owner of a vendor page.
struct VendorItem {
    quint64 vendorId = 0;
    QString storeName;
    QString phone; // "" when the server sends anything but a text
    ProductItemDataVendorAddress address;
    QString email;
    QString banner;   // picture address
    QString gravatar; // avatar picture address
};

bool decode(json::Value v, ProductItemDataVendorAddress& out);
bool decode(json::Value v, VendorItem& out);

} // namespace korvana
