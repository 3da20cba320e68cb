#pragma once

#include "records/catalogue/LayeredCategoryItem.h"

#include <QString>

#include <optional>

namespace korvana {

// The category tab's table, as plain values: one section per group, one row per child, or one
// row for the group's head when it has fewer than two children.
class CategoryRows {
public:
    enum class Browse { None, Sub, Parent };

    struct Row {
        // The category the row opens. A head whose signed id is negative names no category:
        // turning it into an unsigned id would open some unrelated huge id, so it opens nothing.
        std::optional<quint64> id;
        QString name;
        QString image;
        bool separatorHidden = true;
    };

    static int numberOfSections(const std::optional<LayeredCategoryItem>& item);
    static int numberOfRows(const LayeredCategoryItem& item, int section);
    // The row's values; none for a position outside the tree.
    static std::optional<Row> row(const LayeredCategoryItem& item, int section, int row);
    // How the store opens a category: its "ArchiveBrowse" setting, matched exactly.
    static Browse browse(const std::optional<QString>& archiveBrowse);
};

} // namespace korvana
