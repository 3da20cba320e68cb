#pragma once

#include "records/profile/AboutItem.h"
#include "toolkit/ViewController.h"

#include <QPointer>

#include <optional>

namespace korvana {

namespace toolkit {
class BarButtonItem;
class Button;
class DropDown;
class ImageView;
class Label;
class ScrollView;
} // namespace toolkit

// The about-us tab: the store's contact card from the "about" answer (logo, slogan, mail, call,
// messaging channel and problem report), the app's name and version, and, for a store with
// several languages, the language switch, which stores the new language and direction and runs
// the start-up again.
class Aboutus : public toolkit::ViewController {
    Q_OBJECT
public:
    static constexpr const char* versionText = "4.8.3";
    enum ButtonTag { MailTag = 0, CallTag, TelegramTag, BugTag };

    explicit Aboutus(QWidget* parent = nullptr);

    toolkit::ScrollView* scrollView = nullptr;
    QWidget* contentView = nullptr;
    toolkit::ImageView* topImage = nullptr;
    toolkit::Label* titleLabel = nullptr;
    toolkit::Button* mailButton = nullptr;
    toolkit::Button* callButton = nullptr;
    toolkit::Button* telegramButton = nullptr;
    toolkit::Button* bugButton = nullptr;
    toolkit::ImageView* appLogo = nullptr;
    toolkit::Label* appName = nullptr;
    toolkit::Label* versionName = nullptr;
    toolkit::Label* copyRightLabel = nullptr;
    QWidget* circleView = nullptr;
    // Made only for a store that offers languages.
    toolkit::Button* languageButton = nullptr;
    std::optional<AboutItemData> item;

    void loadAbout();
    void showError();
    void fillData();
    void buttonTapped(int tag);
    void langButtonAction(QWidget* sender);
    void selectLanguage(int index);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setupViews();

private:
    void layoutViews();
    QPointer<toolkit::DropDown> m_languages;
};

} // namespace korvana
