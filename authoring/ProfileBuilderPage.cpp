#include "ProfileBuilderPage.h"

#include <set>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "boxview/AssetPicture.h"
#include "boxview/BoxButton.h"
#include "boxview/BoxLayouts.h"
#include "boxview/DrawnBox.h"
#include "boxview/SlotList.h"
#include "engine/BoxModelTable.h"
#include "profiles/AppearanceCatalogue.h"
#include "profiles/SettingsDocument.h"
#include "runtime/Runtime.h"
#include "ui/Controls.h"
#include "ui/FlipView.h"
#include "ui/Flyout.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"
#include "ui/TabChain.h"
#include "ui/Theme.h"

namespace Pindeck {
namespace {

// Background thumbnails: enough for the flip view, a fraction of the memory of full pictures.
constexpr QSize kThumbnailSize{480, 270};

const Tambo::AppearanceCatalogue& Catalogue() {
    return Tambo::AppearanceCatalogue::Instance();
}

// A catalogue position as stored in the context, kept inside its list.
std::int32_t ClampIndex(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

QPushButton* MakeStepButton(const QString& name, const QString& accessibleName,
                            const QString& arrow, QWidget* parent) {
    auto* button = new QPushButton(arrow, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setFixedWidth(44);
    return button;
}

}  // namespace

ProfileBuilderPage::ProfileBuilderPage(Runtime& runtime) : runtime_(runtime), uiContext(this) {
    setObjectName("ProfileBuilderPage");
    BuildLayout();
    // Filled before the handler is connected, and set under the suppress flag on every showing:
    // filling or showing the page never replaces the working profile.
    for (const Tambo::BoxModelInfo& model : Tambo::BoxModelTable::All()) {
        BoxConfigurationBox->addItem(QString::fromStdU16String(std::u16string(model.name)));
    }
    connect(BoxConfigurationBox, &QComboBox::currentIndexChanged, this,
            &ProfileBuilderPage::OnBoxConfigurationChanged);
    connect(ProfileNameBox, &QLineEdit::textChanged, this, &ProfileBuilderPage::UpdateSaveButton);
}

// ---- Layout ----

void ProfileBuilderPage::BuildLayout() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(16);
    layout->addWidget(BuildBoxSide(), 1);
    layout->addWidget(BuildFormSide());
}

QWidget* ProfileBuilderPage::BuildBoxSide() {
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = MakePageTitle({}, side);
    layout->addWidget(title_);
    ButtonCanvas = new DrawnBox(DrawnBox::Body::kPaintedDeck, side);
    ButtonCanvas->setObjectName("ButtonCanvas");
    layout->addWidget(ButtonCanvas, 1);
    layout->addWidget(BuildPicturesRow());
    return side;
}

QWidget* ProfileBuilderPage::BuildPicturesRow() {
    auto* row = new QWidget(this);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);

    auto* backgroundLabel = new QLabel(tr("Background"), row);
    BackgroundFlipView = new FlipView(row);
    BackgroundFlipView->setObjectName("BackgroundFlipView");
    BackgroundFlipView->setAccessibleName(tr("Background"));
    BackgroundFlipView->setFixedSize(300, 190);
    PreviousBackgroundButton =
        MakeStepButton("PreviousBackgroundButton", tr("Previous background"), "\u2039", row);
    NextBackgroundButton =
        MakeStepButton("NextBackgroundButton", tr("Next background"), "\u203a", row);
    layout->addWidget(backgroundLabel, 0, 0, 1, 3);
    layout->addWidget(PreviousBackgroundButton, 1, 0);
    layout->addWidget(BackgroundFlipView, 1, 1);
    layout->addWidget(NextBackgroundButton, 1, 2);

    auto* styleLabel = new QLabel(tr("Button style"), row);
    ButtonStyleSample = new QLabel(row);
    ButtonStyleSample->setObjectName("ButtonStyleSample");
    ButtonStyleSample->setAlignment(Qt::AlignCenter);
    ButtonStyleSample->setFixedSize(120, 190);
    PreviousButtonStyleButton =
        MakeStepButton("PreviousButtonStyleButton", tr("Previous button style"), "\u2039", row);
    NextButtonStyleButton =
        MakeStepButton("NextButtonStyleButton", tr("Next button style"), "\u203a", row);
    layout->addWidget(styleLabel, 0, 4, 1, 3);
    layout->addWidget(PreviousButtonStyleButton, 1, 4);
    layout->addWidget(ButtonStyleSample, 1, 5);
    layout->addWidget(NextButtonStyleButton, 1, 6);
    layout->setColumnMinimumWidth(3, 24);
    layout->setColumnStretch(7, 1);

    connect(PreviousBackgroundButton, &QPushButton::clicked, this, [this] { StepBackground(-1); });
    connect(NextBackgroundButton, &QPushButton::clicked, this, [this] { StepBackground(1); });
    connect(PreviousButtonStyleButton, &QPushButton::clicked, this,
            [this] { StepButtonStyle(-1); });
    connect(NextButtonStyleButton, &QPushButton::clicked, this, [this] { StepButtonStyle(1); });
    return row;
}

QWidget* ProfileBuilderPage::BuildFormSide() {
    auto* side = new QWidget(this);
    side->setFixedWidth(380);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* nameLabel = new QLabel(tr("Profile &name"), side);
    ProfileNameBox = new QLineEdit(side);
    ProfileNameBox->setObjectName("ProfileNameBox");
    ProfileNameBox->setAccessibleName(tr("Profile name"));
    ProfileNameBox->setPlaceholderText(tr("A name for this profile"));
    nameLabel->setBuddy(ProfileNameBox);
    layout->addWidget(nameLabel);
    layout->addWidget(ProfileNameBox);

    auto* boxLabel = new QLabel(tr("&Box model"), side);
    BoxConfigurationBox = new QComboBox(side);
    BoxConfigurationBox->setObjectName("BoxConfigurationBox");
    BoxConfigurationBox->setAccessibleName(tr("Box model"));
    boxLabel->setBuddy(BoxConfigurationBox);
    layout->addWidget(boxLabel);
    layout->addWidget(BoxConfigurationBox);

    auto* slotsLabel = new QLabel(tr("Buttons"), side);
    slotsLabel->setProperty("heading", true);
    layout->addSpacing(6);
    layout->addWidget(slotsLabel);
    SlotGrid = new SlotList(
        SlotList::Naming{"SlotGrid", "EditSlot%1", tr("Edit slot %1"), "SlotName%1", false,
                         "HoldSlot%1", tr("On hold for button %1"), "HoldName%1"},
        [this](int slot, QWidget* parent) { return MakeSlotFlyout(slot, parent); }, side,
        [this](int slot, QWidget* parent) { return MakeSlotFlyout(slot, parent, true); });
    layout->addWidget(SlotGrid, 1);

    CancelButton = MakeButton(tr("Cancel"), "CancelButton", side);
    SaveProfileButton = MakeButton(tr("Save profile"), "SaveProfileButton", side);
    layout->addLayout(MakeActionRow(CancelButton, SaveProfileButton));

    connect(SaveProfileButton, &QPushButton::clicked, this, &ProfileBuilderPage::SaveProfile);
    connect(CancelButton, &QPushButton::clicked, this, &ProfileBuilderPage::Cancel);
    return side;
}

QMenu* ProfileBuilderPage::MakeSlotFlyout(int slot, QWidget* parent, bool hold) {
    auto* flyout = new QMenu(parent);
    flyout->addAction(tr("Preset"), this,
                      [this, slot, hold] { RunSlotCommand(SlotCommand::kPreset, slot, hold); });
    flyout->addAction(tr("Custom"), this,
                      [this, slot, hold] { RunSlotCommand(SlotCommand::kCustom, slot, hold); });
    flyout->addAction(tr("Clear"), this,
                      [this, slot, hold] { RunSlotCommand(SlotCommand::kClear, slot, hold); });
    return flyout;
}

// ---- Showing the page ----

void ProfileBuilderPage::OnNavigatedTo() {
    Tambo::ProfileManager& manager = runtime_.Profiles();
    context_ = manager.GetBuilderContext();
    if (!context_.workingProfile) {
        // Reached without a working profile (a new profile while none was active): start one
        // from scratch, so that no stale edit can be saved over a profile.
        manager.BeginNewProfile(
            runtime_.Settings().ReadInt32(Tambo::SettingsKeys::kDefaultBoxConfiguration));
        context_ = manager.GetBuilderContext();
    }
    title_->setText(context_.mode == Tambo::BuilderContext::kEditActiveProfile ? tr("Edit profile")
                                                                               : tr("New profile"));
    currentButtonStyle_ = ClampIndex(context_.buttonStyleIndex, Catalogue().Buttons().size());
    ProfileNameBox->setText(QString::fromStdU16String(context_.name));

    suppressBoxConfiguration_ = true;
    BoxConfigurationBox->setCurrentIndex(context_.boxConfiguration);
    suppressBoxConfiguration_ = false;

    BackgroundFlipView->Clear();
    for (const std::u16string& address : Catalogue().Backgrounds()) {
        BackgroundFlipView->AddItem(
            AssetPicture(address, DefaultBackgroundAddress())
                .scaled(kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    BackgroundFlipView->SetSelectedIndex(
        ClampIndex(context_.backgroundIndex, Catalogue().Backgrounds().size()));

    BuildButtonLayout(BoxLayouts::BuilderPositions(context_.boxConfiguration));
    ShowButtonStyle();
    UpdateActionsList();
    UpdateSaveButton();
}

// ---- The box and the slot list ----

void ProfileBuilderPage::BuildButtonLayout(const std::vector<QPointF>& positions) {
    ButtonCanvas->ShowButtons(positions, QIcon(ButtonStylePicture()));
    for (BoxButton* button : ButtonCanvas->Buttons()) {
        AttachFlyout(button, MakeSlotFlyout(button->Slot(), button));
    }
}

void ProfileBuilderPage::UpdateActionsList() {
    QStringList texts;
    QStringList holdTexts;
    std::set<int> holdSlots;
    if (context_.workingProfile) {
        for (const Tambo::SequencePtr& sequence : context_.workingProfile->Sequences()) {
            texts << (sequence ? QString::fromStdU16String(sequence->name)
                               : QStringLiteral("Not Assigned"));
        }
        const auto holds = context_.workingProfile->HoldSequences();
        for (int slot = 0; slot < texts.size(); ++slot) {
            const auto hold = holds.find(slot);
            holdTexts << (hold == holds.end() ? QString()
                                              : QString::fromStdU16String(hold->second->name));
            if (hold != holds.end()) {
                holdSlots.insert(slot);
            }
        }
    }
    SlotGrid->ShowSlots(texts, holdTexts);
    ButtonCanvas->MarkHoldActions(holdSlots);
    UpdateTabOrder();
}

void ProfileBuilderPage::UpdateTabOrder() {
    // The form first, then the box, its pictures, and the two buttons that leave.
    std::vector<QWidget*> chain{ProfileNameBox, BoxConfigurationBox};
    // Each row's edit button, then its hold button.
    const auto& rows = SlotGrid->EditButtons();
    const auto& holds = SlotGrid->HoldButtons();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        chain.push_back(rows[row]);
        if (row < holds.size()) {
            chain.push_back(holds[row]);
        }
    }
    const auto& drawn = ButtonCanvas->Buttons();
    chain.insert(chain.end(), drawn.begin(), drawn.end());
    for (QWidget* widget : std::initializer_list<QWidget*>{
             PreviousBackgroundButton, BackgroundFlipView, NextBackgroundButton,
             PreviousButtonStyleButton, NextButtonStyleButton, CancelButton, SaveProfileButton}) {
        chain.push_back(widget);
    }
    SetTabChain(chain);
}

// ---- Slot commands ----

void ProfileBuilderPage::WriteContextBack(int slot, bool hold) {
    context_.slot = slot;
    context_.hold = hold;
    context_.backgroundIndex = BackgroundFlipView->SelectedIndex();
    context_.buttonStyleIndex = currentButtonStyle_;
    context_.name = ProfileNameBox->text().toStdU16String();
    runtime_.Profiles().SetBuilderContext(context_);
}

void ProfileBuilderPage::RunSlotCommand(SlotCommand command, int slot, bool hold) {
    switch (command) {
        case SlotCommand::kPreset:
            WriteContextBack(slot, hold);
            Frame()->Navigate(PageNames::kPresetsPage, Transition::DrillIn);
            break;
        case SlotCommand::kCustom:
            WriteContextBack(slot, hold);
            Frame()->Navigate(PageNames::kCustomPage, Transition::DrillIn);
            break;
        case SlotCommand::kClear:
            if (context_.workingProfile && hold) {
                context_.workingProfile->SetHoldSequence(slot, nullptr);
            } else if (context_.workingProfile) {
                context_.workingProfile->ClearSlot(slot);
            }
            WriteContextBack(context_.slot, context_.hold);
            // A fresh showing of this page; the frame drops this instance once it is safe.
            Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
            break;
    }
}

// ---- Box configuration and pictures ----

void ProfileBuilderPage::OnBoxConfigurationChanged() {
    if (suppressBoxConfiguration_) {
        return;
    }
    const std::int32_t model = BoxConfigurationBox->currentIndex();
    context_.boxConfiguration = model;
    Tambo::ProfileManager& profiles = runtime_.Profiles();
    if (profiles.ChangeBuilderBoxConfiguration(model)) {
        // The slot count may have changed: the sequences start again, empty. Name and pictures
        // stay as the page shows them.
        context_.workingProfile = profiles.GetBuilderContext().workingProfile;
        BuildButtonLayout(BoxLayouts::BuilderPositions(model));
    }
    UpdateActionsList();
}

void ProfileBuilderPage::StepBackground(int step) {
    const int index = BackgroundFlipView->SelectedIndex() + step;
    if (index >= 0 && index < BackgroundFlipView->Count()) {
        BackgroundFlipView->SetSelectedIndex(index);
    }
}

void ProfileBuilderPage::StepButtonStyle(int step) {
    const auto index = currentButtonStyle_ + step;
    if (index < 0 || index >= static_cast<std::int32_t>(Catalogue().Buttons().size())) {
        return;
    }
    currentButtonStyle_ = index;
    ButtonCanvas->SetButtonPicture(QIcon(ButtonStylePicture()));
    ShowButtonStyle();
}

QPixmap ProfileBuilderPage::ButtonStylePicture() const {
    return AssetPicture(Catalogue().Buttons()[static_cast<std::size_t>(currentButtonStyle_)],
                        DefaultButtonAddress());
}

void ProfileBuilderPage::ShowButtonStyle() {
    ButtonStyleSample->setPixmap(
        ButtonStylePicture().scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    PreviousButtonStyleButton->setEnabled(currentButtonStyle_ > 0);
    NextButtonStyleButton->setEnabled(currentButtonStyle_ + 1 <
                                      static_cast<std::int32_t>(Catalogue().Buttons().size()));
}

// ---- Saving and leaving ----

void ProfileBuilderPage::UpdateSaveButton() {
    SaveProfileButton->setEnabled(
        runtime_.Profiles().CanSaveBuilderWorkAs(ProfileNameBox->text().toStdU16String()));
}

void ProfileBuilderPage::SaveProfile() {
    const auto& backgrounds = Catalogue().Backgrounds();
    const Tambo::ProfileManager::ProfileLook look{
        ProfileNameBox->text().toStdU16String(),
        backgrounds[static_cast<std::size_t>(
            ClampIndex(BackgroundFlipView->SelectedIndex(), backgrounds.size()))],
        Catalogue().Buttons()[static_cast<std::size_t>(currentButtonStyle_)],
        BoxConfigurationBox->currentIndex()};
    if (!runtime_.State().SaveBuilderWork(look)) {
        return;
    }
    context_.workingProfile = nullptr;
    Frame()->Navigate(PageNames::kMainPage);
}

void ProfileBuilderPage::Cancel() {
    runtime_.Profiles().DiscardWorkingProfile();
    context_.workingProfile = nullptr;
    Frame()->Navigate(PageNames::kMainPage);
}

}  // namespace Pindeck
