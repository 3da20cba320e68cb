/*
 * Checks contact texts against a pattern and builds links from those that match; the others give
 * nothing.
 */
#include "profile/ContactLinks.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace korvana {

std::optional<QUrl> ContactLinks::phone(const QString& number) {
    // At least one digit is needed, so an empty text or a lone "+" is refused, and at most 20 are
    // taken.
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9]{1,20}$"));
    if (!pattern.match(number).hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number);
    return url;
}

std::optional<ContactLinks::Channel> ContactLinks::telegram(const QString& channel) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{5,32}$"));
    if (!pattern.match(channel).hasMatch())
        return std::nullopt;
    // The same checked name goes into both links: as the "domain" parameter for the app and as the
    // path for the web page.
    Channel out;
    out.app.setScheme(QStringLiteral("tg"));
    out.app.setHost(QStringLiteral("resolve"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("domain"), channel);
    out.app.setQuery(query);
    out.web.setScheme(QStringLiteral("https"));
    out.web.setHost(QStringLiteral("t.me"));
    out.web.setPath(u'/' + channel);
    return out;
}

std::optional<QUrl> ContactLinks::mail(const QString& recipient, const QString& subject) {
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}$"));
    if (!pattern.match(recipient).hasMatch())
        return std::nullopt;
    QString text =
        QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@"));
    // Encoding keeps the subject in one piece: "a&b" becomes "a%26b", so the "&" cannot start
    // another mail field.
    if (!subject.isEmpty())
        text += QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    return QUrl(text, QUrl::StrictMode);
}

} // namespace korvana
