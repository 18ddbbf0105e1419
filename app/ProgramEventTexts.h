#pragma once

#include <QString>

#include "runtime/ProgramEvents.h"

namespace Pindeck {

// The sentences the window and the tray say about what the program state tells, written once.
QString RuleProfileMissingText(const RuleProfileMissing& missing);
QString InputBlockedText(const InputBlockedByProgram& blocked);
// "on", "off", "on, but the box is not plugged in".
QString ControllerStateText(ControllerState state);

}  // namespace Pindeck
