#pragma once

#include <QString>

#include "runtime/ProgramEvents.h"
#include "runtime/ProgramState.h"

namespace Pindeck {

// The sentences the window and the tray say about what the program state tells, written once.
QString RuleProfileMissingText(const RuleProfileMissing& missing);
QString InputBlockedText(const InputBlockedByProgram& blocked);
// A Wayland program's window is in front, which Pindeck cannot type into on this desktop.
QString WindowInFrontUnreachableText();
// "xterm is not running; nothing was played."
QString NothingPlayedText(const NothingPlayed& nothing);
// "X could not be read; it was kept as Y.", and the reader's line below when it gave one.
QString FileProblemText(const storage::FileProblem& problem);
// The controller's state: "on", "off", "on, but the box is not plugged in" (or, with
// `missingBox`, the chosen box that is not: "on, but Golf Button Box is not plugged in").
QString ControllerStateText(ControllerState state, const QString& missingBox = {});

// The controller read as the box, or that would be: its name; "NAME is not plugged in" for a
// chosen box that is not; empty when no controller is plugged in.
QString BoxNameText(const ProgramState::Boxes& boxes);
// The chosen box's name when it is not plugged in; empty otherwise.
QString MissingBoxName(const ProgramState::Boxes& boxes);

}  // namespace Pindeck
