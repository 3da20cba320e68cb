#pragma once

#include "toolkit/ReusableCell.h"

namespace korvana::toolkit {

// An item of a CollectionView. Subclasses add their views to contentView() once, when made; the
// collection hands a cell out again for another item after calling prepareForReuse(). Cells belong
// to their collection view.
class CollectionViewCell : public ReusableCell {
    Q_OBJECT
public:
    // Clear by default, as on the phone.
    explicit CollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
};

} // namespace korvana::toolkit
