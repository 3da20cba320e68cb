#pragma once

#include "toolkit/SystemColors.h"

#include <QColor>
#include <QWidget>

namespace korvana::toolkit {

// A row of page dots centred in the control, the current one in the selected colour. Dots run
// left to right; setMirrored(true) (standing in for a horizontal mirror transform) reverses them,
// so the first dot is the rightmost. The layout direction alone changes nothing.
class PageControl : public QWidget {
    Q_OBJECT
public:
    enum class State { Normal, Selected };
    static constexpr int kDotDiameter = 7;
    static constexpr int kDotPitch = 16;

    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    // Clamped into the pages.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);

    QColor fillColor(State state) const;
    void setFillColor(const QColor& color, State state);

    void setMirrored(bool mirrored);
    bool isMirrored() const { return m_mirrored; }

    // The centre of dot i in the control's coordinates (after mirroring).
    QPointF dotCenter(int index) const;
    // Whether the dots are drawn at all (hidden for a single page when asked).
    bool showsDots() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    bool m_mirrored = false;
    QColor m_normal = pageIndicator();
    QColor m_selected = Qt::white;
};

} // namespace korvana::toolkit
