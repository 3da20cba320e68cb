#pragma once

#include "platform/Result.h"
#include "records/details/SingleCommentItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

class InsetLabel;

// What buyers wrote about one product: the rating summary, a switch between the server's date
// order and its like order, and one section per comment. Page 1 is asked for once; nothing is
// posted from here.
class SingleCommentVC : public toolkit::ViewController,
                        public toolkit::TableViewDataSource,
                        public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit SingleCommentVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    InsetLabel* topHeader = nullptr;
    std::optional<quint64> id;
    std::optional<QString> rate;
    std::optional<qint64> rateCount;
    std::optional<QString> name;
    std::optional<SingleCommentItemCommentParent> comments;
    int selectinIndex = 0;

    void setupViews();
    void loadComments();
    void showError();
    void handleCommentsAnswer(Result<SingleCommentItem> answer);
    void sortButtonTapped();

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*,
                                       const toolkit::IndexPath& path) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;

protected:
    void viewDidLoad() override;

private:
    const SingleCommentItemComment* comment(int section) const;
};

} // namespace korvana
