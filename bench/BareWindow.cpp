// The yardstick for the window's start-up and memory: a bare Qt Widgets window (a QMainWindow with
// one label) built by the same build, started the same way.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.setCentralWidget(new QLabel("A bare Qt Widgets window", &window));
    window.resize(1280, 700);
    window.show();
    return QApplication::exec();
}
