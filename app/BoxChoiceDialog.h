#pragma once

#include <cstdint>
#include <vector>

#include "ui/ContentDialog.h"

class QRadioButton;

namespace Pindeck {

// The first-time dialog, "Choose your box": one radio button per box model, Wired checked when it
// opens, and Continue.
class BoxChoiceDialog final : public ContentDialog {
    Q_OBJECT

public:
    explicit BoxChoiceDialog(QWidget* parent);

    // One radio button per box model 0 to 5, in that order.
    const std::vector<QRadioButton*>& Choices() const { return choices_; }
    // The checked model: the buttons for 1 to 5 are tested in that order, 0 when none of them is
    // checked.
    std::int32_t CheckedBoxModel() const;

private:
    std::vector<QRadioButton*> choices_;
};

}  // namespace Pindeck
