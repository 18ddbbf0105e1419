#include "ExportChoiceDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Pindeck {

ExportChoiceDialog::ExportChoiceDialog(const std::vector<std::u16string>& profiles,
                                       const std::u16string& active, QWidget* parent)
    : ContentDialog(parent) {
    setObjectName("ExportChoiceDialog");
    SetTitle(tr("Export profiles"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* intro = new QLabel(tr("Choose the profiles to write to a file."), content);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    ProfileList = new QListWidget(content);
    ProfileList->setObjectName("ExportProfileList");
    ProfileList->setAccessibleName(tr("Profiles to export"));
    // The rows are measured as they are added: with the style sheet's padding only once polished.
    ProfileList->ensurePolished();
    for (const std::u16string& name : profiles) {
        auto* item = new QListWidgetItem(QString::fromStdU16String(name), ProfileList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(name == active ? Qt::Checked : Qt::Unchecked);
    }
    ProfileList->setCurrentRow(0);
    layout->addWidget(ProfileList);
    SetContent(content);
    SetPrimaryButtonText(tr("Export"));
    SetCloseButtonText(tr("Cancel"));
    connect(ProfileList, &QListWidget::itemChanged, this, &ExportChoiceDialog::UpdatePrimaryButton);
    UpdatePrimaryButton();
}

std::vector<std::u16string> ExportChoiceDialog::CheckedNames() const {
    std::vector<std::u16string> names;
    for (int row = 0; row < ProfileList->count(); ++row) {
        const QListWidgetItem* item = ProfileList->item(row);
        if (item->checkState() == Qt::Checked) {
            names.push_back(item->text().toStdU16String());
        }
    }
    return names;
}

void ExportChoiceDialog::UpdatePrimaryButton() {
    PrimaryButton()->setEnabled(!CheckedNames().empty());
}

}  // namespace Pindeck
