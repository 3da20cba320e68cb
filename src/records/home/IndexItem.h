#pragma once

#include "records/Quantum.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace korvana::json {
class Value;
}

// The store-index document (the answer of "index"): what configures the application at start-up
// and fills the home page. Plain values; each is decoded by the decode() beside it.

namespace korvana {

// A link target of slides, banners and home items; the link router acts on `type`.
struct LinkItem {
    QString type;
    QString data; // an address, a number or an id, always as text
    std::optional<qint64> level;
};

// The remaining time of a timed offer, as six amounts.
struct IndexItemFeaturedDifferent {
    qint64 years = 0;
    qint64 months = 0;
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0; // "minuts"
    qint64 seconds = 0; // "secunds"
    // Not in the document: the home screen sets the offer's end from the six amounts.
    std::optional<QDateTime> targetDate;
};

// The category behind a product box's full-list button: `false` (none) or the id as digits.
struct IndexItemProductBoxCategory {
    BSQuantum id;
    std::optional<QString> title;
};

// One element of any kind of home section; each kind uses its own subset of the fields.
struct IndexItemDataHomeData {
    std::optional<QString> image;
    std::optional<LinkItem> link;
    std::optional<quint64> id;
    std::optional<QString> title;
    std::optional<QString> archiveBrowse; // "ArchiveBrowse": "sub" or "parent"
    std::optional<LLSQuantum> parent;
    std::optional<QString> banner;
    std::optional<QString> thumbnail;
    std::optional<ISQuantum> regularPrice; // "regular_price"
    std::optional<ISQuantum> salePrice;    // "sale_price"
    std::optional<bool> inStock;           // "in_stock"
    std::optional<IndexItemFeaturedDifferent> different;
    std::optional<QString> currency;
    std::optional<QString> type;
};

// One home section.
struct IndexItemDataHome {
    QString type; // "slider", "categories", "ads", "scrollAds", "featured", "productBox", ...
    std::optional<QString> icon;
    std::optional<IndexItemProductBoxCategory> category;
    std::optional<QList<IndexItemDataHomeData>> data;
    std::optional<QString> showtype;
};

// The element records the home screen builds from IndexItemDataHomeData; slides and banners are
// also decoded directly inside the parent-category answer.
struct IndexItemSlider {
    QString image;
    LinkItem link;
};

struct IndexItemAds {
    QString banner;
    LinkItem link;
};

struct IndexItemCategory {
    quint64 id = 0;
    QString title;
    QString archiveBrowse;
    qint64 parent = 0;
    std::optional<QString> image;
};

struct IndexItemFeatured {
    quint64 id = 0;
    QString title;
    QString thumbnail;
    std::optional<ISQuantum> regularPrice;
    std::optional<ISQuantum> salePrice;
    bool inStock = false;
    IndexItemFeaturedDifferent different;
    QString currency;
};

struct IndexItemProductBox {
    quint64 id = 0;
    QString title;
    QString thumbnail;
    bool inStock = false;
    std::optional<QString> type;
    std::optional<ISQuantum> regularPrice;
    std::optional<ISQuantum> salePrice;
    QString currency;
};

// Logos, title and colours of the store.
struct IndexItemDataLogo {
    QString splashLogo;
    QString indexLogo;
    QString appTitle;
    QString masterColor; // hex text
    QString secondColor;
};

// Application information.
struct IndexItemDataAppInfo {
    std::optional<QString> zeroPriceText;
    std::optional<bool> isForce;
    std::optional<QString> url;
    std::optional<QStringList> description;
    qint64 creditBalance = -1; // "woo_ballance": a number or a text of digits, else -1
};

struct IndexItemDataAppSettingSocials {
    QString url;
    QString icon;
};

// One field of the address form.
struct IndexItemAddressFieldsItem {
    QString label;
    bool required = false; // true, or the text "true"
    QString type;
    QString id;
    // Always there after decoding: the empty list when the server sends nothing usable.
    std::optional<AddressOptionQuantum> options;
};

struct IndexItemAddressFields {
    QList<IndexItemAddressFieldsItem> billing;
    QList<IndexItemAddressFieldsItem> shipping;
};

// The two forms in which stores list their languages.
struct AppSettingLangOldType {
    QString key;   // the language code
    QString label; // its name
};

struct AppSettingLangNewType {
    QString code;
    QString native_name;
    QString direction;
};

// "lngs": a list of old-form entries or a list of new-form entries, the old form tried first.
struct AppSettingLang {
    enum class QuantumError { missingValue };
    std::variant<QList<AppSettingLangOldType>, QList<AppSettingLangNewType>> value; // `old`, `new`

    bool isOld() const { return value.index() == 0; }
    bool isNew() const { return value.index() == 1; }
    const QList<AppSettingLangOldType>& oldValue() const { return std::get<0>(value); }
    const QList<AppSettingLangNewType>& newValue() const { return std::get<1>(value); }
};

// One language the user can switch to, whichever form the store sent.
struct IndexItemAppSettingLangs {
    QString code;
    QString nativeName;
    QString direction;
};

// The store settings.
struct IndexItemDataAppSetting {
    std::optional<bool> registerNameField;
    std::optional<QString> loginVerifyType;
    QString archiveBrowse;
    QString payType;
    QString registerType;
    bool appVerifyFource = false;
    QList<IndexItemDataAppSettingSocials> socials;
    // Always there after decoding.
    std::optional<IndexItemAddressFields> addressFields;
    QList<IndexItemAppSettingLangs> lngs;
    QString defaultLang = QStringLiteral("fa");
    bool haveWpmlKorvana = false;
    QString defaultDirection = QStringLiteral("rtl");
};

// One state or province of the address forms.
struct IndexItemState {
    QString fa;
    QString EN;
};

// The payload.
struct IndexItemData {
    std::optional<QList<IndexItemDataHome>> home;
    std::optional<qint64> cartCount;
    std::optional<IndexItemDataLogo> logos;
    std::optional<IndexItemDataAppInfo> appInfo;
    std::optional<IndexItemDataAppSetting> appSetting;
    std::optional<QList<IndexItemState>> states;
    std::optional<QString> message;
};

// The root of the "index" answer.
struct IndexItem {
    bool status = false;
    IndexItemData data;
};

// The old and the new language forms as the one list the screens use; old-form languages are
// all right to left.
QList<IndexItemAppSettingLangs> languages(const AppSettingLang& lang);

bool decode(json::Value v, IndexItem& out);
bool decode(json::Value v, IndexItemData& out);
bool decode(json::Value v, IndexItemDataHome& out);
bool decode(json::Value v, IndexItemDataHomeData& out);
bool decode(json::Value v, LinkItem& out);
bool decode(json::Value v, IndexItemFeaturedDifferent& out);
bool decode(json::Value v, IndexItemProductBoxCategory& out);
bool decode(json::Value v, IndexItemSlider& out);
bool decode(json::Value v, IndexItemAds& out);
bool decode(json::Value v, IndexItemCategory& out);
bool decode(json::Value v, IndexItemFeatured& out);
bool decode(json::Value v, IndexItemProductBox& out);
bool decode(json::Value v, IndexItemDataLogo& out);
bool decode(json::Value v, IndexItemDataAppInfo& out);
bool decode(json::Value v, IndexItemDataAppSetting& out);
bool decode(json::Value v, IndexItemDataAppSettingSocials& out);
bool decode(json::Value v, IndexItemAddressFields& out);
bool decode(json::Value v, IndexItemAddressFieldsItem& out);
bool decode(json::Value v, AppSettingLang& out);
bool decode(json::Value v, AppSettingLangOldType& out);
bool decode(json::Value v, AppSettingLangNewType& out);
bool decode(json::Value v, IndexItemState& out);

// The currency label of the first element, block by block in page order, that carries one (an
// empty text counts); nothing when none does.
std::optional<QString> firstCurrency(const QList<IndexItemDataHome>& home);

} // namespace korvana
