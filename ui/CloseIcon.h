#pragma once

#include <QColor>
#include <QIcon>

namespace Pindeck {

// A thin cross for close buttons, drawn at every size it is used at.
QIcon MakeCloseIcon(const QColor& color);

}  // namespace Pindeck
