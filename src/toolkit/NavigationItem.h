#pragma once

#include "toolkit/BarButtonItem.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace korvana::toolkit {

// What a screen shows in the navigation bar while it is on top of its stack. Items set here are
// owned by the navigation item; replacing one deletes the previous one (later).
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QObject* parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    // Shown in place of the title when set; owned by the item.
    QWidget* titleView() const { return m_titleView; }
    void setTitleView(QWidget* view);

    // On the leading side; replaces the back button while set.
    BarButtonItem* leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(BarButtonItem* item);
    // On the trailing side.
    BarButtonItem* rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(BarButtonItem* item);

    // What the back button of the NEXT screen pushed above this one shows: its title (empty = the
    // arrow alone). Unset: that back button shows this screen's title.
    BarButtonItem* backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(BarButtonItem* item);

Q_SIGNALS:
    void changed();

private:
    void adopt(QPointer<BarButtonItem>& slot, BarButtonItem* item);

    QString m_title;
    QPointer<QWidget> m_titleView;
    QPointer<BarButtonItem> m_left;
    QPointer<BarButtonItem> m_right;
    QPointer<BarButtonItem> m_back;
};

} // namespace korvana::toolkit
