#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace korvana::toolkit {

class TabBarItem;

// The bar of tabs at the bottom of a tab bar controller. Tabs run from the leading side (item 0 at
// the right in right-to-left layout); the selected one is drawn in the tint colour.
class TabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 49;

    // App-wide look; a change reaches every tab bar in what it did not set itself.
    struct Appearance {
        std::optional<QColor> tintColor;    // the selected tab's title and image
        std::optional<QColor> barTintColor; // background
    };
    static Appearance appearance();
    static void setAppearance(const Appearance& appearance);

    explicit TabBar(QWidget* parent = nullptr);
    ~TabBar() override;

    void setItems(const QList<TabBarItem*>& items);
    QList<TabBarItem*> items() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    QColor tintColor() const;
    void setTintColor(const QColor& color);
    QColor unselectedItemTintColor() const { return m_unselectedTint; }
    void setUnselectedItemTintColor(const QColor& color);
    QColor barTintColor() const;
    void setBarTintColor(const QColor& color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);

    // Where tab index is drawn (for taps in tests); empty when out of range.
    QRect tabRect(int index) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    // A tap on a tab (also on the selected one).
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int indexAt(const QPoint& pos) const;

    QList<QPointer<TabBarItem>> m_items;
    int m_selected = -1;
    int m_pressed = -1;
    std::optional<QColor> m_tint;
    std::optional<QColor> m_barTint;
    QColor m_unselectedTint{0x99, 0x99, 0x99};
    bool m_translucent = true;
};

} // namespace korvana::toolkit
