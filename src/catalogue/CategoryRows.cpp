/*
 * Turns the layered category answer into section counts, row counts and row values as plain data.
 * A table asks for the sections, then for the rows of a section, then for a row. The row lookup
 * checks its position again through numberOfRows, so a position outside the tree gives no row
 * instead of an out-of-range access.
 */
#include "catalogue/CategoryRows.h"

namespace korvana {

int CategoryRows::numberOfSections(const std::optional<LayeredCategoryItem>& item) {
    return item ? int(item->data.size()) : 0;
}

int CategoryRows::numberOfRows(const LayeredCategoryItem& item, int section) {
    if (section < 0 || section >= item.data.size())
        return 0;
    // A group with no child or one child takes one row; a group with three children takes three.
    const qsizetype n = item.data.at(section).childs.size();
    return n >= 2 ? int(n) : 1;
}

std::optional<CategoryRows::Row> CategoryRows::row(const LayeredCategoryItem& item, int section,
                                                   int row) {
    if (section < 0 || section >= item.data.size() || row < 0 || row >= numberOfRows(item, section))
        return std::nullopt;
    const LayeredCategoryItemData& group = item.data.at(section);
    Row out;
    // A single child is shown as itself. The head is used when childs is empty, where row 0 is
    // valid but childs.at(0) would not be.
    if (!group.childs.isEmpty()) {
        const LayeredCategoryItemDataChild& child = group.childs.at(row);
        out.id = child.term_id;
        out.name = child.name;
        out.image = child.image;
        out.separatorHidden = row == group.childs.size() - 1;
        return out;
    }
    if (group.parent.id >= 0)
        out.id = quint64(group.parent.id);
    out.name = group.parent.title;
    out.image = group.parent.image;
    out.separatorHidden = true;
    return out;
}

CategoryRows::Browse CategoryRows::browse(const std::optional<QString>& archiveBrowse) {
    if (!archiveBrowse)
        return Browse::None;
    if (*archiveBrowse == u"sub")
        return Browse::Sub;
    if (*archiveBrowse == u"parent")
        return Browse::Parent;
    return Browse::None;
}

} // namespace korvana
