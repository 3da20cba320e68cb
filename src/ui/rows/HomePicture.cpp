/*
 * Puts a record's picture into an image view, or the placeholder at once when the address yields
 * no URL.
 */
#include "ui/rows/HomePicture.h"

#include "base/LinkTarget.h"
#include "toolkit/ImageView.h"
#include "ui/Images.h"

namespace korvana {

void HomePicture::show(toolkit::ImageView* view, const QString& address) {
    const QPixmap placeholder = Images::named(QStringLiteral("no_pic_korvana"));
    const auto url = pictureAddress(address);
    if (!url) {
        view->setImage(placeholder);
        return;
    }
    view->setImageUrl(*url, placeholder);
}

void HomePicture::reset(toolkit::ImageView* view) {
    // A load still under way could otherwise replace the placeholder with the former record's
    // picture.
    view->cancelImageLoad();
    view->setImage(Images::named(QStringLiteral("no_pic_korvana")));
}

} // namespace korvana
