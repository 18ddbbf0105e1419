#pragma once

#include <QMainWindow>
#include <functional>

namespace Pindeck {

// The program's one window, titled "Tambo Golf Software"; its content is the root frame that
// shows the pages.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();

    // Asked when the window is closed: true hides the window and keeps the program running
    // (in the tray); false, or none given, closes it as usual.
    void SetHideOnClose(std::function<bool()> hideOnClose) {
        hideOnClose_ = std::move(hideOnClose);
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<bool()> hideOnClose_;
};

}  // namespace Pindeck
