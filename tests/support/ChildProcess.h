#pragma once

#include <memory>
#include <string>
#include <vector>

namespace test_support {

// Another run of this test program, started with other arguments (a GoogleTest filter that picks
// a helper test), which the test can kill at any moment: SIGKILL on Linux, TerminateProcess on
// Windows. Its standard output and error are discarded.
class ChildProcess {
public:
    virtual ~ChildProcess() = default;

    // Kills it at once and waits for it to end; true when the kill is what ended it.
    virtual bool KillAndWait() = 0;
};

std::unique_ptr<ChildProcess> StartThisProgram(const std::vector<std::string>& arguments);

}  // namespace test_support
