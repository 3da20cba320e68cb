#pragma once

#include "profile/ui/CardListVC.h"
#include "records/profile/AnnouncementItemParent.h"

#include <QList>

namespace korvana {

// The store's announcements, the first page, loaded once when the screen is made; the cards take
// no taps. Every user gets the same ones.
class AnnouncementVC : public CardListVC {
    Q_OBJECT
public:
    explicit AnnouncementVC(QWidget* parent = nullptr);

    QList<AnnouncementItem> items;

    void loadAnnouncements();

    int numberOfSections(toolkit::TableView*) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
};

} // namespace korvana
