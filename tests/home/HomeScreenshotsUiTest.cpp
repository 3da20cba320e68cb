#include "DemoShop.h"
#include "Driver.h"
#include "HomeFixture.h"
#include "base/TextTable.h"
#include "home/ui/HomeVC.h"
#include "shell/StartupFlow.h"
#include "shell/ui/AppDelegate.h"
#include "shell/ui/MainTabBarController.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/Window.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

using namespace korvana;
using namespace korvana::test;
using State = SplashScreen::State;

namespace {

struct Direction {
    const char* suffix;
    const char* language;
    bool rtl;
};

class HomeScreenshots : public testing::TestWithParam<Direction> {
protected:
    void SetUp() override {
        const QString base = env.store.url();
        // The demo store's answers in the language each request asks for, and its pictures.
        DemoShop* data = &shop;
        auto failing = indexFails;
        env.store.setHandler(
            QStringLiteral("index"), [data, base, failing](const FakeStore::Request& r) {
                if (*failing)
                    return FakeStore::Answer{"<html>down</html>", 500, "text/html"};
                return FakeStore::Answer{
                    data->indexAnswer(r.field(QStringLiteral("kva_lang")).value_or("fa"), base)};
            });
        env.store.setHandler(QStringLiteral("korvanaApiText"), [data](const FakeStore::Request& r) {
            return FakeStore::Answer{
                data->textsAnswer(r.field(QStringLiteral("kva_lang")).value_or("fa"))};
        });
        env.store.setHandler(QString(), [data](const FakeStore::Request& r) {
            QString type;
            const QByteArray bytes = data->picture(r.path.section(QLatin1Char('/'), -1), &type);
            return bytes.isEmpty() ? FakeStore::Answer{QByteArray(), 404, "text/plain"}
                                   : FakeStore::Answer{bytes, 200, type.toUtf8()};
        });
        // As stored by an earlier run: the splash shows the store's colour and logo at once.
        env.defaults.setValue(QStringLiteral("MasterColor"), QStringLiteral("#0A8F5C"));
        env.defaults.setValue(QStringLiteral("SplashLogo"),
                              QString(base + QStringLiteral("/images/logo-splash.png")));
        const QString language = QLatin1String(GetParam().language);
        env.defaults.setValue(QStringLiteral("Language"), language);
        env.defaults.setValue(QStringLiteral("Direction"),
                              GetParam().rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        // A later run of a multilingual store: its texts are already there.
        Setting::shared().texts = shop.texts(language);
        QGuiApplication::setLayoutDirection(GetParam().rtl ? Qt::RightToLeft : Qt::LeftToRight);
    }
    QString name(const char* what) const {
        return QStringLiteral("home_%1_%2")
            .arg(QLatin1String(what), QLatin1String(GetParam().suffix));
    }
    void picturesArrive() {
        waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 5000);
        processEvents();
    }

    DemoShop shop;
    // While set, "index" answers with a server error page (read on the store's thread).
    std::shared_ptr<std::atomic<bool>> indexFails = std::make_shared<std::atomic<bool>>(false);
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
    *indexFails = true;
    env.store.setMode(QStringLiteral("index"), FakeStore::Mode::Answer);
    env.store.releaseStalls();

    ASSERT_TRUE(waitPassingTime(env.clock.clock, [&] { return splash->state() == State::Retry; }));
    EXPECT_FALSE(Driver::saveScreenshot(app.window, name("retry")).isEmpty());

    *indexFails = false;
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

    // Screen by screen down to the end of the table, as a person scrolls: each page starts a
    // little above where the last one ended, and the last one shows the table's end.
    toolkit::TableView* table = home->tableView;
    const qreal end = table->maximumContentOffset().y();
    const qreal step = std::max<qreal>(table->height() - 60, 100);
    int page = 0;
    for (qreal y = table->contentOffset().y();; y = std::min(y + step, end), ++page) {
        table->setContentOffset(QPointF(table->contentOffset().x(), y));
        processEvents();
        picturesArrive();
        EXPECT_FALSE(
            Driver::saveScreenshot(app.window, name("page") + QString::number(page)).isEmpty());
        if (y >= end)
            break;
    }
    EXPECT_EQ(table->contentOffset().y(), end);

    // A narrower window: rows, cards and banner shadows at the new width.
    app.window->resize(300, app.window->height());
    table->setContentOffset(QPointF(table->contentOffset().x(), 0));
    processEvents();
    picturesArrive();
    EXPECT_FALSE(Driver::saveScreenshot(app.window, name("narrow")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Directions, HomeScreenshots,
                         testing::Values(Direction{"rtl_fa", "fa", true},
                                         Direction{"ltr_en", "en", false}),
                         [](const auto& param) { return std::string(param.param.suffix); });

} // namespace
