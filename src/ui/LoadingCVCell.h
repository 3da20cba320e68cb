#pragma once

#include "toolkit/CollectionViewCell.h"

#include <QLabel>

#include <optional>

namespace korvana {

// The last item of the paged product lists: the "see more" text, or a spinner while the next
// page loads. Registered and dequeued as "LoadingCVCell".
class LoadingCVCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit LoadingCVCell(QWidget* parent = nullptr);

    // The list screen's own loading state, copied here; the cell does not read it.
    std::optional<bool> isLoading;
    QLabel* label = nullptr;

    // Shows one spinner instead of the text (an earlier spinner is removed first).
    void showLoading();
    // Removes the spinner; the label keeps its visibility until the list shows it.
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
