#include "profile/ui/UserListScreen.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "toolkit/Layout.h"
#include "toolkit/TableView.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Overlays.h"

#include <QPointer>

namespace korvana {

void UserListScreen::setupTable(toolkit::TableView* table) {
    QMarginsF inset = table->contentInset();
    inset.setBottom(8);
    table->setContentInset(inset);
    table->setAllowsSelection(true);
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorsVisible(false);
    table->setAlwaysBounceVertical(true);
    // The indicator runs along the left edge: its right inset is the width less 8.
    QPointer<toolkit::TableView> guard(table);
    toolkit::Layout::onLayout(table, [guard] {
        if (!guard)
            return;
        QMarginsF indicator = guard->scrollIndicatorInsets();
        indicator.setRight(std::max(0, guard->width() - 8));
        guard->setScrollIndicatorInsets(indicator);
    });
}

QWidget* UserListScreen::gapHeader() {
    auto* gap = new QWidget();
    gap->setAutoFillBackground(true);
    QPalette p = gap->palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    gap->setPalette(p);
    return gap;
}

void UserListScreen::showLoading(QWidget* view) {
    toolkit::removeViewWithTag(view, messageViewTag);
    toolkit::removeViewWithTag(view, loadingViewTag);
    showSpinner(view, appGrayColor(), 0, 0, 20, 2);
}

void UserListScreen::hideLoading(QWidget* view) {
    toolkit::removeViewWithTag(view, loadingViewTag);
}

void UserListScreen::showFailure(QWidget* view, std::function<void()> retry) {
    hideLoading(view);
    showErrorView(view, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0,
                  std::move(retry));
}

QString UserListScreen::refusalText(const std::optional<ErrorItem>& error) {
    return localizedText(QStringLiteral("error")) + u' ' + (error ? error->message : QString());
}

void UserListScreen::showRefusal(QWidget* view, const std::optional<ErrorItem>& error,
                                 std::function<void()> retry) {
    hideLoading(view);
    showErrorView(view, refusalText(error), localizedText(QStringLiteral("retry")), 0, 0,
                  std::move(retry));
}

void UserListScreen::showEmpty(QWidget* view, const QString& textKey) {
    hideLoading(view);
    showMessageView(view, localizedText(textKey), 0, 0);
}

void UserListScreen::showRelogin(QWidget* view, std::function<void()> signIn) {
    toolkit::removeViewWithTag(view, messageViewTag);
    toolkit::removeViewWithTag(view, loadingViewTag);
    showErrorView(view, reloginText(), localizedText(QStringLiteral("reloginsingle")), 0, 0,
                  std::move(signIn));
}

} // namespace korvana
