#pragma once

#include <optional>
#include <string>

namespace Pindeck {

// What pindeck's command line asks for. Read from argc/argv before QApplication exists, so
// --version and --help answer without a display. Every argument, including the ones read here,
// is left for QApplication: options this parser does not know (Qt's own, such as -platform or
// -stylesheet) are not errors.
struct CommandLine {
    // --hidden: start with the window hidden, in the tray (minimised when there is no tray).
    bool hidden = false;
    // --version or --help: print `output` on standard output and end with status 0 instead of
    // starting. Empty otherwise.
    std::optional<std::string> output;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// Prints `text` on standard output. A Windows window program has no console of its own: there
// it writes to the console of the program that started it, or to where its output was sent.
void PrintToStandardOutput(const std::string& text);

}  // namespace Pindeck
