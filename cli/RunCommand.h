#pragma once

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace pindeckctl {

// `run [--profile NAME] [--seconds N] [--dry-run] [--follow] [--json]`: the headless player,
// with --follow switching profiles as the automatic-profile rules choose for the program in front.
void AddRunCommand(CLI::App& app, CliContext& cli);

}  // namespace pindeckctl
