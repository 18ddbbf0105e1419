#pragma once

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace pindeckctl {

// `active-window [--json] [--follow]`: the program whose window is in front; with --follow one
// more line each time another comes to the front, until Ctrl+C.
void AddActiveWindowCommand(CLI::App& app, CliContext& cli);

}  // namespace pindeckctl
