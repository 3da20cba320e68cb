/*
 * Puts the toolkit's controls through taps and typing in a shown window, and checks the helpers
 * Layout, Outside and StarRatingView directly. ControlsTest gives a test a fresh Window with a
 * root view to build in; Driver sends the input, and the control's state, recorded callbacks or
 * grabbed pixels give the result. Two settings reach beyond a single test, the shared
 * KeyboardManager and the hook in Outside, so the tests that set them switch them off again at the
 * end.
 */
#include "Driver.h"
#include "toolkit/BlurView.h"
#include "toolkit/Button.h"
#include "toolkit/FloatingLabelTextField.h"
#include "toolkit/KeyboardManager.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/Outside.h"
#include "toolkit/StarRatingView.h"
#include "toolkit/Switch.h"
#include "toolkit/TextField.h"
#include "toolkit/TextView.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::Driver;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = new ViewController;
        window.setRootViewController(root);
        Driver::show(&window);
    }

    Window window;
    ViewController* root = nullptr;
};

// Dark pixels (text) in the left and in the right half of rect.
std::pair<int, int> inkLeftRight(QWidget* w, const QRect& rect) {
    // Renders the widget into an image and reads it at widget coordinates, so rect must lie inside
    // the widget and the device pixel ratio must be 1.
    const QImage img = w->grab().toImage();
    int left = 0;
    int right = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Counts only the darker half of the grey scale, so faint antialiased edges drop out.
            // The centre column goes to the right half.
            if (qGray(img.pixel(x, y)) < 128)
                (x < rect.center().x() ? left : right)++;
        }
    }
    return {left, right};
}

} // namespace

TEST(LayoutTest, LeadingAndTrailingFollowTheDirectionWhileLeftAndRightStay) {
    struct Case {
        Qt::LayoutDirection dir;
        int leadingX;
        int trailingX;
        QMargins margins; // top 1, leading 2, bottom 3, trailing 4
    };
    const Case cases[] = {
        {Qt::LeftToRight, 10, 60, QMargins(2, 1, 4, 3)},
        {Qt::RightToLeft, 60, 10, QMargins(4, 1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir == Qt::RightToLeft ? "rtl" : "ltr");
        // A leading distance of 10 for a width of 30 in a 100-wide parent gives x = 10 in
        // left-to-right and 100 - 10 - 30 = 60 in right-to-left; trailingX swaps the two.
        EXPECT_EQ(Layout::leadingX(100, 10, 30, c.dir), c.leadingX);
        EXPECT_EQ(Layout::trailingX(100, 10, 30, c.dir), c.trailingX);
        EXPECT_EQ(Layout::directional(QRect(10, 5, 30, 20), 100, c.dir),
                  QRect(c.leadingX, 5, 30, 20));
        // The arguments run top, leading, bottom, trailing while QMargins takes left, top, right,
        // bottom, so (1, 2, 3, 4) turns into (2, 1, 4, 3), with 2 and 4 changing sides in
        // right-to-left.
        EXPECT_EQ(Layout::margins(1, 2, 3, 4, c.dir), c.margins);
        // Qt swaps AlignLeft and AlignRight in a right-to-left widget unless AlignAbsolute is set,
        // so Left and Right stay put only with that flag. Natural has already chosen its side and
        // needs it too.
        EXPECT_EQ(Layout::horizontal(TextAlignment::Left, c.dir),
                  Qt::AlignLeft | Qt::AlignAbsolute);
        EXPECT_EQ(Layout::horizontal(TextAlignment::Right, c.dir),
                  Qt::AlignRight | Qt::AlignAbsolute);
        EXPECT_EQ(Layout::horizontal(TextAlignment::Natural, c.dir),
                  (c.dir == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    }
}

TEST_F(ControlsTest, ButtonRunsItsClosureOnlyWhenEnabledAndFallsBackToNormalTitles) {
    auto* button = new Button("buy", root);
    button->setGeometry(10, 10, 120, 40);
    button->show();
    int taps = 0;
    button->onTap([&] { ++taps; });
    Driver::tap(button);
    EXPECT_EQ(taps, 1);
    button->setEnabled(false);
    Driver::tap(button);
    EXPECT_EQ(taps, 1);

    button->setTitle("sold out", Button::State::Disabled);
    EXPECT_EQ(button->currentTitle(), "sold out");
    button->setEnabled(true);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "buy") << "a state without a title shows the normal one";
}

TEST_F(ControlsTest, AClosureThatRemovesItsOwnButtonRunsToItsEnd) {
    auto* box = new QWidget(root);
    setTag(box, 2804);
    box->setGeometry(0, 0, 200, 100);
    box->show();
    auto* button = new Button("retry", box);
    button->setGeometry(10, 10, 100, 40);
    button->show();
    bool finished = false;
    // The handler removes the box that holds the button while the button is still calling it.
    // finished is set after the removal, so it turns true only if the closure and its captures
    // last to the final statement.
    button->onTap([&] {
        removeViewWithTag(root, 2804);
        finished = true;
    });
    Driver::tap(button);
    Driver::flush();
    EXPECT_TRUE(finished);
    // Looked up after the flush, so the removal may be carried out late, once the handler has
    // returned.
    EXPECT_EQ(viewWithTag(root, 2804), nullptr);
}

TEST_F(ControlsTest, LabelLinesFollowNumberOfLines) {
    auto* label = new Label(root);
    label->setText("one two three four five six seven eight nine ten eleven twelve");
    label->resize(120, 200);
    label->setNumberOfLines(1);
    EXPECT_TRUE(label->displayedText().endsWith(QChar(0x2026)))
        << label->displayedText().toStdString();
    EXPECT_FALSE(label->displayedText().contains('\n'));

    label->setNumberOfLines(0);
    const int lines = int(label->displayedText().count('\n')) + 1;
    EXPECT_GT(lines, 2);
    EXPECT_FALSE(label->displayedText().contains(QChar(0x2026)));
    // 120 is also the label's own width; with another width the line count taken above would not
    // apply.
    EXPECT_EQ(label->heightForWidth(120), lines * QFontMetrics(label->font()).height());

    label->setNumberOfLines(2);
    EXPECT_EQ(label->displayedText().count('\n'), 1);
    EXPECT_TRUE(label->displayedText().endsWith(QChar(0x2026)));
}

TEST_F(ControlsTest, KeyboardManagerEndsEditingOnATapOutsideOnly) {
    auto* field = new TextField(root);
    field->setGeometry(10, 10, 200, 40);
    auto* button = new Button("ok", root);
    button->setGeometry(10, 100, 100, 40);
    auto* plain = new QWidget(root);
    plain->setGeometry(10, 200, 200, 200);
    for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(button), plain})
        w->show();
    KeyboardManager::shared().setEnabled(true);

    Driver::tap(field);
    ASSERT_TRUE(field->hasFocus());
    Driver::tap(button);
    EXPECT_TRUE(field->hasFocus()) << "a control keeps the edit";
    Driver::tap(plain);
    EXPECT_FALSE(field->hasFocus());

    KeyboardManager::shared().setEnabled(false);
    Driver::tap(field);
    Driver::tap(plain);
    EXPECT_TRUE(field->hasFocus()) << "off, the manager does nothing";
    field->clearFocus();
}

namespace {
// Keeps digits out and writes down what each edit asked for.
class NoDigits : public TextField::Delegate, public TextView::Delegate {
public:
    bool begin = true;
    // One entry per question, as position, length replaced, new text.
    QStringList asked;
    bool textFieldShouldBeginEditing(TextField*) override { return begin; }
    bool shouldChangeCharacters(TextField*, int pos, int len, const QString& r) override {
        return allow(pos, len, r);
    }
    bool shouldChangeText(TextView*, int pos, int len, const QString& r) override {
        return allow(pos, len, r);
    }

private:
    bool allow(int pos, int len, const QString& r) {
        asked.append(QString("%1,%2,%3").arg(pos).arg(len).arg(r));
        // One digit refuses the whole replacement. A deletion brings no characters, skips the loop
        // and is allowed.
        for (QChar c : r) {
            if (c.isDigit())
                return false;
        }
        return true;
    }
};
} // namespace

TEST_F(ControlsTest, TextInputsAskTheirDelegateBeforeEachEdit) {
    NoDigits rule;
    auto* field = new TextField(root);
    field->setGeometry(10, 10, 200, 40);
    auto* view = new TextView(root);
    view->setGeometry(10, 60, 200, 100);
    field->show();
    view->show();
    field->setDelegate(&rule);
    view->setDelegate(&rule);

    for (QWidget* input : {static_cast<QWidget*>(field), static_cast<QWidget*>(view)}) {
        rule.asked.clear();
        Driver::type(input, "a1b");
        Driver::key(input, Qt::Key_Backspace);
        EXPECT_EQ(Driver::textOf(input), "a");
        // Typing a asks 0,0,a; the digit is asked about at 1 and refused, so b is asked for at 1
        // again, not 2; Backspace then asks to replace the one character at 1 with nothing, which
        // leaves a.
        EXPECT_EQ(rule.asked, (QStringList{"0,0,a", "1,0,1", "1,0,b", "1,1,"}));
    }

    field->setText("");
    field->clearFocus();
    rule.begin = false;
    Driver::tap(field);
    EXPECT_FALSE(field->hasFocus()) << "a field that may not begin editing takes no focus";
    // rule is a local and dies with the test body, while the inputs live on under root until the
    // fixture goes; they must not keep pointing at it.
    field->setDelegate(nullptr);
    view->setDelegate(nullptr);
}

TEST_F(ControlsTest, FloatingTitleShowsWithTextAndFollowsItsDirection) {
    auto* field = new FloatingLabelTextField(root);
    field->setPlaceholder("Email");
    QFont title = field->font();
    title.setPixelSize(14);
    field->setTitleFont(title);
    field->setTitleColor(Qt::black);
    field->setGeometry(10, 10, 300, 60);
    field->show();
    EXPECT_FALSE(field->isTitleVisible());

    field->setText("a@b.c");
    EXPECT_TRUE(field->isTitleVisible());
    EXPECT_EQ(field->titleText(), "Email");
    for (auto dir : {Qt::RightToLeft, Qt::LeftToRight}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
        field->setTitleDirection(dir);
        // The short title fits in one half of its rectangle, so ink on the reading side and none
        // on the other shows where it is aligned.
        const auto [left, right] = inkLeftRight(field, field->titleRect());
        EXPECT_GT(dir == Qt::RightToLeft ? right : left, 0);
        EXPECT_EQ(dir == Qt::RightToLeft ? left : right, 0);
    }

    field->setErrorColor(Qt::red);
    field->setErrorMessage("Wrong");
    // An error message takes the title's place and colours both title and underline, ahead of
    // their normal colours.
    EXPECT_EQ(field->titleText(), "Wrong");
    EXPECT_EQ(field->currentTitleColor(), QColor(Qt::red));
    EXPECT_EQ(field->currentLineColor(), QColor(Qt::red));
    field->setErrorMessage("");
    field->setText("");
    EXPECT_FALSE(field->isTitleVisible());
}

TEST_F(ControlsTest, FloatingUnderlineChangesColourWhileEditing) {
    auto* field = new FloatingLabelTextField(root);
    field->setLineColor(Qt::gray);
    field->setSelectedLineColor(Qt::blue);
    field->setGeometry(10, 10, 300, 60);
    field->show();
    EXPECT_EQ(field->currentLineColor(), QColor(Qt::gray));
    Driver::tap(field);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->currentLineColor(), QColor(Qt::blue));
    field->clearFocus();
    EXPECT_EQ(field->currentLineColor(), QColor(Qt::gray));
}

TEST_F(ControlsTest, SwitchReportsTheUsersFlipsOnly) {
    auto* toggle = new Switch(root);
    toggle->move(10, 10);
    toggle->show();
    QList<bool> reported;
    toggle->onValueChanged([&](bool on) { reported.append(on); });
    // Set from code, the switch turns on without a report. The tap then flips it off, so the
    // single false in the list also confirms that setOn() took effect.
    toggle->setOn(true);
    EXPECT_TRUE(reported.isEmpty());
    Driver::tap(toggle);
    EXPECT_EQ(reported, QList<bool>{false});
    toggle->setUserInteractionEnabled(false);
    Driver::tap(toggle);
    EXPECT_EQ(reported, QList<bool>{false});
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(ControlsTest, BlurViewKeepsItsContentFilledAndClipped) {
    auto* blur = new BlurView(root);
    blur->setCornerRadius(5);
    blur->setGeometry(10, 10, 180, 100);
    blur->show();
    EXPECT_EQ(blur->contentView()->geometry(), blur->rect());
    // With radius 5 the arc's centre is (5, 5), about 6.4 from the middle of pixel (0, 0), so that
    // pixel lies outside the arc.
    EXPECT_FALSE(blur->mask().contains(QPoint(0, 0))) << "the corner is cut";
    EXPECT_TRUE(blur->mask().contains(QPoint(90, 50)));
}

TEST(OutsideTest, OpensOnlyAddressesItCanHandle) {
    Outside::Hook hook;
    // Beyond the common schemes, an address opens only if the hook lists its scheme: tg is listed
    // and opens, instagram is not and is refused.
    hook.handled = {"tg"};
    Outside::setHook(&hook);
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/a", true},
        {"http://example.com", true},
        {"tel:02112345678", true},
        {"mailto:info@example.com", true},
        {"tg://resolve?domain=shop", true},
        {"instagram://user?username=shop", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Outside::canOpen(QUrl(c.url)), c.opens);
        EXPECT_EQ(Outside::open(QUrl(c.url)), c.opens);
    }
    EXPECT_EQ(hook.opened.size(), 5);
    Outside::setHook(nullptr);
}

// Stars fill to the rating in reading order, fractions included, and take no input.
TEST(StarRatingViewTest, FillsFractionsInReadingOrder) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        korvana::toolkit::StarRatingView stars;
        stars.setLayoutDirection(direction);
        stars.setStarSize(22);
        stars.setStarMargin(1);
        stars.setFilledColor(Qt::red);
        stars.setEmptyColor(Qt::gray);
        stars.setRating(3.5);
        stars.resize(stars.sizeHint());
        // Five stars of 22 with four gaps of 1: 110 + 4 = 114.
        EXPECT_EQ(stars.sizeHint(), QSize(114, 22));
        // A star's fill is the rating minus its index, held between 0 and 1: 3.5 - 2 gives 1, 3.5
        // - 3 gives 0.5 and 3.5 - 4 gives 0.
        EXPECT_DOUBLE_EQ(stars.fillOf(2), 1.0);
        EXPECT_DOUBLE_EQ(stars.fillOf(3), 0.5);
        EXPECT_DOUBLE_EQ(stars.fillOf(4), 0.0);
        const QImage img = stars.grab().toImage();
        // The first star (at the reading start) is red at its centre, the last gray.
        const int first = direction == Qt::LeftToRight ? 11 : 114 - 11;
        const int last = direction == Qt::LeftToRight ? 114 - 11 : 11;
        EXPECT_EQ(img.pixelColor(first, 12), QColor(Qt::red));
        EXPECT_EQ(img.pixelColor(last, 12), QColor(Qt::gray));
        EXPECT_TRUE(stars.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    korvana::toolkit::StarRatingView bad;
    // NaN compares false with every number, so a plain range check can let it through; the rating
    // must read 0 for it, and 9 is cut to 5.
    bad.setRating(std::nan(""));
    EXPECT_EQ(bad.rating(), 0.0);
    bad.setRating(9);
    EXPECT_EQ(bad.rating(), 5.0);
}
