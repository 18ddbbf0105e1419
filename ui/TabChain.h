#pragma once

#include <vector>

class QWidget;

namespace Pindeck {

// Makes Tab visit the widgets in this order (a page whose widgets are created out of reading
// order, or rebuilt, sets its order again afterwards).
void SetTabChain(const std::vector<QWidget*>& widgets);

}  // namespace Pindeck
