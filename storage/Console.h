#pragma once

#include <iostream>

#include "FileProblem.h"

namespace storage {

// The two message streams of the file readers and writers. Each message is one line on the
// stream its reader names; tests pass their own streams. A reader that sets a damaged file aside
// also tells `problems` (when given), on the thread the reader runs on.
struct Console {
    std::ostream& out;
    std::ostream& err;
    FileProblemSink problems{};

    static Console Standard() { return Console{std::cout, std::cerr}; }

    void ReportProblem(const FileProblem& problem) const {
        if (problems) {
            problems(problem);
        }
    }
};

}  // namespace storage
