#pragma once

#include "profiles/BuilderContext.h"
#include "ui/Page.h"

class QListWidget;
class QPushButton;

namespace Pindeck {

class Runtime;

// Puts one named action of the catalogue on the slot of the working profile that the profile
// builder chose: categories on the left (general keys, each simulator, other profiles for a
// profile swap), their actions by display name on the right. Writes no file: the working
// profile reaches the profile file when the builder saves it.
class PresetsPage final : public Page {
    Q_OBJECT

public:
    explicit PresetsPage(Runtime& runtime);

    void OnNavigatedTo() override;

private:
    void OnCategorySelected();
    void OnActionSelectionChanged();
    void AddAction();
    void BackToBuilder();

    Runtime& runtime_;

    // Named elements.
    QListWidget* CategoryList = nullptr;
    QListWidget* ActionGrid = nullptr;
    QPushButton* AddActionButton = nullptr;
    QPushButton* BackButton = nullptr;

    // The builder's context as it was when the page was shown.
    Tambo::BuilderContext context_;
};

}  // namespace Pindeck
