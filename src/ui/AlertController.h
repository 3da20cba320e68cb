#pragma once

#include "platform/Clock.h"
#include "toolkit/View.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QWidget;

namespace korvana {

namespace toolkit {
class BlurView;
class Button;
class Window;
} // namespace toolkit

// The app's one alert: a dark box with a white message and one or two buttons over a gray veil
// that covers the key window. A button's action runs after the alert has faded out. The action is
// taken, and both buttons are disabled, at the moment of the tap, so neither a second tap nor a
// show() during the fade-out can run an action twice or run the next alert's action untapped.
// Escape taps the left button, as the one that leaves things as they are or acknowledges; the
// alert holds the keyboard focus while it shows. Main thread only.
class AlertController : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 fadeMs = 200;
    static constexpr qreal messageFontSize = 15;

    // Made at first use with the key window of that moment.
    static AlertController& shared();
    // Drops the shared alert (tests make a window per case).
    static void resetForTesting();

    ~AlertController() override;

    // Shows message with a left button and, when rightTitle is given, a right button. Replaces
    // an alert already shown in place (its actions are dropped without running).
    void show(const QString& message, const QString& leftTitle,
              std::function<void()> leftAction = {},
              const std::optional<QString>& rightTitle = std::nullopt,
              std::function<void()> rightAction = {});

    void leftButtonTapped();
    void rightButtonTapped();

    // Whether the veil is in the window (also while it fades out).
    bool isShown() const;

    QPointer<QWidget> bgView;            // the veil
    QPointer<toolkit::BlurView> inputBg; // the box
    QPointer<QLabel> label;
    QPointer<toolkit::Button> leftButton; // physical left, also in right-to-left layout
    QPointer<toolkit::Button> rightButton;
    std::optional<int> alertViewWidth; // the box's height once first shown
    std::function<void()> rightButtonAction;
    std::function<void()> leftButtonAction;
    QPointer<toolkit::Window> window;

private:
    AlertController();
    void tapped(std::function<void()> action);
    void setVeilOpacity(qreal opacity);
    void layoutBox(int width, int height);
    void finishFadeOut();

    std::unique_ptr<QWidget> m_keeper; // holds the veil while it is out of the window
    platform::Timer m_fade;
    bool m_fadingOut = false;
    std::function<void()> m_pending; // the tapped action, run when the fade-out ends
    qreal m_opacity = 0;
    toolkit::FocusReturn m_focusBack;
};

} // namespace korvana
