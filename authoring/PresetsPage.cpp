#include "PresetsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "PresetDisplayLists.h"
#include "profiles/ActionCatalogue.h"
#include "runtime/Runtime.h"
#include "ui/Controls.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"
#include "ui/Theme.h"

namespace Pindeck {

PresetsPage::PresetsPage(Runtime& runtime) : runtime_(runtime) {
    setObjectName("PresetsPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    auto* title = MakePageTitle(tr("Choose an action"), this);
    layout->addWidget(title);
    auto* hint = new QLabel(tr("Pick a category, then the action the button should play."), this);
    hint->setProperty("secondary", true);
    layout->addWidget(hint);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(16);
    auto* categoryLabel = new QLabel(tr("&Category"), this);
    CategoryList = new QListWidget(this);
    CategoryList->setObjectName("CategoryList");
    CategoryList->setAccessibleName(tr("Category"));
    // Polished first, so the items are measured in the program's style.
    CategoryList->ensurePolished();
    CategoryList->addItems(PresetDisplayLists::Categories());
    CategoryList->setFixedWidth(240);
    categoryLabel->setBuddy(CategoryList);
    auto* categories = new QVBoxLayout;
    categories->addWidget(categoryLabel);
    categories->addWidget(CategoryList, 1);

    auto* actionLabel = new QLabel(tr("&Actions"), this);
    ActionGrid = new QListWidget(this);
    ActionGrid->setObjectName("ActionGrid");
    ActionGrid->setAccessibleName(tr("Actions"));
    ActionGrid->setViewMode(QListView::ListMode);
    ActionGrid->setFlow(QListView::LeftToRight);
    ActionGrid->setWrapping(true);
    ActionGrid->setResizeMode(QListView::Adjust);
    ActionGrid->setGridSize(QSize(236, 38));
    ActionGrid->setMovement(QListView::Static);
    actionLabel->setBuddy(ActionGrid);
    auto* actions = new QVBoxLayout;
    actions->addWidget(actionLabel);
    actions->addWidget(ActionGrid, 1);

    lists->addLayout(categories);
    lists->addLayout(actions, 1);
    layout->addLayout(lists, 1);

    BackButton = MakeButton(tr("Back"), "BackButton", this);
    AddActionButton = MakeButton(tr("Add action"), "AddActionButton", this);
    layout->addLayout(MakeActionRow(BackButton, AddActionButton));

    // Driven by the selection, which a click, the keyboard and assistive technology all change.
    connect(CategoryList, &QListWidget::itemSelectionChanged, this,
            &PresetsPage::OnCategorySelected);
    connect(ActionGrid, &QListWidget::itemSelectionChanged, this,
            &PresetsPage::OnActionSelectionChanged);
    connect(AddActionButton, &QPushButton::clicked, this, &PresetsPage::AddAction);
    connect(BackButton, &QPushButton::clicked, this, &PresetsPage::BackToBuilder);
}

void PresetsPage::OnNavigatedTo() {
    context_ = runtime_.Profiles().GetBuilderContext();
    CategoryList->setCurrentRow(0);
    AddActionButton->setEnabled(false);
}

namespace {

// The selected row of a single-selection list; -1 when none is selected.
int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

}  // namespace

void PresetsPage::OnCategorySelected() {
    ActionGrid->clear();
    const int category = SelectedRow(CategoryList);
    if (category >= 0 && category < static_cast<int>(Tambo::ActionCatalogue::kTableCategoryCount)) {
        ActionGrid->addItems(PresetDisplayLists::Actions(category));
    } else if (category == static_cast<int>(Tambo::ActionCatalogue::kProfileSwapCategory)) {
        // The profiles as they are listed now: a swap keeps the position, not the name.
        for (const Tambo::ProfilePtr& profile : runtime_.Profiles().Profiles()) {
            ActionGrid->addItem(QString::fromStdU16String(profile->Name()));
        }
    }
    AddActionButton->setEnabled(false);
}

void PresetsPage::OnActionSelectionChanged() {
    // Only while an item is selected: a cleared selection would add an empty action (or a
    // profile swap that names no profile).
    AddActionButton->setEnabled(!ActionGrid->selectedItems().isEmpty());
}

void PresetsPage::AddAction() {
    const int category = SelectedRow(CategoryList);
    const int index = SelectedRow(ActionGrid);
    if (category < 0 || index < 0) {
        return;
    }
    const Tambo::SequencePtr action =
        Tambo::ActionCatalogue::GetAction(runtime_.Context(), static_cast<std::uint32_t>(category),
                                          static_cast<std::uint32_t>(index));
    if (context_.workingProfile && context_.hold) {
        context_.workingProfile->SetHoldSequence(context_.slot, action);
    } else if (context_.workingProfile) {
        context_.workingProfile->AddActionToSlot(context_.slot, action);
    }
    Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
}

void PresetsPage::BackToBuilder() {
    Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
}

}  // namespace Pindeck
