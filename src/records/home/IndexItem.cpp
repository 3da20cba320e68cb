/*
 * Fills the store-index records from parsed JSON with one decode() overload per record, and
 * derives the language list and the page currency from them. Decoding starts at the root IndexItem
 * and goes down member by member, each overload opening its object before asking for keys. Reads
 * joined with && stop at the first one that fails and make the record fail; the results of
 * tolerant reads are not looked at, so these members cannot refuse a record. Values go straight
 * into the output in most places, so after a false result a record may be partly filled and must
 * not be used.
 */
#include "records/home/IndexItem.h"

#include "platform/DecimalInteger.h"
#include "records/JsonReader.h"

namespace korvana {

namespace {

// A flag that some stores write as the text "true": a boolean gives its value, a text gives
// whether it is exactly "true"; anything else does not read.
struct FlagOrText {
    bool value = false;
};

// Tries the boolean first and looks at the text only when that shape does not fit. The comparison
// is exact: "true" gives true, while "True", "1" and an empty text decode successfully as false.
bool decode(json::Value v, FlagOrText& out) {
    if (json::tryShape(v, out.value))
        return true;
    // A view into the parsed document, not a copy; it is only compared here and must not be kept
    // after the document is gone.
    std::string_view s;
    if (v.element().get_string().get(s) == simdjson::SUCCESS) {
        out.value = s == "true";
        return true;
    }
    return v.fail("expected a boolean or a text");
}

// An integer that some stores write as decimal digits in a text. The text must read in full:
// an optional sign and ASCII digits within the signed 64-bit range, no spaces or separators.
struct IntegerOrText {
    qint64 value = 0;
};

// Takes a JSON integer as it is, else parses the text: 250 and "250" both give 250. A text such as
// "12a" falls out of the inner test and ends in the same failure as a value of another type.
bool decode(json::Value v, IntegerOrText& out) {
    if (json::tryShape(v, out.value))
        return true;
    std::string_view s;
    if (v.element().get_string().get(s) == simdjson::SUCCESS) {
        if (const auto n = platform::readDecimalInteger(s)) {
            out.value = *n;
            return true;
        }
    }
    return v.fail("expected an integer or a text of digits");
}

} // namespace

// Keeps the order of the store. The form has to be tested before the list is fetched, because
// oldValue() and newValue() use std::get, which throws when the variant holds the other form. The
// old form has no direction of its own, so an entry {"fa", "Farsi"} becomes {"fa", "Farsi",
// "rtl"}.
QList<IndexItemAppSettingLangs> languages(const AppSettingLang& lang) {
    QList<IndexItemAppSettingLangs> out;
    if (lang.isOld()) {
        out.reserve(lang.oldValue().size());
        for (const auto& l : lang.oldValue())
            out.append({l.key, l.label, QStringLiteral("rtl")});
    } else {
        out.reserve(lang.newValue().size());
        for (const auto& l : lang.newValue())
            out.append({l.code, l.native_name, l.direction});
    }
    return out;
}

bool decode(json::Value v, IndexItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->required("data", out.data);
}

// No part of the payload has to be there, but the reads are still chained: a part whose optional
// read reports failure refuses the whole payload, unlike the tolerant reads further down.
bool decode(json::Value v, IndexItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("message", out.message) && o->optional("states", out.states) &&
           o->optional("home", out.home) && o->optional("cartCount", out.cartCount) &&
           o->optional("logos", out.logos) && o->optional("appInfo", out.appInfo) &&
           o->optional("appSetting", out.appSetting);
}

// Once the object is open, `type` alone decides whether the section is accepted. The other members
// describe it and may be unusable without losing the section or the rest of the page.
bool decode(json::Value v, IndexItemDataHome& out) {
    const auto o = json::Object::open(v);
    if (!o)
        return false;
    o->tolerant("icon", out.icon);
    o->tolerant("showtype", out.showtype);
    if (!o->required("type", out.type))
        return false;
    o->tolerant("category", out.category);
    // One unusable element empties the whole section, not just itself.
    o->tolerant("data", out.data);
    return true;
}

bool decode(json::Value v, IndexItemDataHomeData& out) {
    // The count stands in both Keys<14> and Fields<14> and has to match the number of names. A new
    // member needs its key in this table, both counts raised, and a read in the chain below.
    static constexpr json::Keys<14> keys({"image", "link", "id", "title", "ArchiveBrowse", "parent",
                                          "banner", "thumbnail", "regular_price", "sale_price",
                                          "in_stock", "different", "currency", "type"});
    const auto o = json::Fields<14>::open(v, keys);
    return o && o->optional("image", out.image) && o->optional("link", out.link) &&
           o->optional("id", out.id) && o->optional("title", out.title) &&
           o->optional("ArchiveBrowse", out.archiveBrowse) && o->optional("parent", out.parent) &&
           o->optional("banner", out.banner) && o->optional("thumbnail", out.thumbnail) &&
           o->optional("regular_price", out.regularPrice) &&
           o->optional("sale_price", out.salePrice) && o->optional("in_stock", out.inStock) &&
           o->optional("different", out.different) && o->optional("currency", out.currency) &&
           o->optional("type", out.type);
}

bool decode(json::Value v, LinkItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("type", out.type) && o->required("data", out.data) &&
           o->optional("level", out.level);
}

bool decode(json::Value v, IndexItemFeaturedDifferent& out) {
    const auto o = json::Object::open(v);
    // Cleared before the object is checked, so a record that is decoded again does not keep the
    // end computed from its earlier amounts, even when this decode fails.
    out.targetDate.reset();
    return o && o->required("years", out.years) && o->required("months", out.months) &&
           o->required("days", out.days) && o->required("hours", out.hours) &&
           o->required("minuts", out.minutes) && o->required("secunds", out.seconds);
}

bool decode(json::Value v, IndexItemProductBoxCategory& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->optional("title", out.title);
}

bool decode(json::Value v, IndexItemSlider& out) {
    const auto o = json::Object::open(v);
    return o && o->required("image", out.image) && o->required("link", out.link);
}

bool decode(json::Value v, IndexItemAds& out) {
    const auto o = json::Object::open(v);
    return o && o->required("banner", out.banner) && o->required("link", out.link);
}

// Stricter than the general home element: id, title, browse mode and parent are mandatory here,
// and the image alone is optional.
bool decode(json::Value v, IndexItemCategory& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("ArchiveBrowse", out.archiveBrowse) && o->required("parent", out.parent) &&
           o->optional("image", out.image);
}

// The prices may be absent, but the remaining time may not: an offer without its six amounts is
// refused.
bool decode(json::Value v, IndexItemFeatured& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("thumbnail", out.thumbnail) &&
           o->optional("regular_price", out.regularPrice) &&
           o->optional("sale_price", out.salePrice) && o->required("in_stock", out.inStock) &&
           o->required("different", out.different) && o->required("currency", out.currency);
}

// Same idea as the featured record without a remaining time; here the product type is optional
// too.
bool decode(json::Value v, IndexItemProductBox& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("thumbnail", out.thumbnail) && o->required("in_stock", out.inStock) &&
           o->optional("type", out.type) && o->optional("regular_price", out.regularPrice) &&
           o->optional("sale_price", out.salePrice) && o->required("currency", out.currency);
}

bool decode(json::Value v, IndexItemDataLogo& out) {
    const auto o = json::Object::open(v);
    return o && o->required("splashLogo", out.splashLogo) &&
           o->required("indexLogo", out.indexLogo) && o->required("appTitle", out.appTitle) &&
           o->required("masterColor", out.masterColor) &&
           o->required("secondColor", out.secondColor);
}

// Fails only when the value does not open as an object; each member that cannot be read is passed
// over.
bool decode(json::Value v, IndexItemDataAppInfo& out) {
    const auto o = json::Object::open(v);
    if (!o)
        return false;
    o->tolerant("zeroPriceText", out.zeroPriceText);
    o->tolerant("isForce", out.isForce);
    o->tolerant("url", out.url);
    o->tolerant("description", out.description);
    // Read through a helper because the field itself is a plain integer. The fallback is -1 and
    // not the helper's own 0, so a real balance of zero stays distinct from none: "120" gives 120,
    // 0 gives 0, "abc" gives -1.
    IntegerOrText balance;
    o->tolerant("woo_ballance", balance, IntegerOrText{-1});
    out.creditBalance = balance.value;
    return true;
}

// Mixes two kinds of settings: those in the required chain refuse the whole record, the others
// fall back to a default or stay unset.
bool decode(json::Value v, IndexItemDataAppSetting& out) {
    const auto o = json::Object::open(v);
    if (!o)
        return false;
    // A text "true" here leaves the flag unset, unlike the flags read with FlagOrText.
    o->tolerant("app_registerNameField", out.registerNameField);
    o->tolerant("app_loginVerifyType", out.loginVerifyType);
    // Decoded into a plain record because the field is an optional; it is stored after the full
    // required chain has succeeded, so a successful decode leaves the field set.
    IndexItemAddressFields fields;
    if (!(o->required("ArchiveBrowse", out.archiveBrowse) && o->required("payType", out.payType) &&
          o->required("registerType", out.registerType) &&
          o->required("app_verifyFource", out.appVerifyFource) &&
          o->required("socials", out.socials) && o->required("address_fields", fields)))
        return false;
    out.addressFields = std::move(fields);

    // A language list in neither known form costs only the languages. The list is assigned in both
    // cases, so nothing from an earlier decode remains.
    std::optional<AppSettingLang> lang;
    o->tolerant("lngs", lang);
    out.lngs = lang ? languages(*lang) : QList<IndexItemAppSettingLangs>{};
    o->tolerant("default_dir", out.defaultDirection, QStringLiteral("rtl"));
    o->tolerant("default_en", out.defaultLang, QStringLiteral("fa"));
    // Goes through the helper so that true and the text "true" both switch it on; an unusable
    // value gives false.
    FlagOrText multilingual;
    o->tolerant("haveWpmlKorvana", multilingual, FlagOrText{false});
    out.haveWpmlKorvana = multilingual.value;
    return true;
}

bool decode(json::Value v, IndexItemDataAppSettingSocials& out) {
    const auto o = json::Object::open(v);
    return o && o->required("url", out.url) && o->required("icon", out.icon);
}

// Both forms are needed; an answer with billing fields alone is refused.
bool decode(json::Value v, IndexItemAddressFields& out) {
    const auto o = json::Object::open(v);
    return o && o->required("billing", out.billing) && o->required("shipping", out.shipping);
}

bool decode(json::Value v, IndexItemAddressFieldsItem& out) {
    const auto o = json::Object::open(v);
    // The helper widens the accepted shapes, but the read is still a required one: a number here
    // refuses the field.
    FlagOrText required;
    if (!(o && o->required("label", out.label) && o->required("required", required) &&
          o->required("type", out.type) && o->required("id", out.id)))
        return false;
    out.required = required.value;
    // The fallback is an empty array, so after success the optional holds a value and callers can
    // tell "no choices" by the list being empty.
    AddressOptionQuantum options;
    o->tolerant("options", options, AddressOptionQuantum::array({}));
    out.options = std::move(options);
    return true;
}

// Tries each form as a whole on a local list, so a failed attempt leaves the output alone. The
// order matters when both fit: an empty array has no entry to tell the forms apart and is taken as
// the old form, which still gives an empty language list. A list mixing entries of both forms fits
// neither and ends in missingValue().
bool decode(json::Value v, AppSettingLang& out) {
    QList<AppSettingLangOldType> oldForm;
    if (json::tryShape(v, oldForm)) {
        out.value = std::move(oldForm);
        return true;
    }
    QList<AppSettingLangNewType> newForm;
    if (json::tryShape(v, newForm)) {
        out.value = std::move(newForm);
        return true;
    }
    return json::missingValue(v);
}

bool decode(json::Value v, AppSettingLangOldType& out) {
    const auto o = json::Object::open(v);
    return o && o->required("key", out.key) && o->required("label", out.label);
}

bool decode(json::Value v, AppSettingLangNewType& out) {
    const auto o = json::Object::open(v);
    return o && o->required("code", out.code) && o->required("native_name", out.native_name) &&
           o->required("direction", out.direction);
}

bool decode(json::Value v, IndexItemState& out) {
    const auto o = json::Object::open(v);
    return o && o->required("fa", out.fa) && o->required("EN", out.EN);
}

std::optional<QString> firstCurrency(const QList<IndexItemDataHome>& home) {
    for (const IndexItemDataHome& block : home) {
        // A section whose elements were absent or unusable has no list, and the loop below
        // dereferences it.
        if (!block.data)
            continue;
        for (const IndexItemDataHomeData& e : *block.data) {
            // Tests for presence, not for content: with elements carrying no currency, then "",
            // then "USD", the result is "".
            if (e.currency)
                return e.currency;
        }
    }
    return std::nullopt;
}

} // namespace korvana
