#pragma once

#include <string>
#include <vector>

#include "ui/ContentDialog.h"

class QListWidget;

namespace Pindeck {

// Asks which profiles to export: one check box per profile, in list order, the active one
// checked to begin with. Export is enabled while at least one is checked.
class ExportChoiceDialog final : public ContentDialog {
    Q_OBJECT

public:
    ExportChoiceDialog(const std::vector<std::u16string>& profiles, const std::u16string& active,
                       QWidget* parent);

    // The checked profiles' names, in list order.
    std::vector<std::u16string> CheckedNames() const;

    QListWidget* ProfileList;

private:
    void UpdatePrimaryButton();
};

}  // namespace Pindeck
