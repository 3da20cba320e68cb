/*
 * Finds the caption for a message key. localizedText looks the key up in an index over kRows and
 * takes the server's text at the row's position in Setting::shared().texts; when the table is too
 * short, or the row has no position, a text built into the row is shown. The table is read at each
 * call, so a newly stored one shows in the next caption asked for, while texts handed out earlier
 * keep their wording. The two functions that insert a value use fixed Persian sentences and
 * consult neither the rows nor the server.
 */
#include "base/TextTable.h"

#include "base/Setting.h"

#include <QHash>
#include <QStringView>

namespace korvana {

namespace {

// Both marks are negative so that neither can be taken for a place in the server table:
// localizedText indexes only from 0 upwards.
constexpr int kNone = -1;     // the built-in text only
constexpr int kComposed = -2; // "emailormobile": the e-mail and mobile words joined by "-"
// The same places as in the "email" and "mobile" rows; change them together, or the joined caption
// would differ from the single ones. The e-mail place must stay the higher, since localizedText
// checks the table's length against it alone.
constexpr int kEmailPosition = 352;
constexpr int kMobilePosition = 274;

struct Row {
    QStringView key;
    // Counted from 0, or one of the two marks above. Keys may share a place: the four empty-list
    // messages at 161 differ in their built-in wording but show one server text.
    int position;
    QStringView text;
    // The English wording of a key that has no place in the server table, shown when English
    // is the language: no server text would ever replace the Persian one.
    QStringView english = {};
};

// One row per message key: where the server table keeps its text, and the text built into the
// program. "addaddress", "payandfinalize", "totalprice" and "readmore" have no place of their own
// in the server table, so they always show their built-in wording (in Persian, or in English).
// The last rows are the program's own captions, never asked of the server.
constexpr Row kRows[] = {
    {u"productIntro", kNone, u"معرفی محصول", u"Product introduction"},
    {u"productIntroEmpty", kNone, u"مقاله معرفی محصول موجود نیست",
     u"This product has no introduction"},
    {u"email", 352, u"ایمیل"},
    {u"mobile", 274, u"تلفن همراه"},
    {u"emailormobile", kComposed, u"ایمیل یا تلفن همراه"},
    {u"apiError", 353, u"اتصال اینترنت خود را بررسی و مجددا تلاش نمایید"},
    {u"relogin", 5, u"بنا به دلایل امنیتی نیاز به ورود مجدد به حساب خود دارید"},
    {u"reloginsingle", 354, u"ورود مجدد"},
    {u"retry", 157, u"تلاش مجدد"},
    {u"home", 218, u"خانه"},
    {u"category", 37, u"دسته\u200cبندی"},
    {u"cart", 120, u"سبد خرید"},
    {u"profile", 355, u"پروفایل"},
    {u"aboutus", 229, u"درباره ما"},
    {u"emptycategorymessage", 319, u"لیست دسته بندی خالی است"},
    {u"mostsales", 138, u"محصولات پرفروش"},
    {u"newest", 142, u"جدیدترین محصولات"},
    {u"notext", 356, u"فاقد متن"},
    {u"addtocart", 198, u"اضافه کردن به سبد"},
    {u"emptycart", 192, u"سبد خرید شما خالی است"},
    {u"suretodeleteproduct", 357, u"آیا از حذف این محصول از سبد خرید اطمینان دارید؟"},
    {u"noexist", 76, u"محصول موجود نیست"},
    {u"chooseproduct", 336, u"ابتدا محصولی انتخاب کنید"},
    {u"comments", 211, u"نظرات کاربران"},
    {u"nocommentmessage", 155, u"نظری موجود نیست"},
    {u"newestcomment", 40, u"جدیدترین نظرات"},
    {u"likedcomment", 41, u"مفیدترین نظرات"},
    {u"sortby", 358, u"مرتب سازی بر اساس"},
    {u"from5", 44, u" از 5"},
    {u"fromtotal", 42, u"از مجموع"},
    {u"commentscount", 43, u"رای ثبت شده"},
    {u"shop", 359, u"فروشگاه"},
    {u"constactus", 77, u"تماس با ما"},
    {u"telegram", 360, u"تلگرام"},
    {u"reportbug", 79, u"گزارش مشکلات اپلیکیشن"},
    {u"version", 0, u"نسخه"},
    {u"privacypolicy", 82, u"حریم خصوصی"},
    {u"termsofuse", 81, u"شرایط استفاده"},
    {u"about", 1, u"درباره"},
    {u"search", 269, u"جستجو"},
    {u"nosearchresult", 101, u"جستجوی شما نتیجه\u200cای نداشت"},
    {u"login", 361, u"ورود"},
    {u"register", 362, u"عضویت"},
    {u"password", 284, u"کلمه عبور"},
    {u"forgotpass", 128, u"کلمه عبور خود را فراموش کرده\u200cاید؟"},
    {u"error", 363, u"خطا"},
    {u"confirmphonemessage", 364,
     u"شماره شما تایید نشده است، از طریق بازیابی رمز عبور آنرا تایید کنید"},
    {u"nameandfamily", 279, u"نام و نام خانوادگی"},
    {u"state", 94, u"استان"},
    {u"newsletterregister", 365, u"مایل به دریافت خبرنامه هستم"},
    {u"verifycode", 145, u"کد تایید ارسال شده"},
    {u"confirm", 167, u"تایید"},
    {u"coderesent", 28, u"کد تایید مجددا ارسال شد"},
    {u"resend", 146, u"ارسال مجدد"},
    {u"newpass", 271, u"کلمه عبور جدید"},
    {u"repeatpass", 273, u"تکرار کلمه عبور"},
    {u"changepass", 366, u"تغییر رمز عبور"},
    {u"passesarentsame", 367, u"رمزهای عبور وارد شده مطابقت ندارند"},
    {u"userprofile", 368, u"پروفایل کاربری"},
    {u"purchasehistory", 122, u"سوابق سفارشات"},
    {u"nopurchasehistory", 161, u"سوابق سفارشات شما خالی است"},
    {u"wishlist", 222, u"لیست مورد علاقه"},
    {u"nowishlist", 161, u"لیست علاقه مندی\u200cها خالی است"},
    {u"announcements", 125, u"اعلان ها"},
    {u"noannouncement", 161, u"اعلانی برای نمایش وجود ندارد"},
    {u"lastview", 124, u"اخرین بازدیدها"},
    {u"nolastview", 161, u"لیست بازدیدهای اخیر شما خالی است"},
    {u"yourcredit", 10, u"اعتبار شما"},
    {u"wantedprice", 267, u"مبلغ دلخواه"},
    {u"creditcharge", 369, u"شارژ کیف پول"},
    {u"paymenttype", 191, u"شیوه پرداخت"},
    {u"totalpurchase", 249, u"جمع کل خرید"},
    {u"firstprice", 86, u"هزینه پیش\u200cفرض ارسال"},
    {u"finalizepurchase", 87, u"خرید خود را نهایی کنید"},
    {u"back", 370, u"بازگشت"},
    {u"delete", 199, u"حذف"},
    {u"confirmandcontinue", 11, u"ثبت اطلاعات و ادامه"},
    {u"addressselection", 371, u"انتخاب آدرس"},
    {u"touchtoaddaddress", 372, u"ابتدا با لمس افزودن آدرس، آدرس اضافه کنید"},
    {u"sendtype", 100, u"شیوه ارسال"},
    {u"savedata", 84, u"ثبت اطلاعات"},
    {u"editaddress", 98, u"ویرایش آدرس"},
    {u"addaddress", kNone, u"افزودن آدرس", u"Add address"},
    {u"payandfinalize", kNone, u"پرداخت و تکمیل خرید", u"Pay and complete the purchase"},
    {u"choosepaymenttype", 305, u"نوع پرداخت سفارش خود را انتخاب نمایید"},
    {u"backorder", 373, u"پیش خرید"},
    {u"wantedcount", 275, u"تعداد محصول درخواستی"},
    {u"description", 374, u"توضیحات"},
    {u"sendrequest", 173, u"ارسال درخواست"},
    {u"enternameandfamily", 7, u"نام و نام خانوادگی را وارد نمایید"},
    {u"entermobile", 270, u"موبایل را کامل وارد نمایید"},
    {u"entercount", 231, u"تعداد درخواستی را وارد نمایید"},
    {u"requestsucceed", 317, u"درخواست با موفقیت ارسال شد"},
    {u"pleasewait", 375, u"لطفا منتظر بمانید"},
    {u"sort", 130, u"مرتب سازی"},
    {u"filter", 131, u"فیلتر کردن"},
    {u"close", 376, u"بستن"},
    {u"showavailable", 377, u"نمایش کالاهای موجود"},
    {u"mostview", 137, u"پر بازدید ترین"},
    {u"mostsale", 138, u"پر فروش ترین"},
    {u"specialoffer", 139, u"پیشنهاد ویژه"},
    {u"pricehightolow", 140, u"قیمت از زیاد به کم"},
    {u"pircelowtohigh", 141, u"قیمت از کم به زیاد"},
    {u"vendor", 31, u"فروشنده"},
    {u"address", 54, u"آدرس"},
    {u"phone", 66, u"شماره تلفن"},
    {u"discountcode", 289, u"کد تخفیف"},
    {u"transportprice", 188, u"هزینه ارسال، بیمه و بسته بندی"},
    {u"discount", 263, u"تخفیف"},
    {u"payableprice", 264, u"مبلغ قابل پرداخت"},
    {u"usecredit", 378, u"استفاده از اعتبار"},
    {u"usecreditvalue", 379, u"مبلغ کسر از اعتبار"},
    {u"priceafterusecredit", 380, u"مبلغ قابل پرداخت پس از کسر اعتبار"},
    {u"freeshipping", 381, u"ارسال رایگان"},
    {u"finalprice", 235, u"قیمت نهایی"},
    {u"totalprice", kNone, u"قیمت کل", u"Total price"},
    {u"date", 196, u"تاریخ"},
    {u"count", 208, u"تعداد"},
    {u"failed", 62, u"ناموفق"},
    {u"onhold", 63, u"در انتظار بررسی"},
    {u"refunded", 71, u"مسترد شده"},
    {u"cancelled", 72, u"کنسل شده"},
    {u"completed", 73, u"تکمیل شده"},
    {u"processing", 74, u"درحال انجام"},
    {u"pending", 75, u"در انتظار پرداخت"},
    {u"status", 252, u"وضعیت سفارش"},
    {u"logout", 382, u"خروج از حساب کاربری"},
    {u"credit", 383, u"کیف پول"},
    {u"favorites", 121, u"لیست مورد علاقه"},
    {u"voicefile", 384, u"فایل صوتی"},
    {u"videofile", 385, u"فایل ویدئویی"},
    {u"view", 52, u"بازدید"},
    {u"info", 212, u"مشخصات"},
    {u"notfound", 193, u"موجود نیست"},
    {u"openlink", 386, u"بازکردن لینک"},
    {u"readmore", kNone, u"ادامه مطلب", u"Read more"},
    {u"buybyothers", 387, u"محصولاتی که دیگران خریداری کرده\u200cاند"},
    {u"fulllist", 215, u"لیست کامل"},
    {u"seemore", 388, u"مشاهده موارد بیشتر"},
    {u"call", 389, u"تماس بگیرید"},
    {u"couponapply", kNone, u"ثبت کد", u"Apply code"},
    {u"couponremove", kNone, u"حذف کد", u"Remove code"},
    {u"amazingoffer", kNone, u"پیشنهاد شگفت\u200cانگیز", u"Amazing offer"},
};

// The comparison minds case and the separator: "en", "en_US" and "en-GB" count as English, "eng"
// and "EN" do not. With no code stored the language is "fa", so the answer is false.
bool englishShown() {
    const QString language = currentLanguage();
    return language == u"en" || language.startsWith(u"en_") || language.startsWith(u"en-");
}

// Only for views onto kRows: the result points at the caller's characters, so a view of a
// temporary QString would leave it dangling. Changing the result leaves the table alone, since
// QString copies raw data before writing.
QString fromStatic(QStringView text) {
    // The rows live for the whole run, so the text can be shared without a copy.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

// Gives nullptr for a key without a row; keys match exactly, case included. The index is built by
// the first call, and its pointers stay valid because kRows never moves.
const Row* findRow(const QString& key) {
    static const QHash<QString, const Row*> index = [] {
        QHash<QString, const Row*> built;
        built.reserve(std::size(kRows));
        // By reference, because the address is kept: a copied row would leave the index pointing
        // at the loop's own variable. If a key stood twice in the table, the later row would win.
        for (const Row& row : kRows)
            built.insert(row.key.toString(), &row);
        return built;
    }();
    return index.value(key, nullptr);
}

} // namespace

// "cart" has place 120: a table of 121 texts gives entry 120, one of 120 texts gives the built-in
// word. Only the length decides, so an entry the server sent empty is shown empty. A key without a
// row gives an empty text.
QString localizedText(const QString& key) {
    const Row* row = findRow(key);
    if (!row)
        return {};
    const QStringList& texts = Setting::shared().texts;
    // Handled before the general rule: this mark is below 0, so the check further down would pass
    // over the server's words and leave the built-in ones.
    if (row->position == kComposed) {
        // One check covers both places: 353 texts give entry 352, "-" and entry 274, while 352
        // texts give the built-in phrase, although entry 274 is there.
        if (texts.size() > kEmailPosition)
            return texts.at(kEmailPosition) % u'-' % texts.at(kMobilePosition);
        return fromStatic(row->text);
    }
    // Position 0 ("version") takes the first server text whenever the table is not empty, which
    // is the general rule for a position of 0.
    if (row->position >= 0 && texts.size() > row->position)
        return texts.at(row->position);
    // English wording serves only rows without a place. A row whose place lies beyond the table's
    // end, such as "call" (389) with 300 texts, shows its Persian text in any language.
    if (row->position == kNone && !row->english.isEmpty() && englishShown())
        return fromStatic(row->english);
    return fromStatic(row->text);
}

// Serves a single key, which has no row in kRows, so localizedText would give an empty text for
// it.
QString localizedTextWithNumber(const QString& key, qint64 value) {
    if (key != u"coderesend")
        return {};
    QString text = QStringLiteral("ارسال مجدد کد بعد از %T ثانیه");
    // QString::number writes ASCII digits without grouping, whatever the locale: 1200 goes in as
    // "1200", unlike decimalText.
    text.replace(QStringLiteral("%T"), QString::number(value));
    return text;
}

// These three keys have no rows either, and any other key gives an empty text. The value goes in
// as given, neither translated nor escaped; since the pieces are joined and no placeholder is
// filled, a "%T" inside it stays plain text.
QString localizedTextWithString(const QString& key, const QString& value) {
    if (key == u"codesentfornumber")
        return u"کد تایید ارسال شده برای " % value % u" را وارد نمایید";
    if (key == u"entervalue")
        return u"مقدار " % value % u" را وارد نمایید";
    if (key == u"valueisntcurrect")
        return u"مقدار " % value % u" صحیح نیست";
    return {};
}

} // namespace korvana
