/*
 * Puts the interface's shared views on a 390 by 844 window and saves pictures of them, once
 * right-to-left and once left-to-right. The fixture first sets the direction, an in-memory
 * settings store and the key window; a test then builds its screen, moves the virtual clock past
 * the animations and calls save. Apart from a few checks on the drop-down, a test only asks that
 * each picture file is not empty, so the look itself is not compared with anything. The table and
 * strip cells are filled from their index alone, so their content is the same in each run.
 */
#include "Driver.h"
#include "base/AppValues.h"
#include "base/Setting.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"
#include "toolkit/CollectionView.h"
#include "toolkit/CollectionViewCell.h"
#include "toolkit/DropDown.h"
#include "toolkit/FlowLayout.h"
#include "toolkit/TableView.h"
#include "toolkit/TableViewCell.h"
#include "toolkit/ViewController.h"
#include "toolkit/Window.h"
#include "ui/AddressDropdownCell.h"
#include "ui/AlertController.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/DropShadow.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/LoadingCVCell.h"
#include "ui/Overlays.h"
#include "ui/PriceLabel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>
#include <memory>

using namespace korvana;
using korvana::test::Driver;

namespace {

// A product row: name and price, on a white card with a shadow.
class GalleryRow : public toolkit::TableViewCell {
public:
    // The child views are made once here and reused with the cell, so whatever differs between
    // rows belongs in fill and whatever depends on size belongs in resizeEvent.
    GalleryRow()
        : toolkit::TableViewCell(QStringLiteral("GalleryRow")) {
        setBackgroundColor(appBackgroundColor());
        card = new QWidget(contentView());
        card->setAutoFillBackground(true);
        QPalette p = card->palette();
        p.setColor(QPalette::Window, Qt::white);
        card->setPalette(p);
        name = new QLabel(card);
        name->setFont(Fonts::regular(14));
        price = new PriceLabel(card);
    }
    // A dequeued cell may have shown another row, so both the name and the price are set on each
    // call. Row 0 gives number 1 at 1000 with no sale price; row 1 gives number 2 at 2000 with a
    // sale price of 1600. Odd rows have a sale, so both forms of the price label stand next to
    // each other in the picture.
    void fill(int row) {
        name->setText(QStringLiteral("محصول شماره %1").arg(row + 1));
        const auto sale =
            row % 2 ? std::optional(ISQuantum::integer(800 * (row + 1))) : std::nullopt;
        // Row 3 is the one row that passes false here; it also has a sale, 3200 against 4000, so
        // the picture shows the two together.
        price->setPrice(Setting::shared().attributedPrice(ISQuantum::integer(1000 * (row + 1)),
                                                          sale, std::nullopt, row != 3,
                                                          PriceText::Alignment::Left, 1));
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        toolkit::TableViewCell::resizeEvent(e);
        // The card leaves 10 at each side and 6 above and below for its shadow to fall on. A cell
        // of 390 by 76 gets a card of 370 by 64.
        card->setGeometry(10, 6, width() - 20, height() - 12);
        const bool rtl = isRightToLeft();
        name->setGeometry(12, 8, card->width() - 24, 24);
        name->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        price->setGeometry(12, 34, card->width() - 24, 22);
        // The path is in the card's own coordinates and takes its size, so it must be built after
        // setGeometry and again at each resize; otherwise the shadow would keep the old size.
        QPainterPath path;
        path.addRect(0, 0, card->width(), card->height());
        dropShadow(card, path, appLightGrayColor(), 4, QSizeF(0, 2), 1.0f);
    }

private:
    QWidget* card;
    QLabel* name;
    PriceLabel* price;
};

// A strip cell with a centred white text on green. The label is public because the list's data
// source writes the item number straight into it.
class GalleryItem : public toolkit::CollectionViewCell {
public:
    GalleryItem()
        : toolkit::CollectionViewCell(QStringLiteral("GalleryItem")) {
        setBackgroundColor(appGreenColor());
        label = new QLabel(contentView());
        label->setAlignment(Qt::AlignCenter);
        label->setFont(Fonts::bold(16));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
    }
    QLabel* label;

protected:
    void resizeEvent(QResizeEvent* e) override {
        toolkit::CollectionViewCell::resizeEvent(e);
        label->setGeometry(contentView()->rect());
    }
};

// A screen with a price table and a horizontal strip that ends in the see-more cell.
class ListsScreen : public toolkit::ViewController,
                    toolkit::TableViewDataSource,
                    toolkit::TableViewDelegate,
                    toolkit::CollectionViewDataSource,
                    toolkit::CollectionViewDelegateFlowLayout {
public:
    // The names registered here must match those asked for in cellForRow and cellForItem, which
    // cast the dequeued cell to the class registered under that name. Registration comes before
    // the data source is set, so the classes are known by the time cells can be asked for.
    ListsScreen() {
        setBackgroundColor(appBackgroundColor());
        auto layout = std::make_unique<toolkit::FlowLayout>();
        layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
        strip = new toolkit::CollectionView(std::move(layout), this);
        strip->registerCell<GalleryItem>(QStringLiteral("GalleryItem"));
        strip->registerCell<LoadingCVCell>(QStringLiteral("LoadingCVCell"));
        strip->setDataSource(this);
        strip->setDelegate(this);
        table = new toolkit::TableView(this);
        table->registerCell<GalleryRow>(QStringLiteral("GalleryRow"));
        table->setDataSource(this);
        table->setDelegate(this);
    }

    // Public so that the test can reload both lists once the window is shown.
    toolkit::CollectionView* strip;
    toolkit::TableView* table;

protected:
    // The strip takes 20 to 130 and the table starts at 140, which leaves a gap of 10. On a screen
    // 844 high the table gets 704, room for a little over nine rows of 76.
    void resizeEvent(QResizeEvent* e) override {
        toolkit::ViewController::resizeEvent(e);
        strip->setGeometry(0, 20, width(), 110);
        table->setGeometry(0, 140, width(), height() - 140);
    }

private:
    // Far more rows than fit on the screen: 200 rows of 76 make 15200.
    int numberOfRows(toolkit::TableView*, int) override { return 200; }
    toolkit::TableViewCell* cellForRow(toolkit::TableView* t,
                                       const toolkit::IndexPath& ip) override {
        // The cast is unchecked and relies on GalleryRow being the class registered under this
        // name.
        auto* cell =
            static_cast<GalleryRow*>(t->dequeueReusableCell(QStringLiteral("GalleryRow"), ip));
        cell->fill(ip.row);
        return cell;
    }
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override { return 76; }

    // Section 0 holds six numbered items and section 1 the single see-more cell. The split lets
    // cellForItem and sizeForItem choose by section alone.
    int numberOfSections(toolkit::CollectionView*) override { return 2; }
    int numberOfItems(toolkit::CollectionView*, int section) override { return section ? 1 : 6; }
    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView* cv,
                                             const toolkit::IndexPath& ip) override {
        // The see-more cell has a class of its own, so this branch must return before the cast to
        // GalleryItem below.
        if (ip.section == 1) {
            auto* cell = static_cast<LoadingCVCell*>(
                cv->dequeueReusableCell(QStringLiteral("LoadingCVCell"), ip));
            cell->showLoading();
            return cell;
        }
        auto* cell =
            static_cast<GalleryItem*>(cv->dequeueReusableCell(QStringLiteral("GalleryItem"), ip));
        cell->label->setText(QString::number(ip.item()));
        return cell;
    }
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath& ip) override {
        return ip.section ? QSizeF(110, 100) : QSizeF(100, 100);
    }
    // The margins are left, top, right, bottom. With 5 above and below, the strip's height of 110
    // leaves exactly 100, the height of one line of items. Six items of 100 with five gaps of 10
    // and 8 at each end make 666, wider than the window.
    QMarginsF insetForSection(toolkit::CollectionView*, int) override { return {8, 5, 8, 5}; }
    qreal minimumLineSpacing(toolkit::CollectionView*, int) override { return 10; }
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int) override { return 10; }
};

// Every shared view of the interface, saved as pictures in one layout direction.
class GalleryTest : public ::testing::TestWithParam<Qt::LayoutDirection> {
protected:
    // The direction and the settings are in place before the window and its views are made, so
    // nothing is built under the values of an earlier test.
    void SetUp() override {
        QGuiApplication::setLayoutDirection(GetParam());
        platform::UserDefaults::setStandard(&defaults);
        defaults.setValue(QStringLiteral("Currency"), QStringLiteral("تومان"));
        defaults.setValue(QStringLiteral("Direction"), GetParam() == Qt::RightToLeft
                                                           ? QStringLiteral("rtl")
                                                           : QStringLiteral("ltr"));
        window = std::make_unique<toolkit::Window>();
        window->setLayoutDirection(GetParam());
        window->resize(390, 844);
        window->makeKey();
        AlertController::resetForTesting();
        // The wait box looks for the key window only once, so it is reset after makeKey to take up
        // this test's window.
        GlobalLoading::resetForTesting();
    }
    // The overlays are reset while their window still exists, then the window goes and pending
    // events run. The settings pointer is cleared because the store is a member of this fixture
    // and dies with it. The layout direction belongs to the whole application, so it is put back
    // for later tests.
    void TearDown() override {
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        window.reset();
        Driver::flush();
        platform::UserDefaults::setStandard(nullptr);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Pending events run first, so the picture has the current state. The suffix keeps the two
    // directions apart: "lists" becomes "gallery-lists-rtl" and "gallery-lists-ltr". A file that
    // was not written has size 0 and fails the check too.
    void save(const QString& name) {
        Driver::flush();
        const QString suffix = GetParam() == Qt::RightToLeft ? "-rtl" : "-ltr";
        const QString path = Driver::saveScreenshot(window.get(), "gallery-" + name + suffix);
        EXPECT_TRUE(QFileInfo(path).size() > 0) << name.toStdString();
    }

    // The screen is already visible when it is returned, so a plain child widget added to it
    // afterwards needs its own show().
    QWidget* plainScreen() {
        auto* vc = new toolkit::ViewController();
        vc->setBackgroundColor(appBackgroundColor());
        window->setRootViewController(vc);
        Driver::show(window.get());
        return vc;
    }

    // Members are destroyed in reverse order, so the clock and the settings outlive the window
    // even if it were still there.
    platform::ScopedVirtualClock clock;
    platform::MemoryUserDefaults defaults;
    std::unique_ptr<toolkit::Window> window;
};

INSTANTIATE_TEST_SUITE_P(BothDirections, GalleryTest,
                         ::testing::Values(Qt::RightToLeft, Qt::LeftToRight),
                         [](const auto& param) {
                             // The name becomes part of the test's name, where gtest accepts only
                             // letters, digits and underscores.
                             return param.param == Qt::RightToLeft ? std::string("Rtl")
                                                                   : std::string("Ltr");
                         });

TEST_P(GalleryTest, OverlaysAlertsAndWaitBox) {
    QWidget* screen = plainScreen();
    // The values -250, -80 and 120 keep the three overlays apart, so one picture can hold them
    // all.
    showSpinner(screen, systemGrayColor(), 0, -250, 20, 2);
    showErrorView(screen, QStringLiteral("اتصال اینترنت خود را بررسی و مجددا تلاش نمایید"),
                  QStringLiteral("تلاش مجدد"), 0, -80, {});
    showMessageView(screen, QStringLiteral("لیست دسته بندی خالی است"), 0, 120);
    save("overlays");

    AlertController::shared().show(QStringLiteral("خطایی رخ داد"), QStringLiteral("تایید"));
    // Goes 20 ms past the fade, so the alert is not caught half transparent.
    clock->advance(AlertController::fadeMs + 20);
    save("alert-one-button");
    // Asked for while the first alert is still up, with no tap in between.
    AlertController::shared().show(
        QStringLiteral("آیا از حذف این محصول از سبد خرید اطمینان دارید؟"), QStringLiteral("بازگشت"),
        {}, QStringLiteral("حذف"), {});
    clock->advance(AlertController::fadeMs + 20);
    save("alert-two-buttons");
    // Ends the alert and lets its fade run out, so that it does not appear in the wait box
    // picture.
    AlertController::shared().leftButtonTapped();
    clock->advance(AlertController::fadeMs + 20);

    GlobalLoading::shared().show(QStringLiteral("لطفا منتظر بمانید"));
    clock->advance(130);
    save("wait-box");
    GlobalLoading::shared().hide();
}

// One field stays empty and the other has text, so a single picture shows the placeholder in both
// states.
TEST_P(GalleryTest, TextFieldsAndDropDown) {
    QWidget* screen = plainScreen();
    auto* empty = new AnimatedTextField(QRect(20, 60, 350, 56), screen);
    empty->setPlaceholder(QStringLiteral("ایمیل یا تلفن همراه"));
    auto* filled = new AnimatedTextField(QRect(20, 130, 350, 56), screen);
    filled->setPlaceholder(QStringLiteral("نام"));
    filled->setText(QStringLiteral("مریم"));
    empty->show();
    filled->show();

    auto* anchor = new QLabel(QStringLiteral("استان"), screen);
    anchor->setGeometry(20, 210, 350, 40);
    anchor->show();
    // Lives on the stack, so it is gone before TearDown destroys the window with the screen and
    // the anchor.
    toolkit::DropDown drop(screen);
    drop.setAnchorView(anchor);
    drop.setDataSource({QStringLiteral("تهران"), QStringLiteral("اصفهان"), QStringLiteral("فارس"),
                        QStringLiteral("گیلان")});
    drop.setCellFactory([](QWidget* parent) {
        auto* cell = new AddressDropdownCell(parent);
        return cell;
    });
    // Selected before the list opens, so the picture includes a chosen row.
    drop.selectRow(1);
    ASSERT_TRUE(drop.show());
    EXPECT_EQ(drop.cells().size(), 4);
    // value(0) gives null for an empty list instead of failing, so this check also holds up when
    // no cells were made. The cast shows that the cells came from the factory above.
    EXPECT_NE(dynamic_cast<AddressDropdownCell*>(drop.cells().value(0)), nullptr);
    save("fields-dropdown");
    drop.hide();
}

TEST_P(GalleryTest, TableAndFlowLayout) {
    auto* screen = new ListsScreen();
    window->setRootViewController(screen);
    Driver::show(window.get());
    // Reloaded after the window is shown, when resizeEvent has given both lists their sizes.
    screen->table->reloadData();
    screen->strip->reloadData();
    clock->advance(50);
    save("lists");
}

} // namespace
