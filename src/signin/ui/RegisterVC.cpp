/*
 * Runs the registration form, whose name, password and province fields appear only when the
 * store's settings or address call for them. layoutViews asks for those choices at every layout
 * and moves the form to match, while registerButtonTapped asks again whether a password is needed.
 * The province field is never typed into: its delegate call opens a list that fills it. The answer
 * to registerUser goes through signin::afterRegister, which leads to the verification screen, a
 * stored sign-in or a message.
 */
#include "signin/ui/RegisterVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "signin/SignInRules.h"
#include "signin/SignInSteps.h"
#include "signin/ui/SignInViews.h"
#include "signin/ui/VerifyVC.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/AddressDropdownCell.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Images.h"

#include <QPainter>
#include <QPointer>
#include <QScopeGuard>

namespace korvana {

using signin::Next;
namespace views = signin::views;

namespace {

// The newsletter box: a green-bordered square that shows the tick while chosen.
class TickBox : public QWidget {
public:
    explicit TickBox(QWidget* parent)
        : QWidget(parent) {
        // Clicks pass through the box to the newsletter button it sits on, so tapping the box and
        // tapping the title both end in newsButtonTapped.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setTicked(bool ticked) {
        m_ticked = ticked;
        update();
    }
    bool ticked() const { return m_ticked; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps a thin border line inside the widget, where the edge would
        // otherwise cut part of it off.
        toolkit::Layout::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::white, 2, 1,
                                  appGreenColor());
        if (!m_ticked)
            return;
        const QPixmap tick = Images::named(QStringLiteral("tick"));
        if (!tick.isNull())
            p.drawPixmap(rect(), toolkit::Layout::tinted(tick, appGreenColor()));
    }

private:
    // Has to start with the same value as RegisterVC::isButtonSelected, because the two are only
    // brought together on a tap.
    bool m_ticked = true;
};

} // namespace

RegisterVC::RegisterVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    mailTextField = views::field(this, loginFieldTitle(), views::identityKeyboard());
    nameTextField = views::field(this, localizedText(QStringLiteral("nameandfamily")));
    passTextField = views::field(this, localizedText(QStringLiteral("password")),
                                 toolkit::TextField::KeyboardType::Default, true);
    stateTextField = views::field(this, localizedText(QStringLiteral("state")));
    const QList<AnimatedTextField*> fields = {mailTextField, nameTextField, passTextField,
                                              stateTextField};
    // Tags follow the order of the list, 0 to 3. textFieldShouldBeginEditing knows the province
    // field by tag 3, so a new order here would open the list from the wrong field.
    for (int i = 0; i < fields.size(); ++i)
        toolkit::setTag(fields[i], i);
    newsButton = views::textButton(this, localizedText(QStringLiteral("newsletterregister")),
                                   appGrayColor(), 14);
    // The title starts clear of the box (8 + 25 from the leading edge) instead of overlapping
    // it.
    newsButton->setContentEdgeInsets(toolkit::Layout::margins(0, 38, 0, 30, layoutDirection()));
    // The box is a child of the button, so it moves with it and its geometry is given in the
    // button's own coordinates.
    auto* box = new TickBox(newsButton);
    toolkit::setTag(box, tickBoxTag);
    m_tickBox = box;
    registerButton =
        views::mainButton(this, localizedText(QStringLiteral("register")), appBlueColor());
    newsButton->onTap([this] { newsButtonTapped(); });
    registerButton->onTap([this] { registerButtonTapped(); });
}

bool RegisterVC::nameFieldShown() {
    const auto& settings = appSetting();
    // Missing settings or a setting without a value both count as no, which leaves the name field
    // hidden.
    return settings && settings->registerNameField.value_or(false);
}

bool RegisterVC::stateFieldShown() {
    // The store's address decides this one, not its settings.
    return signin::provinceFieldShown(baseURL());
}

void RegisterVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void RegisterVC::setupViews() {
    setBackgroundColor(Qt::white);
    // Without the delegate the province field would take typed text instead of opening its list.
    for (AnimatedTextField* f : {mailTextField, nameTextField, passTextField, stateTextField})
        f->setDelegate(this);
    toolkit::Layout::onLayout(this, [this] { layoutViews(); });
}

void RegisterVC::layoutViews() {
    const bool name = nameFieldShown();
    const bool pass = passwordRequired();
    const bool state = stateFieldShown();
    nameTextField->setVisible(name);
    passTextField->setVisible(pass);
    stateTextField->setVisible(state);
    // Each optional field makes the form 50 taller and moves its top up by 25, which keeps it
    // centred. With a height of 600 and two optional fields the top is 300 - 90 - 50 - 20 = 140,
    // so the fields are at 140, 190 and 240, the newsletter line at 290 and the button at 360.
    const int shown = int(name) + int(pass) + int(state);
    const int w = width() - 50;
    const int x = 25;
    // A hidden field lies exactly over the one above it and adds no height.
    int y = height() / 2 - 90 - 25 * shown - 20;
    mailTextField->setGeometry(x, y, w, 40);
    // The order of the pairs is the order on screen. `y` ends at the last visible field, and the
    // newsletter line and the button are placed from there.
    for (auto [f, on] : {std::pair{nameTextField, name}, std::pair{passTextField, pass},
                         std::pair{stateTextField, state}}) {
        y += on ? 50 : 0;
        f->setGeometry(x, y, w, 40);
    }
    newsButton->setGeometry(x, y + 50, w, 30);
    // The box is 25 high in a line of 30, so whole-number division puts it 2 from the top. It sits
    // 8 from the leading edge, on whichever side the layout direction puts that.
    m_tickBox->setGeometry(
        toolkit::Layout::directional(QRect(8, (30 - 25) / 2, 25, 25), w, layoutDirection()));
    registerButton->setGeometry(x, y + 50 + 30 + 40, w, 40);
}

void RegisterVC::mousePressEvent(QMouseEvent* event) {
    toolkit::ViewController::mousePressEvent(event);
    views::endEditing(this);
}

bool RegisterVC::textFieldShouldReturn(toolkit::TextField*) {
    views::endEditing(this);
    return true;
}

bool RegisterVC::textFieldShouldBeginEditing(toolkit::TextField* field) {
    // Tag 3 is the province field. Refusing to edit it keeps the text cursor out, so its text can
    // only come from the list.
    if (toolkit::tag(field) != 3)
        return true;
    openProvinces();
    return false;
}

void RegisterVC::openProvinces() {
    views::endEditing(this);
    // The list is made on the first use and kept. Its names are read again at each opening, so a
    // changed set of provinces shows up.
    if (!m_provinces)
        m_provinces = new toolkit::DropDown(this);
    QStringList names;
    for (const IndexItemState& s : states())
        names.append(s.fa);
    m_provinces->setAnchorView(stateTextField);
    m_provinces->setDirection(toolkit::DropDown::Direction::Any);
    m_provinces->setDataSource(names);
    m_provinces->setCellFactory([](QWidget* parent) { return new AddressDropdownCell(parent); });
    QPointer<RegisterVC> self(this);
    // Only the shown name is kept in the field; registerButtonTapped turns it into the value to
    // send.
    m_provinces->setSelectionAction([self](int, const QString& item) {
        if (self)
            self->stateTextField->setText(item);
    });
    m_provinces->show();
}

void RegisterVC::newsButtonTapped() {
    // The flag is changed first and then copied to the box, so the flag leads and the tick
    // follows.
    isButtonSelected = !isButtonSelected;
    static_cast<TickBox*>(m_tickBox)->setTicked(isButtonSelected);
}

void RegisterVC::registerButtonTapped() {
    const QString identity = mailTextField->text();
    if (identity.isEmpty())
        return;
    const bool pass = passwordRequired();
    if (pass && passTextField->text().isEmpty())
        return;
    // The request carries a password in both modes; without a password field codeModePassword()
    // takes its place.
    const QString password = pass ? passTextField->text() : signin::codeModePassword();
    // What is sent is worked out from the province list and the chosen name, not taken straight
    // from the field.
    const QString state = signin::stateValue(states(), stateTextField->text());
    views::showWait();
    QPointer<RegisterVC> self(this);
    const auto guard = toolkit::ActionGuard::hold(registerButton);
    Service::shared().registerUser(
        identity, password, nameTextField->text(), state,
        [self, identity, guard](Result<RegisterVCItem> answer) {
            // No second request follows this one, so unlike in LoginVC the button is given back on
            // every road.
            const auto released = qScopeGuard([&guard] { guard.release(); });
            views::hideWait();
            if (!self)
                return;
            const Next next = signin::afterRegister(answer);
            if (next.kind == Next::Kind::Verify) {
                auto* verify = new VerifyVC();
                verify->user = next.user;
                // A new account is not on the forgotten-password road, so a confirmed code signs
                // it in directly.
                verify->isForgot = false;
                verify->resendIdentity = identity;
                views::presentInNavigation(self, verify);
            } else if (next.kind == Next::Kind::SignIn) {
                // Stored before closing, so that the screen underneath already finds the user
                // signed in when it shows again.
                signin::storeSignIn(next.user.userToken, next.user.username);
                self->dismiss(true);
            } else {
                views::alert(next.message);
            }
        });
}

} // namespace korvana
