/*
 * Gives a page an image view that is created on first request and then kept at the size of the
 * content view.
 */
#include "toolkit/PagerViewCell.h"

#include "toolkit/ImageView.h"

namespace korvana::toolkit {

PagerViewCell::PagerViewCell(const QString& reuseIdentifier, QWidget* parent)
    : ReusableCell(reuseIdentifier, Qt::transparent, parent) {}

ImageView* PagerViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = new ImageView(contentView());
        m_imageView->setGeometry(contentView()->rect());
        m_imageView->show();
    }
    return m_imageView;
}

void PagerViewCell::resizeEvent(QResizeEvent* event) {
    ReusableCell::resizeEvent(event);
    // The base class must run first: it resizes the content view whose rectangle is copied here.
    if (m_imageView)
        m_imageView->setGeometry(contentView()->rect());
}

} // namespace korvana::toolkit
