#include "base/LinkTarget.h"

#include <limits>

namespace korvana {

namespace {

bool isHex(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Valid UTF-16: every surrogate is part of a pair.
bool isValidUnicode(const QString& text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= n || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

// Percent-encodes every byte of the UTF-8 form outside the ASCII letters, digits, "-._~" and
// `keep`. With keepEscapes a "%" followed by two hex digits is an escape already made and stays
// as it is, so an address that arrives encoded is not encoded twice.
QString encode(const QString& text, const QByteArray& keep, bool keepEscapes) {
    const QByteArray utf8 = text.toUtf8();
    if (!keepEscapes)
        return QString::fromLatin1(utf8.toPercentEncoding(keep));
    QByteArray out;
    qsizetype start = 0;
    for (qsizetype i = 0; i + 2 < utf8.size(); ++i) {
        if (utf8.at(i) != '%' || !isHex(char16_t(static_cast<unsigned char>(utf8.at(i + 1)))) ||
            !isHex(char16_t(static_cast<unsigned char>(utf8.at(i + 2)))))
            continue;
        out += utf8.sliced(start, i - start).toPercentEncoding(keep);
        out += utf8.sliced(i, 3);
        i += 2;
        start = i + 1;
    }
    out += utf8.sliced(start).toPercentEncoding(keep);
    return QString::fromLatin1(out);
}

// The characters a URL query may hold as they are.
const QByteArray queryAllowed = QByteArrayLiteral("!$&'()*+,;=:@/?");
// One query value or one path segment: nothing that could end it or start another.
const QByteArray componentAllowed;
// A phone number keeps its plus sign and the usual punctuation.
const QByteArray phoneAllowed = QByteArrayLiteral("+()");

std::optional<QUrl> strictUrl(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

bool isWebScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

LinkTarget outside(QUrl address, bool checkFirst, std::optional<QUrl> fallback = std::nullopt) {
    LinkTarget t;
    t.kind = LinkTarget::Kind::Outside;
    t.address = std::move(address);
    t.checkFirst = checkFirst;
    t.fallback = std::move(fallback);
    return t;
}

LinkTarget openWebsite(const QString& data, const QString& baseURL) {
    if (data.isEmpty())
        return {};
    if (data.startsWith(u"http")) {
        // Taken as the whole address, but only a web address is ever opened from here.
        const auto url = strictUrl(
            QString::fromLatin1(QUrl::toPercentEncoding(data, "-._~!$&'()*+,;=:@/?#[]%")));
        if (!url || !isWebScheme(*url))
            return {};
        return outside(*url, true);
    }
    const QString scheme =
        baseURL.startsWith(u"https") ? QStringLiteral("https://") : QStringLiteral("http://");
    const auto url = strictUrl(
        scheme + QString::fromLatin1(QUrl::toPercentEncoding(data, "-._~!$&'()*+,;=:@/?#[]%")));
    if (!url || !isWebScheme(*url))
        return {};
    return outside(*url, false);
}

LinkTarget appOrWeb(const QString& appPrefix, const char* webHost, const QString& data) {
    const auto app = strictUrl(appPrefix + encode(data, componentAllowed, false));
    const auto web =
        strictUrl(QString::fromLatin1(webHost) + u'/' + encode(data, componentAllowed, false));
    if (!app || !web)
        return {};
    return outside(*app, true, *web);
}

} // namespace

std::optional<QString> percentEncodedForQuery(const QString& text) {
    if (!isValidUnicode(text))
        return std::nullopt;
    return encode(text, queryAllowed, true);
}

std::optional<QUrl> pictureAddress(const QString& text) {
    const auto encoded = percentEncodedForQuery(text);
    if (!encoded)
        return std::nullopt;
    return strictUrl(*encoded);
}

std::optional<quint64> parseDecimalId(const QString& text) {
    // Read as the platform reads an unsigned decimal: one leading "+" is allowed.
    const QStringView digits = text.startsWith(u'+') ? QStringView(text).sliced(1) : text;
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digit = quint64(c.unicode() - u'0');
        if (value > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

LinkTarget LinkTarget::resolve(const std::optional<LinkItem>& link, const QString& baseURL) {
    if (!link || link->type.isEmpty())
        return {};
    const QString& type = link->type;
    const QString& data = link->data;

    if (type == u"OpenWebsite")
        return openWebsite(data, baseURL);
    if (type == u"OpenTelegramChannel")
        return appOrWeb(QStringLiteral("tg://resolve?domain="), telegramWebHost, data);
    if (type == u"OpenInstagram")
        return appOrWeb(QStringLiteral("instagram://user?username="), instagramWebHost, data);
    if (type == u"CallNumber") {
        // "tel:" with the number as its path: Qt forms no address from "tel://" and a number
        // that starts with "+", and the dialer reads both forms alike.
        if (data.isEmpty())
            return {};
        const auto url = strictUrl(QStringLiteral("tel:") + encode(data, phoneAllowed, false));
        if (!url)
            return {};
        return outside(*url, true);
    }
    if (type == u"DeepLinkArchive") {
        const auto id = parseDecimalId(data);
        if (!id || !link->level)
            return {};
        LinkTarget t;
        if (*link->level == 3)
            t.kind = Kind::SubCategory;
        else if (*link->level == 2)
            t.kind = Kind::ParentCategory;
        else
            return {};
        t.id = *id;
        return t;
    }
    if (type == u"DeepLinkSingle") {
        const auto id = parseDecimalId(data);
        if (!id)
            return {};
        LinkTarget t;
        t.kind = Kind::Product;
        t.id = *id;
        return t;
    }
    return {};
}

} // namespace korvana
