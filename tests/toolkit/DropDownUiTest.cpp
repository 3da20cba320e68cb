/*
 * Opens a DropDown against an anchor field in a shown window and checks its rows, place, looks and
 * closing. A test sets anchor and data, calls show(), whose result tells whether the list opened,
 * then reads cells() and listView() or taps through Driver and watches the callbacks. The look
 * that drop-downs share sits in DropDown::appearance(), which tests change before show() and the
 * fixture resets after each one.
 */
#include "Driver.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownCell.h"
#include "toolkit/TextField.h"
#include "toolkit/Window.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::Driver;

namespace {

// A row built the way a layout file builds one: its own layout, its own label, optionLabel
// pointed at it.
class CustomRow : public DropDownCell {
public:
    explicit CustomRow(QWidget* parent)
        : DropDownCell(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 0, 16, 0);
        auto* label = new QLabel(this);
        label->setObjectName("optionLabel");
        layout->addWidget(label);
        // The list works through optionLabel, so this ties its text to the row's own label.
        optionLabel = label;
    }
};

class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = new ViewController;
        anchor = new TextField(root);
        anchor->setGeometry(20, 100, 300, 44);
        window.setRootViewController(root);
        Driver::show(&window);
    }
    // appearance() is shared by the whole process; resetting it here also covers a test that an
    // ASSERT ended early.
    void TearDown() override { DropDown::appearance() = {}; }

    Window window;
    ViewController* root = nullptr;
    TextField* anchor = nullptr;
};

} // namespace

TEST_F(DropDownTest, PicksAnOptionThroughTheCustomRow) {
    DropDown::appearance().cellHeight = 40;
    auto* list = new DropDown(root);
    list->setAnchorView(anchor);
    list->setDataSource({"Tehran", "Isfahan", "Shiraz"});
    list->setCellFactory([](QWidget* parent) { return new CustomRow(parent); });
    int picked = -1;
    QString pickedText;
    list->setSelectionAction([&](int index, const QString& text) {
        picked = index;
        pickedText = text;
    });
    ASSERT_TRUE(list->show());

    const auto cells = list->cells();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_NE(dynamic_cast<CustomRow*>(cells[1]), nullptr);
    EXPECT_EQ(cells[1]->optionText(), "Isfahan");
    EXPECT_EQ(cells[1]->height(), 40);
    // QRect::bottom() is top + height - 1, here 143, so the list starts no higher than the
    // anchor's last pixel row.
    EXPECT_GE(list->listView()->y(), anchor->geometry().bottom()) << "room below: opens below";
    EXPECT_EQ(list->listView()->width(), anchor->width());

    ASSERT_TRUE(Driver::tapText(&window, "Shiraz"));
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(pickedText, "Shiraz");
    EXPECT_FALSE(list->isShowing());
    EXPECT_EQ(list->indexForSelectedRow(), 2);
}

TEST_F(DropDownTest, OpensAboveAnAnchorWithNoRoomBelow) {
    // The 44-high anchor starts 60 from the window's foot, which leaves 16 below it, too little
    // for four rows.
    anchor->setGeometry(20, window.height() - 60, 300, 44);
    DropDown list;
    list.setAnchorView(anchor);
    list.setDataSource({"a", "b", "c", "d"});
    ASSERT_TRUE(list.show());
    EXPECT_TRUE(list.opensAbove());
    EXPECT_LE(list.listView()->geometry().bottom(), anchor->geometry().top());
}

TEST_F(DropDownTest, AListUnderASmallButtonIsAsWideAsItsItemsAndStaysOnTheWindow) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        window.setLayoutDirection(direction);
        // A 30-pixel button at the window's leading corner.
        const int x = direction == Qt::RightToLeft ? window.width() - 38 : 8;
        // 30 wide at width - 38 leaves 8 to the right, the mirror of x = 8.
        anchor->setGeometry(x, 100, 30, 30);
        // Made inside the loop, so the list is destroyed before the next pass turns the window
        // round.
        DropDown list;
        list.setAnchorView(anchor);
        list.setDataSource({"English", "Persian (Farsi)"});
        ASSERT_TRUE(list.show());
        const QRect shown = list.listView()->geometry();
        const QFontMetrics metrics(DropDown::appearance().textFont);
        EXPECT_GT(shown.width(), metrics.horizontalAdvance("Persian (Farsi)"));
        EXPECT_GE(shown.left(), 0);
        EXPECT_LE(shown.right(), window.width() - 1);
        // The list hangs from the button's leading edge.
        if (direction == Qt::RightToLeft)
            EXPECT_EQ(shown.right(), anchor->geometry().right());
        else
            EXPECT_EQ(shown.left(), anchor->geometry().left());
    }
    window.setLayoutDirection(Qt::LeftToRight);
}

TEST_F(DropDownTest, ATapOutsideClosesWithoutAChoice) {
    DropDown list;
    list.setAnchorView(anchor);
    list.setDataSource({"a", "b"});
    bool chosen = false;
    bool cancelled = false;
    list.setSelectionAction([&](int, const QString&) { chosen = true; });
    list.setCancelAction([&] { cancelled = true; });
    ASSERT_TRUE(list.show());
    // Far below the two rows that hang from the anchor, so the tap meets neither list nor anchor.
    Driver::tap(&window, QPoint(200, 700));
    EXPECT_FALSE(list.isShowing());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(chosen);
}

TEST_F(DropDownTest, RowsTakeTheAppWideLookAndTheChosenRowItsSelectionColours) {
    DropDown::appearance().textColor = Qt::black;
    DropDown::appearance().selectedTextColor = Qt::blue;
    DropDown::appearance().selectionBackgroundColor = Qt::lightGray;
    DropDown::appearance().backgroundColor = Qt::white;
    DropDown list;
    list.setAnchorView(anchor);
    list.setDataSource({"a", "b"});
    list.selectRow(1);
    ASSERT_TRUE(list.show());
    const auto cells = list.cells();
    const QImage img = cells[1]->grab().toImage();
    // Pixel (2, 2) lies near the corner, clear of the text, so it shows the row's background.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::lightGray));
    // Read from the palette, since antialiased glyph pixels blend with the background and give no
    // exact colour.
    EXPECT_EQ(cells[1]->optionLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(cells[0]->grab().toImage().pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(DropDownTest, NothingToShowOrNoWindowOpensNothingAndTheOwnerTakesTheListAlong) {
    DropDown empty;
    empty.setAnchorView(anchor);
    EXPECT_FALSE(empty.show());
    DropDown loose;
    // A bare widget that belongs to no Window, so the list has data and an anchor but nowhere to
    // open.
    QWidget alone;
    loose.setAnchorView(&alone);
    loose.setDataSource({"a"});
    EXPECT_FALSE(loose.show());

    auto* owned = new DropDown;
    owned->setAnchorView(anchor);
    owned->setDataSource({"a"});
    ASSERT_TRUE(owned->show());
    // QPointer turns null when the widget is destroyed, so it can still be asked after the owner
    // is deleted; the flush lets a deferred destruction finish first.
    QPointer<QWidget> view = owned->listView();
    delete owned;
    Driver::flush();
    EXPECT_TRUE(view.isNull());
}
