#include "KeybindsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "authoring/AssetPicture.h"
#include "authoring/BoxButton.h"
#include "authoring/BoxLayouts.h"
#include "authoring/PageNames.h"
#include "engine/BoxModels.h"
#include "engine/SettingsDocument.h"
#include "engine/ThreadName.h"
#include "profiles/AppearanceCatalogue.h"
#include "runtime/Runtime.h"
#include "ui/DesignCanvas.h"
#include "ui/EditIcon.h"
#include "ui/Flyout.h"
#include "ui/RetireWidget.h"
#include "ui/RootFrame.h"
#include "ui/TabChain.h"
#include "ui/Theme.h"

namespace Pindeck {
namespace {

const char* const kModelNames[] = {"Wired",    "Wireless", "Bluetooth",
                                   "Wired V3", "Tav-14",   "Dex-14"};

// A drawn button waiting for a press shows green.
void SetHighlighted(QPushButton* button, bool highlighted) {
    button->setProperty("waitingForPress", highlighted);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

}  // namespace

KeybindsPage::KeybindsPage(Runtime& runtime) : runtime_(runtime), uiContext(this) {
    setObjectName("KeybindsPage");
    BuildLayout();
    // Filled before the handler is connected: filling it is not a choice of the user's.
    for (const char* name : kModelNames) {
        BindBoxChoice->addItem(tr(name));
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
    KeyCanvas = new DesignCanvas(BoxLayouts::kDesignSize, this);
    KeyCanvas->setObjectName("KeyCanvas");
    connect(KeyCanvas, &DesignCanvas::Rescaled, this, [this](double scale) {
        const int side = static_cast<int>(BoxLayouts::kButtonSize * scale);
        for (QPushButton* button : drawnButtons) {
            button->setIconSize(QSize(side, side));
        }
    });
    layout->addWidget(KeyCanvas, 1);
    layout->addWidget(BuildSide());
}

QWidget* KeybindsPage::BuildSide() {
    auto* side = new QWidget(this);
    side->setFixedWidth(360);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* title = new QLabel(tr("Button bindings"), side);
    title->setObjectName("PageTitle");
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

    auto* scroll = new QScrollArea(side);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    BindingGrid = new QWidget(scroll);
    BindingGrid->setObjectName("BindingGrid");
    bindingRows_ = new QGridLayout(BindingGrid);
    bindingRows_->setContentsMargins(0, 0, 0, 0);
    bindingRows_->setVerticalSpacing(2);
    bindingRows_->setColumnStretch(2, 1);
    scroll->setWidget(BindingGrid);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    LeaveButton = new QPushButton(tr("Back"), side);
    LeaveButton->setObjectName("LeaveButton");
    LeaveButton->setAccessibleName(tr("Back"));
    SaveBindingsButton = new QPushButton(tr("Save bindings"), side);
    SaveBindingsButton->setObjectName("SaveBindingsButton");
    SaveBindingsButton->setAccessibleName(tr("Save bindings"));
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
    stopListening = false;
    const std::int32_t model =
        runtime_.Settings().ReadInt32(Tambo::SettingsKeys::kDefaultBoxConfiguration);
    BindBoxChoice->setCurrentIndex(model);
    if (Tambo::BoxModels::IsModelNumber(model)) {
        BuildButtonsLayout(BoxLayouts::KeyPagePositions(model));
    }
    FillSlotCodes(model);
    BuildBindingGrid();
    ListenForCodes();
}

void KeybindsPage::OnNavigatedFrom() {
    StopListening();
}

void KeybindsPage::OnBoxModelChanged() {
    const std::int32_t model = BindBoxChoice->currentIndex();
    FillSlotCodes(model);
    if (Tambo::BoxModels::IsModelNumber(model)) {
        BuildButtonsLayout(BoxLayouts::KeyPagePositions(model));
    }
    BuildBindingGrid();
}

void KeybindsPage::FillSlotCodes(std::int32_t model) {
    slotCodes.clear();
    if (!Tambo::BoxModels::IsModelNumber(model)) {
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

void KeybindsPage::BuildButtonsLayout(const std::vector<QPointF>& positions) {
    for (QPushButton* button : drawnButtons) {
        KeyCanvas->Unplace(button);
        RetireWidget(button);
    }
    drawnButtons.clear();
    KeyCanvas->SetViewRect(BoxLayouts::DeckView(positions));
    KeyCanvas->SetBackdrop(
        [positions](QPainter& painter) { BoxLayouts::PaintDeck(painter, positions); });
    const QIcon picture(AssetPicture(Tambo::AppearanceCatalogue::Instance().Buttons().front(),
                                     DefaultButtonAddress()));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        auto* button = new BoxButton(static_cast<int>(i), picture, KeyCanvas);
        SetHighlighted(button, false);
        AttachFlyout(button, MakeSlotFlyout(static_cast<int>(i), button));
        KeyCanvas->Place(
            button, QRectF(positions[i], QSizeF(BoxLayouts::kButtonSize, BoxLayouts::kButtonSize)));
        drawnButtons.push_back(button);
    }
    const int side = static_cast<int>(BoxLayouts::kButtonSize * KeyCanvas->Scale());
    for (QPushButton* button : drawnButtons) {
        button->setIconSize(QSize(side, side));
    }
}

void KeybindsPage::BuildBindingGrid() {
    while (QLayoutItem* item = bindingRows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            RetireWidget(widget);
        }
        delete item;
    }
    const QIcon edit = MakeEditIcon(palette().color(QPalette::ButtonText));
    rowEditButtons_.clear();
    for (std::size_t i = 0; i < slotCodes.size(); ++i) {
        const int row = static_cast<int>(i);
        auto* editButton = new QToolButton(BindingGrid);
        editButton->setObjectName(QStringLiteral("EditBinding%1").arg(i + 1));
        editButton->setAccessibleName(tr("Edit binding %1").arg(i + 1));
        editButton->setIcon(edit);
        AttachFlyout(editButton, MakeSlotFlyout(row, editButton));
        rowEditButtons_.push_back(editButton);
        auto* number = new QLabel(QString::number(i + 1), BindingGrid);
        number->setStyleSheet("color: white; margin-left: 5px; padding-left: 10px;");
        const QString text = slotCodes[i] == kNoCode
                                 ? QStringLiteral("Not Bound!")
                                 : QStringLiteral("Bound <--> Tambo::C_Code::%1").arg(slotCodes[i]);
        auto* binding = new QLabel(text, BindingGrid);
        binding->setObjectName(QStringLiteral("BindingText%1").arg(i + 1));
        binding->setAccessibleName(text);
        binding->setStyleSheet("color: white; margin-left: 5px;");
        bindingRows_->addWidget(editButton, row, 0, Qt::AlignVCenter);
        bindingRows_->addWidget(number, row, 1, Qt::AlignVCenter);
        bindingRows_->addWidget(binding, row, 2, Qt::AlignVCenter);
    }
    bindingRows_->setRowStretch(static_cast<int>(slotCodes.size()), 1);
    UpdateTabOrder();
}

void KeybindsPage::UpdateTabOrder() {
    // The model, the rows, the drawn box, then the two buttons.
    std::vector<QWidget*> chain{BindBoxChoice};
    chain.insert(chain.end(), rowEditButtons_.begin(), rowEditButtons_.end());
    chain.insert(chain.end(), drawnButtons.begin(), drawnButtons.end());
    chain.push_back(LeaveButton);
    chain.push_back(SaveBindingsButton);
    SetTabChain(chain);
}

void KeybindsPage::BeginBind(int slot) {
    waitingSlot = slot;
    if (slot >= 0 && static_cast<std::size_t>(slot) < drawnButtons.size()) {
        SetHighlighted(drawnButtons[slot], true);
    }
}

void KeybindsPage::ClearBinding(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < slotCodes.size()) {
        slotCodes[slot] = kNoCode;
    }
    BuildBindingGrid();
}

void KeybindsPage::EndHighlight(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < drawnButtons.size()) {
        SetHighlighted(drawnButtons[slot], false);
    }
}

// ---- Listening to the box ----

void KeybindsPage::ListenForCodes() {
    StopListening();
    stopListening = false;
    listener_.Start([this, context = uiContext](const Tambo::platform::StopSignal& stop) {
        Tambo::NameThisThread("pindeck-bindings");
        Tambo::EventQueue& queue = runtime_.Queue();
        const auto wakeOnStop = stop.OnRequest([&queue] {
            const std::lock_guard lock(queue.mutex);
            queue.ready.notify_all();
        });
        std::unique_lock lock(queue.mutex);
        while (true) {
            queue.ready.wait(lock, [&] { return queue.eventsReady || stop.Requested(); });
            if (stop.Requested() || stopListening) {
                queue.ready.notify_one();  // the wake-up belongs to the dispatcher now
                return;
            }
            for (const Tambo::ControllerEvent& event : queue.events) {
                if (event.code == Tambo::C_Code::kDeviceLost ||
                    event.code == Tambo::C_Code::kDeviceBack) {
                    break;  // the events behind a device report are dropped
                }
                if (event.pressed == Tambo::ControllerEvent::kDown) {
                    const auto code = static_cast<std::int32_t>(event.code);
                    // Bindings change on the UI thread only.
                    context.Post([this, code] { OnCodePressed(code); });
                }
            }
            queue.events.clear();
            queue.ready.notify_one();
            queue.eventsReady = false;
        }
    });
}

void KeybindsPage::StopListening() {
    stopListening = true;
    listener_.StopAndJoin();
}

void KeybindsPage::OnCodePressed(std::int32_t code) {
    EndHighlight(waitingSlot);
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
    stopListening = true;
    Frame()->Navigate(PageNames::kMainPage, Transition::DrillIn);
}

}  // namespace Pindeck
