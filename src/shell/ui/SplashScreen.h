#pragma once

#include "platform/Clock.h"
#include "platform/Result.h"
#include "records/home/IndexItem.h"
#include "toolkit/ViewController.h"

#include <QList>

namespace korvana {

namespace toolkit {
class ImageView;
}

// The start-up screen: the store's colour and logo as stored at the previous run and a spinner,
// while it fetches the store index, keeps the store's settings, settles the interface language
// (fetching its texts for a multilingual store) and, two seconds after the last answer, presents
// the main screen with the home blocks handed to the home tab. A failure shows a retry box that
// starts over. It stays the window's root under the main screen.
class SplashScreen : public toolkit::ViewController {
    Q_OBJECT
public:
    // Where the road stands (for the screen itself and its tests).
    enum class State {
        Idle,
        Loading,          // "index" (or the language texts) under way
        Retry,            // the retry box shows
        WaitingToPresent, // the settings are kept; the main screen comes after the wait
        Presented,        // the main screen is up
    };

    explicit SplashScreen(QWidget* parent = nullptr);

    toolkit::ImageView* imageView = nullptr;

    State state() const { return m_state; }

    // Shows the spinner and starts the road: the token, then "index".
    void startLoading();
    void setupUI();
    void handleIndex(const IndexItem& answer);
    void showRetry();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showLoading();
    void startRoad();
    void sendIndex();
    void indexStep(const Result<IndexItem>& answer);
    void fetchTexts(QList<IndexItemDataHome> home);
    void schedulePresent(QList<IndexItemDataHome> home);
    void presentMain(const QList<IndexItemDataHome>& home);
    void loadLogo(const QString& text);
    void setBackground(const QColor& color);
    qreal screenWidth() const;

    State m_state = State::Idle;
    bool m_httpsSwitched = false;
    // The first road waits for the event loop; a road started before that replaces it.
    bool m_firstRoadQueued = false;
    // The pending request's generation: an answer to a road that was started over is dropped.
    quint64 m_road = 0;
    platform::Timer m_presentTimer;
};

} // namespace korvana
