#pragma once

#include "toolkit/NavigationController.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>

namespace korvana::toolkit {

class BarButtonItem;
class Button;

// The root of a PageContainer: shows one page at a time under a strip of title buttons (one per
// page, its title) with a selection bar under the chosen one. A tap on a title, or a horizontal
// swipe over the page, changes the page. In right-to-left layout the first page's title is the
// rightmost, and a swipe to the right goes to the next page.
class PageViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int stripHeight = 44;
    // A swipe shorter than this (in points, along the strip) leaves the page where it is.
    static constexpr int swipeDistance = 60;

    explicit PageViewController(QWidget* parent = nullptr);
    ~PageViewController() override;

    // Takes ownership of the pages; replaces (and deletes) any pages set before.
    void setPages(const QList<ViewController*>& pages);
    QList<ViewController*> pages() const;
    ViewController* currentPage() const;
    int currentIndex() const { return m_current; }
    // Out-of-range indexes are ignored.
    void setCurrentIndex(int index, bool animated);

    QList<Button*> titleButtons() const;
    QWidget* selectionBar() const { return m_selection; }
    QWidget* strip() const { return m_strip; }
    QRect pageRect() const;

    // The look of the strip (kept for buttons made later).
    void setEquallySpaced(bool equal);
    void setButtonFont(const QFont& font);
    void setButtonColor(const QColor& color);
    void setSelectionBar(int width, int height, const QColor& color);
    void setStripColor(const QColor& color);

protected:
    QList<ViewController*> childrenOnScreen() const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void placeSelection();
    void rebuildButtons();
    void swipe(int dx);

    QWidget* m_strip = nullptr;
    QWidget* m_selection = nullptr;
    QWidget* m_pageArea = nullptr;
    QList<QPointer<ViewController>> m_pages;
    QList<QPointer<Button>> m_buttons;
    int m_current = -1;
    bool m_equal = true;
    QFont m_font;
    QColor m_buttonColor = Qt::white;
    QSize m_selectionSize{80, 3};
    QColor m_selectionColor = Qt::white;
    QPoint m_pressAt;
    bool m_pressed = false;
    platform::Timer m_slide;
};

// A navigation stack whose root shows pages that a title strip and swipes switch between: the
// sign-in container's kind of screen. Subclasses set their pages and look in viewDidLoad.
class PageContainer : public NavigationController {
    Q_OBJECT
public:
    explicit PageContainer(PageViewController* root, QWidget* parent = nullptr);

    PageViewController* pageViewController() const { return m_root; }

    void setViewControllers(const QList<ViewController*>& pages) { m_root->setPages(pages); }
    // The page shown first; also when set after the pages.
    void setFirstPageIndex(int index) { m_root->setCurrentIndex(index, false); }
    void setEquallySpacedButtons(bool equal) { m_root->setEquallySpaced(equal); }
    void setButtonFont(const QFont& font) { m_root->setButtonFont(font); }
    void setButtonColor(const QColor& color) { m_root->setButtonColor(color); }
    void setSelectionBar(int width, int height, const QColor& color) {
        m_root->setSelectionBar(width, height, color);
    }
    // The bar and the title strip in one colour, with the bar's items (either may be null; the
    // container's navigation item owns them).
    void setBarColor(const QColor& color, BarButtonItem* left, BarButtonItem* right);

private:
    PageViewController* m_root;
};

} // namespace korvana::toolkit
