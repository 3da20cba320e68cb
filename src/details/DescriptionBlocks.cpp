/*
 * Sorts introduction blocks by type word and turns their values into addresses. Media and picture
 * values are prepared differently, but both must pass isWebAddress() before they are returned.
 */
#include "details/DescriptionBlocks.h"

#include "base/LinkTarget.h"

namespace korvana {

namespace {

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The host is tested separately because "http:a.mp3" parses as a valid URL without one.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

DescriptionBlocks::Kind DescriptionBlocks::kind(const QString& type) {
    if (type == QLatin1String("text"))
        return Kind::Text;
    if (type == QLatin1String("img"))
        return Kind::Image;
    if (type == QLatin1String("mp3"))
        return Kind::Audio;
    if (type == QLatin1String("mp4"))
        return Kind::Video;
    return Kind::Other;
}

int DescriptionBlocks::rowCount(const ProductItemDataDescription& block) {
    return block.value.isEmpty() ? 0 : 1;
}

std::optional<QUrl> DescriptionBlocks::mediaAddress(const QString& value) {
    // Strict parsing: a text with a blank or other character a URL cannot hold is no address.
    const QUrl url(value, QUrl::StrictMode);
    if (!isWebAddress(url))
        return std::nullopt;
    return url;
}

std::optional<QUrl> DescriptionBlocks::pictureAddress(const QString& value) {
    // The qualified name reaches the free function; a bare pictureAddress would find this member
    // and call itself.
    const std::optional<QUrl> url = korvana::pictureAddress(value);
    if (!url || !isWebAddress(*url))
        return std::nullopt;
    return url;
}

} // namespace korvana
