#pragma once

#include "records/catalogue/SubCategoryItem.h"
#include "records/home/IndexItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace korvana::json {
class Value;
}

namespace korvana {

struct ParentCategoryItemCatChild {
    QString name;
    quint64 id = 0;
};

// One category of the parent page's accordion.
struct ParentCategoryItemCats {
    QString name;
    quint64 id = 0;
    // "childs". Absent and empty differ: an empty list still opens and closes, an absent one
    // makes the header open the category itself.
    std::optional<QList<ParentCategoryItemCatChild>> child;
    // The page's own accordion state; never read from the answer.
    bool isExpanded = false;
};

// A group of banners; `type` is decoded but not used.
struct ParentCategoryItemAds {
    QString type;
    QList<IndexItemAds> data;
};

// The products of a product box.
struct ParentCategoryItemProduct {
    QList<SubCategoryData> data;
};

// The newest products: a box, or a list of texts that means "none".
struct ParentCategoryItemNewestQuantum {
    enum class QuantumError { missingValue };
    std::variant<QStringList, ParentCategoryItemProduct> payload; // case `empty`, case `value`

    bool isEmpty() const { return payload.index() == 0; }
    bool isValue() const { return payload.index() == 1; }
    const ParentCategoryItemProduct* valueIfAny() const {
        return std::get_if<ParentCategoryItemProduct>(&payload);
    }
};

// The answer of "archive" at level 2, a bare record without the usual envelope.
struct ParentCategoryItem {
    QList<IndexItemSlider> slider;
    QList<ParentCategoryItemCats> accordionCats;
    QList<ParentCategoryItemAds> ads;
    std::optional<ParentCategoryItemProduct> bestSale;
    ParentCategoryItemNewestQuantum newest;
};

bool decode(json::Value v, ParentCategoryItemCatChild& out);
bool decode(json::Value v, ParentCategoryItemCats& out);
bool decode(json::Value v, ParentCategoryItemAds& out);
bool decode(json::Value v, ParentCategoryItemProduct& out);
bool decode(json::Value v, ParentCategoryItemNewestQuantum& out);
bool decode(json::Value v, ParentCategoryItem& out);

} // namespace korvana
