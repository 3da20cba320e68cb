#include "toolkit/DropDownCell.h"

#include <QLabel>
#include <QPainter>

namespace korvana::toolkit {

DropDownCell::DropDownCell(QWidget* parent)
    : QWidget(parent) {}

void DropDownCell::ownLabel() {
    if (optionLabel)
        return;
    // A row made in code: one label over the whole row, the text at the leading side.
    optionLabel = new QLabel(this);
    optionLabel->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    optionLabel->setGeometry(rect().adjusted(12, 0, -12, 0));
    optionLabel->show();
}

void DropDownCell::setOptionText(const QString& text) {
    ownLabel();
    optionLabel->setText(text);
}

QString DropDownCell::optionText() const {
    return optionLabel ? optionLabel->text() : QString();
}

void DropDownCell::setLook(const QFont& font, const QColor& text, const QColor& background) {
    ownLabel();
    optionLabel->setFont(font);
    QPalette pal = optionLabel->palette();
    pal.setColor(QPalette::WindowText, text);
    optionLabel->setPalette(pal);
    m_background = background;
    update();
}

void DropDownCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_background);
}

void DropDownCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the row's own label follows the row; a layout file's label has its layout.
    if (optionLabel && optionLabel->parentWidget() == this && !layout())
        optionLabel->setGeometry(rect().adjusted(12, 0, -12, 0));
}

} // namespace korvana::toolkit
