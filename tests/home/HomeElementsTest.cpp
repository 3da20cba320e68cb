/*
 * Checks how loosely filled home blocks become complete records, and how offers are dated and
 * counted down. Small builders make a valid element; the tests then change or remove chosen fields
 * and see whether HomeElements returns a record or nothing. Offer tests pass in a fixed time and
 * follow it into the block itself, where later calls find it again. Countdown is tested apart, on
 * plain pairs of times.
 */
#include "home/HomeElements.h"

#include "base/Countdown.h"

#include <gtest/gtest.h>
#include <limits>

using namespace korvana;

namespace {

// A 31st makes adding a month run into a shorter one, and UTC keeps daylight saving out of the
// sums.
const QDateTime kNow(QDate(2026, 1, 31), QTime(12, 0), Qt::UTC);

LinkItem someLink() {
    return LinkItem{QStringLiteral("DeepLinkSingle"), QStringLiteral("5"), {}};
}

IndexItemDataHomeData categoryElement() {
    IndexItemDataHomeData e;
    e.id = 7;
    e.title = QStringLiteral("کتاب");
    e.archiveBrowse = QStringLiteral("sub");
    e.parent = LLSQuantum::longValue(3);
    return e;
}

// The six amounts run from years down to seconds, so only the fourth, hours, is set; the empty
// last field means no end date has been worked out yet.
IndexItemDataHomeData offerElement(qint64 hours) {
    IndexItemDataHomeData e;
    e.id = 11;
    e.title = QStringLiteral("offer");
    e.thumbnail = QStringLiteral("https://x.example/p.png");
    e.inStock = true;
    e.currency = QStringLiteral("تومان");
    e.regularPrice = ISQuantum::integer(1000);
    e.different = IndexItemFeaturedDifferent{0, 0, 0, hours, 0, 0, std::nullopt};
    return e;
}

IndexItemDataHome blockOf(const char* type, QList<IndexItemDataHomeData> data) {
    IndexItemDataHome b;
    b.type = QString::fromUtf8(type);
    b.data = std::move(data);
    return b;
}

TEST(HomeElements, CategoryTakesItsParentFromANumberOrDecimalText) {
    auto e = categoryElement();
    e.title.reset();
    e.parent = LLSQuantum::string(QStringLiteral("12"));
    const auto c = HomeElements::category(e);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parent, 12);
    EXPECT_EQ(c->title, QString()); // an absent title is the empty text
    EXPECT_EQ(c->id, 7u);

    // In turn: a trailing letter, no digits, a leading space, and a number too big for 64 bits.
    // The other fields are those that just succeeded, so the parent alone causes the refusal.
    for (const char* bad : {"12a", "", " 12", "99999999999999999999"}) {
        e.parent = LLSQuantum::string(QString::fromUtf8(bad));
        EXPECT_FALSE(HomeElements::category(e)) << bad;
    }
    // Start again from a full element, or the bad parent left by the loop would hide the effect of
    // the missing field.
    e = categoryElement();
    e.archiveBrowse.reset();
    EXPECT_FALSE(HomeElements::category(e));
}

TEST(HomeElements, RecordsNeedTheirRequiredFields) {
    IndexItemDataHomeData slide;
    slide.image = QStringLiteral("a.png");
    EXPECT_FALSE(HomeElements::slider(slide));
    slide.link = someLink();
    EXPECT_TRUE(HomeElements::slider(slide));

    IndexItemDataHomeData banner;
    banner.link = someLink();
    EXPECT_FALSE(HomeElements::ads(banner));
    // Present but empty is enough: the check is for a missing value, not for empty text.
    banner.banner = QString();
    EXPECT_TRUE(HomeElements::ads(banner));

    IndexItemDataHomeData product = offerElement(1);
    product.different.reset();
    product.type = QStringLiteral("simple_catalogue");
    const auto box = HomeElements::productBox(product);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->type, QStringLiteral("simple_catalogue"));
    EXPECT_EQ(box->regularPrice, ISQuantum::integer(1000));
    product.inStock.reset();
    EXPECT_FALSE(HomeElements::productBox(product));
}

TEST(HomeElements, ABlockIsBuiltWholeOrNotAtAll) {
    auto good = categoryElement();
    auto bad = categoryElement();
    bad.id.reset();
    EXPECT_EQ(HomeElements::categories(blockOf("categories", {good, good}))->size(), 2);
    EXPECT_FALSE(HomeElements::categories(blockOf("categories", {good, bad})));
    EXPECT_FALSE(HomeElements::categories(blockOf("categories", {})));

    IndexItemDataHome scroll = blockOf("categories", {good, bad});
    scroll.showtype = QStringLiteral("scrollButtons");
    EXPECT_FALSE(HomeElements::canBuild(scroll));
    scroll.data = QList{good};
    EXPECT_TRUE(HomeElements::canBuild(scroll));
    // The element is the one that just passed, so the block's type decides here.
    EXPECT_FALSE(HomeElements::canBuild(blockOf("video", {good})));
}

TEST(HomeElements, OffersGetTargetDatesOnceAndKeepThem) {
    IndexItemDataHome block = blockOf("featured", {offerElement(1), offerElement(5)});
    const auto first = HomeElements::featuredRecords(block, kNow);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at(0).different.targetDate, kNow.addSecs(3600));
    EXPECT_EQ(first->at(1).different.targetDate, kNow.addSecs(5 * 3600));
    // Stored in the block: a later display keeps counting to the same end.
    EXPECT_EQ((*block.data)[1].different->targetDate, kNow.addSecs(5 * 3600));
    // Ten minutes later the first offer still ends at 13:00; counting afresh from the new time
    // would give 13:10.
    const auto again = HomeElements::featuredRecords(block, kNow.addSecs(600));
    EXPECT_EQ(again->at(0).different.targetDate, kNow.addSecs(3600));
}

// The good offer stands first, so storing dates while walking the list would already have marked
// it when the second fails. All dates must be known before one is written.
TEST(HomeElements, AnOfferThatCannotBeDatedLeavesTheBlockUntouched) {
    auto huge = offerElement(0);
    huge.different->years = std::numeric_limits<qint64>::max();
    IndexItemDataHome block = blockOf("featured", {offerElement(1), huge});
    EXPECT_FALSE(HomeElements::featuredRecords(block, kNow));
    EXPECT_FALSE((*block.data)[0].different->targetDate);
}

TEST(HomeElements, TargetDateAddsEachAmountInTurn) {
    // Calendar arithmetic: 31 January plus one month is the end of February.
    IndexItemFeaturedDifferent d{0, 1, 0, 0, 0, 0, std::nullopt};
    EXPECT_EQ(HomeElements::targetDate(d, kNow),
              QDateTime(QDate(2026, 2, 28), QTime(12, 0), Qt::UTC));
    // One year gives 31 January 2027, two days more 2 February, and 3:04:05 after noon is
    // 15:04:05.
    d = {1, 0, 2, 3, 4, 5, std::nullopt};
    EXPECT_EQ(HomeElements::targetDate(d, kNow),
              QDateTime(QDate(2027, 2, 2), QTime(15, 4, 5), Qt::UTC));
    // Amounts are not wrapped: 90 minutes are an hour and a half.
    d = {0, 0, 0, 0, 90, -30, std::nullopt};
    EXPECT_EQ(HomeElements::targetDate(d, kNow), kNow.addSecs(90 * 60 - 30));
    // Turned into seconds, this many hours overflows 64 bits, and the result must be empty rather
    // than a wrapped date.
    d = {0, 0, 0, std::numeric_limits<qint64>::max(), 0, 0, std::nullopt};
    EXPECT_FALSE(HomeElements::targetDate(d, kNow));
}

// Hours are not cut at 24: 2 days and 5 hours show as 2 * 24 + 5 = 53. An end in the past stays at
// zero.
TEST(HomeElements, CountdownShowsWholeHoursDaysIncluded) {
    const struct {
        const char* name;
        qint64 secondsLeft;
        Countdown shown;
    } cases[] = {
        {"1h 2m 5s", 3600 + 120 + 5, {1, 2, 5}},
        {"2d 5h 10m 3s", 2 * 86400 + 5 * 3600 + 10 * 60 + 3, {53, 10, 3}},
        {"exactly one day", 86400, {24, 0, 0}},
        {"one second", 1, {0, 0, 1}},
        {"ended", 0, {0, 0, 0}},
        {"passed", -50, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Countdown::until(kNow, kNow.addSecs(c.secondsLeft)), c.shown) << c.name;
    EXPECT_TRUE(Countdown::until(kNow, std::nullopt).finished());
    EXPECT_FALSE(Countdown::until(kNow, kNow.addSecs(86400)).finished());

    EXPECT_EQ(Countdown::twoDigits(0), QStringLiteral("00"));
    EXPECT_EQ(Countdown::twoDigits(5), QStringLiteral("05"));
    EXPECT_EQ(Countdown::twoDigits(53), QStringLiteral("53"));
    // Two digits is a minimum width; larger numbers are not cut.
    EXPECT_EQ(Countdown::twoDigits(120), QStringLiteral("120"));
}

} // namespace
