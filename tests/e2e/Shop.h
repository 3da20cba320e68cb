#pragma once

// The whole shop as a person uses it: the demo store program started on a free port, and the
// application itself (its delegate, splash, tab bar and every screen) against it, offscreen.
// Time on the application's clock is virtual and passes while a road waits; requests, answers
// and pictures are real.
//
// A road is a list of steps. Each step waits for what the person expects to see; when a message
// shows instead (an alert, an error box, the splash's retry box) the road ends there. On a store
// without faults that is a failure of the test; on a store with faults it is the right ending,
// provided the message is one the application gives for a failed request and the store's own
// records show nothing lost or doubled.

#include "Connections.h"
#include "Driver.h"
#include "ListDriver.h"
#include "Wait.h"
#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/ServerAction.h"
#include "client/Service.h"
#include "home/ui/HomeVC.h"
#include "platform/RequestManager.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"
#include "shell/ui/AppDelegate.h"
#include "shell/ui/MainTabBarController.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/Button.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Outside.h"
#include "toolkit/TableView.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/GlobalLoading.h"
#include "ui/Overlays.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <optional>

namespace korvana::test {

// The demo store program for one test: its own process, port and state.
class DemoStoreProcess {
public:
    struct Options {
        QString faults;        // the store's --faults list; empty for a store without faults
        unsigned seed = 1;     // which answers the faults hit
        bool codeMode = false; // sign-in by text-message code instead of password
    };

    explicit DemoStoreProcess(const Options& options) {
        QStringList args{QStringLiteral("--port"), QStringLiteral("0")};
        if (!options.faults.isEmpty())
            args << QStringLiteral("--faults") << options.faults << QStringLiteral("--seed")
                 << QString::number(options.seed) << QStringLiteral("--stall-seconds")
                 << QStringLiteral("2");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVANA_DEMO_CODE_MODE"),
                   options.codeMode ? QStringLiteral("1") : QStringLiteral("0"));
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(KORVANA_DEMO_STORE_PROGRAM), args);
        static const QRegularExpression line(QStringLiteral("demo store on (http://[0-9.:]+)"));
        for (int i = 0; i < 200 && m_url.isEmpty(); ++i) {
            m_process.waitForReadyRead(50);
            m_log += QString::fromUtf8(m_process.readAllStandardError());
            if (const auto match = line.match(m_log); match.hasMatch())
                m_url = match.captured(1);
            if (m_process.state() == QProcess::NotRunning)
                break;
        }
    }
    ~DemoStoreProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    // "http://127.0.0.1:<port>", empty when the store did not start.
    const QString& url() const { return m_url; }

    // Everything the store printed so far (faults it put on answers, codes it sent).
    const QString& log() {
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log;
    }

    // The last verification code the store sent, or empty.
    QString lastCode() {
        static const QRegularExpression sent(QStringLiteral("verification code (\\d+) sent"));
        QString code;
        for (auto it = sent.globalMatch(log()); it.hasNext();)
            code = it.next().captured(1);
        return code;
    }

    // The store's own records of carts, orders, charges and wishlists.
    QJsonObject records() const {
        const QUrl url(m_url);
        httplib::Client client(url.host().toStdString(), url.port());
        client.set_read_timeout(10);
        const auto result = client.Get("/demo/records");
        if (!result || result->status != 200)
            return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
    }

    // A GET page of the store as a browser would fetch it (the gateway, the wallet page).
    int fetch(const QUrl& page) const {
        httplib::Client client(page.host().toStdString(), page.port());
        client.set_read_timeout(10);
        const auto result =
            client.Get(page.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString());
        return result ? result->status : 0;
    }

private:
    QProcess m_process;
    QString m_url;
    QString m_log;
};

// What a road asked the store to do: one entry per activation of a control that sends a
// state-changing action, with the form fields that activation must send (a part of the form).
struct Asked {
    QString action;
    QMap<QString, QString> fields;
};

// How a road activates the controls that send a state-changing action: as a tap, or as a hurried
// desktop user does, by a double click or by Enter followed at once by a click. Either way the
// store must carry the action out once.
enum class Activation { Tap, DoubleClick, EnterThenClick };

// The application against a demo store process.
class Shop {
public:
    explicit Shop(const DemoStoreProcess::Options& options = {})
        : store(options) {
        platform::UserDefaults::setStandard(&defaults);
        platform::SecureStore::setShared(&secure);
        AppValues::resetForTesting();
        Setting::shared().texts.clear();
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        Service::setBaseURLForTesting(store.url());
        toolkit::Outside::setHook(&browser);
        toolkit::ImageLoader::shared().setDiskCacheDirectory(QString());
        toolkit::ImageLoader::shared().clearMemoryCache();
        faulty = !options.faults.isEmpty();
        initialRecords = store.records();
        if (faulty) {
            // A stalled answer is given up on soon, as a person would give up on it.
            platform::RequestManager::shared().setTransferTimeout(4000);
        }
    }
    ~Shop() {
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        delegate.reset();
        Driver::flush();
        endConnections();
        platform::RequestManager::shared().setTransferTimeout(
            platform::RequestManager::defaultTransferTimeoutMs);
        toolkit::Outside::setHook(nullptr);
        platform::SecureStore::setShared(nullptr);
        platform::UserDefaults::setStandard(nullptr);
        AppValues::resetForTesting();
        Setting::shared().texts.clear();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Starts the application as its launcher does and waits for the main screen (or a message).
    bool launch() {
        if (store.url().isEmpty()) {
            ADD_FAILURE() << "the demo store did not start: " << store.log().toStdString();
            return false;
        }
        delegate = std::make_unique<AppDelegate>();
        delegate->didFinishLaunching();
        Driver::show(window());
        return step("the main screen", [this] { return main() != nullptr; });
    }

    toolkit::Window* window() const { return delegate ? delegate->window.data() : nullptr; }

    // The main screen once it is up, else nullptr.
    MainTabBarController* main() const {
        return window() ? qobject_cast<MainTabBarController*>(window()->topViewController())
                        : nullptr;
    }

    // The screen the person sees: the top of the selected tab's stack, or what is presented
    // over the main screen (and the top of its own stack, if it has one).
    toolkit::ViewController* top() const {
        toolkit::Window* w = window();
        if (!w)
            return nullptr;
        Driver::finishTransitions(w);
        Driver::flush();
        toolkit::ViewController* shown = w->topViewController();
        if (auto* tabs = qobject_cast<toolkit::TabBarController*>(shown))
            shown = tabs->selectedViewController();
        if (auto* stack = qobject_cast<toolkit::NavigationController*>(shown))
            shown = stack->topViewController();
        return shown;
    }
    template <class T> T* topAs() const { return qobject_cast<T*>(top()); }

    // The stack of the screen the person sees, if it has one.
    toolkit::NavigationController* stack() const {
        toolkit::ViewController* vc = top();
        for (QObject* o = vc; o; o = o->parent())
            if (auto* nav = qobject_cast<toolkit::NavigationController*>(o))
                return nav;
        return nullptr;
    }

    // The home page once it shows its blocks, else nullptr.
    HomeVC* homeShown() const {
        auto* home = topAs<HomeVC>();
        return home && home->tableView->numberOfSections() > 0 ? home : nullptr;
    }

    // Taps the back button of the bar over the screen the person sees, once any slide has
    // ended; false when the screen has none.
    bool tapBack() {
        top();
        toolkit::NavigationController* nav = stack();
        toolkit::Button* back = nav ? nav->navigationBar()->backButton() : nullptr;
        if (!back)
            return false;
        Driver::tap(back);
        top();
        return true;
    }

    // Whether no request holds the window under its wait overlay.
    static bool idle() { return !GlobalLoading::shared().isShown(); }

    // Opens tab `index` of the main screen by tapping its item.
    bool openTab(int index) {
        MainTabBarController* tabs = main();
        if (!tabs)
            return false;
        tabs->setSelectedIndex(index);
        Driver::flush();
        return tabs->selectedIndex() == index;
    }

    // The message shown on the window: the alert's, an error box's, a message label's; empty
    // when none shows.
    QString message() const {
        AlertController& alert = AlertController::shared();
        if (alert.isShown() && alert.label)
            return alert.label->text();
        toolkit::Window* w = window();
        if (!w)
            return {};
        for (QWidget* view : w->findChildren<QWidget*>()) {
            if (toolkit::tag(view) != messageViewTag || !Driver::isShown(view))
                continue;
            if (const QString own = Driver::textOf(view); !own.isEmpty())
                return own;
            for (const QString& text : Driver::visibleTexts(view))
                if (text != localizedText(QStringLiteral("retry")) &&
                    text != localizedText(QStringLiteral("reloginsingle")))
                    return text;
        }
        return {};
    }

    // Waits, passing time, until `expected` holds: true. When a message shows first, the road
    // ends: false, with the message kept in endedWith (a failure of the test on a store without
    // faults). A road that neither arrives nor shows a message fails the test.
    //
    // A step that arrives returns only once the screen has settled (see settle()) and still
    // shows what was expected, so the road's next tap lands on a screen at rest.
    bool step(const char* what, const std::function<bool()>& expected) {
        if (!endedWith.isEmpty())
            return false;
        bool arrived = false;
        QString shown;
        bool settled = false;
        for (int round = 0; round < kSettleRounds && !arrived && shown.isEmpty(); ++round) {
            settled = waitPassingVirtualTime([&] {
                arrived = expected();
                if (!arrived)
                    shown = message();
                return arrived || !shown.isEmpty();
            });
            if (!arrived)
                break;
            // What arrived may still be on its way: an answer on the wire can replace it, a
            // slide or fade may lie over it. Once all is still, it must hold again.
            settle();
            arrived = expected();
            if (!arrived)
                shown = message();
        }
        if (arrived)
            return true;
        if (!settled) {
            ADD_FAILURE() << "waiting for " << what << ": neither it nor a message came";
            endedWith = QStringLiteral("(nothing)");
            return false;
        }
        endedWith = shown;
        endedAt = QString::fromLatin1(what);
        if (!faulty)
            ADD_FAILURE() << "waiting for " << what << ", the app said: " << shown.toStdString();
        return false;
    }

    // Whether the road went to its end (no message cut it short).
    bool completed() const { return endedWith.isEmpty(); }

    // How many faults the store put on its answers so far.
    qsizetype faultsMet() { return store.log().count(QStringLiteral("demo store: fault ")); }

    // The ending of a road on a store with faults, as its seed makes it: at the application's
    // message for a failed request while the road waited for `endsAt`, or (endsAt null) at the
    // road's end, walked through the faults it met. A road that met no fault proves nothing and
    // fails too.
    void expectEnding(const char* endsAt) {
        const qsizetype faults = faultsMet();
        std::printf(
            "road %s (faults put on answers: %lld)\n",
            completed()
                ? "went to its end"
                : qPrintable(QStringLiteral("ended at a message while waiting for ") + endedAt),
            static_cast<long long>(faults));
        EXPECT_GT(faults, 0) << "the seed put no fault on the road's answers";
        if (!endsAt) {
            EXPECT_TRUE(completed()) << "the road should walk to its end; it ended waiting for "
                                     << endedAt.toStdString() << ": " << endedWith.toStdString();
            return;
        }
        EXPECT_FALSE(completed()) << "the road should end waiting for " << endsAt
                                  << "; it walked to its end";
        if (!completed()) {
            EXPECT_EQ(endedAt.toStdString(), std::string(endsAt));
            EXPECT_EQ(endedWith, apiErrorText()) << "while waiting for " << endedAt.toStdString();
        }
    }

    // The activation just made sends a further action as well (a sign-in by code asks the store
    // to sign in, then for the code): noted as asked of the store once more.
    void alsoSends(const QString& action, QMap<QString, QString> fields = {}) {
        asked.append({action, std::move(fields)});
    }

    // Presses Escape on the window as the person sees it, once any slide has ended; false when no
    // window shows.
    bool pressEscape() {
        if (!top())
            return false;
        Driver::key(window(), Qt::Key_Escape);
        top();
        return true;
    }

    // Presses Escape on the root screen of each tab in turn: nothing happens, the main screen
    // and the tab's root stay. The shop's main screen must be up; false when it is not.
    bool escapeOnEveryTabRoot() {
        MainTabBarController* tabs = main();
        if (!tabs)
            return false;
        const int count = tabs->viewControllers().size();
        for (int i = 0; i < count; ++i) {
            if (!openTab(i))
                return false;
            toolkit::ViewController* root = top();
            if (!pressEscape() || !step("the tab's root after Escape", [&] {
                    return main() == tabs && tabs->selectedIndex() == i && top() == root;
                }))
                return false;
        }
        return openTab(0);
    }

    // Activates a control that sends a state-changing action, the road's way (`activation`),
    // and notes what the store is asked to do.
    void activate(QWidget* control, const QString& action, QMap<QString, QString> fields = {}) {
        asked.append({action, std::move(fields)});
        switch (activation) {
        case Activation::Tap:
            Driver::tap(control);
            break;
        case Activation::DoubleClick:
            hurriedDoubleClick(control);
            break;
        case Activation::EnterThenClick:
            // "At once": before the answer, so the hold on the control must refuse the click.
            Driver::enterThenClick(control);
            break;
        }
    }

    // A person's second press comes 80 to 400 ms after the first; the store answers in a few.
    // So the answer to the first activation is on the screen (any wait box gone again) before
    // the second comes: the control itself must refuse it, no overlay will.
    static void letTheAnswerCome() {
        waitUntil([] { return platform::RequestManager::attemptsInFlight() == 0; }, 10000);
        processEvents();
    }

    // A double click as the window system delivers it, with the first click's answer handled
    // before the second press.
    static void hurriedDoubleClick(QWidget* control) {
        Driver::doubleClick(control, letTheAnswerCome);
    }

    // Saves the window under build/screenshots/e2e/<name>.png once its pictures have come. A
    // shop on a store with faults shoots nothing: its screens would overwrite the ones of the
    // same road without faults, which may run at the same time.
    void shoot(const QString& name) {
        if (faulty)
            return;
        waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 5000);
        processEvents();
        const QString dir = QStringLiteral(KORVANA_SCREENSHOT_DIR "/e2e");
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(window()->grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG"));
    }
    // The same, named <road>_<language>_<screen>.
    void shoot(const char* road, const QString& language, const char* screen) {
        shoot(QLatin1String(road) + u'_' + language + u'_' + QLatin1String(screen));
    }

    // Lets the window come to rest before the road taps it: every request of the application's
    // that is on the wire has ended (its answer handled), every push, pop, presentation and
    // dismissal has finished, and a little virtual time has passed for the short animations that
    // are no transitions (the dissolve of a new root, the wait box, an animated scroll). A tap
    // sent sooner may be swallowed by a slide still running, or land on a screen a late answer
    // is about to replace.
    void settle() {
        for (int round = 0; round < kSettleRounds; ++round) {
            waitUntil([] { return platform::RequestManager::attemptsInFlight() == 0; }, 10000);
            Driver::finishTransitions(window());
            clock->advance(kSettleMs);
            Driver::finishTransitions(window());
            if (platform::RequestManager::attemptsInFlight() == 0 && !transitioning())
                return;
        }
    }

    // Whether a screen of the window is in the middle of a transition.
    bool transitioning() const {
        toolkit::Window* w = window();
        if (!w)
            return false;
        const auto controllers = w->findChildren<toolkit::ViewController*>();
        return std::any_of(controllers.begin(), controllers.end(),
                           [](toolkit::ViewController* vc) { return vc->isTransitioning(); });
    }

    static constexpr int kSettleRounds = 10;
    static constexpr qint64 kSettleMs = 500;

    // Runs the event loop until pred holds, with virtual time passing in steps of a quarter
    // second, far enough for every time-out and retry of a request to run out.
    bool waitPassingVirtualTime(const std::function<bool()>& pred) {
        for (int i = 0; i < 1200; ++i) {
            if (waitUntil(pred, 20))
                return true;
            clock->advance(250);
        }
        return pred();
    }

    DemoStoreProcess store;
    platform::ScopedVirtualClock clock;
    platform::MemoryUserDefaults defaults;
    platform::MemorySecureStore secure;
    toolkit::Outside::Hook browser;
    std::unique_ptr<AppDelegate> delegate;
    bool faulty = false;
    Activation activation = Activation::Tap;
    QList<Asked> asked;         // every state-changing activation of the road, in turn
    QJsonObject initialRecords; // the store's records before the road
    QString endedWith;          // the message that ended the road early, if one did
    QString endedAt;            // what the road was waiting for then
};

// Drags the table, as a person scrolls, until the row is wholly on screen (or as far as it
// goes); its cell, or nullptr when the row shows none.
template <class Cell> Cell* rowOnScreen(toolkit::TableView* table, const toolkit::IndexPath& path) {
    for (int i = 0; i < 12; ++i) {
        const QRectF row = table->rectForRow(path);
        const QRectF shown(table->contentOffset(), QSizeF(table->viewport()->size()));
        qreal delta = 0;
        if (row.bottom() > shown.bottom())
            delta = std::min(row.bottom() - shown.bottom() + 10, row.top() - shown.top() - 10);
        else if (row.top() < shown.top())
            delta = row.top() - shown.top() - 10;
        const QPointF before = table->contentOffset();
        if (qAbs(delta) >= 1)
            ListDriver::scroll(table, QPointF(0, delta));
        if (qAbs(delta) < 1 || table->contentOffset() == before)
            break;
    }
    processEvents();
    return qobject_cast<Cell*>(table->cellForRow(path));
}

// Finds the first row of a table whose cell is a Cell, scrolling it into view as a person would
// look down the page; nullptr when no row is one.
template <class Cell>
Cell* findRow(toolkit::TableView* table, const std::function<bool(Cell*)>& fits = {}) {
    for (int s = 0; s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRows(s); ++r) {
            table->scrollToRow({s, r}, toolkit::TableView::ScrollPosition::None, false);
            processEvents();
            if (auto* cell = qobject_cast<Cell*>(table->cellForRow({s, r}));
                cell && (!fits || fits(cell)))
                return cell;
        }
    return nullptr;
}

// Compares what the store did in a run with what the road asked of it. Every state-changing
// action in the store's log (DemoStore::records' "log", each with its form) must answer one
// activation of the road, with the fields that activation must send (the product and quantity of
// an add to cart, the amount of a top-up), and no activation may answer two: a control that sent
// twice, or a request sent again after it may have reached the store, leaves an action that no
// activation asked for. Each order and charge the store made must come from one order or top-up
// it carried out. On a store without faults every activation is carried out, once; under faults
// an activation may come to nothing (its request failed before the store) but never to two.
inline void expectStoreDidWhatWasAsked(Shop& shop) {
    const QJsonObject records = shop.store.records();
    ASSERT_TRUE(records.contains(QLatin1String("log"))) << "no records from the store";
    QList<bool> answered(shop.asked.size(), false);
    QSet<QString> askedActions;
    for (const Asked& asked : shop.asked)
        askedActions.insert(asked.action);
    QMap<QString, int> carriedOut;
    for (const QJsonValue& value : records.value(QLatin1String("log")).toArray()) {
        const QJsonObject form = value.toObject();
        const QString action = form.value(QLatin1String("action")).toString();
        // Every action the road asked for counts, whatever the app's retry table says of it.
        if (retryMode(action) != RetryMode::ChangesState && !askedActions.contains(action))
            continue;
        ++carriedOut[action];
        qsizetype match = -1;
        for (qsizetype i = 0; i < shop.asked.size() && match < 0; ++i) {
            const Asked& asked = shop.asked.at(i);
            if (answered.at(i) || asked.action != action)
                continue;
            bool same = true;
            for (auto it = asked.fields.begin(); it != asked.fields.end(); ++it)
                same = same && form.value(it.key()).toString() == it.value();
            if (same)
                match = i;
        }
        if (match < 0) {
            ADD_FAILURE() << "the store carried out " << action.toStdString()
                          << " that no activation of the road asked for: "
                          << QJsonDocument(form).toJson(QJsonDocument::Compact).toStdString();
            continue;
        }
        answered[match] = true;
    }
    if (!shop.faulty) {
        for (qsizetype i = 0; i < shop.asked.size(); ++i)
            EXPECT_TRUE(answered.at(i)) << "the store never carried out the road's "
                                        << shop.asked.at(i).action.toStdString();
    }

    // Orders and charges: one for each order or top-up carried out at most (exactly one on a
    // store without faults), each charge with an id of its own.
    auto orderCount = [](const QJsonObject& of) {
        qsizetype n = 0;
        const QJsonObject byUser = of.value(QLatin1String("orders")).toObject();
        for (auto it = byUser.begin(); it != byUser.end(); ++it)
            n += it.value().toArray().size();
        return n;
    };
    const qsizetype orders = orderCount(records) - orderCount(shop.initialRecords);
    QMap<QString, qsizetype> charges;
    QSet<qint64> chargeIds;
    const QJsonArray initialCharges = shop.initialRecords.value(QLatin1String("charges")).toArray();
    const QJsonArray allCharges = records.value(QLatin1String("charges")).toArray();
    for (qsizetype i = 0; i < allCharges.size(); ++i) {
        const QJsonObject charge = allCharges.at(i).toObject();
        if (i >= initialCharges.size())
            ++charges[charge.value(QLatin1String("kind")).toString()];
        const qint64 id = charge.value(QLatin1String("id")).toInteger();
        EXPECT_FALSE(chargeIds.contains(id)) << "charge " << id << " made twice";
        chargeIds.insert(id);
    }
    const struct {
        const char* what;
        qsizetype made;
        int carried;
    } made[] = {
        {"orders", orders, carriedOut.value(QStringLiteral("goPayment"))},
        {"order charges", charges.value(QStringLiteral("order")),
         carriedOut.value(QStringLiteral("goPayment"))},
        {"wallet charges", charges.value(QStringLiteral("wallet")),
         carriedOut.value(QStringLiteral("walletCharge"))},
    };
    for (const auto& m : made) {
        EXPECT_LE(m.made, m.carried) << m.what << " the store made without an order asked";
        if (!shop.faulty) {
            EXPECT_EQ(m.made, m.carried) << m.what;
        }
    }
}

// A seed of the store's faults and the step of the road where its faults end the road (the
// `what` of a Shop::step), or null for a seed whose road walks to its end through the faults.
struct FaultSeed {
    unsigned seed;
    const char* endsAt;
};

// The activations a sound road is walked with, each its own test, and their stable names.
inline constexpr Activation hurriedActivations[] = {Activation::DoubleClick,
                                                    Activation::EnterThenClick};
inline std::string activationName(const testing::TestParamInfo<Activation>& info) {
    return info.param == Activation::DoubleClick ? "DoubleClick" : "EnterThenClick";
}

// The faults every road is also walked under: a share of each kind, the same for every run.
inline DemoStoreProcess::Options faultyStore(unsigned seed, bool codeMode = false) {
    return {QStringLiteral("drop:0.06,html500:0.06,truncate:0.06,stall:0.03,slow:0.2"), seed,
            codeMode};
}

} // namespace korvana::test
