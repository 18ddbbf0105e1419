#include "BoxChoiceDialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/BoxModelTable.h"

namespace Pindeck {

BoxChoiceDialog::BoxChoiceDialog(QWidget* parent) : ContentDialog(parent) {
    setObjectName("FirstTimeDialog");
    SetTitle(tr("Choose your box"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* intro = new QLabel(
        tr("Which button box do you have? Pindeck sets up ready-made profiles for it."), content);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* group = new QButtonGroup(content);
    for (const Tambo::BoxModelInfo& model : Tambo::BoxModelTable::All()) {
        const QString name = QString::fromStdU16String(std::u16string(model.name));
        auto* choice = new QRadioButton(name, content);
        choice->setObjectName(QStringLiteral("BoxModelChoice%1").arg(model.number));
        choice->setAccessibleName(name);
        group->addButton(choice, model.number);
        layout->addWidget(choice);
        choices_.push_back(choice);
    }
    choices_.front()->setChecked(true);
    SetContent(content);
    SetPrimaryButtonText(tr("Continue"));
}

std::int32_t BoxChoiceDialog::CheckedBoxModel() const {
    for (std::size_t model = 1; model < choices_.size(); ++model) {
        if (choices_[model]->isChecked()) {
            return static_cast<std::int32_t>(model);
        }
    }
    return 0;
}

}  // namespace Pindeck
