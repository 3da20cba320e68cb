/*
 * Opens the attribute list with three fixed groups and checks its sections, row heights, column
 * sides and header colours. open() fills in the name and the groups before the push, so the tests
 * can read the table straight away without waiting for an answer. Headers are found by their title
 * text, which therefore has to stay unique in the list.
 */
#include "DetailsFixture.h"
#include "details/ui/ProductInfoTVCell.h"
#include "details/ui/ProductInfoVC.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextHeight.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

class ProductInfoVCTest : public testing::Test, public DetailsScreen {
protected:
    void open(const QString& name = QStringLiteral("Desk lamp")) {
        vc = new ProductInfoVC();
        vc->name = name;
        const QString longValue = QStringLiteral(
            "Aluminium body, frosted glass shade, a braided cable two metres long and a "
            "dimmer switch on the cable");
        // A group with rows, one whose rows are absent and one whose rows are an empty list. The
        // last two both count 0 rows but still make a section each, which gives three in all.
        vc->items = {
            {"General",
             QList<ProductItemDataSubAttribute>{{"Weight", "1.2 kg"}, {"Materials", longValue}}},
            {"No rows", std::nullopt},
            {"Empty", QList<ProductItemDataSubAttribute>{}},
        };
        push(vc);
    }
    ProductInfoVC* vc = nullptr;
};

TEST_F(ProductInfoVCTest, OneSectionPerGroupWithRowsMeasuredAtTheColumnWidths) {
    open();
    EXPECT_EQ(vc->title(), "Desk lamp");
    toolkit::TableView* table = vc->tableView;
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRows(0), 2);
    EXPECT_EQ(table->numberOfRows(1), 0);
    EXPECT_EQ(table->numberOfRows(2), 0);
    const qreal w = 390;
    // Checked at 375 rather than at the window's 390: 134 and 208.5 make 342.5, which leaves 32.5
    // outside the two columns.
    EXPECT_DOUBLE_EQ(ProductInfoTVCell::keyWidth(375), 134);
    EXPECT_DOUBLE_EQ(ProductInfoTVCell::valueWidth(375), 208.5);
    // A short value leaves the row at 30, while the long one below gets exactly its wrapped height
    // with nothing added.
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 0}).height(), 30);
    const qreal wrapped = textHeight(vc->items[0].subAttributes->at(1).options, Fonts::bold(12),
                                     ProductInfoTVCell::valueWidth(w));
    // If the long value fitted into 30, the next check could not tell a measured height from the
    // usual one.
    ASSERT_GT(wrapped, 30);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 1}).height(), wrapped);

    auto* cell = qobject_cast<ProductInfoTVCell*>(table->cellForRow(IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->keyLabel->text(), "Weight");
    EXPECT_EQ(cell->valueLabel->text(), "1.2 kg");
    // Right to left: the key column stands on the right.
    EXPECT_GT(cell->keyLabel->x(), cell->valueLabel->x());
    // Every header is 40 high and titled on the right, also one without rows.
    EXPECT_TRUE(Driver::findByText(table, "General"));
    auto* title = qobject_cast<toolkit::Label*>(Driver::findByText(table, "No rows"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->textAlignment(), toolkit::TextAlignment::Right);
    EXPECT_EQ(title->parentWidget()->height(), 40);
}

TEST_F(ProductInfoVCTest, GroupHeadersShowTheirWhiteTitlesOnGray) {
    open();
    auto* title = qobject_cast<toolkit::Label*>(Driver::findByText(vc->tableView, "General"));
    ASSERT_TRUE(title);
    // As the window shows it: a header in the list is filled with its own colour, not the
    // list's white.
    QWidget* header = title->parentWidget();
    const QImage shown = window.grab().toImage();
    // Two points inside the header's top left corner, away from the title on the right, mapped
    // into the window that was grabbed. Image pixels and window coordinates agree at a device
    // pixel ratio of 1.
    const QPoint corner = header->mapTo(&window, QPoint(2, 2));
    EXPECT_EQ(shown.pixelColor(corner).rgb(), systemGrayColor().rgb());
}

TEST_F(ProductInfoVCTest, LeftToRightPutsTheKeyOnTheLeftAndAnEmptyNameIsTheTitle) {
    // The setting and the application's direction are changed together, and before open(), so the
    // screen is built left to right.
    env.defaults.setValue(QStringLiteral("Direction"), QStringLiteral("ltr"));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    open(QString());
    EXPECT_EQ(vc->title(), "");
    auto* cell = qobject_cast<ProductInfoTVCell*>(vc->tableView->cellForRow(IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_LT(cell->keyLabel->x(), cell->valueLabel->x());
    EXPECT_EQ(cell->keyLabel->textAlignment(), toolkit::TextAlignment::Left);
    auto* title = qobject_cast<toolkit::Label*>(Driver::findByText(vc->tableView, "General"));
    ASSERT_TRUE(title);
    // Only the columns follow the direction; the header's title stays on the right.
    EXPECT_EQ(title->textAlignment(), toolkit::TextAlignment::Right);
}

} // namespace
