#pragma once

// The demo store's data files, answered the way the demo store answers them: a translated text
// ({"$t": {"fa": ..., "en": ...}}) becomes the text of the asked language (Persian when it has
// none in that language) and "{base}" in picture addresses becomes the store's address. Shared by
// the screenshots and the start-up benchmark, so both show the shop a person sees.

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace korvana::test {

class DemoShop {
public:
    // `dataDir` is tools/demo-store/data.
    explicit DemoShop(const QString& dataDir)
        : m_dataDir(dataDir) {
        m_index = QJsonDocument::fromJson(read(QStringLiteral("index.json"))).object();
    }

    bool isValid() const { return !m_index.isEmpty(); }

    // The "index" answer in `language` ("fa" or "en") for a store at `base`.
    QByteArray indexAnswer(const QString& language, const QString& base) const {
        QByteArray body =
            QJsonDocument(localize(m_index, language).toObject()).toJson(QJsonDocument::Compact);
        body.replace("{base}", base.toUtf8());
        return body;
    }

    // The language-texts answer body, and the table it holds.
    QByteArray textsAnswer(const QString& language) const {
        const QByteArray body = read(QStringLiteral("texts-%1.json").arg(language));
        return body.isEmpty() ? read(QStringLiteral("texts-fa.json")) : body;
    }
    QStringList texts(const QString& language) const {
        QStringList out;
        for (const QJsonValue& v : QJsonDocument::fromJson(textsAnswer(language)).array())
            out.append(v.toString());
        return out;
    }

private:
    QByteArray read(const QString& name) const {
        QFile file(m_dataDir + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QJsonValue localize(const QJsonValue& v, const QString& language) {
        if (v.isArray()) {
            QJsonArray out;
            for (const QJsonValue& e : v.toArray())
                out.append(localize(e, language));
            return out;
        }
        if (!v.isObject())
            return v;
        const QJsonObject o = v.toObject();
        if (o.size() == 1 && o.contains(QLatin1String("$t"))) {
            const QJsonObject t = o.value(QLatin1String("$t")).toObject();
            return t.contains(language) ? t.value(language) : t.value(QLatin1String("fa"));
        }
        QJsonObject out;
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), localize(it.value(), language));
        return out;
    }

    QString m_dataDir;
    QJsonObject m_index;
};

} // namespace korvana::test
