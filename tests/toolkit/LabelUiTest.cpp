// The label's bounded, cached layout: a text of megabytes is kept whole but laid out only as far
// as the limit, and the cached lines follow every change that moves them.
#include "toolkit/Label.h"

#include <QFont>

#include <gtest/gtest.h>

using namespace korvana;
using toolkit::Label;

namespace {

QString wordsOf(qsizetype size) {
    QString text;
    while (text.size() < size)
        text += QStringLiteral("کلمه word ");
    text.truncate(size);
    return text;
}

} // namespace

TEST(LabelLayoutTest, PrefixKeepsShortTextsAndCutsLongOnesWithAnEllipsis) {
    const QString shortText = wordsOf(Label::layoutLimit);
    EXPECT_EQ(Label::layoutPrefix(shortText), shortText);
    EXPECT_EQ(Label::layoutPrefix(QString()), QString());

    const QString longText = wordsOf(Label::layoutLimit + 1);
    const QString cut = Label::layoutPrefix(longText);
    EXPECT_EQ(cut.size(), Label::layoutLimit);
    EXPECT_EQ(cut.back(), QChar(0x2026));
    EXPECT_TRUE(longText.startsWith(cut.chopped(1)));

    // A character outside the basic plane is kept whole or left out, never halved.
    QString emoji = wordsOf(Label::layoutLimit - 2) + QString::fromUcs4(U"\U0001F600\U0001F600");
    const QString cutEmoji = Label::layoutPrefix(emoji + u'x');
    EXPECT_FALSE(cutEmoji.chopped(1).back().isHighSurrogate());
    EXPECT_LE(cutEmoji.size(), Label::layoutLimit);
}

TEST(LabelLayoutTest, AHugeTextIsKeptWholeAndLaidOutBounded) {
    const QString huge = wordsOf(20'000'000 / 2);
    struct Case {
        const char* name;
        int lines;
    };
    for (const Case c : {Case{"one line", 1}, Case{"three lines", 3}, Case{"unlimited", 0}}) {
        SCOPED_TRACE(c.name);
        Label label;
        label.setNumberOfLines(c.lines);
        label.setText(huge);
        label.resize(390, 40);
        EXPECT_EQ(label.text(), huge);
        const QString shown = label.displayedText();
        EXPECT_LE(shown.size(), Label::layoutLimit + 2);
        EXPECT_FALSE(shown.isEmpty());
        const int height = label.heightForWidth(390);
        EXPECT_GT(height, 0);
        // No more lines than the laid-out prefix can fill, at one character a line.
        EXPECT_LE(height / QFontMetrics(label.font()).height(), Label::layoutLimit);
        if (c.lines > 0) {
            EXPECT_EQ(height, c.lines * QFontMetrics(label.font()).height());
        }
    }
}

TEST(LabelLayoutTest, CachedLinesFollowTextFontLinesAndWidth) {
    Label label;
    label.setNumberOfLines(0);
    label.setText(wordsOf(200));
    label.resize(200, 40);
    const int before = label.heightForWidth(200);
    const QString shownBefore = label.displayedText();

    label.setText(QStringLiteral("short"));
    EXPECT_EQ(label.displayedText(), u"short");
    EXPECT_LT(label.heightForWidth(200), before);

    label.setText(wordsOf(200));
    EXPECT_EQ(label.displayedText(), shownBefore);
    // A wider box takes fewer lines; the narrow one is asked again unchanged.
    EXPECT_LT(label.heightForWidth(400), before);
    EXPECT_EQ(label.heightForWidth(200), before);

    QFont bigger = label.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    label.setFont(bigger);
    EXPECT_GT(label.heightForWidth(200), before);

    label.setNumberOfLines(1);
    EXPECT_EQ(label.heightForWidth(200), QFontMetrics(bigger).height());
    EXPECT_EQ(label.displayedText().count(u'\n'), 0);
}
