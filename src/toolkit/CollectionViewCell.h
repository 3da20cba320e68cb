#pragma once

#include <QColor>
#include <QWidget>

namespace korvana::toolkit {

class CollectionView;

// An item of a CollectionView. Subclasses add their views to contentView() once, when made; the
// collection hands a cell out again for another item after calling prepareForReuse(). Cells belong
// to their collection view.
class CollectionViewCell : public QWidget {
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget* contentView() const { return m_contentView; }

    virtual void prepareForReuse() {}

    // Clear by default, as on the phone.
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class CollectionView;
    void setReuseIdentifier(const QString& id) { m_reuseIdentifier = id; }

    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    QColor m_background = Qt::transparent;
    bool m_pressed = false;
};

} // namespace korvana::toolkit
