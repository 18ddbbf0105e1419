#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "CliContext.h"
#include "LinePrinter.h"
#include "engine/platform/Joystick.h"
#include "runtime/Runtime.h"

namespace pindeckctl {

// The controller of this system (the first joystick), for a subcommand that reads it. Empty after
// a message on standard error when the joystick service cannot start.
std::shared_ptr<Tambo::platform::Joystick> OpenJoystick(CliContext& cli);

// Which controller is read as the box, or why none is: "Reading the box: NAME (index N)." or
// "The chosen box NAME is not plugged in." or "No controller is plugged in."
std::string WhichBoxText(const Pindeck::ProgramState::Boxes& boxes);

// Switches the controller on, waiting for a box (and saying so once) until a stop or the
// deadline; standard error says which box is read, or names the chosen box that is waited for.
// False when no box came before either.
bool ConnectBox(Pindeck::Runtime& runtime, std::chrono::steady_clock::time_point deadline,
                LinePrinter& printer, CliContext& cli);

// The end of a run that lasts `seconds` (forever when negative or beyond a century).
std::chrono::steady_clock::time_point DeadlineAfter(double seconds);

}  // namespace pindeckctl
