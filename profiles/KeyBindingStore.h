#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/BoxModels.h"
#include "storage/DataFile.h"

namespace Tambo {

// The user's own controller-code-to-slot mappings, one member per box model ("0" to "5", each
// an array: element i is the code bound to slot i, 38 for none), kept in keybind_data.json.
class KeyBindingStore {
public:
    static constexpr const char* kFileName = "keybind_data.json";

    explicit KeyBindingStore(std::filesystem::path folder,
                             storage::Console console = storage::Console::Standard());

    // Reads the file into the document. False without a message when there is no file; false
    // with a message on standard error when it cannot be read: the document is then empty, and
    // the unreadable file is kept beside itself as keybind_data.json.bad.
    bool LoadBindings();
    // Lays the document over the models: each fitting member replaces its model's whole
    // mapping. Members that do not fit a model are skipped, so it keeps the mapping it has.
    void ApplyBindings(BoxModels& models) const;
    // Writes the document atomically; false after a message on standard error.
    bool SaveBindings();
    // Stores one model's list of codes (merged into the document), applies and saves.
    bool UpdateBindings(BoxModels& models, std::int32_t modelNumber,
                        const std::vector<std::int32_t>& codes);

    const nlohmann::json& Document() const { return keybindDocument; }
    std::filesystem::path FilePath() const { return file_.Path(); }

private:
    // Says why the file could not be read and keeps it aside.
    void SetAsideUnreadable(const std::string& line, const std::string& reason);

    storage::DataFile file_;
    nlohmann::json keybindDocument;
};

// Builds the six models with their built-in mappings, then lays the stored bindings over them.
// Returns whether the stored bindings were read (false also when there are none).
bool BuildBoxModels(BoxModels& models, KeyBindingStore& store);

}  // namespace Tambo
