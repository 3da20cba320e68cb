#pragma once

#include "records/Quantum.h"
#include "records/product/ProductItemDataAttribute.h"
#include "records/product/ProductItemDataDescription.h"
#include "records/product/ProductItemDataVariation.h"
#include "records/product/VendorItem.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace korvana::json {
class Value;
}

namespace korvana {

// One picture of a product; a "src" that is not a text leaves the address empty.
struct ProductItemDataImage {
    QString source;
};

// The creation date as the server writes it, texts unchanged.
struct ProductItemDataDate {
    QString date;
    QString timezone;
    qint64 timezoneType = 0;
};

// The time left of a special offer, split into calendar parts (the server spells two of the keys
// "minuts" and "secunds"). `targetDate` is not sent: the page sets it once, when the offer first
// shows, so the countdown runs on instead of starting again.
struct ProductItemDataDifferent {
    qint64 years = 0;
    qint64 months = 0;
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    std::optional<QDateTime> targetDate;
};

// A card of the related and most-sold strips.
struct ProductItemDataRelated {
    LLSQuantum id;
    QString title;
    QString image;
    bool inStock = false;
    std::optional<ISQuantum> price;
    QString currency;
    std::optional<ISQuantum> totalSales;
};

// The price chart: series name -> points (texts), or a list of texts that carries no chart. The
// series keep the order of the answer.
struct ProductChartQuantum {
    enum class QuantumError { missingValue };
    using Series = QList<QPair<QString, QStringList>>;
    std::variant<Series, QStringList> value = QStringList{}; // case `value`, case `empty`

    bool isValue() const { return value.index() == 0; }
    bool isEmpty() const { return value.index() == 1; }
    const Series& series() const { return std::get<0>(value); }
    const QStringList& emptyValue() const { return std::get<1>(value); }
};

// The model files of an augmented-reality entry. `sfb` is never read from the answer: it is the
// build's scene file (arSceneFileURL()).
struct ProductARObjectURL {
    QString obj;
    QString sfa;
    QString sfb;
    QString mtl;
    QString jpg;
};

struct ProductARObject {
    QString direction;
    ProductARObjectURL url;
};

// The product of the product page.
struct ProductItemData {
    qint64 id = 0;
    QString url;
    QString type;
    QString name;
    QString enName;
    ProductItemDataDate dateCreated;
    qint64 viewCount = 0;
    QList<ProductItemDataImage> images;
    ISQuantum regularPrice;
    ISQuantum salePrice;
    std::optional<ProductItemDataDifferent> different;
    QString currency;
    bool inStock = false;
    qint64 stockQuantity = 0;
    std::optional<QString> stockStatus;
    QString averageRating;
    qint64 ratingCount = 0;
    bool reviewsAllowed = false;
    bool inWishlist = false;
    std::optional<VendorItem> vendor;
    QList<ProductItemDataDescription> description;
    ProductChartQuantum chart;
    QList<ProductItemDataRelated> related;
    QList<ProductItemDataRelated> mostSales;
    QList<ProductItemDataAttribute> attributes;
    // Always present after decoding; a simple product sends an empty list.
    std::optional<QList<ProductItemDataVariation>> variations;
    QList<ProductARObject> AR_objects;
};

// The answer of "single". It carries no error record: an "error" the server adds is ignored.
struct ProductItem {
    bool status = false;
    ProductItemData data;
};

// The scene-file address of the build (KORVANA_AR_SCENE_URL).
QString arSceneFileURL();

// A rating sent as a number, as text: the shortest text that reads back as the same number, with
// at least one fractional digit (4 -> "4.0", 3.75 -> "3.75").
QString ratingText(double value);

bool decode(json::Value v, ProductItemDataImage& out);
bool decode(json::Value v, ProductItemDataDate& out);
bool decode(json::Value v, ProductItemDataDifferent& out);
bool decode(json::Value v, ProductItemDataRelated& out);
bool decode(json::Value v, ProductChartQuantum& out);
bool decode(json::Value v, ProductARObjectURL& out);
bool decode(json::Value v, ProductARObject& out);
bool decode(json::Value v, ProductItemData& out);
bool decode(json::Value v, ProductItem& out);

} // namespace korvana
