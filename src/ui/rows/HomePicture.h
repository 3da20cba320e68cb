#pragma once

#include <QString>

namespace korvana {

namespace toolkit {
class ImageView;
}

// Pictures of the server's records, as every block cell shows them: the address text is
// percent-encoded (shell/LinkTarget.h) and loaded through the shared image cache with the
// "no_pic_korvana" placeholder; a text that cannot be encoded, or forms no address, shows the
// placeholder at once.
class HomePicture {
public:
    static void show(toolkit::ImageView* view, const QString& address);
    // The placeholder, with any pending load dropped (cells being reused).
    static void reset(toolkit::ImageView* view);
};

} // namespace korvana
