#include "ImageTestServer.h"
#include "Wait.h"
#include "platform/VirtualClock.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/ImageView.h"

#include <QMovie>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace korvana;
using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::ImageTestServer;
using korvana::test::pngBytes;
using korvana::test::waitUntil;

namespace {

QColor centre(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QPixmap solid(QColor color) {
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return pixmap;
}

class ImageViewTest : public ::testing::Test {
public: // the reuse cases below act on the fixture
    void SetUp() override {
        ASSERT_TRUE(cacheDir.isValid());
        ImageLoader::shared().setDiskCacheDirectory(cacheDir.path());
        ImageLoader::shared().clearMemoryCache();
        server.serve("/red.png", pngBytes({30, 30}, Qt::red));
        server.serve("/blue.png", pngBytes({30, 30}, Qt::blue));
        view = std::make_unique<ImageView>();
        view->resize(30, 30);
    }
    void TearDown() override { ImageLoader::shared().setDiskCacheDirectory({}); }

    // A view on screen, as in a list: a hidden widget hears of its new size only when shown.
    void showAt(QSize size) {
        view->resize(size);
        view->show();
    }

    // Keeps a fetch alive on its own, the way a second cell showing the same picture would.
    void otherAsk(const QUrl& url, bool* answered) {
        ImageLoader::shared().load(url, {30, 30}, ImageScaling::Stretch, nullptr,
                                   [answered](const ImageResult&) { *answered = true; });
    }

    QTemporaryDir cacheDir;
    ImageTestServer server;
    std::unique_ptr<ImageView> view;
    const QPixmap placeholder = solid(Qt::gray);
};

TEST_F(ImageViewTest, ShowsThePlaceholderAtOnceThenThePicture) {
    server.hold("/red.png");
    view->setImageUrl(server.url("/red.png"), placeholder);
    EXPECT_EQ(view->image().cacheKey(), placeholder.cacheKey());
    EXPECT_TRUE(view->isLoading());
    server.release("/red.png");
    ASSERT_TRUE(waitUntil([&] { return centre(view->image()) == QColor(Qt::red); }));
    EXPECT_FALSE(view->isLoading());

    // A second view of the same size gets the picture from memory without a blank moment.
    ImageView other;
    other.resize(30, 30);
    other.setImageUrl(server.url("/red.png"), placeholder);
    EXPECT_EQ(centre(other.image()), QColor(Qt::red));
    EXPECT_FALSE(other.isLoading());
    EXPECT_EQ(server.hits("/red.png"), 1);
}

TEST_F(ImageViewTest, ReusedBeforeItsLoadEndsNeverShowsTheOlderPicture) {
    struct Case {
        const char* name;
        std::function<void(ImageView&, ImageViewTest&)> reuse;
        QColor shown;
    };
    const Case cases[] = {
        {"another address",
         [](ImageView& v, ImageViewTest& t) {
             v.setImageUrl(t.server.url("/blue.png"), t.placeholder);
         },
         Qt::blue},
        {"cancel and placeholder",
         [](ImageView& v, ImageViewTest& t) {
             v.cancelImageLoad();
             v.setImage(t.placeholder);
         },
         Qt::gray},
        {"a plain picture", [](ImageView& v, ImageViewTest&) { v.setImage(solid(Qt::green)); },
         Qt::green},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh address each round, so no cache answers for the slow server.
        const QUrl slow = server.url(QStringLiteral("/red.png?round=%1").arg(++round));
        server.hold("/red.png");
        view->setImageUrl(slow, placeholder);
        bool slowAnswered = false;
        otherAsk(slow, &slowAnswered);
        c.reuse(*view, *this);
        ASSERT_TRUE(waitUntil([&] { return centre(view->image()) == c.shown; }));

        server.release("/red.png");
        ASSERT_TRUE(waitUntil([&] { return slowAnswered; }));
        test::processEvents();
        EXPECT_EQ(centre(view->image()), c.shown);
        EXPECT_FALSE(view->isLoading());
    }
}

TEST_F(ImageViewTest, GrowingPastItsPictureAsksForASharperOneFromTheKeptBytes) {
    server.serve("/big.png", pngBytes({200, 200}, Qt::red));
    const QUrl url = server.url("/big.png");
    showAt({20, 20});
    view->setImageUrl(url, placeholder);
    ASSERT_TRUE(waitUntil([&] { return view->image().size() == QSize(20, 20); }));

    // The blurry picture stays on screen until the sharper one is decoded.
    ImageLoader::shared().clearMemoryCache(); // the sharper one must come from the disk
    view->resize(100, 100);
    EXPECT_TRUE(view->isLoading());
    EXPECT_EQ(view->image().size(), QSize(20, 20));
    ASSERT_TRUE(waitUntil([&] { return view->image().size() == QSize(100, 100); }));

    // Shrinking, or growing a little, keeps what is there.
    for (QSize size : {QSize(40, 40), QSize(110, 110), QSize(100, 100)}) {
        view->resize(size);
        EXPECT_FALSE(view->isLoading()) << size.width();
    }
    test::processEvents();
    EXPECT_EQ(view->image().size(), QSize(100, 100));
    EXPECT_EQ(server.hits("/big.png"), 1);
}

TEST_F(ImageViewTest, GrowingWhileTheFetchIsPendingJoinsItAtTheLargerSize) {
    server.serve("/big.png", pngBytes({200, 200}, Qt::red));
    server.hold("/big.png");
    showAt({20, 20});
    view->setImageUrl(server.url("/big.png"), placeholder);
    ASSERT_TRUE(waitUntil([&] { return server.hits("/big.png") == 1; }));
    view->resize(80, 80);
    EXPECT_TRUE(view->isLoading());
    EXPECT_EQ(ImageLoader::shared().pendingCount(), 1); // the small ask was dropped
    server.release("/big.png");
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    EXPECT_EQ(view->image().size(), QSize(80, 80));
    EXPECT_EQ(server.hits("/big.png"), 1);
}

TEST_F(ImageViewTest, AWholePictureIsNotAskedForAgainHoweverLargeTheView) {
    // The source is 30 x 30: at 60 x 60 it is decoded whole, and nothing sharper exists.
    showAt({10, 10});
    view->setImageUrl(server.url("/red.png"), placeholder);
    ASSERT_TRUE(waitUntil([&] { return view->image().size() == QSize(10, 10); }));
    view->resize(60, 60);
    ASSERT_TRUE(waitUntil([&] { return view->image().size() == QSize(30, 30); }));
    view->resize(300, 300);
    EXPECT_FALSE(view->isLoading());

    // A view that was cancelled, or shows a plain picture, asks for nothing on growing.
    view->cancelImageLoad();
    view->resize(600, 600);
    EXPECT_FALSE(view->isLoading());
    view->setImage(solid(Qt::green));
    view->resize(900, 900);
    EXPECT_FALSE(view->isLoading());
}

TEST_F(ImageViewTest, ReusedWhileASharperPictureIsOnItsWayShowsOnlyTheNewAddress) {
    showAt({10, 10});
    view->setImageUrl(server.url("/red.png"), placeholder);
    ASSERT_TRUE(waitUntil([&] { return centre(view->image()) == QColor(Qt::red); }));
    view->resize(30, 30); // a sharper red is being decoded
    ASSERT_TRUE(view->isLoading());
    view->setImageUrl(server.url("/blue.png"), placeholder);
    ASSERT_TRUE(waitUntil([&] { return centre(view->image()) == QColor(Qt::blue); }));
    // Let the red decode, were it still running, finish and land nowhere.
    bool redAgain = false;
    otherAsk(server.url("/red.png"), &redAgain);
    ASSERT_TRUE(waitUntil([&] { return redAgain; }));
    test::processEvents();
    EXPECT_EQ(centre(view->image()), QColor(Qt::blue));
}

TEST_F(ImageViewTest, RefusedOrFailedLoadsLeaveThePlaceholder) {
    const QUrl urls[] = {server.url("/missing.png"), QUrl("file:///etc/hosts"), QUrl()};
    for (const QUrl& url : urls) {
        SCOPED_TRACE(url.toString().toStdString());
        view->setImageUrl(url, placeholder);
        EXPECT_EQ(view->image().cacheKey(), placeholder.cacheKey());
        waitUntil([&] { return !view->isLoading(); });
        EXPECT_FALSE(view->isLoading());
        EXPECT_EQ(view->image().cacheKey(), placeholder.cacheKey());
    }
    // Without a placeholder the view stays empty.
    view->setImage(solid(Qt::green));
    view->setImageUrl(QUrl("ftp://127.0.0.1/red.png"));
    EXPECT_TRUE(view->image().isNull());
}

TEST_F(ImageViewTest, AnAnswerAfterTheViewIsGoneTouchesNothing) {
    server.hold("/red.png");
    view->setImageUrl(server.url("/red.png"), placeholder);
    bool answered = false;
    otherAsk(server.url("/red.png"), &answered);
    view.reset();
    EXPECT_EQ(ImageLoader::shared().pendingCount(), 1); // only the other ask waits
    server.release("/red.png");
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    test::processEvents();
}

TEST_F(ImageViewTest, AnimatedGifPlaysInPlaceOnTheClock) {
    ScopedVirtualClock clock;
    server.serve("/anim.gif", test::twoFrameGif(), "image/gif");
    QSignalSpy changed(view.get(), &ImageView::imageChanged);
    view->setImageUrl(server.url("/anim.gif"), placeholder);
    ASSERT_TRUE(waitUntil([&] { return view->isAnimating(); }));
    ASSERT_NE(view->movie(), nullptr);
    EXPECT_EQ(view->movie()->frameCount(), 2);
    EXPECT_EQ(centre(view->image()), QColor(Qt::red));

    const int before = changed.count();
    clock->advance(100);
    EXPECT_EQ(centre(view->image()), QColor(Qt::blue));
    clock->advance(100);
    EXPECT_EQ(centre(view->image()), QColor(Qt::red)); // loops
    EXPECT_EQ(changed.count(), before + 2);

    // Reuse stops the animation: no frame lands after the placeholder.
    view->cancelImageLoad();
    view->setImage(placeholder);
    EXPECT_FALSE(view->isAnimating());
    clock->advance(500);
    EXPECT_EQ(view->image().cacheKey(), placeholder.cacheKey());
    view.reset(); // before the clock it ran on
}

TEST_F(ImageViewTest, ContentModesPlaceThePicture) {
    // Three stripes across a 40 x 20 picture: red, green (the middle half), blue.
    QImage stripes(40, 20, QImage::Format_ARGB32);
    stripes.fill(Qt::green);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) {
            stripes.setPixelColor(x, y, Qt::red);
            stripes.setPixelColor(39 - x, y, Qt::blue);
        }
    struct Case {
        ImageView::ContentMode mode;
        QColor nearLeftMiddle; // at (10, 50)
        QColor nearTopLeft;    // at (10, 10)
    };
    const QColor background(Qt::yellow);
    const Case cases[] = {
        {ImageView::ContentMode::ScaleToFill, Qt::red, Qt::red},
        {ImageView::ContentMode::ScaleAspectFit, Qt::red, background},
        {ImageView::ContentMode::ScaleAspectFill, Qt::green, Qt::green},
    };
    ImageView v;
    v.resize(100, 100);
    v.setBackgroundColor(background);
    v.setImage(stripes);
    for (const Case& c : cases) {
        v.setContentMode(c.mode);
        const QImage shot = v.grab().toImage();
        EXPECT_EQ(shot.pixelColor(10, 50), c.nearLeftMiddle) << int(c.mode);
        EXPECT_EQ(shot.pixelColor(10, 10), c.nearTopLeft) << int(c.mode);
    }

    // Rounded and clipped: the picture is cut off at the corner.
    v.setContentMode(ImageView::ContentMode::ScaleToFill);
    v.setCornerRadius(20);
    v.setClipsToBounds(true);
    EXPECT_NE(v.grab().toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(v.grab().toImage().pixelColor(10, 50), QColor(Qt::red));
}

} // namespace
