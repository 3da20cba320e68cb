#pragma once

#include "toolkit/ReusableCell.h"

namespace korvana::toolkit {

class ImageView;

// A page of a PagerView, clear by default. The standard page (reuse identifier
// PagerView::kStandardCell) offers an image view filling its content view, made on first use.
// Pages belong to their pager.
class PagerViewCell : public ReusableCell {
    Q_OBJECT
public:
    explicit PagerViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    ImageView* imageView();

    // Stands in for a horizontal mirror transform of the content view. Pages are mirrored by their
    // pager's position only, never by their pixels, so a mirrored content view inside a mirrored
    // pager (the way pictures are kept upright) draws exactly like an unmirrored one; the flag is
    // kept for the screens that set it.
    void setContentMirrored(bool mirrored) { m_contentMirrored = mirrored; }
    bool isContentMirrored() const { return m_contentMirrored; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageView* m_imageView = nullptr;
    bool m_contentMirrored = false;
};

} // namespace korvana::toolkit
