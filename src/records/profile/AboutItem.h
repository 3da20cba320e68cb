/*
 * Holds the "about" answer as a status with an optional error and an optional contact card.
 */
#pragma once

#include "records/signin/ErrorItem.h"

#include <QString>

#include <optional>

namespace korvana {

// The store's contact card.
struct AboutItemData {
    // These members are spelled exactly like their JSON keys, mixed case included.
    QString top_logo;
    QString app_slogan;
    QString app_Email;
    QString app_telegramID;
    QString app_phone;
    QString app_copyright;
};

// The answer of "about".
struct AboutItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<AboutItemData> data;
};

bool decode(json::Value v, AboutItemData& out);
bool decode(json::Value v, AboutItem& out);

} // namespace korvana
