#include "SessionDocument.h"

#include <fstream>
#include <utility>

#include "engine/Text.h"
#include "storage/AtomicFile.h"

namespace Tambo {

SessionDocument::SessionDocument(std::filesystem::path folder, Console console,
                                 std::shared_ptr<SerialFileWriter> writer)
    : folder_(std::move(folder)),
      console_(console),
      writer_(writer ? std::move(writer) : std::make_shared<SerialFileWriter>()) {}

SessionDocument::~SessionDocument() {
    Flush();
}

bool SessionDocument::LoadSession() {
    try {
        const std::filesystem::path path = FilePath();
        if (!std::filesystem::exists(path)) {
            return false;  // the normal case on the very first start
        }
        std::ifstream stream;
        if (!std::filesystem::is_directory(path)) {
            stream.open(path, std::ios::binary);
        }
        if (!stream.is_open()) {
            console_.err << "Failed to open file for reading user_session_data."
                         << "\n";
            return false;
        }
        nlohmann::json parsed;
        stream >> parsed;  // one value; text after it is ignored
        std::lock_guard lock(documentMutex_);
        document_ = std::move(parsed);
        return true;
    } catch (const std::exception& exception) {
        console_.err << "Exception thrown during session data file read\n"
                     << exception.what() << "\n";
        return false;
    }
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
    writer_->Write(FilePath(), std::move(text),
                   [this, done = std::move(done)](const storage::WriteResult& result) {
                       if (!result.ok()) {
                           console_.err << "Error writing session data file: " << result.reason
                                        << "\n";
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
