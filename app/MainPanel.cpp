#include "MainPanel.h"

#include "engine/BoxModelTable.h"
#include "profiles/ProfileManager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Controls.h"
#include "ui/EditIcon.h"
#include "ui/PindeckLogo.h"
#include "ui/ToggleSwitch.h"

namespace Pindeck {
namespace {

QPushButton* MakeCommandButton(const QString& name, const QString& caption,
                               const QString& accessibleName, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(accessibleName);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

MainPanel::MainPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("SidePanel");
    setFixedWidth(330);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* brand = new QHBoxLayout;
    DecorImage = new QLabel(this);
    DecorImage->setObjectName("DecorImage");
    DecorImage->setPixmap(PindeckLogo(40, devicePixelRatioF()));
    auto* title = MakePageTitle(tr("Pindeck"), this);
    brand->addWidget(DecorImage);
    brand->addWidget(title, 1);
    layout->addLayout(brand);

    layout->addWidget(BuildProfileRow());
    layout->addWidget(BuildCommandRow());
    layout->addWidget(BuildControllerRow());

    BoxModelLabel = new QLabel(this);
    BoxModelLabel->setObjectName("BoxModelLabel");
    BoxModelLabel->setProperty("secondary", true);
    BoxNameLabel = new QLabel(this);
    BoxNameLabel->setObjectName("BoxNameLabel");
    BoxNameLabel->setProperty("secondary", true);
    auto* models = new QVBoxLayout;
    models->setSpacing(2);
    models->addWidget(BoxModelLabel);
    models->addWidget(BoxNameLabel);
    layout->addLayout(models);

    BindingHeader = new QLabel(this);
    BindingHeader->setObjectName("BindingHeader");
    BindingHeader->setProperty("heading", true);
    BindingHeader->setWordWrap(true);
    layout->addWidget(BindingHeader);

    BindingList = MakeList("BindingList", tr("Bindings"), this, QAbstractItemView::NoSelection);
    // A long line (a button with a hold action) wraps inside the panel instead of being cut.
    BindingList->setWordWrap(true);
    BindingList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BindingList->setResizeMode(QListView::Adjust);
    layout->addWidget(BindingList, 1);
}

QWidget* MainPanel::BuildProfileRow() {
    auto* row = new QWidget(this);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(tr("&Profile"), row);
    ProfileChoice = new QComboBox(row);
    ProfileChoice->setObjectName("ProfileChoice");
    ProfileChoice->setAccessibleName(tr("Profile"));
    ProfileChoice->setPlaceholderText(tr("Choose a profile"));
    ProfileChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(ProfileChoice);
    layout->addWidget(label);
    layout->addWidget(ProfileChoice);
    return row;
}

QWidget* MainPanel::BuildCommandRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    NewProfileButton = MakeCommandButton("NewProfileButton", tr("New"), tr("New profile"),
                                         tr("Build a new profile"), row);
    EditProfileButton = MakeCommandButton("EditProfileButton", tr("Edit"), tr("Edit profile"),
                                          tr("Edit the chosen profile"), row);
    EditProfileButton->setIcon(MakeEditIcon(palette().color(QPalette::ButtonText)));
    DeleteProfileButton =
        MakeCommandButton("DeleteProfileButton", tr("Delete"), tr("Delete profile"),
                          tr("Delete the chosen profile"), row);
    for (QPushButton* button : {NewProfileButton, EditProfileButton, DeleteProfileButton}) {
        layout->addWidget(button);
    }
    return row;
}

QWidget* MainPanel::BuildControllerRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Controller"), row);
    ControllerSwitch = MakeSwitch("ControllerSwitch", tr("Controller"), row);
    label->setBuddy(ControllerSwitch);
    layout->addWidget(label, 1);
    layout->addWidget(ControllerSwitch);
    return row;
}

void MainPanel::ShowBoxModel(std::int32_t model, bool allModels) {
    if (!allModels && model == 4) {
        BoxModelLabel->setText(tr("14-Button"));
    } else if (Tambo::BoxModelTable::IsModelNumber(model)) {
        BoxModelLabel->setText(
            QString::fromStdU16String(std::u16string(Tambo::BoxModelTable::Name(model))));
    }
    BoxModelLabel->setAccessibleName(BoxModelLabel->text());
}

void MainPanel::FillProfileChoice(QComboBox* list, const Tambo::ProfileManager& profiles) {
    QStringList names;
    for (const Tambo::ProfilePtr& profile : profiles.Profiles()) {
        names << QString::fromStdU16String(profile->Name());
    }
    list->addItems(names);
}

}  // namespace Pindeck
