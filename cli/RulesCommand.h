#pragma once

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace pindeckctl {

// `rules list [--json]`, `rules add --exe NAME [--class CLASS] [--title TEXT] --profile PROFILE
// [--at N]`, `rules remove N`, `rules move N M`, `rules fallback PROFILE|--keep`: the
// automatic-profile rules in app_rules.json. Rules are numbered from 1. A profile that does not
// exist or a number out of range exits 1 and writes nothing.
void AddRulesCommand(CLI::App& app, CliContext& cli);

}  // namespace pindeckctl
