#pragma once

#include "records/home/IndexItem.h"
#include "ui/rows/HomeStripRow.h"

namespace korvana {

// The row of category chips: a sideways-scrolling strip, one chip per category, each as wide as
// its title plus 20 points and never narrower than tall.
class HomeTVCategoryCell : public HomeStripRow<IndexItemCategory> {
    Q_OBJECT
public:
    explicit HomeTVCategoryCell(QWidget* parent = nullptr);

    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    void reportTap(HomeVCProtocol& receiver, int section, int index) override;

private:
    QString title(qsizetype index) const;
};

} // namespace korvana
