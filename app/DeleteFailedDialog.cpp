#include "DeleteFailedDialog.h"

#include <QLabel>
#include <QStringList>

namespace Pindeck {

DeleteFailedDialog::DeleteFailedDialog(const std::vector<std::string>& failures, QWidget* parent)
    : ContentDialog(parent) {
    setObjectName("DeleteFailedDialog");
    SetTitle(tr("Some data could not be deleted"));
    QStringList lines;
    for (const std::string& failure : failures) {
        lines << QString::fromStdString(failure);
    }
    auto* text = new QLabel(lines.join('\n'));
    text->setWordWrap(true);
    SetContent(text);
    SetPrimaryButtonText(tr("Close Pindeck"));
}

}  // namespace Pindeck
