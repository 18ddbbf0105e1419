#pragma once

#include <string>
#include <vector>

#include "ui/ContentDialog.h"

namespace Pindeck {

// Says which data files stayed when deleting everything failed for some, before Pindeck closes.
class DeleteFailedDialog final : public ContentDialog {
    Q_OBJECT

public:
    DeleteFailedDialog(const std::vector<std::string>& failures, QWidget* parent);
};

}  // namespace Pindeck
