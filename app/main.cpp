#include "ui/Fonts.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvana"));
    QApplication::setOrganizationName(QStringLiteral("Korvana"));
    korvana::Fonts::install();

    // The phone screen is the main window.
    QWidget window;
    window.resize(390, 844);
    window.show();
    return app.exec();
}
