#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QWidget;

namespace korvana {

namespace toolkit {
class BlurView;
class Window;
} // namespace toolkit

// The one blocking wait overlay: a small dark box in the middle of the key window with a status
// line and a white spinner, while the whole window ignores input. Screens show it right before a
// request the user started and hide it first thing in its completion. There is no nesting: one
// hide() ends it, however many show() calls came before. Main thread only.
class GlobalLoading {
public:
    static constexpr int waitBoxTag = 1991;

    // Made at first use with the key window of that moment; it never looks for another.
    static GlobalLoading& shared();
    // Drops the shared instance (its box with it), so the next use takes the key window anew
    // (tests make a window per case).
    static void resetForTesting();

    ~GlobalLoading();

    void show(const QString& text);
    void hide();

    bool isShown() const;

    // Set once when the instance is made.
    QPointer<toolkit::Window> window;
    QPointer<toolkit::BlurView> blurBg; // the box, tag waitBoxTag
    QPointer<QLabel> statusLabel;

private:
    GlobalLoading();
    std::unique_ptr<QWidget> m_keeper; // holds the box while it is out of the window
};

} // namespace korvana
