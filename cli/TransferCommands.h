#pragma once

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace pindeckctl {

// `export NAME... --to FILE`: writes the named profiles, in that order, to a file shaped like
// the profile file. An unknown name exits 1 and writes nothing.
// `import FILE [--rename]`: adds the file's profiles to profile_data.json. A damaged file, a bad
// command code or a name that is taken (without --rename, which imports it as "Name (2)")
// exits 1 and changes nothing.
void AddTransferCommands(CLI::App& app, CliContext& cli);

}  // namespace pindeckctl
