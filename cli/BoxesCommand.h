#pragma once

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace pindeckctl {

// `boxes [--json]`, `boxes --choose INDEX`, `boxes --forget`: the controllers plugged in, which
// of them is read as the box, and the choice of it.
void AddBoxesCommand(CLI::App& app, CliContext& cli);

}  // namespace pindeckctl
