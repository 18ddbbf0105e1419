#pragma once

#include <QPointF>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/StoppableThread.h"
#include "ui/Page.h"
#include "ui/UiContext.h"

class QComboBox;
class QGridLayout;
class QMenu;
class QPushButton;
class QWidget;

namespace Pindeck {

class DesignCanvas;
class Runtime;

// Tells the program which physical button of the box is which drawn button: for one box model
// at a time it draws the box and lists every slot with the controller code bound to it. "Bind"
// on a slot waits for the next press on the box; "Clear" unbinds. While the page is shown the
// dispatcher is paused and the page takes the controller events itself; storing lays the new
// bindings over the box models at once and writes them to keybind_data.json.
class KeybindsPage final : public Page {
    Q_OBJECT

public:
    static constexpr std::int32_t kNoCode = 38;

    explicit KeybindsPage(Runtime& runtime);
    ~KeybindsPage() override;

    void OnNavigatedTo() override;
    void OnNavigatedFrom() override;

private:
    void BuildLayout();
    QWidget* BuildSide();
    QMenu* MakeSlotFlyout(int slot, QWidget* parent);

    void OnBoxModelChanged();
    void FillSlotCodes(std::int32_t model);
    void BuildButtonsLayout(const std::vector<QPointF>& positions);
    void BuildBindingGrid();
    void BeginBind(int slot);
    void ClearBinding(int slot);
    void ListenForCodes();
    void StopListening();
    void OnCodePressed(std::int32_t code);
    void EndHighlight(int slot);
    void StoreBindings();
    void LeaveToMainPage();
    void UpdateTabOrder();

    Runtime& runtime_;

    // Named elements.
    DesignCanvas* KeyCanvas = nullptr;
    QPushButton* SaveBindingsButton = nullptr;
    QPushButton* LeaveButton = nullptr;
    QWidget* BindingGrid = nullptr;
    QGridLayout* bindingRows_ = nullptr;
    QComboBox* BindBoxChoice = nullptr;

    // Page fields.
    UiContext uiContext;
    std::vector<QPushButton*> drawnButtons;
    std::vector<QWidget*> rowEditButtons_;
    std::vector<std::int32_t> slotCodes;  // one code per slot; 38 for none (UI thread only)
    std::atomic<bool> stopListening{false};
    int waitingSlot = -1;  // the slot waiting for a press (UI thread only)
    Tambo::StoppableThread listener_;
};

}  // namespace Pindeck
