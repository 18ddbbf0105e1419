#pragma once

class QWidget;

namespace Pindeck {

// Takes a widget that is being replaced off the page at once: hidden and unnamed now, children too
// (so neither the user nor a lookup by name finds it), deleted once the event loop is back, which
// makes it safe to call from the widget's own handlers.
void RetireWidget(QWidget* widget);

}  // namespace Pindeck
