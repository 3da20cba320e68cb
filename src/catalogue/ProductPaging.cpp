/*
 * Keeps the paging state of a product list and the table of sort orders. A list takes a ticket
 * from begin(), sends its request and hands the ticket back to finish() with the answer; restart()
 * makes earlier tickets stale. SortChoice::apply tells the list whether the sort sheet's report
 * calls for such a restart.
 */
#include "catalogue/ProductPaging.h"

#include <QStringList>

namespace korvana {

void ProductPaging::restart() {
    ++m_generation;
    m_items.clear();
    m_pages = 0;
    m_hasMore = true;
    // Cleared even while a request is outstanding, so the new order can be fetched at once; the
    // late answer fails the generation check in finish().
    m_loading = false;
    m_failed = false;
}

ProductPaging::Ticket ProductPaging::begin() {
    m_loading = true;
    m_failed = false;
    return {m_generation, m_pages + 1};
}

ProductPaging::Outcome
ProductPaging::finish(const Ticket& ticket, const std::optional<QList<SubCategoryData>>& products) {
    // The page check also stops a ticket from being used twice: once page 1 is taken, page 2 is
    // due, so a second answer for page 1 is stale even while page 2 is loading.
    if (ticket.generation != m_generation || !m_loading || ticket.page != m_pages + 1)
        return Outcome::Stale;
    m_loading = false;
    if (!products) {
        m_failed = true;
        return m_items.isEmpty() ? Outcome::FailedFirstPage : Outcome::FailedLaterPage;
    }
    ++m_pages;
    // Must be read before the append, to tell an empty first page from an empty later one.
    const bool wasEmpty = m_items.isEmpty();
    m_items.append(*products);
    if (products->size() >= pageSize)
        return Outcome::Appended;
    m_hasMore = false;
    return wasEmpty && products->isEmpty() ? Outcome::EmptyFirstPage : Outcome::Ended;
}

namespace {

struct SortRow {
    const char* key;
    const char* title;
};

// The position is the sort choice index, so reordering the rows also changes what
// SortChoice::initialIndex selects.
constexpr SortRow kSortRows[SortChoice::count] = {
    {"view", "mostview"},
    {"sale", "mostsale"},
    {"featured", "specialoffer"},
    {"Expensive", "pricehightolow"},
    {"Inexpensive", "pircelowtohigh"},
    {"date", "newest"},
};

int inRange(int index) {
    return index >= 0 && index < SortChoice::count ? index : SortChoice::initialIndex;
}

} // namespace

QString SortChoice::key(int index) {
    return QString::fromLatin1(kSortRows[inRange(index)].key);
}

QString SortChoice::titleKey(int index) {
    return QString::fromLatin1(kSortRows[inRange(index)].title);
}

bool SortChoice::apply(std::optional<bool> reportedExist, int reportedIndex, bool& exist,
                       int& index) {
    if (!reportedExist)
        return false;
    // Brought into range before comparing: a reported 9 becomes 5 and counts as unchanged when 5
    // is the current choice.
    const int newIndex = inRange(reportedIndex);
    if (*reportedExist == exist && newIndex == index)
        return false;
    exist = *reportedExist;
    index = newIndex;
    return true;
}

} // namespace korvana
