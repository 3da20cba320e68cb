#include "Driver.h"
#include "Wait.h"
#include "platform/VirtualClock.h"
#include "toolkit/Button.h"
#include "toolkit/CollectionView.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationController.h"
#include "toolkit/TableView.h"
#include "toolkit/TextField.h"
#include "toolkit/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::Driver;

namespace {

// Fifty rows of 44 (2200 high) and, in row 0, a strip of twenty items of 100 (2000 wide).
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    CollectionView* strip = nullptr;
    QList<IndexPath> selected;
    int numberOfRows(TableView*, int) override { return 50; }
    qreal heightForRow(TableView*, const IndexPath&) override { return 44; }
    TableViewCell* cellForRow(TableView* table, const IndexPath& path) override {
        auto* cell = table->dequeueReusableCell(QStringLiteral("Cell"), path);
        if (path.row == 0 && strip && strip->parentWidget() != cell->contentView()) {
            strip->setParent(cell->contentView());
            strip->setGeometry(0, 0, 390, 44);
            strip->show();
        }
        return cell;
    }
    void didSelectRow(TableView*, const IndexPath& path) override { selected.append(path); }
};

class Items : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    int numberOfItems(CollectionView*, int) override { return 20; }
    CollectionViewCell* cellForItem(CollectionView* view, const IndexPath& path) override {
        return view->dequeueReusableCell(QStringLiteral("Item"), path);
    }
    QSizeF sizeForItem(CollectionView*, const IndexPath&) override { return QSizeF(100, 44); }
    QMarginsF insetForSection(CollectionView*, int) override { return {}; }
    qreal minimumLineSpacing(CollectionView*, int) override { return 0; }
    qreal minimumInteritemSpacing(CollectionView*, int) override { return 0; }
};

// Turns the wheel over the middle of target as the window system does: the event goes to the
// widget under the pointer and what it declines travels up to its parents. (Qt sends a wheel event
// made by the program to its receiver only, so the travel is done here.)
void wheel(QWidget* target, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF global =
        target->mapToGlobal(QPointF(target->width() / 2.0, target->height() / 2.0));
    for (QWidget* w = target; w; w = w->parentWidget()) {
        QWheelEvent event(w->mapFromGlobal(global), global, QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        event.ignore();
        QApplication::sendEvent(w, &event);
        if (event.isAccepted() || w->isWindow())
            break;
    }
}

class KeyboardTest : public ::testing::TestWithParam<Qt::LayoutDirection> {
protected:
    void SetUp() override {
        window.setLayoutDirection(GetParam());
        window.resize(390, 844);
        table = new TableView(&window);
        table->setGeometry(window.rect());
        table->registerCell<TableViewCell>(QStringLiteral("Cell"));
        auto layout = std::make_unique<FlowLayout>();
        layout->setScrollDirection(FlowLayout::ScrollDirection::Horizontal);
        strip = new CollectionView(std::move(layout));
        strip->registerCell<CollectionViewCell>(QStringLiteral("Item"));
        strip->setDataSource(&items);
        strip->setDelegate(&items);
        rows.strip = strip;
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        Driver::show(&window);
        table->reloadData();
        strip->reloadData();
        QCoreApplication::processEvents();
    }
    bool rtl() const { return GetParam() == Qt::RightToLeft; }
    // How far the strip is from its leading end (the right one in right-to-left layout).
    qreal stripTravel() const {
        const qreal x = strip->contentOffset().x();
        return rtl() ? strip->maximumContentOffset().x() - x
                     : x - strip->minimumContentOffset().x();
    }

    ScopedVirtualClock clock;
    QWidget window;
    TableView* table = nullptr;
    CollectionView* strip = nullptr;
    Rows rows;
    Items items;
};

TEST_P(KeyboardTest, ArrowsPagesHomeAndEndScrollTheFocusedList) {
    table->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(table->hasFocus());
    const qreal end = 2200 - 844;
    struct Step {
        Qt::Key key;
        qreal offset;
    };
    const Step steps[] = {
        {Qt::Key_Down, ScrollView::kKeyStep},
        {Qt::Key_PageDown, ScrollView::kKeyStep + 844 - ScrollView::kKeyStep},
        {Qt::Key_Up, 844 - ScrollView::kKeyStep},
        {Qt::Key_End, end},
        {Qt::Key_PageDown, end}, // held at the end
        {Qt::Key_PageUp, end - (844 - ScrollView::kKeyStep)},
        {Qt::Key_Home, 0},
        {Qt::Key_Up, 0},
    };
    for (const Step& step : steps) {
        QTest::keyClick(table, step.key);
        EXPECT_DOUBLE_EQ(table->contentOffset().y(), step.offset)
            << QKeySequence(step.key).toString().toStdString();
    }
    // The rows on screen follow the keys.
    QTest::keyClick(table, Qt::Key_End);
    EXPECT_NE(table->cellForRow(IndexPath{0, 49}), nullptr);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 0}), nullptr);
}

TEST_P(KeyboardTest, AStripTakesSidewaysKeysAndPassesUpAndDownToThePage) {
    strip->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(strip->hasFocus());
    EXPECT_DOUBLE_EQ(stripTravel(), 0);
    // End goes to the trailing end, Home back to the leading one, in both directions.
    QTest::keyClick(strip, Qt::Key_End);
    EXPECT_DOUBLE_EQ(stripTravel(), 2000 - 390);
    QTest::keyClick(strip, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(stripTravel(), 0);
    // The arrows move the way they point.
    QTest::keyClick(strip, rtl() ? Qt::Key_Left : Qt::Key_Right);
    EXPECT_DOUBLE_EQ(stripTravel(), ScrollView::kKeyStep);
    QTest::keyClick(strip, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), ScrollView::kKeyStep);
    EXPECT_DOUBLE_EQ(stripTravel(), ScrollView::kKeyStep);
}

TEST_P(KeyboardTest, WheelScrollsThePageAndShiftWheelTheStripUnderThePointer) {
    wheel(strip->viewport(), 2);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 120.0);
    EXPECT_DOUBLE_EQ(stripTravel(), 0);
    table->setContentOffset(QPointF(0, 0));
    // Turning down with Shift moves the strip towards its trailing end, and the page stays.
    wheel(strip->viewport(), 2, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(stripTravel(), 120.0);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 0);
    wheel(strip->viewport(), -1, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(stripTravel(), 60.0);
    // Over a plain row, Shift+wheel has nothing to move sideways: nothing moves.
    wheel(table->cellForRow(IndexPath{0, 3}), 1, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 0);
}

TEST_P(KeyboardTest, EnterAndSpaceSelectTheFocusedRowAndFocusBringsARowIntoView) {
    TableViewCell* cell = table->cellForRow(IndexPath{0, 2});
    ASSERT_NE(cell, nullptr);
    cell->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cell, Qt::Key_Return);
    QTest::keyClick(cell, Qt::Key_Space);
    EXPECT_EQ(rows.selected, (QList<IndexPath>{IndexPath{0, 2}, IndexPath{0, 2}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    // Row 19 is cut by the bottom edge (836 to 880 in 844); focus scrolls it wholly in.
    TableViewCell* cut = table->cellForRow(IndexPath{0, 19});
    ASSERT_NE(cut, nullptr);
    cut->setFocus(Qt::TabFocusReason);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 880.0 - 844);
    QTest::keyClick(cut, Qt::Key_Enter);
    EXPECT_EQ(rows.selected.last(), (IndexPath{0, 19}));
}

TEST_P(KeyboardTest, TabMovesThroughButtonsAndEnterOrSpacePressesTheFocusedOne) {
    QWidget panel;
    panel.setLayoutDirection(GetParam());
    panel.resize(390, 200);
    auto* first = new Button(QStringLiteral("first"), &panel);
    auto* second = new Button(QStringLiteral("second"), &panel);
    first->setGeometry(10, 10, 150, 40);
    second->setGeometry(10, 60, 150, 40);
    int firstTaps = 0;
    int secondTaps = 0;
    first->onTap([&] { ++firstTaps; });
    second->onTap([&] { ++secondTaps; });
    Driver::show(&panel);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(secondTaps, 1);
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(firstTaps, 1);
    // A disabled button takes no press from the keyboard.
    first->setEnabled(false);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(firstTaps, 1);
    // A tap leaves the focus where it was.
    first->setEnabled(true);
    first->setFocus(Qt::TabFocusReason);
    Driver::tap(second);
    EXPECT_EQ(secondTaps, 2);
    EXPECT_TRUE(first->hasFocus());
}

TEST_P(KeyboardTest, AFocusRingShowsOnlyWhereTheKeyboardMovedTheFocus) {
    QWidget panel;
    panel.setLayoutDirection(GetParam());
    panel.resize(390, 200);
    auto* field = new TextField(&panel);
    auto* button = new Button(QStringLiteral("back"), &panel);
    field->setGeometry(10, 10, 150, 40);
    button->setGeometry(10, 60, 150, 40);
    button->setTintColor(QColor(0, 0, 255));
    Driver::show(&panel);
    auto ringShown = [&] {
        return button->grab().toImage().pixelColor(1, button->height() / 2) == QColor(0, 0, 255);
    };

    // A tap into the field, then the focus handed on as a closing screen hands it on: no ring.
    Driver::tap(field);
    button->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_FALSE(ringShown());
    // Tab: the ring shows where the keyboard is.
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_TRUE(ringShown());
}

TEST_P(KeyboardTest, LabelsButtonsAndImagesTellScreenReadersWhatTheyShow) {
    QWidget panel;
    panel.setLayoutDirection(GetParam());
    const QString persian = QStringLiteral("سبد خرید");
    auto* label = new Label(rtl() ? persian : QStringLiteral("Cart"), &panel);
    auto* titled = new Button(QStringLiteral("Buy"), &panel);
    auto* pictured = new Button(&panel);
    pictured->setImage(QPixmap(16, 16));
    pictured->setAccessibleName(QStringLiteral("Close"));
    auto* image = new ImageView(&panel);
    image->setToolTip(QStringLiteral("Product photo"));
    int taps = 0;
    titled->onTap([&] { ++taps; });

    auto name = [](QWidget* w) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    auto role = [](QWidget* w) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->role() : QAccessible::NoRole;
    };
    EXPECT_EQ(name(label), label->text());
    EXPECT_EQ(role(label), QAccessible::StaticText);
    label->setText(QStringLiteral("2"));
    EXPECT_EQ(name(label), QStringLiteral("2"));
    EXPECT_EQ(name(titled), QStringLiteral("Buy"));
    EXPECT_EQ(role(titled), QAccessible::Button);
    titled->setTitle(QStringLiteral("Bought"), Button::State::Selected);
    titled->setSelected(true);
    EXPECT_EQ(name(titled), QStringLiteral("Bought")) << "the title shown now";
    EXPECT_EQ(name(pictured), QStringLiteral("Close"));
    EXPECT_EQ(name(image), QStringLiteral("Product photo"));
    EXPECT_EQ(role(image), QAccessible::Graphic);

    // A reader presses a button through its action.
    QAccessibleActionInterface* action =
        QAccessible::queryAccessibleInterface(titled)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
}

TEST_P(KeyboardTest, AFastReleaseFlicksOnAndTheHiddenScrollBarsFollowTheOffset) {
    // A drag of 40 points a frame, then the release: the list carries on and slows to a stop.
    table->beginDrag();
    for (int i = 1; i <= 5; ++i) {
        clock->advance(16);
        table->dragBy(QPointF(0, -40.0 * i));
    }
    table->endDrag();
    const qreal released = table->contentOffset().y();
    EXPECT_TRUE(table->isScrolling());
    // Halfway through the flick the list is on its way and still moving.
    clock->advance(300);
    const qreal halfway = table->contentOffset().y();
    EXPECT_TRUE(table->isScrolling());
    // The flick lasts 600 ms, its last step on the next frame.
    clock->advance(300 + 16);
    EXPECT_FALSE(table->isScrolling());
    EXPECT_GT(halfway - released, 0.5 * (table->contentOffset().y() - released)) << "slows down";
    EXPECT_GT(table->contentOffset().y(), 300.0);
    EXPECT_LE(table->contentOffset().y(), table->maximumContentOffset().y());
    // A slow release stays where the finger left it.
    const qreal rest = table->contentOffset().y();
    table->beginDrag();
    clock->advance(100);
    table->dragBy(QPointF(0, -10));
    clock->advance(100);
    table->dragBy(QPointF(0, -12));
    table->endDrag();
    EXPECT_FALSE(table->isScrolling());
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), rest + 12);

    // Assistive tools read and move the list through its scroll bar.
    EXPECT_EQ(table->verticalScrollBar()->value(), qRound(rest + 12));
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 2200 - 844);
    table->verticalScrollBar()->setValue(500);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 500.0);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, KeyboardTest,
                         ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const auto& param) {
                             return param.param == Qt::RightToLeft ? "Rtl" : "Ltr";
                         });

ViewController* screen(const QString& title) {
    auto* vc = new ViewController;
    vc->setTitle(title);
    return vc;
}

TEST(EscapeKey, PopsTheStackThenDismissesThePresentedScreen) {
    ScopedVirtualClock clock;
    Window window;
    auto* root = screen(QStringLiteral("Home"));
    window.setRootViewController(root);
    Driver::show(&window);
    auto* nav = new NavigationController(screen(QStringLiteral("Sheet")));
    root->present(nav, false);
    auto* pushed = screen(QStringLiteral("Detail"));
    auto* button = new Button(QStringLiteral("x"), pushed);
    nav->pushViewController(pushed, false);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());

    // From the focused button inside the pushed screen: back to the sheet's root.
    QTest::keyClick(button, Qt::Key_Escape);
    clock->advance(ViewController::transitionMs + 20);
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_EQ(root->presentedViewController(), nav);
    // With nothing focused the window takes the key: the sheet goes.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QTest::keyClick(&window, Qt::Key_Escape);
    clock->advance(ViewController::transitionMs + 20);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // At the bottom of everything Escape does nothing.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.rootViewController(), root);
}

} // namespace
