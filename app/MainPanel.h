#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Tambo {
class ProfileManager;
}

namespace Pindeck {

class ToggleSwitch;

// The main page's panel beside the box: the brand, the profile choice, the profile commands, the
// controller switch, the box model's name and the binding panel. It only builds and lays out
// these elements (as a form designer would); the main page keeps them and runs their logic.
class MainPanel final : public QWidget {
    Q_OBJECT

public:
    explicit MainPanel(QWidget* parent);

    // The box model's name under the switch. A choice in the list names model 4 "14-Button"; the
    // arrival after a save uses the model names throughout (`allModels`).
    void ShowBoxModel(std::int32_t model, bool allModels);

    // Appends every profile's name to the list, in one go: a thousand profiles added one by one
    // would each make the list recompute.
    static void FillProfileChoice(QComboBox* list, const Tambo::ProfileManager& profiles);

    QLabel* DecorImage = nullptr;
    QComboBox* ProfileChoice = nullptr;
    QPushButton* NewProfileButton = nullptr;
    QPushButton* EditProfileButton = nullptr;
    QPushButton* DeleteProfileButton = nullptr;
    ToggleSwitch* ControllerSwitch = nullptr;
    QLabel* BoxModelLabel = nullptr;
    // The controller read as the box (or that would be), under the model.
    QLabel* BoxNameLabel = nullptr;
    QLabel* BindingHeader = nullptr;
    QListWidget* BindingList = nullptr;

private:
    QWidget* BuildProfileRow();
    QWidget* BuildCommandRow();
    QWidget* BuildControllerRow();
};

}  // namespace Pindeck
