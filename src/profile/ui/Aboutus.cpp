/*
 * Builds the contact card in the constructor, wires it in setupViews, then asks the service for
 * the store's data. The card stays hidden under a spinner until fillData has put the answer in; a
 * failed answer shows an error view whose retry runs loadAbout again. Taps look up the stored item
 * and open an outside address. The language switch fetches the new texts first and changes the
 * stored language only once they have arrived, then restarts the start-up. Callbacks hold the
 * screen through a QPointer, since answers and taps may outlive it.
 */
#include "profile/ui/Aboutus.h"

#include "base/AppValues.h"
#include "base/LinkTarget.h"
#include "base/Setting.h"
#include "base/SettingValue.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "platform/UserDefaults.h"
#include "profile/ContactLinks.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Outside.h"
#include "toolkit/ScrollView.h"
#include "toolkit/View.h"
#include "ui/AddressDropdownCell.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/Images.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"

#include <QGuiApplication>
#include <QIcon>

namespace korvana {

namespace {

// The icon sits over the button at its leading edge, 10 points in and centered in height: in a
// 40-point button its top is (40 - 30) / 2 = 5. The position is worked out again at each layout,
// so it follows the button's size and direction.
toolkit::Button* contactButton(QWidget* parent, const QString& title, const char* icon,
                               const QColor& background) {
    auto* button = new toolkit::Button(title, parent);
    button->setBackgroundColor(background);
    button->setCornerRadius(4);
    button->setClipsToBounds(true);
    button->setFont(Fonts::regular(13));
    button->setTitleColor(Qt::white);
    auto* image = new toolkit::ImageView(button);
    image->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    image->setImage(toolkit::Layout::tinted(Images::named(QString::fromLatin1(icon)), Qt::white));
    // Lets a press on the icon reach the button beneath it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both pointers may be held plainly: the image is a child of the button and goes with it.
    toolkit::Layout::onLayout(button, [button, image] {
        image->setGeometry(
            toolkit::Layout::directional(QRect(10, (button->height() - 30) / 2, 30, 30),
                                         button->width(), button->layoutDirection()));
    });
    return button;
}

// Sets only the look; the caller fills in the text, and layoutViews sets the place.
toolkit::Label* footerLabel(QWidget* parent, toolkit::TextAlignment alignment) {
    auto* label = new toolkit::Label(parent);
    label->setFont(Fonts::regular(12));
    label->setTextColor(appGrayColor());
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

// A scroll view over one content view of a fixed height.
class CardScrollView : public toolkit::ScrollView {
public:
    using toolkit::ScrollView::ScrollView;
    using toolkit::ScrollView::setContentSize;
};

// Creates the views but connects no taps and sets no positions; setupViews does that once the view
// loads. From here on every view member except languageButton is set.
Aboutus::Aboutus(QWidget* parent)
    : toolkit::ViewController(parent) {
    // layoutViews casts scrollView back to CardScrollView to reach setContentSize, so the object
    // made here must stay of that type.
    scrollView = new CardScrollView(this);
    scrollView->setBackgroundColor(Qt::transparent);
    QMarginsF inset;
    inset.setBottom(60);
    scrollView->setContentInset(inset);
    contentView = new QWidget(scrollView->viewport());

    topImage = new toolkit::ImageView(contentView);
    topImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    titleLabel = new toolkit::Label(contentView);
    titleLabel->setFont(Fonts::bold(14));
    titleLabel->setTextAlignment(toolkit::TextAlignment::Center);
    titleLabel->setTextColor(appDarkColor());

    // The title stays empty until fillData puts the store's mail address there.
    mailButton = contactButton(contentView, QString(), "mail", appDarkColor());
    callButton = contactButton(contentView, localizedText(QStringLiteral("constactus")), "call",
                               appDarkColor());
    telegramButton = contactButton(contentView, localizedText(QStringLiteral("telegram")),
                                   "telegram", appDarkColor());
    bugButton = contactButton(contentView, localizedText(QStringLiteral("reportbug")), "bug",
                              appGrayColor());

    appLogo = new toolkit::ImageView(contentView);
    appLogo->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    // The program's own icon stands in for the phone's app icon; none leaves the place empty.
    const QIcon icon = QGuiApplication::windowIcon();
    // The pixmap is asked for at 60 points, twice the side of the 30-point place it gets in
    // layoutViews.
    if (!icon.isNull())
        appLogo->setImage(icon.pixmap(QSize(60, 60)));
    appName = footerLabel(contentView, toolkit::TextAlignment::Right);
    appName->setText(logos() ? logos()->appTitle : QString());
    versionName = footerLabel(contentView, toolkit::TextAlignment::Left);
    versionName->setText(localizedText(QStringLiteral("version")) + u' ' +
                         QLatin1String(versionText));
    copyRightLabel = footerLabel(contentView, toolkit::TextAlignment::Center);
    copyRightLabel->setNumberOfLines(2);
    circleView = new QWidget(contentView);
    circleView->setAutoFillBackground(true);
    QPalette p = circleView->palette();
    p.setColor(QPalette::Window, appDarkColor());
    circleView->setPalette(p);
    // A radius of 4 is half the 8-point side set in layoutViews, which turns the square into a
    // dot; change both together.
    toolkit::Layout::setRoundedClip(circleView, 4);
}

// The views are wired before the load starts, because loadAbout hides the scroll view and lays its
// spinner over the screen. Since setupViews is virtual, it is called here and not in the
// constructor, where a subclass's version would not run.
void Aboutus::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
    loadAbout();
}

void Aboutus::setupViews() {
    navigationItem()->setTitle(localizedText(QStringLiteral("aboutus")));
    setBackgroundColor(appBackgroundColor());
    QPointer<Aboutus> self(this);
    const auto& settings = appSetting();
    // One listed language is enough for the button to appear. Without settings, without the flag
    // or with an empty list, languageButton stays null.
    if (settings && settings->haveWpmlKorvana && !settings->lngs.isEmpty()) {
        languageButton = new toolkit::Button();
        languageButton->setImage(Images::named(QStringLiteral("langicon")),
                                 toolkit::Button::State::Normal, true);
        languageButton->setTintColor(Qt::white);
        languageButton->setFixedSize(30, 30);
        languageButton->onTap([self] {
            if (self)
                self->langButtonAction(self->languageButton);
        });
        navigationItem()->setLeftBarButtonItem(new toolkit::BarButtonItem(languageButton));
    }
    const QList<QPair<toolkit::Button*, int>> buttons = {{mailButton, MailTag},
                                                         {callButton, CallTag},
                                                         {telegramButton, TelegramTag},
                                                         {bugButton, BugTag}};
    for (const auto& [button, tag] : buttons) {
        toolkit::setTag(button, tag);
        // The tag is copied under its own name because a structured binding cannot be captured
        // directly before C++20.
        button->onTap([self, tag = tag] {
            if (self)
                self->buttonTapped(tag);
        });
    }
    toolkit::Layout::pinToEdges(scrollView);
    toolkit::Layout::onLayout(this, [self] {
        if (self)
            self->layoutViews();
    });
}

// Places everything by fixed heights inside a 500-point card; only the widths follow the screen.
// The std::max calls keep widths from going negative while the view is still very narrow.
void Aboutus::layoutViews() {
    const int w = width();
    // The scrollable size and the geometry of contentView below must use the same height, or the
    // end of the card could not be reached.
    static_cast<CardScrollView*>(scrollView)->setContentSize(QSizeF(w, 500));
    QMarginsF indicator = scrollView->scrollIndicatorInsets();
    // A right inset of all but 8 points leaves a strip at the left for the indicator: at width 375
    // the inset is 367.
    indicator.setRight(std::max(0, w - 8));
    scrollView->setScrollIndicatorInsets(indicator);
    contentView->setGeometry(0, 0, w, 500);
    const Qt::LayoutDirection dir = layoutDirection();
    topImage->setGeometry((w - 70) / 2, 15, 70, 70);
    titleLabel->setGeometry(15, 90, std::max(0, w - 30), 24);
    // The four buttons keep 25 points at each side. The first three follow at steps of 50; the
    // problem report stands apart, 30 points below the third (274 to 304).
    const int bw = std::max(0, w - 50);
    mailButton->setGeometry(25, 134, bw, 40);
    callButton->setGeometry(25, 184, bw, 40);
    telegramButton->setGeometry(25, 234, bw, 40);
    bugButton->setGeometry(25, 304, bw, 40);
    appLogo->setGeometry((w - 30) / 2, 364, 30, 30);
    // Both at their own size, at the leading and the trailing edge.
    const int half = std::max(0, (w - 30) / 2 - 20);
    // Each text keeps its own width up to `half`, so it cannot run into the logo between them. At
    // width 375 `half` is 345 / 2 - 20 = 152: read left to right, the name ends at 167 at the
    // latest, the logo spans 172 to 202 and the version starts at 208 or later.
    const int nameWidth = std::min(appName->sizeHint().width(), half);
    const int versionWidth = std::min(versionName->sizeHint().width(), half);
    appName->setGeometry(toolkit::Layout::directional(QRect(15, 364, nameWidth, 30), w, dir));
    versionName->setGeometry(
        toolkit::Layout::directional(QRect(w - 15 - versionWidth, 364, versionWidth, 30), w, dir));
    copyRightLabel->setGeometry(8, 404, std::max(0, w - 16), 45);
    circleView->setGeometry((w - 8) / 2, 474, 8, 8);
}

// Done at each appearance, so the stack follows a direction that changed meanwhile. The bar gets
// its own call because a widget whose direction was set explicitly does not take over its
// parent's.
void Aboutus::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    if (toolkit::NavigationController* stack = navigationController()) {
        const Qt::LayoutDirection dir = QGuiApplication::layoutDirection();
        stack->setLayoutDirection(dir);
        stack->navigationBar()->setLayoutDirection(dir);
    }
}

// Serves the first load and each retry, so it first removes the spinner or message an earlier run
// may have left; otherwise they would pile up.
void Aboutus::loadAbout() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    scrollView->hide();
    showSpinner(this, appGrayColor(), 0, 0, 20, 2);
    QPointer<Aboutus> self(this);
    Service::shared().about([self](Result<AboutItem> answer) {
        if (!self)
            return;
        // A successful answer without data counts as a failure, since there would be nothing to
        // fill the card with.
        if (answer && answer.value().data) {
            toolkit::removeViewWithTag(self, loadingViewTag);
            // Stored before fillData, which reads `item` and not the answer; buttonTapped uses it
            // later too.
            self->item = answer.value().data;
            self->fillData();
        } else {
            self->showError();
        }
    });
}

// Removes the spinner but leaves the scroll view hidden, so the empty card does not show behind
// the error.
void Aboutus::showError() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    QPointer<Aboutus> self(this);
    showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, [self] {
        if (self)
            self->loadAbout();
    });
}

void Aboutus::fillData() {
    if (!item)
        return;
    // A logo address that cannot be used leaves the picture as it was.
    if (const std::optional<QUrl> logo = pictureAddress(item->top_logo))
        topImage->setImageUrl(*logo);
    titleLabel->setText(item->app_slogan);
    mailButton->setTitle(item->app_Email);
    copyRightLabel->setText(item->app_copyright);
    // Shown last, so the card appears only with its texts in place. Phone number and channel are
    // not shown at all; buttonTapped reads them from `item`.
    scrollView->show();
}

// Turns the tag into an address and opens it. Does nothing before the data has arrived, for an
// unknown tag, or when the store's entry yields no address.
void Aboutus::buttonTapped(int tag) {
    if (!item)
        return;
    std::optional<QUrl> address;
    switch (tag) {
    case MailTag:
        address = ContactLinks::mail(item->app_Email, QString());
        break;
    case BugTag:
        // Goes to the same mail address as MailTag; only the second argument differs.
        address = ContactLinks::mail(item->app_Email, QStringLiteral("iOS Bug"));
        break;
    case CallTag:
        address = ContactLinks::phone(item->app_phone);
        break;
    case TelegramTag:
        if (const auto channel = ContactLinks::telegram(item->app_telegramID)) {
            // The app when a handler for its address is known, else the channel's web page.
            address = toolkit::Outside::canOpen(channel->app) ? channel->app : channel->web;
        }
        break;
    default:
        return;
    }
    // The channel's web page is chosen without a test above, so this check covers it as well; if
    // nothing can open the address, the tap has no effect.
    if (address && toolkit::Outside::canOpen(*address))
        toolkit::Outside::open(*address);
}

void Aboutus::langButtonAction(QWidget* sender) {
    const auto& settings = appSetting();
    if (!settings)
        return;
    // A second tap replaces the list of the first. m_languages is a QPointer, so a drop-down
    // already destroyed reads as null here.
    if (m_languages)
        m_languages->deleteLater();
    m_languages = new toolkit::DropDown(this);
    m_languages->setAnchorView(sender ? sender : static_cast<QWidget*>(this));
    m_languages->setDirection(toolkit::DropDown::Direction::Any);
    m_languages->setCellFactory([](QWidget* parent) { return new AddressDropdownCell(parent); });
    QStringList names;
    // Rows keep the order of the settings' languages, because selectLanguage uses the row number
    // as an index into the same list.
    for (const IndexItemAppSettingLangs& language : settings->lngs)
        names.append(language.nativeName);
    m_languages->setDataSource(names);
    QPointer<Aboutus> self(this);
    m_languages->setSelectionAction([self](int index, const QString&) {
        if (self)
            self->selectLanguage(index);
    });
    m_languages->show();
}

// Ignores a row outside the list and the language already in use. Otherwise nothing is stored
// until the texts arrive, so a failed request leaves the old language fully in place.
void Aboutus::selectLanguage(int index) {
    const auto& settings = appSetting();
    if (!settings || index < 0 || index >= settings->lngs.size())
        return;
    // A copy, because the request outlives this call and the settings may be replaced before it is
    // answered.
    const QString code = settings->lngs.at(index).code;
    if (code == currentLanguage())
        return;
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<Aboutus> self(this);
    Service::shared().languageTexts(code, [self, index, code](Result<QStringList> texts) {
        // Comes before all checks: the overlay is shared, so it must go on failure and also when
        // this screen no longer exists.
        GlobalLoading::shared().hide();
        if (!texts) {
            AlertController::shared().show(apiErrorText(),
                                           localizedText(QStringLiteral("confirm")));
            return;
        }
        // The direction is read now, by the picked row, from the settings of this moment.
        const auto& current = appSetting();
        Setting::shared().texts = texts.value();
        settings::language.set(code, false);
        // The index is checked again, as the list may have changed since the tap.
        if (current && index < current->lngs.size())
            settings::direction.set(current->lngs.at(index).direction, false);
        platform::UserDefaults::standard().synchronize();
        // isRTL is asked only after the new values are stored, and the restart comes last, so the
        // screens it builds find the new texts and direction.
        QGuiApplication::setLayoutDirection(isRTL() ? Qt::RightToLeft : Qt::LeftToRight);
        // Only the restart needs this screen; the new language is kept even if the screen has
        // gone.
        if (self)
            navigation::restartStartup(self);
    });
}

} // namespace korvana
