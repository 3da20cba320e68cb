#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace korvana::toolkit {

// One row of a drop-down list. A row made from a layout file derives from this class, calls its
// setupUi(this) and points optionLabel at the label that shows the option text; without one the
// cell makes its own label.
class DropDownCell : public QWidget {
    Q_OBJECT
public:
    explicit DropDownCell(QWidget* parent = nullptr);

    // The label that shows the option; the list sets its text, font and colour.
    QLabel* optionLabel = nullptr;

    // Puts the option text into the row; override for rows that show it another way.
    virtual void setOptionText(const QString& text);
    QString optionText() const;
    // Called by the list with its colours for the row's state.
    virtual void setLook(const QFont& font, const QColor& text, const QColor& background);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ownLabel();
    QColor m_background = Qt::white;
};

} // namespace korvana::toolkit
