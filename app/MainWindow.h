#pragma once

#include <QMainWindow>

namespace Pindeck {

// The program's one window, titled "Tambo Golf Software"; its content is the root frame that
// shows the pages.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();
};

}  // namespace Pindeck
