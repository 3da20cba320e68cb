#pragma once

#include <QList>
#include <QString>

namespace korvana::json {
class Value;
}

namespace korvana {

// The head of a category group. Its id is signed, unlike every other category id.
struct LayeredCategoryItemDataParent {
    qint64 id = 0;
    QString title;
    QString image;
};

// One child category of a group.
struct LayeredCategoryItemDataChild {
    quint64 term_id = 0;
    QString name;
    QString image;
};

// One group of the category tab: a head category and its children (possibly none).
struct LayeredCategoryItemData {
    LayeredCategoryItemDataParent parent;
    QList<LayeredCategoryItemDataChild> childs;
};

// The answer of "layeredCategories": the store's category tree, in the server's order.
struct LayeredCategoryItem {
    bool status = false;
    QList<LayeredCategoryItemData> data;
};

bool decode(json::Value v, LayeredCategoryItemDataParent& out);
bool decode(json::Value v, LayeredCategoryItemDataChild& out);
bool decode(json::Value v, LayeredCategoryItemData& out);
bool decode(json::Value v, LayeredCategoryItem& out);

} // namespace korvana
