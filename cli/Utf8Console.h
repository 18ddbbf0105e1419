#pragma once

#include <string>
#include <vector>

namespace pindeckctl {

// The program's arguments in UTF-8, and its output shown as UTF-8, on every system. On Linux that
// is argv as it is. On Windows argv is in the ANSI code page, which cannot hold every letter of a
// folder or profile name, so the arguments are read from the UTF-16 command line instead, and the
// console is switched to UTF-8 output while this object lives.
class Utf8Console {
public:
    Utf8Console(int argc, char** argv);
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

    int ArgumentCount() const { return static_cast<int>(pointers_.size()); }
    const char* const* Arguments() const { return pointers_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<const char*> pointers_;
    [[maybe_unused]] unsigned previousOutputCodePage_ = 0;  // Windows: restored at the end
};

}  // namespace pindeckctl
