#pragma once

#include <QColor>

class QWidget;

namespace korvana {

namespace toolkit {
class CollectionView;
}
class LoadingCVCell;

// Small pieces the catalogue's screens and cells share.
namespace catalogueviews {

// A plain filled view: separators and lines.
QWidget* makeLine(QWidget* parent, const QColor& color);
QColor withAlpha(QColor color, qreal alpha);
// The list footer as the paged lists show it: its spinner while a page is outstanding, else
// its "see more" text.
void configureFooter(LoadingCVCell* cell, bool loading);
// The footer of `view` when it is on screen (item 0 of section 1), else nullptr.
LoadingCVCell* visibleFooter(toolkit::CollectionView* view);
// A vertical product list: clear, no gaps, cards one under the other.
toolkit::CollectionView* makeProductList(QWidget* parent);

} // namespace catalogueviews

} // namespace korvana
