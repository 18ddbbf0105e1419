#include "Utf8Console.h"

namespace pindeckctl {

// Linux passes the arguments as the bytes they were typed in, UTF-8 on any current system.
Utf8Console::Utf8Console(int argc, char** argv) : arguments_(argv, argv + argc) {
    for (const std::string& argument : arguments_) {
        pointers_.push_back(argument.c_str());
    }
}

Utf8Console::~Utf8Console() = default;

}  // namespace pindeckctl
