#include "ui/Fonts.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Caches and settings of a test run stay out of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // The web view's browser engine will not start as root with its sandbox on; tests run as root
    // in CI, users never do, so only the tests turn it off, and only then.
    if (geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    korvana::Fonts::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
