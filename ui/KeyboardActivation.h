#pragma once

class QApplication;

namespace Pindeck {

// Return and Enter press the focused button, as Space does: in Qt only a dialog's default button
// takes Return, while people reaching a button by Tab expect either key to work.
void ActivateButtonsWithReturn(QApplication& application);

}  // namespace Pindeck
