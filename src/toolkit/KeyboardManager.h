#pragma once

#include <QObject>

class QWidget;

namespace korvana::toolkit {

// The app-wide keyboard helper. Its one behaviour: while enabled, a tap outside the text input
// that has the focus ends editing (the input loses the focus). Taps on buttons and on other inputs
// are left to them, as on the phone.
class KeyboardManager : public QObject {
    Q_OBJECT
public:
    static KeyboardManager& shared();

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setShouldResignOnTouchOutside(bool resign) { m_resignOnTouchOutside = resign; }
    bool shouldResignOnTouchOutside() const { return m_resignOnTouchOutside; }

    // Ends editing in view: the focused input inside it (or view itself) loses the focus.
    static void endEditing(QWidget* view);
    static bool isTextInput(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardManager() = default;
    bool m_enabled = false;
    bool m_resignOnTouchOutside = true;
};

} // namespace korvana::toolkit
