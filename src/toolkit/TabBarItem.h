#pragma once

#include <QFont>
#include <QObject>
#include <QPixmap>

#include <optional>

namespace korvana::toolkit {

// What a screen shows as its tab in a tab bar: title, image, tag and an optional badge.
class TabBarItem : public QObject {
    Q_OBJECT
public:
    // App-wide title fonts per state; a change reaches every tab bar.
    struct Appearance {
        std::optional<QFont> titleFont;         // normal state
        std::optional<QFont> selectedTitleFont; // selected state
    };
    static Appearance appearance();
    static void setAppearance(const Appearance& appearance);

    explicit TabBarItem(QObject* parent = nullptr);
    TabBarItem(const QString& title, const QPixmap& image, int tag, QObject* parent = nullptr);
    ~TabBarItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // Drawn as a template: its shape in the tint of the state.
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);
    // Unset: the image.
    QPixmap selectedImage() const { return m_selectedImage.isNull() ? m_image : m_selectedImage; }
    void setSelectedImage(const QPixmap& image);
    int tag() const { return m_tag; }
    void setTag(int tag);

    // The red badge's text; none (no badge) when unset.
    std::optional<QString> badgeValue() const { return m_badge; }
    void setBadgeValue(std::optional<QString> value);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QPixmap m_image;
    QPixmap m_selectedImage;
    int m_tag = 0;
    std::optional<QString> m_badge;
};

} // namespace korvana::toolkit
