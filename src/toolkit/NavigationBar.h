#pragma once

#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationItem.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace korvana::toolkit {

class BarButtonItem;

// The bar at the top of a navigation stack: the title in the middle, the back button (or the left
// item) at the leading side, the right item at the trailing side. Its look comes from what was
// set on the bar itself, else from the app-wide appearance, else from the defaults.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 44;

    // App-wide look; a change reaches every bar, made or to be made, in what the bar did not set
    // itself.
    struct Appearance {
        std::optional<QColor> tintColor;    // bar buttons
        std::optional<QColor> barTintColor; // background
        std::optional<QColor> titleColor;
        std::optional<QFont> titleFont;
        std::optional<bool> translucent;
    };
    static Appearance appearance();
    static void setAppearance(const Appearance& appearance);

    explicit NavigationBar(QWidget* parent = nullptr);
    ~NavigationBar() override;

    QColor tintColor() const;
    void setTintColor(const QColor& color);
    QColor barTintColor() const;
    void setBarTintColor(const QColor& color);
    QColor titleColor() const;
    QFont titleFont() const;
    void setTitleTextAttributes(const QColor& color, const QFont& font);
    bool isTranslucent() const;
    void setTranslucent(bool translucent);

    // What the bar shows: the item of the top screen and, when showBack, a back button with
    // backTitle (empty: the arrow alone). The navigation controller calls it.
    void setItem(NavigationItem* item, bool showBack, const QString& backTitle);
    NavigationItem* item() const { return m_item; }

    // The visible parts, for tests and for screens that need their geometry.
    QString titleText() const;
    Label* titleLabel() const { return m_titleLabel; }
    Button* backButton() const { return m_backButton; } // nullptr while hidden
    QWidget* leftButton() const { return m_leftView; }
    QWidget* rightButton() const { return m_rightView; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void backTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void relayout();
    void applyLook();
    QWidget* makeButton(BarButtonItem* item);

    std::optional<QColor> m_tint;
    std::optional<QColor> m_barTint;
    std::optional<QColor> m_titleColor;
    std::optional<QFont> m_titleFont;
    std::optional<bool> m_translucent;

    QPointer<NavigationItem> m_item;
    bool m_showBack = false;
    QString m_backTitle;
    Label* m_titleLabel = nullptr;
    QPointer<Button> m_backButton;
    QPointer<QWidget> m_leftView;
    QPointer<QWidget> m_rightView;
    QPointer<QWidget> m_titleView;
};

} // namespace korvana::toolkit
