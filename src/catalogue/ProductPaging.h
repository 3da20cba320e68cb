#pragma once

#include "records/catalogue/SubCategoryItem.h"

#include <QList>

#include <optional>

namespace korvana {

// The paging of a product list (a category's products, a vendor's store), kept apart from the
// screens so it can be tested without a display.
//
// The next page is the number of pages received so far plus one. Counting products instead
// (held / 8 + 1) asks for a page already shown when the server sends more than 8 at once, and
// its products then appear twice.
//
// Every restart (first load, refresh, another sort order) begins a new generation. An answer to
// a request of an older generation changes nothing at all, neither the list nor the loading
// state: otherwise the late answer of the old order would be appended to the new one.
class ProductPaging {
public:
    static constexpr int pageSize = 8;

    struct Ticket {
        quint64 generation = 0;
        qint64 page = 1;
    };

    enum class Outcome {
        Stale,           // an older generation's answer: ignored
        Appended,        // products added, more may come
        Ended,           // a short page: no further page (it may have added products)
        EmptyFirstPage,  // the first page held nothing
        FailedFirstPage, // nothing shown yet
        FailedLaterPage, // the products held stay
    };

    const QList<SubCategoryData>& items() const { return m_items; }
    bool hasMore() const { return m_hasMore; }
    bool isLoading() const { return m_loading; }
    // A later page failed and has not been asked for again since.
    bool failedSinceLastRequest() const { return m_failed; }
    qint64 pagesReceived() const { return m_pages; }

    // Empties the list and starts a new generation; answers to earlier tickets become stale.
    void restart();
    // Marks a request as outstanding and tells which page it asks for.
    Ticket begin();
    // Whether a request may be sent now: more may come and none is outstanding.
    bool canFetch() const { return m_hasMore && !m_loading; }
    // Whether the list may ask by itself (a footer coming into view). After a failure only the
    // person's tap asks again: asking on every display turns a server that is down into an
    // endless round of requests and alerts.
    bool canFetchAutomatically() const { return canFetch() && !m_failed; }

    // The answer to `ticket`: the products, or none when the request or its list failed.
    Outcome finish(const Ticket& ticket, const std::optional<QList<SubCategoryData>>& products);

private:
    QList<SubCategoryData> m_items;
    quint64 m_generation = 0;
    qint64 m_pages = 0;
    bool m_hasMore = true;
    bool m_loading = false;
    bool m_failed = false;
};

// The six sort orders of the product lists, in the order the sort sheet lists them.
class SortChoice {
public:
    static constexpr int count = 6;
    static constexpr int initialIndex = 5; // "date", newest first
    // The "sort" value sent for a sort choice index; the initial one for an index out of range.
    static QString key(int index);
    // The message key of the sort sheet's row.
    static QString titleKey(int index);

    // What a list does with the sheet's report: true (and the two values updated) when the list
    // must start again. A closed sheet (no flag) and an unchanged choice change nothing.
    static bool apply(std::optional<bool> reportedExist, int reportedIndex, bool& exist,
                      int& index);
};

// A counter of requests whose answers may overtake each other (searches): only the answer of
// the newest request counts.
class RequestGeneration {
public:
    quint64 next() { return ++m_current; }
    bool isCurrent(quint64 generation) const { return generation == m_current; }

private:
    quint64 m_current = 0;
};

} // namespace korvana
