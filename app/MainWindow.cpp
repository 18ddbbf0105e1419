#include "MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "ui/PindeckLogo.h"

namespace Pindeck {

MainWindow::MainWindow() {
    setWindowTitle("Tambo Golf Software");
    setObjectName("MainWindow");
    setWindowIcon(QIcon(PindeckLogo(256, 1.0)));
    // Big enough for the whole box beside the panel, and small enough for a 1366x768 screen.
    resize(1280, 700);
    setMinimumSize(900, 560);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (hideOnClose_ && hideOnClose_()) {
        hide();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace Pindeck
