/*
 * Builds home page row cells in a shown window, and single cards under a plain parent widget,
 * fills them with made-up items and checks frames, texts, mirroring and reported taps. A row test
 * goes through show(), the cell's setters and processEvents() before it reads frames, because the
 * strips lay their items out in between. Taps made through ListDriver reach the mock delegate when
 * the test has set it on the cell. Layout checks made before a call of direction() expect right to
 * left. Countdowns run on the environment's clock, which the tests advance by hand.
 */
#include "Driver.h"
#include "HomeFixture.h"
#include "ListDriver.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/PageControl.h"
#include "toolkit/View.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PriceLabel.h"
#include "ui/rows/AnimatingPagerCell.h"
#include "ui/rows/HomeAdsCVCell.h"
#include "ui/rows/HomeCategoryCVCell.h"
#include "ui/rows/HomeCategoryThumbCVCell.h"
#include "ui/rows/HomeFeatureCVCell.h"
#include "ui/rows/HomeProductBoxCVCell.h"
#include "ui/rows/HomeTVAdsCell.h"
#include "ui/rows/HomeTVCategoryCell.h"
#include "ui/rows/HomeTVCategoryThumbCell.h"
#include "ui/rows/HomeTVFeatureCell.h"
#include "ui/rows/HomeTVProductBoxCell.h"
#include "ui/rows/HomeTVScrollAdsCell.h"
#include "ui/rows/HomeTVSliderCell.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// The first argument of a tap is the tag the test gave the row with setTag, the second the item's
// index in the strip: a tap on the first banner of a row tagged 3 arrives as adsTapped(3, 0).
class MockDelegate : public QObject, public HomeVCProtocol {
public:
    MOCK_METHOD(void, productTapped, (int, int), (override));
    MOCK_METHOD(void, categoryTapped, (int, int), (override));
    MOCK_METHOD(void, sliderTapped, (int, int), (override));
    MOCK_METHOD(void, adsTapped, (int, int), (override));
    MOCK_METHOD(void, featuredTapped, (int, int), (override));
};

LinkItem link() {
    return LinkItem{QStringLiteral("DeepLinkSingle"), QStringLiteral("1"), {}};
}

// The index goes into the address, b0.png, b1.png and so on, so a test can tell which banner a
// cell was given.
QList<IndexItemAds> banners(int n) {
    QList<IndexItemAds> out;
    for (int i = 0; i < n; ++i)
        out.append(IndexItemAds{QStringLiteral("http://127.0.0.1:9/b%1.png").arg(i), link()});
    return out;
}

// An offer on sale, 4000 instead of 5000, that differs between calls by its end time alone. A test
// that needs an offer without a sale resets salePrice.
IndexItemFeatured offer(const QDateTime& end) {
    IndexItemFeatured f;
    f.id = 1;
    f.title = QStringLiteral("offer");
    f.thumbnail = QStringLiteral("http://127.0.0.1:9/o.png");
    f.regularPrice = ISQuantum::integer(5000);
    f.salePrice = ISQuantum::integer(4000);
    f.inStock = true;
    f.different.targetDate = end;
    f.currency = QStringLiteral("تومان");
    return f;
}

// A product without a sale price. With a null type the type field keeps its default;
// "simple_catalogue" makes the card show the catalogue text in place of a price.
IndexItemProductBox product(const char* type = nullptr) {
    IndexItemProductBox p;
    p.id = 1;
    p.title = QStringLiteral("product");
    p.thumbnail = QStringLiteral("http://127.0.0.1:9/p.png");
    p.inStock = true;
    p.regularPrice = ISQuantum::integer(1000);
    if (type)
        p.type = QString::fromLatin1(type);
    p.currency = QStringLiteral("تومان");
    return p;
}

// Shows one row cell in a window of the given width, as tall as its row.
class HomeCellsTest : public testing::Test {
protected:
    // The host owns the cell through the parent link, so tests need not delete it. Sizes are cut
    // to whole points: a height of 187.5 gives a cell 187 tall.
    template <class Cell> Cell* show(qreal height, qreal width = 375) {
        auto* cell = new Cell();
        cell->setParent(&host);
        host.resize(int(width), int(height));
        cell->setGeometry(0, 0, int(width), int(height));
        Driver::show(&host);
        // Qt does not show a child added to a parent that is already visible, which is the case
        // when a test calls show() a second time, so the cell is shown explicitly.
        cell->show();
        processEvents();
        return cell;
    }
    // Changes the application's layout direction and the stored "Direction" value together, so
    // that code reading either one gets the same answer.
    void direction(Qt::LayoutDirection dir) {
        QGuiApplication::setLayoutDirection(dir);
        env.defaults.setValue(QStringLiteral("Direction"), dir == Qt::RightToLeft
                                                               ? QStringLiteral("rtl")
                                                               : QStringLiteral("ltr"));
    }
    // Where the item shows in the strip (a mirrored strip starts scrolled to its right end).
    static QRectF frame(toolkit::CollectionView* view, int item) {
        // The layout gives content coordinates; taking off the scroll offset turns them into view
        // coordinates. An item at content x 8 in a strip scrolled by 300 shows at -292.
        return view->layoutFrameForItem(IndexPath{0, item}).translated(-view->contentOffset());
    }

    // Members are destroyed in reverse order: first the delegate, when gmock reports expected taps
    // that did not come, then the host with the cells it owns, and last the environment those
    // cells were built in.
    ScreenEnvironment env;
    QWidget host;
    MockDelegate delegate;
};

TEST_F(HomeCellsTest, SliderWrapsMirrorsAndReportsTaps) {
    auto* cell = show<HomeTVSliderCell>(187.5);
    toolkit::setTag(cell, 0);
    cell->delegate.set(&delegate);
    QList<IndexItemSlider> slides;
    for (int i = 0; i < 3; ++i)
        slides.append(IndexItemSlider{QStringLiteral("http://127.0.0.1:9/s%1.png").arg(i), link()});
    cell->setItem(slides);
    processEvents();

    EXPECT_TRUE(cell->pagerView->isInfinite());
    EXPECT_TRUE(cell->pageControl->showsDots());
    EXPECT_EQ(cell->pageControl->currentPage(), 0);
    // Right to left: pager and dots mirrored, the first dot the rightmost; the pictures upright.
    EXPECT_TRUE(cell->pagerView->isMirrored());
    EXPECT_TRUE(cell->pageControl->isMirrored());
    EXPECT_GT(cell->pageControl->dotCenter(0).x(), cell->pageControl->dotCenter(2).x());
    auto* page = static_cast<AnimatingPagerCell*>(cell->pagerView->cellForItem(0));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isContentMirrored());
    EXPECT_EQ(page->animatedImageView->contentMode(), toolkit::ImageView::ContentMode::ScaleToFill);
    // The cell is int(187.5) = 187 tall, so the dots take y 167 to 177 and leave 10 points under
    // them.
    EXPECT_EQ(cell->pageControl->geometry(), QRect(0, int(187.5) - 20, 375, 10));

    // Forward from the third page wraps to the first; the dots follow.
    cell->pagerView->scrollToItem(2, false);
    // The dots are read after the pager has settled, since they follow its position.
    ListDriver::settle();
    EXPECT_EQ(cell->pageControl->currentPage(), 2);
    ListDriver::swipe(cell->pagerView, ListDriver::Swipe::Right); // mirrored: the next page
    EXPECT_EQ(cell->pagerView->currentIndex(), 0);
    EXPECT_EQ(cell->pageControl->currentPage(), 0);

    cell->pagerView->scrollToItem(1, false);
    ListDriver::settle();
    // gmock needs the expectation in place before the tap that meets it. The 0 is the row's tag
    // and the 1 the page just scrolled to.
    EXPECT_CALL(delegate, sliderTapped(0, 1));
    EXPECT_TRUE(ListDriver::tapPage(cell->pagerView));

    // One slide: no wrap-around and no dots. Left to right: nothing mirrored.
    direction(Qt::LeftToRight);
    // The new direction is set before the items are, and the same cell must then drop the
    // wrap-around, the dots and the mirroring it had with three slides.
    cell->setItem({slides.first()});
    EXPECT_FALSE(cell->pagerView->isInfinite());
    EXPECT_FALSE(cell->pageControl->showsDots());
    EXPECT_FALSE(cell->pagerView->isMirrored());
    EXPECT_FALSE(cell->pageControl->isMirrored());
}

TEST_F(HomeCellsTest, AdsRowFitsOneOrTwoBannersAndMirrors) {
    auto* cell = show<HomeTVAdsCell>(150);
    toolkit::setTag(cell, 3);
    cell->delegate.set(&delegate);
    cell->setItem(banners(1));
    processEvents();
    // One banner fills the row inside margins of 8 at the sides and 5 above and below: 375 - 16 =
    // 359 by 150 - 10 = 140.
    EXPECT_EQ(frame(cell->collectionView, 0).size(), QSizeF(359, 140));

    cell->setItem(banners(3));
    processEvents();
    EXPECT_FALSE(cell->collectionView->isScrollEnabled());
    // Two banners share the same 359 points with a gap of 8 between them: (359 - 8) / 2 = 175.5.
    EXPECT_EQ(frame(cell->collectionView, 0).size(), QSizeF(175.5, 140));
    // Right to left: the first banner at the right edge, the second 8 points to its left, the
    // third beyond the strip's far edge.
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 0).right(), 375 - 8);
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 0).left() - frame(cell->collectionView, 1).right(),
                     8);
    // The first banner spans 191.5 to 367 and the second 8 to 183.5, so the third ends at 8 - 8 =
    // 0, outside the row. The 0.5 allows for rounding.
    EXPECT_LT(frame(cell->collectionView, 2).right(), 0.5);

    EXPECT_CALL(delegate, adsTapped(3, 0));
    EXPECT_TRUE(ListDriver::tapItem(cell->collectionView, IndexPath{0, 0}));
}

TEST_F(HomeCellsTest, ScrollingBannersAreTwiceAsWideAsTall) {
    direction(Qt::LeftToRight);
    auto* cell = show<HomeTVScrollAdsCell>(150);
    toolkit::setTag(cell, 3);
    cell->delegate.set(&delegate);
    cell->setItem(banners(3));
    processEvents();
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("HomeTVScrollAdsCell"));
    EXPECT_TRUE(cell->collectionView->isScrollEnabled());
    EXPECT_FALSE(cell->collectionView->showsHorizontalScrollIndicator());
    // The height is the row's 150 less 5 above and below, and the width twice that, 280. The row's
    // own width plays no part, so further banners run past the edge and the strip has to scroll.
    EXPECT_EQ(frame(cell->collectionView, 0), QRectF(8, 5, 280, 140));
    EXPECT_EQ(frame(cell->collectionView, 1).left(), 8 + 280 + 8);
    EXPECT_CALL(delegate, adsTapped(3, 0));
    EXPECT_TRUE(ListDriver::tapItem(cell->collectionView, IndexPath{0, 0}));
}

TEST_F(HomeCellsTest, BannerPicturesShowThePlaceholderForAnEmptyAddressAndOnReuse) {
    auto* cell = show<HomeTVAdsCell>(150);
    QList<IndexItemAds> list = banners(2);
    // The second banner loses its address while the first keeps b0.png, so one row holds both the
    // empty and the loading case.
    list[1].banner = QString();
    cell->setItem(list);
    processEvents();
    auto* empty = static_cast<HomeAdsCVCell*>(cell->collectionView->cellForItem(IndexPath{0, 1}));
    auto* loading = static_cast<HomeAdsCVCell*>(cell->collectionView->cellForItem(IndexPath{0, 0}));
    ASSERT_TRUE(empty && loading);
    // Compared as QImage, which compares pixels; QPixmap offers no such comparison.
    const QImage placeholder = Images::named(QStringLiteral("no_pic_korvana")).toImage();
    EXPECT_EQ(empty->imageView->image().toImage(), placeholder);
    EXPECT_FALSE(empty->imageView->isLoading());
    EXPECT_EQ(loading->imageView->imageUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/b0.png")));
    // Reuse has to end the load and bring the placeholder back, or the picture of the former
    // banner could turn up in a cell that now stands for another one.
    loading->prepareForReuse();
    EXPECT_FALSE(loading->imageView->isLoading());
    EXPECT_EQ(loading->imageView->image().toImage(), placeholder);
}

TEST_F(HomeCellsTest, ChipsAreAsWideAsTheirTitleAndNeverNarrowerThanTall) {
    auto* cell = show<HomeTVCategoryCell>(50);
    toolkit::setTag(cell, 4);
    cell->delegate.set(&delegate);
    const QString title = QStringLiteral("لوازم خانگی");
    QList<IndexItemCategory> list{{1, QString(), QStringLiteral("sub"), 0, {}},
                                  {2, title, QStringLiteral("sub"), 0, {}},
                                  {3, QStringLiteral("x"), QStringLiteral("sub"), 0, {}}};
    cell->setItem(list);
    processEvents();
    // The chip is 50 - 10 = 40 tall. An empty title would give a width of 0 + 20 = 20, so the
    // height takes over as the least width.
    EXPECT_EQ(frame(cell->collectionView, 0).size(), QSizeF(40, 40));
    // The title is measured in bold 12, the font the chip's width is reckoned with; a change of
    // font on one side alone breaks this check.
    const qreal titleWidth = QFontMetricsF(Fonts::bold(12)).horizontalAdvance(title);
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 1).width(), titleWidth + 20);
    auto* chip =
        static_cast<HomeCategoryCVCell*>(cell->collectionView->cellForItem(IndexPath{0, 1}));
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->label->text(), title);

    // The round ends are smooth: pixels along the curve blend the pill's colour into the white
    // behind it, and the corners stay white.
    QImage drawn(chip->size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    // With DrawChildren alone the widget's own window background is not painted, so the white
    // filled in above stays visible wherever the pill does not cover it.
    chip->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::white));
    // Halfway down, the round end reaches out to the chip's side, so a point 3 pixels in already
    // has the full pill colour.
    EXPECT_EQ(drawn.pixel(3, chip->height() / 2), HomeCategoryCVCell::pillColor().rgb());
    // The first 20 columns hold the left round end, whose radius is half the height of 40. Pixels
    // with a red value from 41 to 229 count as blended, which leaves white and near-white ones
    // out.
    int blended = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < 20; ++x)
            if (const int red = drawn.pixelColor(x, y).red(); red > 40 && red < 230)
                ++blended;
    EXPECT_GT(blended, 5);
    EXPECT_CALL(delegate, categoryTapped(4, 2));
    EXPECT_TRUE(ListDriver::tapItem(cell->collectionView, IndexPath{0, 2}));
}

TEST_F(HomeCellsTest, ThumbnailGridHasThreeColumnsAndTheStripScrolls) {
    direction(Qt::LeftToRight);
    // The grid is measured against the screen, 390 wide.
    const qreal w = (390 - 32) / 3.0;
    // Room for two rows, each a square picture with 25 points more below it, and three gaps of 8:
    // above, between and below.
    auto* cell = show<HomeTVCategoryThumbCell>(2 * 8 + (w + 25) * 2 + 8, 390);
    QList<IndexItemCategory> list;
    for (int i = 0; i < 4; ++i)
        list.append({quint64(i), QStringLiteral("c%1").arg(i), QStringLiteral("sub"), 0, {}});
    list[0].image = QStringLiteral("http://127.0.0.1:9/c.png");
    // False lays the items out as the fixed grid, true as the single scrolling strip tried further
    // down on the same cell.
    cell->configure(false, list);
    processEvents();
    EXPECT_FALSE(cell->collectionView->isScrollEnabled());
    EXPECT_EQ(frame(cell->collectionView, 0).topLeft(), QPointF(8, 8));
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 2).right(), 390 - 8);
    // Four items in three columns put the last one at the start of a second row, one item height
    // and one gap below the first: 8 + 119.33 + 25 + 8 = 160.33.
    EXPECT_EQ(frame(cell->collectionView, 3).topLeft(), QPointF(8, 8 + w + 25 + 8));

    // No picture: the placeholder and the title.
    auto* thumb =
        static_cast<HomeCategoryThumbCVCell*>(cell->collectionView->cellForItem(IndexPath{0, 1}));
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->label->text(), QStringLiteral("c1"));
    EXPECT_EQ(thumb->categoryImage->image().toImage(),
              Images::named(QStringLiteral("no_pic_korvana")).toImage());
    // The picture is a square as wide as the cell, which leaves the extra 25 points of the cell's
    // height under it.
    EXPECT_EQ(thumb->categoryImage->geometry(), QRect(0, 0, thumb->width(), thumb->width()));

    cell->setGeometry(0, 0, 390, int(w + 16 + 25));
    cell->configure(true, list);
    processEvents();
    EXPECT_TRUE(cell->collectionView->isScrollEnabled());
    // Strip items are 5 points narrower than grid columns and 5 shorter than grid items, about
    // 114.33 by 139.33, so the second one starts at 8 + 114.33 + 8 = 130.33.
    EXPECT_EQ(frame(cell->collectionView, 0), QRectF(8, 5.5, w - 5, w + 20));
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 1).left(), 8 + w - 5 + 8);
}

TEST_F(HomeCellsTest, OfferCardsCountDownWholeHoursAndStop) {
    auto* cell = show<HomeTVFeatureCell>(320);
    toolkit::setTag(cell, 2);
    cell->delegate.set(&delegate);
    const QDateTime now = env.clock->now();
    // The ends are reckoned from the environment's clock, not the system's, so the remaining times
    // are exact: 1 h 2 min 5 s, then 2 days 5 h 10 min 3 s, then 5 seconds ago.
    cell->setItem({offer(now.addSecs(3600 + 120 + 5)),
                   offer(now.addSecs(2 * 86400 + 5 * 3600 + 10 * 60 + 3)), offer(now.addSecs(-5))});
    // Without an icon of its own the section falls back to the built-in picture checked below.
    cell->setIcon(std::nullopt);
    processEvents();

    // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place, so it does tell
    // 170.000001 from 170: the first card has to be wider by that trifle and the others not.
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 0).width(), 170.000001);
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 1).width(), 170);
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 0).left() - frame(cell->collectionView, 1).right(),
                     20);
    // The strip starts where the section picture ends, 18 + 30 = 48, and keeps 10 points free
    // below its cards.
    EXPECT_EQ(cell->collectionView->geometry().top(), 48);
    EXPECT_EQ(frame(cell->collectionView, 0).height(), 320 - 48 - 10);
    // Right to left: the section picture at the right.
    EXPECT_EQ(cell->featureImageView->geometry(), QRect(375 - 8 - 160, 18, 160, 30));
    EXPECT_EQ(cell->featureImageView->image().toImage(),
              Images::named(QStringLiteral("amazing_pic_png")).toImage());

    auto card = [&](int i) {
        return static_cast<HomeFeatureCVCell*>(cell->collectionView->cellForItem(IndexPath{0, i}));
    };
    auto shown = [&](int i) -> QString {
        HomeFeatureCVCell* c = card(i);
        return c->hourLabel->text() + c->firstColon->text() + c->minuteLabel->text() +
               c->secondColon->text() + c->secondLabel->text();
    };
    // Two cards and their gap take 170 + 20 + 170 = 360 of the 375 points, and a third would start
    // after another gap, at 380 or beyond. So the texts of the first two alone are read.
    ASSERT_TRUE(card(0) && card(1));
    EXPECT_EQ(shown(0), QStringLiteral("01:02:05"));
    // Days are folded into the hours: 2 * 24 + 5 = 53.
    EXPECT_EQ(shown(1), QStringLiteral("53:10:03"));
    // Hours, minutes, seconds from left to right, also in right-to-left layout.
    EXPECT_LT(card(0)->hourLabel->x(), card(0)->minuteLabel->x());
    EXPECT_LT(card(0)->minuteLabel->x(), card(0)->secondLabel->x());
    env.clock->advance(1000);
    EXPECT_EQ(shown(0), QStringLiteral("01:02:04"));

    // Setting an offer twice leaves one countdown.
    const int pending = env.clock->pendingCount();
    card(0)->setItem(offer(now.addSecs(60)));
    card(0)->setItem(offer(now.addSecs(60)));
    EXPECT_EQ(env.clock->pendingCount(), pending);

    EXPECT_CALL(delegate, featuredTapped(2, 0));
    EXPECT_TRUE(ListDriver::tapItem(cell->collectionView, IndexPath{0, 0}));
}

TEST_F(HomeCellsTest, AnEndedOfferShowsZeroAndItsTimerStopsAtTheFirstTick) {
    auto* cell = show<HomeTVFeatureCell>(320);
    cell->setItem({offer(env.clock->now().addSecs(-5))});
    processEvents();
    auto* card =
        static_cast<HomeFeatureCVCell*>(cell->collectionView->cellForItem(IndexPath{0, 0}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->hourLabel->text() + card->minuteLabel->text() + card->secondLabel->text(),
              QStringLiteral("000000"));
    // Setting the offer still starts a countdown; its first tick stops it.
    EXPECT_TRUE(card->timer.isActive());
    env.clock->advance(1000);
    EXPECT_FALSE(card->timer.isActive());

    // One second left: a tick later it reads zero and stops.
    card->setItem(offer(env.clock->now().addSecs(1)));
    EXPECT_TRUE(card->timer.isActive());
    env.clock->advance(1000);
    EXPECT_EQ(card->secondLabel->text(), QStringLiteral("00"));
    EXPECT_FALSE(card->timer.isActive());
}

TEST_F(HomeCellsTest, OfferCardPricesSitCentredInTheirHalves) {
    QWidget parent;
    HomeFeatureCVCell card(&parent);
    card.resize(170, 262);
    const auto centred = [](const QLabel* label) {
        // The mask takes the vertical flags out of the alignment, so that they cannot make the
        // comparison fail.
        return (label->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    };

    IndexItemFeatured sale = offer(env.clock->now().addSecs(60));
    card.setItem(sale);
    // With a sale: the struck regular price in the narrow part, the sale price beside it.
    EXPECT_TRUE(card.oldPrice->text().contains(QStringLiteral("line-through")));
    EXPECT_FALSE(card.newPrice->text().isEmpty());
    EXPECT_TRUE(centred(card.oldPrice));
    EXPECT_TRUE(centred(card.newPrice));
    // The struck price gets 40 percent of the card's width: int(170 * 0.4) = 68 points, from x 8
    // to 75.
    EXPECT_EQ(card.oldPrice->geometry(), QRect(8, 204, int(170 * 0.4), 25));
    // QRect::right() is the last column inside the rectangle, left + width - 1. The sale price
    // therefore starts at 75 + 1 = 76 and ends at 161, which leaves the margin of 8.
    EXPECT_EQ(card.newPrice->geometry().left(), card.oldPrice->geometry().right() + 1);
    EXPECT_EQ(card.newPrice->geometry().right(), 170 - 8 - 1);

    // A very long sale price ends in an ellipsis inside its own part of the line.
    const auto shownWidth = [](const QLabel* label) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        return document.idealWidth();
    };
    sale.salePrice = ISQuantum::integer(123456789012345678);
    card.setItem(sale);
    EXPECT_TRUE(card.newPrice->text().contains(QChar(0x2026)));
    EXPECT_LE(shownWidth(card.newPrice), card.newPrice->width());
    EXPECT_LE(shownWidth(card.oldPrice), card.oldPrice->width());
    EXPECT_FALSE(Driver::saveScreenshot(&card, QStringLiteral("home_offer_long_price")).isEmpty());

    // Without a sale the one price keeps the whole line.
    sale.salePrice.reset();
    card.setItem(sale);
    EXPECT_FALSE(card.oldPrice->text().contains(QStringLiteral("line-through")));
    EXPECT_TRUE(card.newPrice->text().isEmpty());
    EXPECT_TRUE(centred(card.oldPrice));
    EXPECT_EQ(card.oldPrice->geometry(), QRect(8, 204, 170 - 16, 25));
    EXPECT_FALSE(card.oldPrice->text().contains(QChar(0x2026)));
}

TEST_F(HomeCellsTest, ProductBoxTitleButtonAndCards) {
    auto* cell = show<HomeTVProductBoxCell>(314);
    toolkit::setTag(cell, 4);
    cell->delegate.set(&delegate);
    cell->setItem({product(), product(), product("simple_catalogue")});
    processEvents();
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 0).width(), 170.000001);
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 2).width(), 170);
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 0).left() - frame(cell->collectionView, 1).right(),
                     10);
    EXPECT_DOUBLE_EQ(frame(cell->collectionView, 0).right(), 375 - 8);
    // The title line takes 15 + 35 = 50 points at the top and 10 stay free at the bottom, which
    // leaves 254, the card height the price tests below also use.
    EXPECT_EQ(frame(cell->collectionView, 0).height(), 314 - 50 - 10);

    // What decides is the kind of the id, not its value: either boolean hides the button, and a
    // string shows it even when it is empty.
    const struct {
        BSQuantum id;
        bool shown;
    } ids[] = {{BSQuantum::boolean(false), false},
               {BSQuantum::boolean(true), false},
               {BSQuantum::string(QString()), true},
               {BSQuantum::string(QStringLiteral("37")), true}};
    for (const auto& c : ids) {
        cell->setCategory({c.id, QStringLiteral("پرفروش")});
        // isHidden() reads the button's own flag, so the result does not depend on whether its
        // parents are on the screen.
        EXPECT_EQ(!cell->moreButton->isHidden(), c.shown);
    }
    // The loop above has left a title behind; a category without one must clear it.
    cell->setCategory({BSQuantum::string(QStringLiteral("1")), std::nullopt});
    EXPECT_TRUE(cell->titleLabel->text().isEmpty());

    // Right to left: the button at the left edge, the title from 8 inside the right edge to it.
    EXPECT_EQ(cell->moreButton->geometry(), QRect(0, 15, 100, 35));
    EXPECT_EQ(cell->titleLabel->geometry(), QRect(100, 15, 375 - 100 - 8, 35));
    direction(Qt::LeftToRight);
    // Changing the application's direction is not relied on for a cell that already exists: its
    // own direction is set too, and the events are processed so that it lays itself out again.
    cell->setLayoutDirection(Qt::LeftToRight);
    processEvents();
    EXPECT_EQ(cell->moreButton->geometry(), QRect(375 - 100, 15, 100, 35));
    EXPECT_EQ(cell->titleLabel->geometry(), QRect(8, 15, 375 - 100 - 8, 35));

    // A reused row keeps no title of the block it showed before.
    cell->setCategory({BSQuantum::boolean(false), QStringLiteral("old")});
    cell->prepareForReuse();
    EXPECT_TRUE(cell->titleLabel->text().isEmpty());
    EXPECT_FALSE(cell->moreButton->isHidden());

    // Reuse has left the tag, the delegate and the cards in place, so the tap on the catalogue
    // product still arrives with tag 4 and index 2.
    EXPECT_CALL(delegate, productTapped(4, 2));
    EXPECT_TRUE(ListDriver::tapItem(cell->collectionView, IndexPath{0, 2}));
}

TEST_F(HomeCellsTest, AReusedProductStripStartsAtItsFirstCard) {
    for (const Qt::LayoutDirection dir : {Qt::RightToLeft, Qt::LeftToRight}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
        direction(dir);
        auto* cell = show<HomeTVProductBoxCell>(314);
        cell->setLayoutDirection(dir);
        // Eight cards need 8 * 170 + 7 * 10 + 16 = 1446 points, far more than 375, so there is
        // room to scroll by 300.
        cell->setItem(QList<IndexItemProductBox>(8, product()));
        processEvents();
        const QRectF first = frame(cell->collectionView, 0);
        // Further cards lie towards the trailing edge.
        ListDriver::scroll(cell->collectionView, QPointF(dir == Qt::RightToLeft ? -300 : 300, 0));
        // Without this check the test would also pass on a strip that had not moved at all.
        ASSERT_NE(frame(cell->collectionView, 0), first) << "the strip did not scroll";

        cell->prepareForReuse();
        // Fewer cards than before, so the content shrinks to 906 points. A mirrored strip starts
        // at its right end, and that offset drops from 1446 - 375 = 1071 to 906 - 375 = 531;
        // keeping the old offset would misplace the first card.
        cell->setItem(QList<IndexItemProductBox>(5, product()));
        processEvents();
        EXPECT_EQ(frame(cell->collectionView, 0), first);
        // The host outlives the loop turn, so the cell is removed before the next direction puts a
        // new one in the same place.
        delete cell;
    }
}

// Numbers around a Persian joining word must keep their reading order on screen in an English
// layout too, as the label lays the text out.
TEST_F(HomeCellsTest, APriceRangeReadsInOrderInBothDirections) {
    for (const Qt::LayoutDirection dir : {Qt::RightToLeft, Qt::LeftToRight}) {
        for (const QString& label : {QStringLiteral("Toman"), QStringLiteral("تومان")}) {
            SCOPED_TRACE((dir == Qt::RightToLeft ? "rtl " : "ltr ") + label.toStdString());
            direction(dir);
            // The product carries its own currency, but the label looked for in the text is this
            // stored one, which must be set before setItem builds the price.
            env.defaults.setValue(QStringLiteral("Currency"), label);
            QWidget parent;
            parent.setLayoutDirection(dir);
            HomeProductBoxCVCell card(&parent);
            card.resize(250, 254);
            IndexItemProductBox range = product();
            // A range comes as a string, not as a number, and the card must still group the digits
            // of both ends: 1500000 is looked for below as 1,500,000.
            range.regularPrice = ISQuantum::string(QStringLiteral("1500000 تا 2100000"));
            card.setItem(range);
            // The screenshot names tell the directions apart but not the labels, so a second label
            // would use the same names again.
            if (label == u"Toman") {
                const QString shot = dir == Qt::RightToLeft ? QStringLiteral("home_range_card_rtl")
                                                            : QStringLiteral("home_range_card_ltr");
                EXPECT_FALSE(Driver::saveScreenshot(&card, shot).isEmpty());
            }

            // The text as the label's document lays it out, in the label's direction.
            QTextDocument document;
            document.setDefaultFont(card.bottomPrice->font());
            QTextOption option;
            option.setTextDirection(card.bottomPrice->layoutDirection());
            document.setDefaultTextOption(option);
            document.setHtml(card.bottomPrice->text());
            // Wide enough to keep the price on one line; x positions from different lines could
            // not be compared.
            document.setTextWidth(1000);
            (void)document.size(); // lays the document out
            const QString text = document.toPlainText();
            const QTextBlock block = document.begin();
            ASSERT_TRUE(block.layout() && block.layout()->lineCount() == 1);
            const QTextLine line = block.layout()->lineAt(0);
            auto centre = [&](const QString& piece) {
                const int at = int(text.indexOf(piece));
                EXPECT_GE(at, 0) << piece.toStdString();
                // The mean of the x positions at both ends of the piece. In a right-to-left run
                // the start lies to the right of the end, and the mean is the same either way.
                return (line.cursorToX(at) + line.cursorToX(at + int(piece.size()))) / 2;
            };
            QList<qreal> xs;
            for (const QString& piece : {QStringLiteral("1,500,000"), QStringLiteral("تا"),
                                         QStringLiteral("2,100,000"), label})
                xs.append(centre(piece));
            // The pieces are listed in reading order, so their centres must grow from one to the
            // next in a left-to-right layout and shrink in a right-to-left one.
            for (int i = 1; i < xs.size(); ++i) {
                if (dir == Qt::LeftToRight)
                    EXPECT_LT(xs[i - 1], xs[i]) << i;
                else
                    EXPECT_GT(xs[i - 1], xs[i]) << i;
            }
        }
    }
}

TEST_F(HomeCellsTest, ProductCardPrices) {
    QWidget parent;
    HomeProductBoxCVCell card(&parent);
    card.resize(170, 254);
    card.setItem(product("simple_catalogue"));
    EXPECT_TRUE(card.topPrice->text().isEmpty());
    EXPECT_EQ(card.bottomPrice->text(), HomeProductBoxCVCell::catalogueText);

    IndexItemProductBox sale = product();
    sale.salePrice = ISQuantum::integer(800);
    card.setItem(sale);
    // With a sale the card uses both lines: 800 on top, and the regular 1000 struck through at the
    // bottom.
    EXPECT_FALSE(card.topPrice->text().isEmpty());
    EXPECT_NE(card.bottomPrice->text(), HomeProductBoxCVCell::catalogueText);
    EXPECT_TRUE(card.bottomPrice->text().contains(QStringLiteral("line-through")));
    // The sale price is set in the price font, as the struck price under it.
    EXPECT_EQ(card.topPrice->font(), Fonts::bold(12));
    EXPECT_EQ(card.bottomPrice->font(), Fonts::bold(12));

    // The same card goes back to a product without a sale, so the sale price of the product before
    // must be gone from the top line.
    card.setItem(product());
    EXPECT_TRUE(card.topPrice->text().isEmpty());
    EXPECT_FALSE(card.bottomPrice->text().isEmpty());

    // Spaces and Persian letters are encoded; an escape already there is kept.
    IndexItemProductBox named = product();
    named.thumbnail = QStringLiteral("http://127.0.0.1:9/کتاب 1%20b.png");
    card.setItem(named);
    // FullyEncoded is needed to see the escapes, as the default form of toString() shows some of
    // them decoded. The space becomes %20, and the %20 already there must not turn into %2520.
    EXPECT_EQ(card.productImage->imageUrl().toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:9/%DA%A9%D8%AA%D8%A7%D8%A8%201%20b.png"));
}

TEST_F(HomeCellsTest, ARowWithoutDelegateIgnoresTaps) {
    auto* cell = show<HomeTVAdsCell>(150);
    cell->setItem(banners(1));
    processEvents();
    EXPECT_CALL(delegate, adsTapped(testing::_, testing::_)).Times(0);
    // The tap itself lands, so tapItem returns true; the cell must cope with having no delegate to
    // pass it on to.
    EXPECT_TRUE(ListDriver::tapItem(cell->collectionView, IndexPath{0, 0}));
}

} // namespace
