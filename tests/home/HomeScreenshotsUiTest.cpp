#include "Driver.h"
#include "HomeFixture.h"
#include "home/HomeVC.h"
#include "shell/AppDelegate.h"
#include "shell/MainTabBarController.h"
#include "shell/SplashScreen.h"
#include "shell/StartupFlow.h"
#include "shell/TextTable.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/Window.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using State = SplashScreen::State;

namespace {

// One picture for every address of the fixture: a soft gradient with a frame, so that stretched,
// fitted and cut pictures can be told apart on the screenshots.
QByteArray picture() {
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 400, 300);
    g.setColorAt(0, QColor(0x0A, 0x8F, 0x5C));
    g.setColorAt(1, QColor(0xF4, 0xB4, 0x00));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::white, 8));
    p.drawRect(image.rect().adjusted(4, 4, -4, -4));
    p.drawEllipse(QPoint(200, 150), 60, 60);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QStringList englishTexts() {
    QFile file(QStringLiteral(KORVANA_TEST_FIXTURES "/../../tools/demo-store/data/texts-en.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const auto& v : QJsonDocument::fromJson(file.readAll()).array())
        out.append(v.toString());
    return out;
}

struct Direction {
    const char* suffix;
    bool rtl;
};

class HomeScreenshots : public testing::TestWithParam<Direction> {
protected:
    void SetUp() override {
        env.store.setDefaultAnswer({picture(), 200, "image/png"});
        // As stored by an earlier run: the splash shows the store's colour and logo at once.
        env.defaults.setValue(QStringLiteral("MasterColor"), QStringLiteral("#0A8F5C"));
        env.defaults.setValue(QStringLiteral("SplashLogo"),
                              QString(env.store.url() + QStringLiteral("/images/splash.png")));
        if (!GetParam().rtl) {
            env.defaults.setValue(QStringLiteral("Language"), QStringLiteral("en"));
            env.defaults.setValue(QStringLiteral("Direction"), QStringLiteral("ltr"));
            Setting::shared().texts = englishTexts();
        }
    }
    QString name(const char* what) const {
        return QStringLiteral("home_%1_%2")
            .arg(QLatin1String(what), QLatin1String(GetParam().suffix));
    }
    void picturesArrive() {
        waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 5000);
        processEvents();
    }

    ScreenEnvironment env;
    AppDelegate app;
};

TEST_P(HomeScreenshots, SplashRetryAndTheWholeHomePage) {
    // The splash while "index" is held back, then the retry box of a failed answer.
    env.store.setMode(QStringLiteral("index"), FakeStore::Mode::Stall);
    app.didFinishLaunching();
    auto* splash = qobject_cast<SplashScreen*>(app.window->rootViewController());
    Driver::show(app.window);
    picturesArrive();
    EXPECT_FALSE(Driver::saveScreenshot(app.window, name("splash")).isEmpty());
    env.store.setMode(QStringLiteral("index"), FakeStore::Mode::Html500);
    env.store.releaseStalls();

    ASSERT_TRUE(waitUntil(
        env.clock.clock, [&] { return splash->state() == State::Retry; }, 15000));
    EXPECT_FALSE(Driver::saveScreenshot(app.window, name("retry")).isEmpty());

    env.store.setMode(QStringLiteral("index"), FakeStore::Mode::Answer);
    env.store.setAnswer(QStringLiteral("index"), env.fixture());
    ASSERT_TRUE(Driver::tapText(splash, localizedText(QStringLiteral("retry"))));
    ASSERT_TRUE(
        waitUntil(env.clock.clock, [&] { return splash->state() == State::WaitingToPresent; }));
    env.clock->advance(StartupFlow::presentDelayMs);
    splash->completeTransition();
    auto* main = qobject_cast<MainTabBarController*>(splash->presentedViewController());
    ASSERT_TRUE(main);
    HomeVC* home = main->homeVC();
    ASSERT_TRUE(home);
    processEvents();
    picturesArrive();

    // Page by page down to the end of the table.
    int page = 0;
    for (;;) {
        picturesArrive();
        const QString shot = name("page") + QString::number(page);
        EXPECT_FALSE(Driver::saveScreenshot(app.window, shot).isEmpty());
        const QPointF before = home->tableView->contentOffset();
        home->tableView->setContentOffset(before + QPointF(0, home->tableView->height() - 60));
        processEvents();
        if (home->tableView->contentOffset() == before || ++page > 10)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, HomeScreenshots,
                         testing::Values(Direction{"rtl_fa", true}, Direction{"ltr_en", false}),
                         [](const auto& info) { return std::string(info.param.suffix); });

} // namespace
