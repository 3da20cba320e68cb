/*
 * Shows category titles as chips whose width is measured from their text. Sizing and filling read
 * the title through the same lookup, so a chip is measured for the text it is given.
 */
#include "ui/rows/HomeTVCategoryCell.h"

#include "base/HomeLayout.h"
#include "toolkit/Label.h"
#include "ui/Fonts.h"
#include "ui/rows/HomeCategoryCVCell.h"

#include <QFontMetricsF>

namespace korvana {

namespace {
const QString kChipId = QStringLiteral("HomeCategoryCVCell");
}

HomeTVCategoryCell::HomeTVCategoryCell(QWidget* parent)
    : HomeStripRow(QStringLiteral("HomeTVCategoryCell"),
                   {HomeLayout::chipInsets(), HomeLayout::chipSpacing}, parent) {
    collectionView->registerCell<HomeCategoryCVCell>(kChipId);
}

// An index past the end gives an empty text, so the callers need no check of their own.
QString HomeTVCategoryCell::title(qsizetype index) const {
    const IndexItemCategory* category = record(index);
    return category ? category->title : QString();
}

toolkit::CollectionViewCell* HomeTVCategoryCell::cellForItem(toolkit::CollectionView* view,
                                                             const toolkit::IndexPath& path) {
    // Dequeuing asks sizeForItem() for this path, so the chip has the width for its title before
    // the text is set.
    auto* chip = dequeueCard<HomeCategoryCVCell>(view, kChipId, path);
    chip->label->setText(title(path.item()));
    return chip;
}

QSizeF HomeTVCategoryCell::sizeForItem(toolkit::CollectionView* view,
                                       const toolkit::IndexPath& path) {
    // The chip font is used for measuring, so a change of font size moves the chip widths too.
    const qreal width = QFontMetricsF(Fonts::bold(HomeLayout::chipFontSize))
                            .horizontalAdvance(toolkit::Label::layoutPrefix(title(path.item())));
    return HomeLayout::chipSize(width, view->height());
}

void HomeTVCategoryCell::reportTap(HomeVCProtocol& receiver, int section, int index) {
    receiver.categoryTapped(section, index);
}

} // namespace korvana
