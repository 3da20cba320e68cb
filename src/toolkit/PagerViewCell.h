#pragma once

#include <QColor>
#include <QWidget>

namespace korvana::toolkit {

class ImageView;
class PagerView;

// A page of a PagerView. The standard page (reuse identifier PagerView::kStandardCell) offers an
// image view filling its content view, made on first use. Pages belong to their pager.
class PagerViewCell : public QWidget {
    Q_OBJECT
public:
    explicit PagerViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget* contentView() const { return m_contentView; }
    ImageView* imageView();

    virtual void prepareForReuse() {}

    // Stands in for a horizontal mirror transform of the content view. Pages are mirrored by their
    // pager's position only, never by their pixels, so a mirrored content view inside a mirrored
    // pager (the way pictures are kept upright) draws exactly like an unmirrored one; the flag is
    // kept for the screens that set it.
    void setContentMirrored(bool mirrored) { m_contentMirrored = mirrored; }
    bool isContentMirrored() const { return m_contentMirrored; }

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class PagerView;
    void setReuseIdentifier(const QString& id) { m_reuseIdentifier = id; }

    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    ImageView* m_imageView = nullptr;
    QColor m_background = Qt::transparent;
    bool m_contentMirrored = false;
    bool m_pressed = false;
};

} // namespace korvana::toolkit
