/*
 * Works a widget tree from a test: it finds widgets by text or tag and sends them mouse and key
 * events through QTest. The searches share one depth-first walk that leaves out hidden branches
 * and nested windows. A tap first turns its point into window coordinates and goes to whatever
 * child is on top there, which need not be the widget asked for. No state is kept here, so results
 * depend on the live tree and the application's focus. Show the window first, and finish running
 * transitions before the next tap.
 */
#include "Driver.h"

#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/TabBar.h"
#include "toolkit/TabBarItem.h"
#include "toolkit/View.h"
#include "toolkit/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace korvana::test {

namespace {

// Visits parents before children. A false from visit skips only that widget's children; its
// siblings are still visited. The walk runs over the live child list, so visit must not create,
// delete or reparent widgets.
void collect(QWidget* root, const std::function<bool(QWidget*)>& visit) {
    if (!root || !Driver::isShown(root))
        return;
    if (!visit(root))
        return;
    for (QObject* child : root->children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            collect(w, visit);
    }
}

// What lies on top at pos of view (as a finger would reach it), and pos in its coordinates.
QWidget* topAt(QWidget* view, const QPoint& pos, QPoint* local) {
    QWidget* win = view->window();
    const QPoint inWindow = view->mapTo(win, pos);
    // With view at (40,100) in the window, pos (10,5) becomes (50,105). If an overlay at (0,90)
    // covers that point, the overlay is the target and local is (50,15). Where no child lies, the
    // window itself takes the event.
    QWidget* target = win->childAt(inWindow);
    if (!target)
        target = win;
    *local = target->mapFrom(win, inWindow);
    return target;
}

} // namespace

void Driver::show(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// Only hidden flags count, up to and including the nearest window: a view scrolled away or covered
// still passes, and so does one in a dialog whose owner is hidden. Null gives false.
bool Driver::isShown(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        if (w->isHidden())
            return false;
        if (w->isWindow())
            break;
    }
    return view != nullptr;
}

void Driver::tap(QWidget* view) {
    if (view)
        tap(view, view->rect().center());
}

void Driver::tap(QWidget* view, const QPoint& pos) {
    if (!view)
        return;
    // The press goes to whatever lies on top at that point, as a finger's would.
    QPoint local;
    QWidget* target = topAt(view, pos, &local);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
    // The press may have closed what was tapped; the release then has nowhere to go.
    QPointer<QWidget> guard(target);
    if (guard)
        QTest::mouseRelease(guard, Qt::LeftButton, Qt::NoModifier, local);
}

void Driver::doubleClick(QWidget* view, const std::function<void()>& between) {
    if (!view)
        return;
    QPointer<QWidget> guard(view);
    const QPoint pos = view->rect().center();
    tap(view, pos);
    if (between)
        between();
    if (!guard)
        return;
    QPoint local;
    // Looked up again because the first click or between may have put something else on top of
    // view.
    QPointer<QWidget> second(topAt(view, pos, &local));
    QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, local);
    if (second)
        QTest::mouseRelease(second, Qt::LeftButton, Qt::NoModifier, local);
}

void Driver::enterThenClick(QWidget* view) {
    if (!view)
        return;
    QPointer<QWidget> guard(view);
    view->setFocus(Qt::TabFocusReason);
    // The key's handler may delete view, hence the guard. Nothing is flushed between key and
    // click, so both land before deferred work is run from here.
    QTest::keyClick(view, Qt::Key_Return);
    if (guard)
        tap(guard);
}

bool Driver::tapTag(QWidget* root, int tag) {
    QWidget* found = findByTag(root, tag);
    if (!found)
        return false;
    tap(found);
    return true;
}

// The first matching cast wins, toolkit types ahead of Qt's. A password field gives its real text
// rather than the dots, and a rich-text QLabel its markup.
QString Driver::textOf(const QWidget* view) {
    if (auto* l = qobject_cast<const toolkit::Label*>(view))
        return l->text();
    if (auto* b = qobject_cast<const toolkit::Button*>(view))
        return b->currentTitle();
    if (auto* l = qobject_cast<const QLabel*>(view))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(view))
        return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(view))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(view))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(view))
        return e->toPlainText();
    return {};
}

QList<QWidget*> Driver::findAllByText(QWidget* root, const QString& text) {
    QList<QWidget*> found;
    collect(root, [&](QWidget* w) {
        if (textOf(w) == text)
            found.append(w);
        // A title match yields the bar, not the item, once per matching item, so a bar with two
        // equal titles appears twice.
        if (auto* bar = qobject_cast<toolkit::TabBar*>(w)) {
            for (toolkit::TabBarItem* item : bar->items()) {
                if (item && item->title() == text)
                    found.append(bar);
            }
        }
        return true;
    });
    return found;
}

QWidget* Driver::findByText(QWidget* root, const QString& text) {
    const auto all = findAllByText(root, text);
    return all.isEmpty() ? nullptr : all.first();
}

bool Driver::tapText(QWidget* root, const QString& text) {
    QWidget* found = findByText(root, text);
    if (!found)
        return false;
    // The bar's own text differs, so the match came from a title. The first equal title is tapped:
    // for "Home", "Cart", "Cart" that is index 1.
    if (auto* bar = qobject_cast<toolkit::TabBar*>(found); bar && textOf(bar) != text) {
        const auto items = bar->items();
        for (int i = 0; i < items.size(); ++i) {
            if (items[i] && items[i]->title() == text) {
                tap(bar, bar->tabRect(i).center());
                return true;
            }
        }
    }
    tap(found);
    return true;
}

QStringList Driver::visibleTexts(QWidget* root) {
    QStringList texts;
    // Tab items are not consulted, so a title that findByText matches can be absent from this
    // list.
    collect(root, [&](QWidget* w) {
        const QString t = textOf(w);
        if (!t.isEmpty())
            texts.append(t);
        return true;
    });
    return texts;
}

QWidget* Driver::findByTag(QWidget* root, int tag) {
    QWidget* found = nullptr;
    collect(root, [&](QWidget* w) {
        // Returning false cannot end the walk, so this check keeps later siblings from replacing
        // the first match.
        if (found)
            return false;
        if (toolkit::tag(w) == tag)
            found = w;
        return !found;
    });
    return found;
}

void Driver::type(QWidget* field, const QString& text) {
    if (!field)
        return;
    tap(field);
    // The tap may focus an inner editor instead of field, so the keys follow the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : field;
    // Key by key with the character as the key's text, so any script types as it would.
    for (const QChar ch : text) {
        // 'a' is sent as Key_A with text "a". A newline does not become Key_Return this way; use
        // key() for Enter.
        const auto code = Qt::Key(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, target, code, QString(ch), Qt::NoModifier);
    }
}

void Driver::key(QWidget* field, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Focus is application-wide; field serves only when nothing has it.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : field;
    if (target)
        QTest::keyClick(target, key, modifiers);
}

void Driver::flush() {
    // Deleting an object can post events whose handlers call deleteLater again. Three rounds cover
    // short chains; longer ones stay pending.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString Driver::saveScreenshot(QWidget* view, const QString& name) {
    if (!view)
        return {};
    const QString dir = QStringLiteral(KORVANA_SCREENSHOT_DIR);
    if (!QDir().mkpath(dir))
        return {};
    QString safe = name;
    // "Cart (2 items)" becomes "Cart__2_items_". Names that differ only in replaced characters
    // share a file, and the later one overwrites the earlier.
    safe.replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_");
    const QString path = dir + '/' + safe + ".png";
    return view->grab().save(path, "PNG") ? path : QString();
}

void Driver::finishTransitions(QWidget* view) {
    if (!view)
        return;
    QPointer<QWidget> window = view->window();
    // Finishing one may start or end another (a dismissal after a presentation), and so may an
    // answer handled while the events are flushed (a push): go round until every controller is
    // still after the flush.
    for (int round = 0; round < 8 && window; ++round) {
        bool moved = false;
        const auto controllers = window->findChildren<toolkit::ViewController*>();
        for (toolkit::ViewController* vc : controllers) {
            moved = moved || vc->isTransitioning();
            vc->completeTransition();
        }
        // findChildren leaves out the window itself, which may be a controller too.
        if (auto* own = qobject_cast<toolkit::ViewController*>(window.data())) {
            moved = moved || own->isTransitioning();
            own->completeTransition();
        }
        flush();
        // Round 0 never ends the loop, so a transition started by its flush is completed in round
        // 1. The cap of eight stops screens that keep starting new ones.
        if (!moved && round > 0)
            break;
    }
}

} // namespace korvana::test
