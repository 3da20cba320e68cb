#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// One announcement of the store.
struct AnnouncementItem {
    quint64 id = 0;
    QString title;
    QString excerpt;
    QString content;
    QString image;
    QString date; // shown as sent
};

// The answer of "Announcements"; it carries no error part.
struct AnnouncementItemParent {
    bool status = false;
    std::optional<QList<AnnouncementItem>> data;
};

bool decode(json::Value v, AnnouncementItem& out);
bool decode(json::Value v, AnnouncementItemParent& out);

} // namespace korvana
