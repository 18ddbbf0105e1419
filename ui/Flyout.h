#pragma once

class QAbstractButton;
class QMenu;

namespace Pindeck {

// Makes `menu` the flyout of `button`: a click on the button pops the menu up just below it
// (or wherever the screen leaves room) and returns at once; the first Down selects the first
// item. Qt 6.4 does not expose the popup of a button's own QPushButton::setMenu to assistive
// technology, so the button stays a plain button and opens the menu itself, with popup() and
// never exec(), which would block the caller in a nested event loop. The menu's items are named
// by their text for assistive technology. A click on the button while the menu is open only
// closes the menu.
void AttachFlyout(QAbstractButton* button, QMenu* menu);

}  // namespace Pindeck
