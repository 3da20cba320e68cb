#pragma once

// The demo store's shop for tests and benchmarks: its "index" and language-texts answers and its
// pictures, from the demo store's own code, so screenshots and timings show the shop a person
// sees with scripts/run.

#include "DemoStore.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

namespace korvana::test {

class DemoShop {
public:
    // fontFile draws the pictures' captions; the application's embedded bold face by default.
    explicit DemoShop(const QString& fontFile = QStringLiteral(":/fonts/Vazirmatn-FD-Bold.ttf"))
        : m_store(QStringLiteral(KORVANA_DEMO_DATA), fontFile) {}

    // The "index" answer in `language` ("fa" or "en") for a store at `base`.
    QByteArray indexAnswer(const QString& language, const QString& base) {
        return m_store.answer({{"action", "index"}, {"kva_lang", language.toStdString()}}, base);
    }
    QByteArray textsAnswer(const QString& language) const {
        return m_store.languageTexts(language);
    }
    QStringList texts(const QString& language) const {
        QStringList out;
        for (const QJsonValue& v : QJsonDocument::fromJson(textsAnswer(language)).array())
            out.append(v.toString());
        return out;
    }
    // A picture's bytes and content type; empty when there is none by that name.
    QByteArray picture(const QString& name, QString* contentType) const {
        return m_store.pictures().file(name, contentType);
    }

private:
    demo::DemoStore m_store;
};

} // namespace korvana::test
