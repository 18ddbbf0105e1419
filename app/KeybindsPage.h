#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/Page.h"
#include "ui/UiContext.h"

class QComboBox;
class QMenu;
class QPushButton;
class QWidget;

namespace Pindeck {

class ButtonCapture;
class DrawnBox;
class Runtime;
class SlotList;

// Tells the program which physical button of the box is which drawn button: for one box model
// at a time it draws the box and lists every slot with the controller code bound to it. "Bind"
// on a slot waits for the next press on the box; "Clear" unbinds. While the page is shown it
// captures the box's presses (dispatch is paused); storing lays the new bindings over the box
// models at once and writes them to keybind_data.json.
class KeybindsPage final : public Page {
    Q_OBJECT

public:
    explicit KeybindsPage(Runtime& runtime);
    ~KeybindsPage() override;

    void OnNavigatedTo() override;
    void OnNavigatedFrom() override;

private:
    void BuildLayout();
    QWidget* BuildSide();
    QMenu* MakeSlotFlyout(int slot, QWidget* parent);

    void OnBoxModelChanged();
    void ShowBoxModel(std::int32_t model);
    void FillSlotCodes(std::int32_t model);
    void BuildBindingGrid();
    void BeginBind(int slot);
    void ClearBinding(int slot);
    void ListenForCodes();
    void StopListening();
    void OnCodePressed(std::int32_t code);
    void SetWaitingHighlight(int slot, bool waiting);
    void StoreBindings();
    void LeaveToMainPage();
    void UpdateTabOrder();

    Runtime& runtime_;

    // Named elements.
    DrawnBox* KeyCanvas = nullptr;
    QPushButton* SaveBindingsButton = nullptr;
    QPushButton* LeaveButton = nullptr;
    SlotList* BindingGrid = nullptr;
    QComboBox* BindBoxChoice = nullptr;

    // Page fields (user-interface thread only).
    UiContext uiContext;
    std::vector<std::int32_t> slotCodes;  // one controller code per slot; C_Code::kNoCode for none
    int waitingSlot = -1;                 // the slot waiting for a press
    std::unique_ptr<ButtonCapture> capture_;
};

}  // namespace Pindeck
