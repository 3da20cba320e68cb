#pragma once

#include "toolkit/View.h"

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace korvana {

namespace toolkit {
class SpinnerView;
}

// Tags by which every screen finds its overlays again (toolkit::viewWithTag).
constexpr int loadingViewTag = 19920428; // the loading spinner
constexpr int messageViewTag = 2804;     // the error box and the message label

// The overlays sit on top of the covered view, centred on it and moved by the offsets (positive
// to the right and down, physical in both layout directions). They follow the view's size. The
// covered view owns them; a screen removes them with toolkit::removeViewWithTag.

// A spinner of side 2 * radius. Showing it twice leaves two; each removal by tag takes one.
toolkit::SpinnerView* showSpinner(QWidget* view, const QColor& color, qreal dx, qreal dy,
                                  qreal radius, qreal lineWidth);

// A white box 0.8 of the view's width and 100 high with the message over a gray button. A tap
// removes the box first and then runs action.
QWidget* showErrorView(QWidget* view, const QString& message, const QString& buttonTitle, qreal dx,
                       qreal dy, std::function<void()> action);

// A centred message label 0.8 of the view's width, as high as its text.
QLabel* showMessageView(QWidget* view, const QString& message, qreal dx, qreal dy);

using toolkit::removeFromSuperview;

} // namespace korvana
