#pragma once

#include <QIcon>

#include "runtime/ProgramEvents.h"

namespace Pindeck {

// The tray icon's picture for a state of the controller, so the state shows at a glance: off, the
// mark in grey; on with the box connected, the mark with a green light; on but the box missing,
// the mark with an amber light and a gap in it. Drawn at the sizes trays ask for (16 to 64 pixels).
QIcon TrayPicture(ControllerState state);

}  // namespace Pindeck
