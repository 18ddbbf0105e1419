#include "KeybindsPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "boxview/AssetPicture.h"
#include "boxview/BoxButton.h"
#include "boxview/BoxLayouts.h"
#include "boxview/DrawnBox.h"
#include "boxview/SlotList.h"
#include "engine/BoxModelTable.h"
#include "engine/ControllerEvent.h"
#include "profiles/AppearanceCatalogue.h"
#include "profiles/SettingsDocument.h"
#include "runtime/Runtime.h"
#include "ui/Controls.h"
#include "ui/Flyout.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"
#include "ui/TabChain.h"
#include "ui/Theme.h"

namespace Pindeck {
namespace {

constexpr auto kNoCode = static_cast<std::int32_t>(Tambo::C_Code::kNoCode);

QString BindingText(std::int32_t code) {
    return code == kNoCode ? QStringLiteral("Not Bound!")
                           : QStringLiteral("Bound <--> Tambo::C_Code::%1").arg(code);
}

}  // namespace

KeybindsPage::KeybindsPage(Runtime& runtime) : runtime_(runtime), uiContext(this) {
    setObjectName("KeybindsPage");
    BuildLayout();
    // Filled before the handler is connected: filling it is not a choice of the user's.
    for (const Tambo::BoxModelInfo& model : Tambo::BoxModelTable::All()) {
        BindBoxChoice->addItem(QString::fromStdU16String(std::u16string(model.name)));
    }
    connect(BindBoxChoice, &QComboBox::currentIndexChanged, this, &KeybindsPage::OnBoxModelChanged);
}

KeybindsPage::~KeybindsPage() {
    StopListening();
}

void KeybindsPage::BuildLayout() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(16);
    KeyCanvas = new DrawnBox(DrawnBox::Body::kPaintedDeck, this);
    KeyCanvas->setObjectName("KeyCanvas");
    layout->addWidget(KeyCanvas, 1);
    layout->addWidget(BuildSide());
}

QWidget* KeybindsPage::BuildSide() {
    auto* side = new QWidget(this);
    side->setFixedWidth(360);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* title = MakePageTitle(tr("Button bindings"), side);
    layout->addWidget(title);
    auto* hint = new QLabel(tr("Choose Bind on a button, then press the button on your box that "
                               "should be it. Clear unbinds a button."),
                            side);
    hint->setWordWrap(true);
    hint->setProperty("secondary", true);
    layout->addWidget(hint);

    auto* modelLabel = new QLabel(tr("&Box model"), side);
    BindBoxChoice = new QComboBox(side);
    BindBoxChoice->setObjectName("BindBoxChoice");
    BindBoxChoice->setAccessibleName(tr("Box model"));
    modelLabel->setBuddy(BindBoxChoice);
    layout->addWidget(modelLabel);
    layout->addWidget(BindBoxChoice);

    BindingGrid = new SlotList(
        SlotList::Naming{"BindingGrid", "EditBinding%1", tr("Edit binding %1"), "BindingText%1",
                         true},
        [this](int slot, QWidget* parent) { return MakeSlotFlyout(slot, parent); }, side);
    layout->addWidget(BindingGrid, 1);

    auto* buttons = new QHBoxLayout;
    LeaveButton = MakeButton(tr("Back"), "LeaveButton", side);
    SaveBindingsButton = MakeButton(tr("Save bindings"), "SaveBindingsButton", side);
    MarkPrimary(SaveBindingsButton);
    buttons->addWidget(LeaveButton);
    buttons->addStretch(1);
    buttons->addWidget(SaveBindingsButton);
    layout->addLayout(buttons);

    connect(SaveBindingsButton, &QPushButton::clicked, this, [this] {
        StoreBindings();
        LeaveToMainPage();
    });
    connect(LeaveButton, &QPushButton::clicked, this, &KeybindsPage::LeaveToMainPage);
    return side;
}

// ---- Arrival and the box model ----

void KeybindsPage::OnNavigatedTo() {
    const std::int32_t model =
        runtime_.Settings().ReadInt32(Tambo::SettingsKeys::kDefaultBoxConfiguration);
    // Choosing the model shows it (the handler runs); when it is chosen already, show it here.
    if (BindBoxChoice->currentIndex() == model) {
        ShowBoxModel(model);
    } else {
        BindBoxChoice->setCurrentIndex(model);
    }
    ListenForCodes();
}

void KeybindsPage::OnNavigatedFrom() {
    StopListening();
}

void KeybindsPage::OnBoxModelChanged() {
    ShowBoxModel(BindBoxChoice->currentIndex());
}

void KeybindsPage::ShowBoxModel(std::int32_t model) {
    FillSlotCodes(model);
    if (Tambo::BoxModelTable::IsModelNumber(model)) {
        const QIcon picture(AssetPicture(Tambo::AppearanceCatalogue::Instance().Buttons().front(),
                                         DefaultButtonAddress()));
        KeyCanvas->ShowButtons(BoxLayouts::KeyPagePositions(model), picture);
        for (BoxButton* button : KeyCanvas->Buttons()) {
            SetWaitingHighlight(button->Slot(), false);
            AttachFlyout(button, MakeSlotFlyout(button->Slot(), button));
        }
    }
    BuildBindingGrid();
}

void KeybindsPage::FillSlotCodes(std::int32_t model) {
    slotCodes.clear();
    if (!Tambo::BoxModelTable::IsModelNumber(model)) {
        slotCodes.assign(10, kNoCode);
        return;
    }
    const Tambo::BoxModels& models = runtime_.Models();
    for (std::int32_t slot = 0; slot < models.SlotCount(model); ++slot) {
        slotCodes.push_back(models.CodeForSlot(model, slot));
    }
}

// ---- The drawn box and the grid ----

QMenu* KeybindsPage::MakeSlotFlyout(int slot, QWidget* parent) {
    auto* flyout = new QMenu(parent);
    flyout->addAction(tr("Bind"), this, [this, slot] { BeginBind(slot); });
    flyout->addAction(tr("Clear"), this, [this, slot] { ClearBinding(slot); });
    return flyout;
}

void KeybindsPage::BuildBindingGrid() {
    QStringList texts;
    for (const std::int32_t code : slotCodes) {
        texts << BindingText(code);
    }
    BindingGrid->ShowSlots(texts);
    UpdateTabOrder();
}

void KeybindsPage::UpdateTabOrder() {
    // The model, the rows, the drawn box, then the two buttons.
    std::vector<QWidget*> chain{BindBoxChoice};
    const auto& rows = BindingGrid->EditButtons();
    chain.insert(chain.end(), rows.begin(), rows.end());
    const auto& drawn = KeyCanvas->Buttons();
    chain.insert(chain.end(), drawn.begin(), drawn.end());
    chain.push_back(LeaveButton);
    chain.push_back(SaveBindingsButton);
    SetTabChain(chain);
}

// A drawn button waiting for a press shows green.
void KeybindsPage::SetWaitingHighlight(int slot, bool waiting) {
    if (BoxButton* button = KeyCanvas->ButtonAt(slot)) {
        button->setProperty("waitingForPress", waiting);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void KeybindsPage::BeginBind(int slot) {
    waitingSlot = slot;
    SetWaitingHighlight(slot, true);
}

void KeybindsPage::ClearBinding(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < slotCodes.size()) {
        slotCodes[slot] = kNoCode;
    }
    BuildBindingGrid();
}

// ---- Listening to the box ----

void KeybindsPage::ListenForCodes() {
    StopListening();
    // Presses arrive on the capture's thread; bindings change on the UI thread only.
    capture_ = runtime_.BeginCapture(
        ButtonCapture::PressesOnly([context = uiContext, this](std::int32_t code) {
            context.Post([this, code] { OnCodePressed(code); });
        }));
}

void KeybindsPage::StopListening() {
    capture_.reset();
}

void KeybindsPage::OnCodePressed(std::int32_t code) {
    SetWaitingHighlight(waitingSlot, false);
    // One controller code is bound to one slot at most; a press while no slot waits unbinds it.
    std::replace(slotCodes.begin(), slotCodes.end(), code, kNoCode);
    if (waitingSlot >= 0 && static_cast<std::size_t>(waitingSlot) < slotCodes.size()) {
        slotCodes[waitingSlot] = code;
        waitingSlot = -1;
    }
    BuildBindingGrid();
}

// ---- Leaving ----

void KeybindsPage::StoreBindings() {
    runtime_.Bindings().UpdateBindings(runtime_.Models(), BindBoxChoice->currentIndex(), slotCodes);
}

void KeybindsPage::LeaveToMainPage() {
    StopListening();
    Frame()->Navigate(PageNames::kMainPage, Transition::DrillIn);
}

}  // namespace Pindeck
