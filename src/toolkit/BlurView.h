#pragma once

#include <QColor>
#include <QWidget>

namespace korvana::toolkit {

// Stands in for the phone's dark blur: a dark translucent box, rounded and clipping what it
// holds. Content goes into contentView(), which always fills the box.
class BlurView : public QWidget {
    Q_OBJECT
public:
    explicit BlurView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_content; }
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_radius; }
    void setTint(const QColor& color);
    QColor tint() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content = nullptr;
    qreal m_radius = 0;
    QColor m_tint{28, 28, 30, 214};
};

} // namespace korvana::toolkit
