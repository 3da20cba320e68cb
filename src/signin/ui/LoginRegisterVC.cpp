/*
 * Builds the full-screen container that holds the registration and sign-in pages. presentOver
 * makes it and shows it over the asking screen; once it loads, setupViews creates both pages,
 * styles the strip above them and installs the close item. The requests are sent by the pages, not
 * from here.
 */
#include "signin/ui/LoginRegisterVC.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "signin/ui/LoginVC.h"
#include "signin/ui/RegisterVC.h"
#include "signin/ui/SignInViews.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace korvana {

LoginRegisterVC::LoginRegisterVC(toolkit::PageViewController* root, QWidget* parent)
    : toolkit::PageContainer(root, parent) {}

void LoginRegisterVC::presentOver(toolkit::ViewController* from) {
    if (!from)
        return;
    auto* container = new LoginRegisterVC(new toolkit::PageViewController());
    container->setModalPresentationStyle(PresentationStyle::FullScreen);
    from->present(container, true);
}

void LoginRegisterVC::viewDidLoad() {
    toolkit::PageContainer::viewDidLoad();
    setupViews();
}

void LoginRegisterVC::setupViews() {
    setBackgroundColor(appBackgroundColor());
    auto* login = new LoginVC();
    login->setTitle(localizedText(QStringLiteral("login")));
    auto* registration = new RegisterVC();
    registration->setTitle(localizedText(QStringLiteral("register")));
    // The order here fixes the page numbers: registration is 0 and sign-in is 1, so the first page
    // index below has to change along with this list.
    setViewControllers({registration, login});
    setFirstPageIndex(1);
    setEquallySpacedButtons(true);
    setButtonFont(Fonts::bold(14));
    setButtonColor(Qt::white);
    setSelectionBar(80, 3, Qt::white);
    // Without store logos (never after start-up) the bar keeps the app's green.
    const QColor bar = logos() ? colorFromHex(logos()->masterColor) : appGreenColor();
    setBarColor(bar, nullptr, signin::views::closeItem(this, [this] { closeButtonTapped(); }));
}

void LoginRegisterVC::closeButtonTapped() {
    dismiss(true);
}

} // namespace korvana
