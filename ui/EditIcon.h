#pragma once

#include <QColor>
#include <QIcon>

namespace Pindeck {

// An outlined pencil, the sign for "edit", in the given color; drawn at every size it is used
// at, so it stays crisp from 16 px up and on high-density screens.
QIcon MakeEditIcon(const QColor& color);

}  // namespace Pindeck
