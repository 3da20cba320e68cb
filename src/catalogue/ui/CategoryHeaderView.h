#pragma once

#include <QWidget>

#include <functional>

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
} // namespace toolkit

// The two layouts the list/grid button stands for; the lists only ever show `list`.
enum class TypeState { list, grid };

// The 50-point bar above the paged product lists: filter, sort and list/grid buttons. It decides
// nothing: each button runs the action its screen gives it, and an empty action does nothing.
class CategoryHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit CategoryHeaderView(QWidget* parent = nullptr);

    toolkit::Button* sortButton = nullptr;
    toolkit::Button* filterButton = nullptr;
    toolkit::Button* typeButton = nullptr;
    QWidget* topSeparator = nullptr;
    QWidget* bottomSeparator = nullptr;
    std::function<void()> filterButtonAction;
    std::function<void()> sortButtonAction;
    std::function<void()> typeButtonAction;
    TypeState currentType = TypeState::list;

    // The icon inside the sort or filter button.
    toolkit::ImageView* iconOf(toolkit::Button* button) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    toolkit::Button* makeButton(const QString& key);
    toolkit::Button* makeTypeButton();
    void layoutViews();
};

} // namespace korvana
