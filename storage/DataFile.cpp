#include "DataFile.h"

#include <system_error>
#include <utility>

#include "PathText.h"

namespace storage {
namespace {

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

DataFile::DataFile(std::filesystem::path folder, std::string fileName, Texts texts, Console console)
    : path_(folder / fileName),
      fileName_(std::move(fileName)),
      texts_(texts),
      console_(std::move(console)) {}

DataFile::Contents DataFile::Read() const {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) {
        return Contents{};
    }
    Contents contents;
    contents.found = ReadWholeFile(path_, contents.text) ? Found::kText : Found::kUnopenable;
    return contents;
}

std::string DataFile::Say(std::string_view text, const std::string& kept,
                          const std::string& reason) const {
    std::string said(text);
    ReplaceAll(said, "{file}", PathText(path_));
    ReplaceAll(said, "{kept}", kept);
    ReplaceAll(said, "{reason}", reason);
    return said;
}

bool DataFile::SetAside(const std::string& reason) const {
    std::filesystem::path kept;
    if (!KeepBeside(path_, kKeptSuffix, kept)) {
        leftAsItIs_ = true;
        if (!texts_.notKept.empty()) {
            console_.err << Say(texts_.notKept, {}, reason) << "\n";
        }
        return false;
    }
    const std::string keptText = PathText(kept);
    console_.err << Say(texts_.keptAside, keptText, reason) << "\n";
    console_.ReportProblem(FileProblem{fileName_, keptText, reason});
    return true;
}

WriteResult DataFile::Write(std::string_view text) const {
    if (leftAsItIs_) {
        return WriteResult{WriteResult::kWriteFailed,
                           std::string(texts_.noun) + " that could not be read is left as it is"};
    }
    return WriteFileAtomically(path_, text);
}

}  // namespace storage
