#pragma once

#include <QString>

#include "runtime/ProgramEvents.h"

namespace Pindeck {

// The sentences the window and the tray say about what the program state tells, written once.
QString RuleProfileMissingText(const RuleProfileMissing& missing);
QString InputBlockedText(const InputBlockedByProgram& blocked);
// A Wayland program's window is in front, which Pindeck cannot type into on this desktop.
QString WindowInFrontUnreachableText();
// "X could not be read; it was kept as Y.", and the reader's line below when it gave one.
QString FileProblemText(const Tambo::FileProblem& problem);
// "on", "off", "on, but the box is not plugged in".
QString ControllerStateText(ControllerState state);

}  // namespace Pindeck
