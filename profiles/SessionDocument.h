#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "SerialFileWriter.h"
#include "storage/DataFile.h"

namespace Tambo {

// user_session_data.json in the data folder: which profile was selected last, so the next start
// comes back to it. Held as one JSON document; members other than "selected_profile" are kept
// and written back unchanged. The file is compact: no indentation, no line break at the end.
//
// Saving runs on a serial file writer (its own, or one shared with the profile file), so a
// selection never waits for the disk. Each save writes a snapshot taken when it was requested;
// when several are waiting only the newest is written, so the last selection is the one that
// stays. Each write replaces the file atomically. The destructor waits for the pending save.
//
// Thread safety: every operation may be called from any thread. `documentMutex_` guards the
// document and is never held while the writer is called.
class SessionDocument {
public:
    static constexpr const char* kFileName = "user_session_data.json";
    static constexpr const char* kSelectedProfileKey = "selected_profile";

    explicit SessionDocument(std::filesystem::path folder,
                             storage::Console console = storage::Console::Standard(),
                             std::shared_ptr<SerialFileWriter> writer = nullptr);
    ~SessionDocument();

    SessionDocument(const SessionDocument&) = delete;
    SessionDocument& operator=(const SessionDocument&) = delete;

    // Reads the file into the document. False without a message when there is no file; false
    // after a message on standard error when it cannot be opened or parsed (the document is then
    // left as it was, and the file is kept beside itself as user_session_data.json.bad). Text
    // after the first JSON value is ignored.
    bool LoadSession();

    // The name stored under "selected_profile"; empty when the document has no such member or
    // when it is not a string.
    std::u16string GetSelectedProfileName() const;
    // Stores the name as UTF-8 under "selected_profile". A document that is not an object (never
    // loaded, or a file holding an array) is replaced by an object first.
    void SetSelectedProfileName(std::u16string_view name);

    // Starts writing the document as it is now and returns at once; `done`, when given, is
    // called on the writer's thread with the outcome (not for a save that a newer one replaced
    // before it started). A document that was never given anything is not written.
    void SaveSession(std::function<void(const storage::WriteResult&)> done = {});
    // Waits until every save started before has finished. True when the last write succeeded
    // (or there was nothing to write); a failed write has already written a message on
    // standard error.
    bool Flush();

    nlohmann::json Document() const;
    std::filesystem::path FilePath() const { return file_->Path(); }

private:
    void SetAsideUnreadable(const std::string& line, const std::string& reason);

    const std::shared_ptr<const storage::DataFile> file_;
    const std::shared_ptr<SerialFileWriter> writer_;

    mutable std::mutex documentMutex_;
    nlohmann::json document_;
    std::atomic<bool> lastWriteOk_{true};
};

}  // namespace Tambo
