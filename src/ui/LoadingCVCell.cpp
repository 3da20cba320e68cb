/*
 * Shows a centred bold text on a transparent cell and swaps it for a spinner on request. Both are
 * children of the content view, and no pointer to the spinner is kept, so it is found again by
 * loadingViewTag. Nothing here shows the label again after showLoading has hidden it; code that
 * reuses the cell for its text has to do that.
 */
#include "ui/LoadingCVCell.h"

#include "base/TextTable.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Overlays.h"

#include <QResizeEvent>

namespace korvana {

LoadingCVCell::LoadingCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QStringLiteral("LoadingCVCell"), parent) {
    setBackgroundColor(Qt::transparent);
    label = new QLabel(localizedText(QStringLiteral("seemore")), contentView());
    label->setFont(Fonts::bold(14));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, appGrayColor());
    label->setPalette(palette);
    label->setGeometry(rect());
}

void LoadingCVCell::showLoading() {
    toolkit::removeViewWithTag(contentView(), loadingViewTag);
    label->hide();
    // Zero offsets put the spinner, 30 by 30 for radius 15, in the middle of the content view.
    showSpinner(contentView(), appGrayColor(), 0, 0, 15, 2);
}

void LoadingCVCell::prepareForReuse() {
    toolkit::CollectionViewCell::prepareForReuse();
    toolkit::removeViewWithTag(contentView(), loadingViewTag);
}

void LoadingCVCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    // The label's edges are on the cell's own edges.
    label->setGeometry(QRect(contentView()->mapFrom(this, QPoint(0, 0)), event->size()));
}

} // namespace korvana
