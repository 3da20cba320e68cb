#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace korvana::toolkit {

// An on/off switch, 51 x 31. onValueChanged reports the user's flips only, not setOn().
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    void setOnTintColor(const QColor& color);
    QColor onTintColor() const { return m_onTint; }
    void setThumbTintColor(const QColor& color);

    // Whether taps reach it; off leaves it drawn as it is.
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return m_interaction; }

    QMetaObject::Connection onValueChanged(std::function<void(bool on)> fn);

    QSize sizeHint() const override { return {51, 31}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QColor m_onTint{0x34, 0xc7, 0x59};
    QColor m_thumb = Qt::white;
    bool m_interaction = true;
};

} // namespace korvana::toolkit
