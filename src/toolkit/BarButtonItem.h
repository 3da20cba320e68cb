#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace korvana::toolkit {

// A button of a navigation bar: a system item drawn by the toolkit, a title, an image, or a
// custom view. The bar makes the visible button from it and follows its changes.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class SystemItem { Search, Refresh };

    explicit BarButtonItem(SystemItem item, std::function<void()> action = {},
                           QObject* parent = nullptr);
    explicit BarButtonItem(const QString& title, std::function<void()> action = {},
                           QObject* parent = nullptr);
    explicit BarButtonItem(const QPixmap& image, std::function<void()> action = {},
                           QObject* parent = nullptr);
    // The bar shows customView itself (it takes ownership); taps go to the view's own actions.
    explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);
    ~BarButtonItem() override;

    std::optional<SystemItem> systemItem() const { return m_system; }
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);
    QWidget* customView() const { return m_customView; }

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    // Runs the action, as a tap on the bar's button does.
    void trigger();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Unset: the bar's tint colour.
    std::optional<QColor> tintColor() const { return m_tint; }
    void setTintColor(const QColor& color);

Q_SIGNALS:
    void changed();

private:
    std::optional<SystemItem> m_system;
    QString m_title;
    QPixmap m_image;
    QPointer<QWidget> m_customView;
    std::function<void()> m_action;
    bool m_enabled = true;
    std::optional<QColor> m_tint;
};

} // namespace korvana::toolkit
