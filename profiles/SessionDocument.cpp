#include "SessionDocument.h"

#include <utility>

#include "FirstJsonValue.h"
#include "engine/platform/Text.h"

namespace Tambo {

namespace {

constexpr storage::DataFile::Texts kFileTexts{
    .noun = "the session file",
    .keptAside = "The session file that could not be read was kept as {kept}",
};

}  // namespace

SessionDocument::SessionDocument(std::filesystem::path folder, storage::Console console,
                                 std::shared_ptr<SerialFileWriter> writer)
    : file_(std::make_shared<const storage::DataFile>(std::move(folder), kFileName, kFileTexts,
                                                      std::move(console))),
      writer_(writer ? std::move(writer) : std::make_shared<SerialFileWriter>()) {}

SessionDocument::~SessionDocument() {
    Flush();
}

bool SessionDocument::LoadSession() {
    // A document that is no object names no profile, and the next save would replace it unseen.
    FirstJsonValue read = ReadFirstJsonValue(*file_, true);
    switch (read.found) {
        case storage::DataFile::Found::kNothing:
            return false;  // the normal case on the very first start
        case storage::DataFile::Found::kUnopenable:
            SetAsideUnreadable("Failed to open file for reading user_session_data.",
                               "Failed to open file for reading user_session_data.");
            return false;
        case storage::DataFile::Found::kText:
            break;
    }
    if (!read.error.empty()) {
        SetAsideUnreadable("Exception thrown during session data file read\n" + read.error,
                           read.error);
        return false;
    }
    std::lock_guard lock(documentMutex_);
    document_ = std::move(read.value);
    return true;
}

void SessionDocument::SetAsideUnreadable(const std::string& line, const std::string& reason) {
    file_->Messages().err << line << "\n";
    file_->SetAside(reason);
}

std::u16string SessionDocument::GetSelectedProfileName() const {
    std::lock_guard lock(documentMutex_);
    if (!document_.is_object()) {
        return {};
    }
    const auto member = document_.find(kSelectedProfileKey);
    if (member == document_.end() || !member->is_string()) {
        return {};
    }
    return Utf8ToUtf16(member->get_ref<const std::string&>());
}

void SessionDocument::SetSelectedProfileName(std::u16string_view name) {
    std::lock_guard lock(documentMutex_);
    if (!document_.is_object()) {
        document_ = nlohmann::json::object();
    }
    document_[kSelectedProfileKey] = Utf16ToUtf8(name);
}

nlohmann::json SessionDocument::Document() const {
    std::lock_guard lock(documentMutex_);
    return document_;
}

void SessionDocument::SaveSession(std::function<void(const storage::WriteResult&)> done) {
    std::string text;
    {
        std::lock_guard lock(documentMutex_);
        if (document_.is_null()) {
            return;  // nothing was ever selected
        }
        // Compact; a loaded string with invalid UTF-8 is written with U+FFFD instead of failing.
        text = document_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    writer_->Write(file_, std::move(text),
                   [this, done = std::move(done)](const storage::WriteResult& result) {
                       if (!result.ok()) {
                           file_->Messages().err
                               << "Error writing session data file: " << result.reason << "\n";
                       }
                       lastWriteOk_ = result.ok();
                       if (done) {
                           done(result);
                       }
                   });
}

bool SessionDocument::Flush() {
    writer_->Flush();
    return lastWriteOk_;
}

}  // namespace Tambo
