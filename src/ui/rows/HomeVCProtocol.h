#pragma once

#include <QObject>
#include <QPointer>

namespace korvana {

// How the block cells of the home page (and of other screens that reuse them) report a tap: the
// row's tag as `section` (the table section that shows the block) and the tapped item's position
// as `index`. The cells never act on a tap themselves; the screen looks the element up in its own
// list and decides what opens.
class HomeVCProtocol {
public:
    virtual ~HomeVCProtocol() = default;
    virtual void productTapped(int section, int index) = 0;
    virtual void categoryTapped(int section, int index) = 0;
    virtual void sliderTapped(int section, int index) = 0;
    virtual void adsTapped(int section, int index) = 0;
    virtual void featuredTapped(int section, int index) = 0;
};

// A cell's weak reference to the screen that receives its taps. Adopters are screens (QObjects),
// so the reference goes empty by itself when the screen is destroyed before its cells.
class HomeDelegateRef {
public:
    void set(HomeVCProtocol* delegate) {
        m_delegate = delegate;
        m_guard = dynamic_cast<QObject*>(delegate);
        m_guarded = m_guard != nullptr;
    }
    HomeVCProtocol* get() const {
        if (m_guarded && !m_guard)
            return nullptr;
        return m_delegate;
    }

private:
    HomeVCProtocol* m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_guarded = false;
};

} // namespace korvana
