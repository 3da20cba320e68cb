/*
 * Passes the identifier and parent to ReusableCell with transparent as its colour.
 */
#include "toolkit/CollectionViewCell.h"

namespace korvana::toolkit {

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : ReusableCell(reuseIdentifier, Qt::transparent, parent) {}

} // namespace korvana::toolkit
