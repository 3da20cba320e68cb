#pragma once

#include "toolkit/ViewController.h"

#include <QString>
#include <QUrl>

namespace korvana::toolkit {

class Button;

// The desktop's stand-in for a phone's share sheet: a small panel at the bottom of a dimmed
// screen offering to copy an address to the clipboard or to open it in the browser (only an http
// or https address opens), and to cancel. Presented over the current screen; any choice, a tap on
// the dimmed part or Escape dismisses it.
class ShareSheet : public ViewController {
    Q_OBJECT
public:
    // The texts of the three buttons; the caller gives them in the user's language.
    struct Titles {
        QString copy;
        QString openInBrowser;
        QString cancel;
    };
    ShareSheet(QString text, Titles titles, QWidget* parent = nullptr);

    // Presents a sheet for text over `from`, animated.
    static ShareSheet* present(ViewController* from, const QString& text, const Titles& titles);

    const QString& text() const { return m_text; }
    // The text as an address the browser may open; empty when it is not http or https.
    static QUrl browserAddress(const QString& text);

    Button* copyButton = nullptr;
    Button* openButton = nullptr;
    Button* cancelButton = nullptr;
    QWidget* panel = nullptr;

    void copyTapped();
    void openTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace korvana::toolkit
