#pragma once

#include "profile/ui/CardListVC.h"
#include "records/profile/LastViewItem.h"

#include <QList>

namespace korvana {

// The products the server remembers as recently viewed under the user key, loaded once when the
// screen is made; the cards take no taps.
class LastViewedVC : public CardListVC {
    Q_OBJECT
public:
    explicit LastViewedVC(QWidget* parent = nullptr);

    QList<LastViewItemProduct> items;

    void loadLastViewed();

    int numberOfSections(toolkit::TableView*) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
};

} // namespace korvana
