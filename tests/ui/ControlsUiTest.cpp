/*
 * Exercises small widgets and helpers on their own: hex colours, closures attached to buttons, a
 * list cell with a spinner, label insets, the direction of a text field and price markup. Expected
 * sizes come from a plain QLabel or from fixed cell sizes, so they do not depend on the installed
 * fonts. The text field test changes the standard user defaults and the application's layout
 * direction, which are shared by the whole process, and resets both at its end.
 */
#include "Driver.h"
#include "base/TextTable.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"
#include "toolkit/Button.h"
#include "toolkit/SpinnerView.h"
#include "toolkit/View.h"
#include "ui/AddressDropdownCell.h"
#include "ui/AnimatedTextField.h"
#include "ui/ClosureSleeve.h"
#include "ui/Colors.h"
#include "ui/InsetLabel.h"
#include "ui/LoadingCVCell.h"
#include "ui/Overlays.h"
#include "ui/PriceLabel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace korvana;
using korvana::test::Driver;

namespace {

TEST(ColorsTest, HexTexts) {
    struct Case {
        const char* text;
        int r, g, b;
    };
    // Outer whitespace and one leading # are dropped, then exactly six characters must remain, or
    // the result is grey 128. Those six are read as one number up to the first character that is
    // not a hex digit. So 12345G gives 0x12345, which is 01 23 45, and 0X12AB is taken as a
    // prefixed 0x12AB, which is 00 12 AB. ##0A800 keeps one #, has six characters but no number,
    // and gives black.
    const Case cases[] = {
        {"#0A8000", 10, 128, 0},     {"0a8000", 10, 128, 0},       {"  #0a8000\n", 10, 128, 0},
        {"\t0A8000 ", 10, 128, 0},   {"#FFF", 128, 128, 128},      {"", 128, 128, 128},
        {"#0A80001", 128, 128, 128}, {"12345G", 0x01, 0x23, 0x45}, {"GGGGGG", 0, 0, 0},
        {"0X12AB", 0, 0x12, 0xAB},   {"##0A800", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Adds the input text to a failure message, as the checks in the loop are the same for
        // each case.
        SCOPED_TRACE(c.text);
        const QColor color = colorFromHex(QString::fromUtf8(c.text));
        EXPECT_EQ(color.red(), c.r);
        EXPECT_EQ(color.green(), c.g);
        EXPECT_EQ(color.blue(), c.b);
        // The colour is opaque even for texts that could not be read.
        EXPECT_EQ(color.alpha(), 255);
    }
    EXPECT_EQ(appGreenColor(), QColor::fromRgbF(0.04f, 0.5f, 0.0f));
    EXPECT_EQ(appRedColor().alpha(), 255);
}

TEST(ClosureSleeveTest, RunsAtEveryTapAndSurvivesRemovingItsOwnControl) {
    platform::ScopedVirtualClock clock;
    auto window = std::make_unique<QWidget>();
    window->resize(200, 200);
    auto* holder = new QWidget(window.get());
    holder->setGeometry(0, 0, 200, 200);
    auto* button = new toolkit::Button(QStringLiteral("tap"), holder);
    button->setGeometry(10, 10, 80, 30);
    // Watches the sleeve without owning it, so the end of the test can see when it is deleted.
    QPointer<ClosureSleeve> sleeve;
    int runs = 0;
    bool ranToEnd = false;
    sleeve = ClosureSleeve::attach(button, [&] {
        ++runs;
        // The first tap just counts; the second one removes the parent of the button whose action
        // is running.
        if (runs == 2) {
            // The control's own parent goes away mid-action.
            removeFromSuperview(holder);
            // Reached only if the closure carries on after the removal, so the button and its
            // sleeve must not take the running action down with them.
            ranToEnd = true;
        }
    });
    // The button owns the sleeve as its Qt parent, so callers have nothing to delete.
    EXPECT_EQ(sleeve->parent(), button);
    Driver::show(window.get());
    Driver::tap(button);
    EXPECT_EQ(runs, 1);
    Driver::tap(button);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(ranToEnd);
    Driver::flush();
    EXPECT_TRUE(sleeve.isNull()); // went with its control
}

class LoadingCVCellTest : public ::testing::Test {
protected:
    platform::ScopedVirtualClock clock;
    std::unique_ptr<LoadingCVCell> cell = std::make_unique<LoadingCVCell>();
    int spinners() const {
        int n = 0;
        // A removed spinner can stay in the child tree until its deletion, so those marked as
        // removed are left out. A spinner without that property counts, because an unset property
        // reads as false.
        for (auto* s : cell->contentView()->findChildren<toolkit::SpinnerView*>())
            n += toolkit::tag(s) == loadingViewTag && !s->property("korvanaRemoved").toBool();
        return n;
    }
};

TEST_F(LoadingCVCellTest, ShowsSeeMoreThenOneSpinnerAndComesBackFromReuseWithoutIt) {
    cell->resize(390, 50);
    Driver::show(cell.get());
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("LoadingCVCell"));
    EXPECT_EQ(cell->label->text(), localizedText(QStringLiteral("seemore")));
    EXPECT_EQ(cell->label->geometry(), QRect(0, 0, 390, 50));
    // An optional flag: a new cell has no loading state at all, which is different from false.
    EXPECT_FALSE(cell->isLoading.has_value());

    cell->showLoading();
    // The repeated call must not stack a second spinner on the first.
    cell->showLoading();
    EXPECT_EQ(spinners(), 1);
    EXPECT_TRUE(cell->label->isHidden());
    auto* s = qobject_cast<toolkit::SpinnerView*>(
        toolkit::viewWithTag(cell->contentView(), loadingViewTag));
    // The cast gives null if nothing has the tag or the tagged view is of another type; the test
    // stops here before using it.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size(), QSize(30, 30));
    EXPECT_EQ(s->color(), appGrayColor());
    // A 30 by 30 spinner in a 390 by 50 cell starts at 180, 10, so its centre is 195, 25. QRectF
    // is used because the centre of an integer QRect would come out as 194, 24.
    EXPECT_EQ(QRectF(s->geometry()).center(), QPointF(195, 25));

    cell->prepareForReuse();
    EXPECT_EQ(spinners(), 0);
    // The list shows the label again when it fills the cell.
    EXPECT_TRUE(cell->label->isHidden());
}

TEST(InsetLabelTest, InsetsGrowSizesAndMoveTheText) {
    QLabel plain(QStringLiteral("مشاهده موارد بیشتر"));
    InsetLabel zero(plain.text());
    EXPECT_EQ(zero.sizeHint(), plain.sizeHint());
    EXPECT_EQ(zero.intrinsicContentSize(), plain.sizeHint());

    struct Case {
        qreal top, left, bottom, right;
    };
    // The second case has four different values, so a mixed-up side would show. It grows the label
    // by 2 + 10 = 12 in width and 4 + 6 = 10 in height.
    for (const Case c : {Case{0, 8, 0, 8}, Case{4, 2, 6, 10}}) {
        InsetLabel label(plain.text());
        label.setTopInset(c.top);
        label.setLeftInset(c.left);
        label.setBottomInset(c.bottom);
        label.setRightInset(c.right);
        const QSize grow(int(c.left + c.right), int(c.top + c.bottom));
        EXPECT_EQ(label.intrinsicContentSize(), plain.sizeHint() + grow);
        EXPECT_EQ(label.sizeThatFits(QSize(500, 100)), plain.sizeHint() + grow);
        label.resize(label.sizeHint());
        // At its hinted size the label leaves the text exactly the plain label's size, moved by
        // the left and top insets.
        EXPECT_EQ(label.contentsRect(), QRect(int(c.left), int(c.top), plain.sizeHint().width(),
                                              plain.sizeHint().height()));
    }

    // Wrapping text fits the width it is given, and still grows by the insets.
    InsetLabel wrapped(QStringLiteral("یک متن بلند که باید در چند خط بشکند ").repeated(3));
    wrapped.setWordWrap(true);
    wrapped.setLeftInset(8);
    wrapped.setRightInset(8);
    wrapped.setTopInset(5);
    QLabel plainWrapped(wrapped.text());
    plainWrapped.setWordWrap(true);
    const QSize fits = wrapped.sizeThatFits(QSize(150, 1000));
    // The side insets take 8 + 8 = 16 from the width, so the text wraps in what is left. The
    // height grows by the top inset of 5, as no bottom inset was set.
    EXPECT_EQ(fits.height(), plainWrapped.heightForWidth(fits.width() - 16) + 5);
    // The given width limits the text, and the side insets may come on top of it, so up to 166 is
    // accepted.
    EXPECT_LE(fits.width(), 150 + 16);
}

TEST(AnimatedTextFieldTest, AppLookAndTitleDirectionFollowTheWidgetNotTheStoredLanguage) {
    platform::MemoryUserDefaults defaults;
    platform::UserDefaults::setStandard(&defaults);
    // The stored direction says the opposite of the widget's: the widget wins.
    struct Case {
        Qt::LayoutDirection app;
        // Empty means that the parent sets no direction of its own and follows the application.
        std::optional<Qt::LayoutDirection> parent;
        const char* stored;
        Qt::LayoutDirection title;
    };
    // In the last case both the application and the stored value say right to left, so only the
    // parent can explain the expected result.
    for (const Case& c : {Case{Qt::RightToLeft, std::nullopt, "ltr", Qt::RightToLeft},
                          Case{Qt::LeftToRight, std::nullopt, "rtl", Qt::LeftToRight},
                          Case{Qt::RightToLeft, Qt::LeftToRight, "rtl", Qt::LeftToRight}}) {
        defaults.setValue(QStringLiteral("Direction"), QString::fromLatin1(c.stored));
        // Set before the parent is built, so that a parent without its own direction starts with
        // this one.
        QGuiApplication::setLayoutDirection(c.app);
        QWidget parent;
        if (c.parent)
            parent.setLayoutDirection(*c.parent);
        // Owned by the parent, which is destroyed at the end of each round.
        auto* field = new AnimatedTextField(&parent);
        EXPECT_EQ(field->titleDirection(), c.title) << c.stored;
        EXPECT_EQ(field->textColor(), appGrayColor());
        EXPECT_EQ(field->font().pixelSize(), 15);
        EXPECT_EQ(field->keyboardType(), toolkit::TextField::KeyboardType::Default);
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    AnimatedTextField framed(QRect(10, 20, 200, 50), nullptr);
    EXPECT_EQ(framed.geometry(), QRect(10, 20, 200, 50));
    // The defaults object is local, so the global pointer to it has to be cleared before it goes
    // out of scope.
    platform::UserDefaults::setStandard(nullptr);
}

TEST(AddressDropdownCellTest, RowFromLayoutFileShowsOneOption) {
    AddressDropdownCell cell;
    // The checks below go through this pointer, so a missing label ends the test here.
    ASSERT_NE(cell.optionLabel, nullptr);
    EXPECT_EQ(cell.optionLabel->objectName(), QStringLiteral("optionLabel"));
    cell.setOptionText(QStringLiteral("تهران"));
    EXPECT_EQ(cell.optionText(), QStringLiteral("تهران"));
    EXPECT_EQ(cell.optionLabel->text(), QStringLiteral("تهران"));
}

TEST(PriceLabelTest, RunsBecomeColouredRichTextWithStrikeThrough) {
    PriceText p;
    p.first = {QStringLiteral("3,000"), PriceText::ColorRole::Red, true, true};
    p.second =
        PriceText::Run{QStringLiteral("2,400  <T>"), PriceText::ColorRole::Green, true, false};
    const QString html = PriceLabel::html(p);
    EXPECT_TRUE(html.contains(QStringLiteral("line-through")));
    // Only the first run has its last flag set, so the strike-through must not spread to the
    // second.
    EXPECT_EQ(html.count(QStringLiteral("line-through")), 1);
    EXPECT_TRUE(html.contains(appRedColor().name()));
    EXPECT_TRUE(html.contains(appGreenColor().name()));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;T&gt;"))); // texts are escaped

    PriceLabel label;
    label.setPrice(p);
    EXPECT_EQ(label.textFormat(), Qt::RichText);
    // Tested as a bit, since the alignment may carry a vertical flag too.
    EXPECT_TRUE(label.alignment() & Qt::AlignLeft);
    // No run empties the label, but the alignment passed along is still applied.
    label.setRun(std::nullopt, PriceText::Alignment::Center);
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_TRUE(label.alignment() & Qt::AlignHCenter);
}

TEST(PriceLabelTest, ARangeReadsInTheLayoutsDirection) {
    PriceText p;
    // Digits have no strong direction, so the first strong letter is a right-to-left one. A
    // direction guessed from the content would be wrong in the left-to-right round.
    p.first = {QStringLiteral("1,500,000 تا 2,100,000  Toman"), PriceText::ColorRole::Green};
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        PriceLabel label;
        label.setLayoutDirection(direction);
        label.setPrice(p);
        QTextDocument doc;
        // The document receives nothing but the label's markup, so the direction has to be written
        // in the markup itself.
        doc.setHtml(label.text());
        EXPECT_EQ(doc.firstBlock().textDirection(), direction);
    }
}

} // namespace
