#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Pindeck {

class ToggleSwitch;

// The main page's panel beside the box: the brand, the profile choice, the profile commands, the
// controller switch, the box model's name and the binding panel. It only builds and lays out
// these elements (as a form designer would); the main page keeps them and runs their logic.
class MainPanel final : public QWidget {
    Q_OBJECT

public:
    explicit MainPanel(QWidget* parent);

    QLabel* DecorImage = nullptr;
    QComboBox* ProfileChoice = nullptr;
    QPushButton* NewProfileButton = nullptr;
    QPushButton* EditProfileButton = nullptr;
    QPushButton* DeleteProfileButton = nullptr;
    ToggleSwitch* ControllerSwitch = nullptr;
    QLabel* BoxModelLabel = nullptr;
    QLabel* BindingHeader = nullptr;
    QListWidget* BindingList = nullptr;

private:
    QWidget* BuildProfileRow();
    QWidget* BuildCommandRow();
    QWidget* BuildControllerRow();
};

}  // namespace Pindeck
