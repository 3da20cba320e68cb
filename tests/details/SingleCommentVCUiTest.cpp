/*
 * Drives the comments screen with answers built here and checks the rating section, the two sort
 * orders, the empty message and the recovery from failures. commentJson() makes one comment,
 * answer() wraps the date and like lists in the envelope, and three() combines them into the usual
 * case. open() sets the answer and calls show(), which builds and pushes the screen; the failure
 * test calls show() by itself because it has already arranged the store. Section 0 holds the
 * rating and sort rows, and each comment has a section after it.
 */
#include "DetailsFixture.h"
#include "details/ui/CommentTVCells.h"
#include "details/ui/SingleCommentVC.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/StarRatingView.h"
#include "ui/InsetLabel.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

const QString kAction = QStringLiteral("singleComment");

// The id appears as the id, in the text and as the last digit of the date, so 1 gives "Comment 1"
// on 1405/09/01. Ids from 1 to 9 keep the day at two digits. The author is inserted as is and must
// not need JSON escaping.
QByteArray commentJson(int id, const char* author, qint64 likes) {
    return QStringLiteral(R"({"id":%1,"comment_author":"%2","comment_author_email":"e@x.ir",)"
                          R"("comment_date":"1405/09/0%1","comment_content":"Comment %1",)"
                          R"("cld_like_count":%3,"cld_dislike_count":1})")
        .arg(id)
        .arg(QString::fromLatin1(author))
        .arg(likes)
        .toUtf8();
}

// Each list is pasted between brackets unchanged, so pass comments joined by commas, or an empty
// text for an empty list. The status is independent of the data, which allows a false status that
// still carries comments.
QByteArray answer(const QByteArray& byDate, const QByteArray& byLike, bool status = true) {
    return QByteArray(R"({"status":)") + (status ? "true" : "false") +
           R"(,"data":{"comments":{"orderByDate":[)" + byDate + R"(],"orderByLike":[)" + byLike +
           "]}}}";
}

class SingleCommentVCTest : public testing::Test, public DetailsScreen {
protected:
    void open(const QByteArray& body, const QString& rate = "4.5") {
        env.store.setAnswer(kAction, body);
        show(rate);
    }
    void show(const QString& rate = "4.5") {
        vc = new SingleCommentVC();
        vc->id = 7;
        vc->rate = rate;
        vc->rateCount = 12;
        vc->name = QStringLiteral("Desk lamp");
        push(vc);
    }
    bool loaded() {
        return waitFor([&] { return !spinning(vc); });
    }
    // The like list is one comment shorter on purpose of telling the orders apart: by date there
    // are 1 + 3 = 4 sections, by likes 1 + 2 = 3.
    QByteArray three() const {
        return answer(commentJson(1, "Ali", 1) + "," + commentJson(2, "Sara", 9) + "," +
                          commentJson(3, "Reza", 4),
                      commentJson(2, "Sara", 9) + "," + commentJson(3, "Reza", 4));
    }
    SingleCommentVC* vc = nullptr;
};

TEST_F(SingleCommentVCTest, ShowsTheRatingAndTheCommentsInDateOrder) {
    open(three());
    ASSERT_TRUE(loaded());
    const auto request = env.store.last(kAction);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->fieldNames(), QStringList({"action", "id", "page", "kva_lang"}));
    EXPECT_EQ(request->field("page"), QString("1"));
    EXPECT_EQ(vc->title(), localizedText("comments"));
    EXPECT_TRUE(vc->topHeader->isVisible());
    EXPECT_EQ(vc->topHeader->text(), "Desk lamp");
    EXPECT_EQ(vc->topHeader->height(), 50);

    toolkit::TableView* table = vc->tableView;
    ASSERT_EQ(table->numberOfSections(), 4);
    EXPECT_EQ(table->numberOfRows(0), 2);
    // The rating row is 75 high and the sort row below it 50.
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 0}).height(), 75);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 1}).height(), 50);
    auto* rate = qobject_cast<CommentTVRateCell*>(table->cellForRow(IndexPath{0, 0}));
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->rateLabel->text(), "4.5" + localizedText("from5"));
    EXPECT_EQ(rate->countLabel->text(),
              localizedText("fromtotal") + "12" + localizedText("commentscount"));
    EXPECT_DOUBLE_EQ(rate->rateView->rating(), 4.5);
    auto* first = qobject_cast<CommentTVCell*>(table->cellForRow(IndexPath{1, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->commentLabel->text(), "Comment 1");
    EXPECT_TRUE(Driver::findByText(table, "Ali"));
    EXPECT_TRUE(Driver::findByText(table, "1405/09/01"));
}

TEST_F(SingleCommentVCTest, TheSortButtonSwitchesOrdersWithoutARequest) {
    open(three());
    ASSERT_TRUE(loaded());
    // Looks the cell up again on each call, since switching the order may leave an earlier cell
    // pointer out of date.
    auto sortButton = [&] {
        auto* cell = qobject_cast<CommentTVSortCell*>(vc->tableView->cellForRow(IndexPath{0, 1}));
        return cell ? cell->sortButton : nullptr;
    };
    ASSERT_TRUE(sortButton());
    EXPECT_EQ(sortButton()->title(), localizedText("newestcomment"));
    // Drops the loading request, so the count at the end covers only the two switches.
    env.store.clearRequests();

    Driver::tap(sortButton());
    // Index 1 is the order by likes, which starts with comment 2 and its 9 likes; index 0 is the
    // order by date.
    EXPECT_EQ(vc->selectinIndex, 1);
    EXPECT_EQ(vc->tableView->numberOfSections(), 3);
    EXPECT_EQ(sortButton()->title(), localizedText("likedcomment"));
    auto* first = qobject_cast<CommentTVCell*>(vc->tableView->cellForRow(IndexPath{1, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->commentLabel->text(), "Comment 2");

    Driver::tap(sortButton());
    EXPECT_EQ(vc->selectinIndex, 0);
    EXPECT_EQ(vc->tableView->numberOfSections(), 4);
    EXPECT_EQ(sortButton()->title(), localizedText("newestcomment"));
    // Gives a request that was sent by mistake the chance to reach the store before the count is
    // read.
    processEvents();
    EXPECT_EQ(env.store.count(kAction), 0);
}

TEST_F(SingleCommentVCTest, EmptyDateListShowsTheMessageWhateverTheLikeList) {
    // The date list alone decides: one liked comment is not enough to show the table, and the
    // screen keeps no comments from this answer.
    open(answer("", commentJson(1, "Ali", 1)));
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(boxShows(vc, localizedText("nocommentmessage")));
    EXPECT_EQ(vc->tableView->numberOfSections(), 0);
    EXPECT_FALSE(vc->topHeader->isVisible());
    EXPECT_FALSE(vc->comments);
}

TEST_F(SingleCommentVCTest, AFalseStatusWithCommentsIsShownAndARateThatIsNoNumberShowsNoStars) {
    // The blank before the 4 makes the rate no number: the label still shows it unchanged, but the
    // stars stand at 0. The false status does not hide the comment, hence 1 + 1 = 2 sections.
    open(answer(commentJson(1, "Ali", 1), "", false), " 4");
    ASSERT_TRUE(loaded());
    ASSERT_EQ(vc->tableView->numberOfSections(), 2);
    auto* rate = qobject_cast<CommentTVRateCell*>(vc->tableView->cellForRow(IndexPath{0, 0}));
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->rateLabel->text(), " 4" + localizedText("from5"));
    EXPECT_DOUBLE_EQ(rate->rateView->rating(), 0);
}

TEST_F(SingleCommentVCTest, FailuresShowTheErrorBoxAndRetryLoadsAgain) {
    std::vector<std::pair<const char*, std::function<void()>>> faults;
    for (const auto& [name, mode] : wireFaults())
        faults.emplace_back(name, [this, m = mode] { env.store.setMode(kAction, m); });
    faults.emplace_back("no data", [this] {
        env.store.setAnswer(kAction, R"({"status":false,"error":{"message":"nope"}})");
    });
    // Turns the like count 1 into the text "1". The pattern reaches into the next key so that the
    // id and the dislike count, which are also 1, stay numbers.
    faults.emplace_back("like count as text", [this] {
        env.store.setAnswer(
            kAction,
            answer(QByteArray(commentJson(1, "Ali", 1)).replace(":1,\"cld_dis", ":\"1\",\"cld_dis"),
                   ""));
    });
    for (const auto& [name, arrange] : faults) {
        // A fault changes either the mode or the answer, so both start from the good state in each
        // pass and arrange() then spoils one of them. The fault therefore hits the screen's first
        // load.
        env.store.setMode(kAction, FakeStore::Mode::Answer);
        env.store.setAnswer(kAction, three());
        arrange();
        show();
        ASSERT_TRUE(loaded()) << name;
        EXPECT_TRUE(showsErrorBox(vc)) << name;
        // The store's own error message is not shown to the user; the general error box stands in
        // its place.
        EXPECT_FALSE(Driver::findByText(vc, "nope")) << name;
        EXPECT_EQ(vc->tableView->numberOfSections(), 0) << name;
        env.store.releaseStalls();

        env.store.setMode(kAction, FakeStore::Mode::Answer);
        env.store.setAnswer(kAction, three());
        ASSERT_TRUE(Driver::tapText(vc, localizedText("retry"))) << name;
        ASSERT_TRUE(loaded()) << name;
        // The retry loads on the same screen, and the rating section plus three comments show that
        // it recovered fully.
        EXPECT_EQ(vc->tableView->numberOfSections(), 4) << name;
    }
}

} // namespace
