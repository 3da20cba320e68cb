#pragma once

#include "platform/Clock.h"
#include "toolkit/ViewController.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace korvana::toolkit {

// The phone window: one per application, 390 x 844 by default. It holds the root view
// controller; presented controllers lie full size above it, in the order of presentation; views
// added with addSubview() lie above everything (the alert, the wait overlay).
class Window : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 390;
    static constexpr int defaultHeight = 844;

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The key window: the last one made key, or else the first one made that still exists.
    static Window* key();
    void makeKey();
    void makeKeyAndVisible();

    // Takes ownership of vc. The previous root, with everything presented over it, disappears
    // and is deleted later (unless it was kept, see ViewController).
    void setRootViewController(ViewController* vc);
    // The same in a cross-dissolve of the whole window over durationMs.
    void transitionToRootViewController(ViewController* vc, qint64 durationMs);
    ViewController* rootViewController() const { return m_root; }
    // The root or the last controller presented over it.
    ViewController* topViewController() const;

    // While off, every mouse, touch, wheel and key event aimed at the window or anything in it
    // does nothing; nothing is greyed out and everything keeps painting.
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return m_interaction; }

    // Puts view above everything in the window; the window owns it.
    void addSubview(QWidget* view);

    // What Escape does in this window, wherever the focus is: it closes what is on top and no
    // more. The overlay that asked for it last and still shows (an alert, a drop-down list)
    // closes; else the innermost stack on screen in the top screen goes back one screen, or the
    // top screen, when presented, is dismissed. At a tab's root nothing happens. False when
    // nothing was there to close.
    bool escape();
    // For the key handlers of the window and its screens: an Escape without modifiers is taken
    // (true) and runs escape(), unless it is a held key's repeat, which closes nothing more.
    bool escapeKey(QKeyEvent* event);
    // While overlay (a view lying in its window above the screens) shows, Escape runs close
    // before anything else; of several, the one that asked last comes first. An empty close
    // forgets the overlay.
    static void setEscapeAction(QWidget* overlay, std::function<void()> close);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape with nothing focused, or from a view that is not in a screen (an overlay).
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class ViewController;
    void layoutLayers();
    void appearRoot(bool appearing);

    QPointer<ViewController> m_root;
    bool m_interaction = true;
    platform::Timer m_dissolve;
    QPointer<QWidget> m_snapshot; // the picture of the old root while it dissolves
};

} // namespace korvana::toolkit
