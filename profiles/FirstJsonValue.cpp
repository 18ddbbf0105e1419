#include "FirstJsonValue.h"

#include <exception>
#include <sstream>

namespace Tambo {

FirstJsonValue ReadFirstJsonValue(const storage::DataFile& file, bool objectOnly) {
    storage::DataFile::Contents contents = file.Read();
    FirstJsonValue read{contents.found, nullptr, {}};
    if (contents.found != storage::DataFile::Found::kText) {
        return read;
    }
    std::istringstream stream(std::move(contents.text));
    try {
        stream >> read.value;  // one value; text after it is ignored
    } catch (const std::exception& exception) {
        read.value = nullptr;
        read.error = exception.what();
        return read;
    }
    if (objectOnly && !read.value.is_object()) {
        read.value = nullptr;
        read.error = "the file does not hold a JSON object";
    }
    return read;
}

}  // namespace Tambo
