#pragma once

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;

namespace korvana::toolkit {

// Text alignment as screens name it. Left and Right are the physical sides, also in right-to-left
// layout; Natural is the leading side of the view's layout direction.
enum class TextAlignment { Natural, Left, Center, Right, Justified };

// Geometry helpers for views laid out by hand. "Leading" and "trailing" follow the layout direction
// (leading is the right side in right-to-left layout); "left" and "right" always stay physical.
class Layout {
public:
    static bool isRightToLeft(const QWidget* view);

    // The absolute Qt horizontal alignment (AlignAbsolute set) that draws `alignment` in `dir`.
    static Qt::Alignment horizontal(TextAlignment alignment, Qt::LayoutDirection dir);

    // The x of a child `width` wide whose leading (trailing) edge sits `inset` points inside the
    // leading (trailing) edge of a container `containerWidth` wide.
    static int leadingX(int containerWidth, int inset, int width, Qt::LayoutDirection dir);
    static int trailingX(int containerWidth, int inset, int width, Qt::LayoutDirection dir);

    // A rect written as if left to right (x measured from the leading edge), placed in `dir`.
    static QRect directional(const QRect& fromLeading, int containerWidth, Qt::LayoutDirection dir);
    // The same inside parent, in the parent's own direction.
    static QRect directional(const QWidget* parent, const QRect& fromLeading);

    // Insets named by leading and trailing, as physical margins in `dir`.
    static QMargins margins(int top, int leading, int bottom, int trailing,
                            Qt::LayoutDirection dir);

    // Keeps child filling its parent, less `margins` (physical), as the parent is resized.
    static void pinToEdges(QWidget* child, QMargins margins = {});
    // Runs fn now and after every resize or layout-direction change of view, for as long as view
    // lives.
    static void onLayout(QWidget* view, std::function<void()> fn);

    // Background, rounded corners and border as the controls draw them.
    static void paintBox(QPainter& painter, const QRectF& rect, const QColor& background,
                         qreal cornerRadius, qreal borderWidth = 0, const QColor& borderColor = {});
    // The shape of a template image (its alpha) filled with color.
    static QPixmap tinted(const QPixmap& image, const QColor& color);
    // Clips view and its children to its rounded bounds (kept up to date on resize); radius 0
    // removes the clipping.
    static void setRoundedClip(QWidget* view, qreal cornerRadius);
};

} // namespace korvana::toolkit
