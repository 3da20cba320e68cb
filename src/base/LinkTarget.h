#pragma once

#include "records/home/IndexItem.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace korvana {

// Where a link record of the store leads, decided without any toolkit. The screen side
// (navigation::openLink) carries the decision out: it opens addresses outside the program or pushes
// a screen on the caller's stack.
//
// Link records are written by the store's administrators, so nothing in them may change what an
// address does beyond its one argument: web links open only over http and https, and the
// Telegram, Instagram and phone addresses carry the data percent-encoded as one query value or
// one path segment.
struct LinkTarget {
    enum class Kind {
        None,           // nothing happens
        Outside,        // open `address` outside the program (see checkFirst and fallback)
        SubCategory,    // push the category's product list for `id`
        ParentCategory, // push the parent-category page for `id`
        Product,        // push the product page for `id`
    };

    Kind kind = Kind::None;
    QUrl address;
    // Open `address` only when some program handles it; otherwise open `fallback` when it is set
    // (without asking), else nothing.
    bool checkFirst = false;
    std::optional<QUrl> fallback;
    quint64 id = 0;

    // The web hosts of the fallback pages of the two messaging apps.
    static constexpr const char* telegramWebHost = "https://t.me";
    static constexpr const char* instagramWebHost = "https://www.instagram.com";

    // `baseURL` decides the scheme of a web address written without one.
    static LinkTarget resolve(const std::optional<LinkItem>& link, const QString& baseURL);

    bool operator==(const LinkTarget&) const = default;
};

// Picture addresses from the server: characters outside those allowed in a URL query are
// percent-encoded (as UTF-8). An escape that is already valid ("%" and two hex digits) is kept as
// it is: the server often sends addresses it has encoded itself, and encoding their "%" again would
// point somewhere else. Fails (nothing) only for text that is not valid Unicode.
std::optional<QString> percentEncodedForQuery(const QString& text);

// The address a picture text forms after percent-encoding; nothing when the text cannot be
// encoded or no address forms from it (an empty text, for example).
std::optional<QUrl> pictureAddress(const QString& text);

// A decimal text as an unsigned 64-bit number: digits with at most one leading "+" (no minus, no
// spaces), no overflow.
std::optional<quint64> parseDecimalId(const QString& text);

} // namespace korvana
