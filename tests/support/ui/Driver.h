#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

namespace korvana::toolkit {
class Window;
}

namespace korvana::test {

// Drives screens as a person would: taps on what is shown, typing into fields, and screenshots.
// Taps go through the normal event delivery, so a window with interaction off swallows them.
class Driver {
public:
    // Shows the window, makes it active (so fields can take the focus) and lets it lay out.
    static void show(QWidget* window);

    // Taps (press and release) at the centre of view, or at pos in view's coordinates.
    static void tap(QWidget* view);
    static void tap(QWidget* view, const QPoint& pos);
    // Double-clicks view as the window system delivers it: press and release, then the second
    // press as a double-click event and its release, each to whatever lies on top there at that
    // moment. between runs after the first click (a test lets the store answer and the clock move
    // on there).
    static void doubleClick(QWidget* view, const std::function<void()>& between = {});
    // Enter pressed on view (which takes the keyboard focus first), followed at once by a click
    // on it: the hurried shopper who presses the key and clicks as well.
    static void enterThenClick(QWidget* view);
    // Taps the first visible view with the tag inside root; false when none.
    static bool tapTag(QWidget* root, int tag);
    // Taps the first visible view inside root that shows exactly text; false when none.
    static bool tapText(QWidget* root, const QString& text);

    // The text a view shows: labels, buttons, fields, text views; empty for others.
    static QString textOf(const QWidget* view);
    // The first visible view inside root (root included) showing exactly text, or nullptr.
    static QWidget* findByText(QWidget* root, const QString& text);
    // Every visible view inside root showing exactly text.
    static QList<QWidget*> findAllByText(QWidget* root, const QString& text);
    // The texts of every visible view inside root, in depth-first order.
    static QStringList visibleTexts(QWidget* root);
    // The first visible view with the tag inside root, or nullptr.
    static QWidget* findByTag(QWidget* root, int tag);
    // Whether view and all its ancestors are shown.
    static bool isShown(const QWidget* view);

    // Taps into the field and types text key by key (so the field's filters see each key).
    static void type(QWidget* field, const QString& text);
    // Presses a key on the focused widget of field's window (or field).
    static void key(QWidget* field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Finishes at once every push, pop, presentation and dismissal running in view's window, as a
    // person waits for a slide to end before the next tap (taps during a slide are swallowed).
    static void finishTransitions(QWidget* view);

    // Runs pending deferred deletions and posted events (deleteLater).
    static void flush();

    // Saves view as <KORVANA_SCREENSHOT_DIR>/<name>.png, creating the folder; the path, or empty
    // on failure.
    static QString saveScreenshot(QWidget* view, const QString& name);
};

} // namespace korvana::test
