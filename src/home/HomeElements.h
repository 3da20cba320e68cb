#pragma once

#include "records/home/IndexItem.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// Turns the elements of a home block (the one union record the server uses for every kind of
// block) into the typed records its cell draws, works out the end dates of timed offers, and finds
// the store's currency label in the home blocks.
//
// A block's records are built all or nothing: when one element lacks a field its record needs, the
// block gets no records at all (and the home page shows it as an empty row). Taps are resolved by
// position against the raw element list, so a block must never show a shorter list than it holds;
// the decoder treats one bad element the same way.
class HomeElements {
public:
    static std::optional<IndexItemSlider> slider(const IndexItemDataHomeData& e);
    static std::optional<IndexItemCategory> category(const IndexItemDataHomeData& e);
    static std::optional<IndexItemAds> ads(const IndexItemDataHomeData& e);
    // Needs e.different.targetDate (see featuredRecords()).
    static std::optional<IndexItemFeatured> featured(const IndexItemDataHomeData& e);
    static std::optional<IndexItemProductBox> productBox(const IndexItemDataHomeData& e);

    // The records of a whole block, in element order; nothing when the block has no elements or
    // one of them cannot be built.
    static std::optional<QList<IndexItemSlider>> sliders(const IndexItemDataHome& block);
    static std::optional<QList<IndexItemCategory>> categories(const IndexItemDataHome& block);
    static std::optional<QList<IndexItemAds>> adsList(const IndexItemDataHome& block);
    static std::optional<QList<IndexItemProductBox>> productBoxes(const IndexItemDataHome& block);
    // Gives every offer without an end date one, counted from `now`, and stores it in the block,
    // so the countdown runs on when the row is shown again; offers that have one keep it.
    static std::optional<QList<IndexItemFeatured>> featuredRecords(IndexItemDataHome& block,
                                                                   const QDateTime& now);

    // Whether the block's records can be built (a block of a known kind that cannot is shown as an
    // empty row).
    static bool canBuild(const IndexItemDataHome& block);

    // `now` plus the years, months, days, hours, minutes and seconds of the remaining time, added
    // in that order, each to the result of the one before (calendar arithmetic: a month is a
    // calendar month). Nothing when the amounts do not fit a date.
    static std::optional<QDateTime> targetDate(const IndexItemFeaturedDifferent& different,
                                               const QDateTime& now);
};

} // namespace korvana
