// The yardstick of the X-server start-up benchmark: the least a Qt Widgets program does to show
// a window of the phone's size. It links Qt Widgets only.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(390, 844);
    window.show();
    return app.exec();
}
