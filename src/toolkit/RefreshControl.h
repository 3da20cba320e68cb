#pragma once

#include "platform/Clock.h"
#include "toolkit/SystemColors.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace korvana::toolkit {

class ScrollView;

// The pull-to-refresh control of a table: it sits above the content and reports valueChanged()
// once when the user pulls the content down past the top by its height. While refreshing it spins
// in its tint colour, keeps its room at the top of the list and reports no further pulls, so one
// reload runs at a time; endRefreshing() gives the room back.
class RefreshControl : public QWidget {
    Q_OBJECT
public:
    explicit RefreshControl(QWidget* parent = nullptr);

    // How far the content must be pulled past its top to start a refresh, and the room the
    // control keeps while refreshing.
    static constexpr int kHeight = 60;

    bool isRefreshing() const { return m_refreshing; }
    // Starts refreshing from code: shows the spinner but does not report valueChanged().
    void beginRefreshing();
    void endRefreshing();

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor& color);

    // Runs fn on every valueChanged(); connected once, like a control's target-action.
    void onValueChanged(std::function<void()> fn);

    // How far the current pull has gone, from 0 (none) to 1 (enough to refresh); drawn as a
    // growing arc.
    qreal pullProgress() const { return m_progress; }

    QSize sizeHint() const override { return QSize(0, kHeight); }

Q_SIGNALS:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class ScrollView;
    // Called by the scroll view while the user drags past the top; distance in pixels.
    void pulled(qreal distance);
    void dragEnded();
    void setRefreshing(bool refreshing, bool byUser);

    QColor m_tint = systemGray();
    bool m_refreshing = false;
    // A pull that fired stays spent until the content is released and back at the top.
    bool m_armed = true;
    qreal m_progress = 0;
    qreal m_angle = 0;
    platform::Timer m_spin;
    QPointer<ScrollView> m_scrollView;
};

} // namespace korvana::toolkit
