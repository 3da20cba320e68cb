/*
 * Checks the lookup of pictures by name: each known name gives a drawn picture of a fixed size
 * that is kept for later calls, and an unknown name gives a null one. The timed offer picture also
 * depends on the language in the settings.
 */
#include "platform/UserDefaults.h"
#include "ui/Images.h"

#include <QImage>

#include <gtest/gtest.h>

using korvana::Images;

TEST(Images, NamedPicturesAreDrawnOnceAtTheirSize) {
    struct Case {
        const char* name;
        QSize logical;
    };
    // Sizes are logical. At the pixel ratio of 2.0 checked below, 120 by 120 means 240 by 240 real
    // pixels.
    const Case cases[] = {
        {"no_pic_korvana", {120, 120}},
        {"amazing_pic_png", {160, 30}},
        {"home", {25, 25}},
        {"category", {25, 25}},
        {"cart", {25, 25}},
        {"profile", {25, 25}},
        {"about", {25, 25}},
        {"search", {25, 25}},
        {"check", {30, 30}}, // from resources/images/check.svg
    };
    for (const Case& c : cases) {
        const QPixmap pixmap = Images::named(c.name);
        ASSERT_FALSE(pixmap.isNull()) << c.name;
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), c.logical) << c.name;
        EXPECT_EQ(pixmap.devicePixelRatio(), 2.0) << c.name;
        // Copies of one QPixmap share their cache key, so equal keys mean that the second call did
        // not draw the picture again.
        EXPECT_EQ(Images::named(c.name).cacheKey(), pixmap.cacheKey()) << c.name;
        // Something is drawn: not every pixel is transparent.
        const QImage image = pixmap.toImage();
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = image.pixelColor(x, y).alpha() > 0;
        EXPECT_TRUE(drawn) << c.name;
    }
    EXPECT_TRUE(Images::named("no_such_picture").isNull());
    EXPECT_TRUE(Images::named("").isNull());
}

TEST(Images, TheTimedOfferPictureSpeaksTheStoredLanguage) {
    korvana::platform::MemoryUserDefaults defaults;
    korvana::platform::UserDefaults::setStandard(&defaults);
    const QString name = QStringLiteral("amazing_pic_png");
    defaults.setValue(QStringLiteral("Language"), QStringLiteral("fa"));
    // Kept as an image to compare by pixels, since a picture drawn again has another cache key
    // even if it looks the same.
    const QImage persian = Images::named(name).toImage();
    defaults.setValue(QStringLiteral("Language"), QStringLiteral("en"));
    const QPixmap english = Images::named(name);
    // The English caption is drawn anew, not the Persian picture kept from before.
    EXPECT_NE(english.toImage(), persian);
    EXPECT_EQ(english.deviceIndependentSize().toSize(), QSize(160, 30));
    EXPECT_EQ(Images::named(name).cacheKey(), english.cacheKey());
    defaults.setValue(QStringLiteral("Language"), QStringLiteral("fa"));
    EXPECT_EQ(Images::named(name).toImage(), persian);
    // The store is local to this test, so the pointer to it must be cleared before it goes.
    korvana::platform::UserDefaults::setStandard(nullptr);
}
