#pragma once

#include <functional>
#include <string>

namespace storage {

// A data file that could not be read and was set aside, as its reader tells it: which file, the
// name it was kept under, and what the reader said about it. Front ends show it from these
// fields, never by searching the message text.
struct FileProblem {
    std::string fileName;    // the data file's own name, "config.json"
    std::string keptAs;      // the full path of the kept copy ("...config.json.bad")
    std::string readerLine;  // the reader's own message about the file; empty when it gave none
};

using FileProblemSink = std::function<void(const FileProblem&)>;

}  // namespace storage
