#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "storage/DataFile.h"

namespace Tambo {

// A data file read the way the profile, key-binding and session files are: its first JSON value,
// text after it ignored.
struct FirstJsonValue {
    storage::DataFile::Found found = storage::DataFile::Found::kNothing;
    nlohmann::json value;  // null unless read without error
    std::string error;     // why it could not be used: the parser's message, or the shape's
};

// Never throws. With `objectOnly`, a value that is no JSON object is an error too ("the file does
// not hold a JSON object").
FirstJsonValue ReadFirstJsonValue(const storage::DataFile& file, bool objectOnly);

}  // namespace Tambo
