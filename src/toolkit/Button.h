#pragma once

#include "toolkit/Layout.h"
#include "toolkit/SystemColors.h"

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QPixmap>

#include <functional>
#include <map>

namespace korvana::toolkit {

// A tappable control with a title and/or image per state, a background, rounded corners and a
// border. A tap is a release inside after a press inside (clicked()).
class Button : public QAbstractButton {
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Disabled, Selected };

    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& title, QWidget* parent = nullptr);

    // Per state; a state without its own falls back to Normal.
    void setTitle(const QString& title, State state = State::Normal);
    QString title(State state = State::Normal) const;
    // The title of the current state.
    QString currentTitle() const;
    void setTitleColor(const QColor& color, State state = State::Normal);
    QColor titleColor(State state = State::Normal) const;
    // asTemplate: drawn in the tint colour, keeping only the image's shape.
    void setImage(const QPixmap& image, State state = State::Normal, bool asTemplate = false);
    QPixmap image(State state = State::Normal) const;
    void setTintColor(const QColor& color);
    QColor tintColor() const { return m_tint; }

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_background; }
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_radius; }
    void setBorder(qreal width, const QColor& color);
    qreal borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    void setClipsToBounds(bool clips);

    void setContentEdgeInsets(const QMargins& insets);
    // Where title and image sit across the button: Natural = leading; Left/Right physical.
    void setContentHorizontalAlignment(TextAlignment alignment);
    // Space between the image and the title.
    void setImageTitleSpacing(int spacing);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    State state() const;

    // Runs fn at every tap, for as long as the button lives. Connected once: call it when the
    // button is made, not each time it is filled.
    QMetaObject::Connection onTap(std::function<void()> fn);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Face {
        QString title;
        bool hasTitle = false;
        QColor color;
        QPixmap image;
        bool templateImage = false;
    };
    const Face* face(State state) const;
    QString titleFor(State state) const;
    QColor colorFor(State state) const;
    QPixmap imageFor(State state, bool* asTemplate) const;

    std::map<State, Face> m_faces;
    QColor m_tint = systemBlue();
    QColor m_background = Qt::transparent;
    qreal m_radius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor;
    bool m_clips = false;
    QMargins m_insets;
    TextAlignment m_contentAlignment = TextAlignment::Center;
    int m_spacing = 4;
    bool m_selected = false;
};

} // namespace korvana::toolkit
