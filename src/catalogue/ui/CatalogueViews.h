#pragma once

#include "catalogue/ProductPaging.h"
#include "ui/ListFlow.h"

#include <QColor>

class QWidget;

namespace korvana {

namespace toolkit {
class CollectionView;
}

// Small pieces the catalogue's screens and cells share.
namespace catalogueviews {

// A plain filled view: separators and lines.
QWidget* makeLine(QWidget* parent, const QColor& color);
QColor withAlpha(QColor color, qreal alpha);
// What the list flow shows for a page's outcome.
ListFlow::Page pageOf(ProductPaging::Outcome outcome);
// A vertical product list: clear, no gaps, cards one under the other.
toolkit::CollectionView* makeProductList(QWidget* parent);

} // namespace catalogueviews

} // namespace korvana
