#pragma once

#include <QPixmap>
#include <QPointF>
#include <cstdint>
#include <vector>

#include "profiles/BuilderContext.h"
#include "ui/Page.h"
#include "ui/UiContext.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Pindeck {

class DrawnBox;
class FlipView;
class Runtime;
class SlotList;

// Where a profile is assembled: its name, box model, background and button pictures, and one
// action per box slot, each slot offering "Preset" (a named action), "Custom" (a recording) and
// "Clear". It edits the working profile of the profile manager's builder context; the presets
// and custom pages change the same working profile and come back here. Saving adds the working
// profile as a new profile, or writes it over the profile the edit began on, and returns to the
// main page, which stores the profile file.
class ProfileBuilderPage final : public Page {
    Q_OBJECT

public:
    explicit ProfileBuilderPage(Runtime& runtime);

    void OnNavigatedTo() override;

private:
    enum class SlotCommand { kPreset, kCustom, kClear };

    void BuildLayout();
    QWidget* BuildBoxSide();
    QWidget* BuildPicturesRow();
    QWidget* BuildFormSide();
    // The flyout of a slot's choice, for the slot itself or (`hold`) for its hold action.
    QMenu* MakeSlotFlyout(int slot, QWidget* parent, bool hold = false);

    void BuildButtonLayout(const std::vector<QPointF>& positions);
    void UpdateActionsList();
    void RunSlotCommand(SlotCommand command, int slot, bool hold);
    void WriteContextBack(int slot, bool hold);
    void OnBoxConfigurationChanged();
    void StepBackground(int step);
    void StepButtonStyle(int step);
    void ShowButtonStyle();
    void UpdateSaveButton();
    void SaveProfile();
    void Cancel();
    QPixmap ButtonStylePicture() const;
    void UpdateTabOrder();

    Runtime& runtime_;

    // Named elements.
    DrawnBox* ButtonCanvas = nullptr;
    QLineEdit* ProfileNameBox = nullptr;
    QComboBox* BoxConfigurationBox = nullptr;
    SlotList* SlotGrid = nullptr;
    FlipView* BackgroundFlipView = nullptr;
    QPushButton* PreviousBackgroundButton = nullptr;
    QPushButton* NextBackgroundButton = nullptr;
    QPushButton* PreviousButtonStyleButton = nullptr;
    QPushButton* NextButtonStyleButton = nullptr;
    QLabel* ButtonStyleSample = nullptr;
    QPushButton* SaveProfileButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* title_ = nullptr;

    // Page state.
    Tambo::BuilderContext context_;
    std::int32_t currentButtonStyle_ = 0;
    bool suppressBoxConfiguration_ = false;
    UiContext uiContext;
};

}  // namespace Pindeck
