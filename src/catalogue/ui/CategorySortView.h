#pragma once

#include "toolkit/TableView.h"
#include "toolkit/TableViewCell.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
class Label;
} // namespace toolkit

// What the sort sheet reports: the only-available choice (none when the sheet was closed) and
// the marked sort row.
using SortReport = std::function<void(std::optional<bool>, int)>;

// One row of the sort sheet: a round marker and the title of the sort order.
class SortTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit SortTVCell(QWidget* parent = nullptr);

    QWidget* selectionView = nullptr; // the ring; its dot has the tag 10
    QWidget* dot = nullptr;
    toolkit::Label* titleView = nullptr;

    void configure(bool isSelected, const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The white card of the sort sheet: the six sort orders, the only-available check and the
// accept and close buttons. Changes stay in the card until accept.
class CategorySortView : public QWidget,
                         public toolkit::TableViewDataSource,
                         public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit CategorySortView(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    toolkit::Button* acceptButton = nullptr;
    toolkit::Button* closeButton = nullptr;
    QWidget* separatorLine = nullptr;
    toolkit::Button* existButton = nullptr;
    toolkit::ImageView* tickView = nullptr; // tag 90, inside existButton
    SortReport tapClosure;
    bool isExist = false;
    int selectionIndex = 0;
    const QStringList sortTitles;

    void configure(int index, bool exist, SortReport closure);
    void existButtonTapped();
    void acceptButtonAction();
    void closeButtonAction();

    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override { return 35; }
    void didSelectRow(toolkit::TableView*, const toolkit::IndexPath& path) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTick();
};

} // namespace korvana
