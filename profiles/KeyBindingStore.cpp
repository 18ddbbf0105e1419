#include "KeyBindingStore.h"

#include <optional>
#include <string>
#include <utility>

#include "FirstJsonValue.h"
#include "ProfileFile.h"

namespace Tambo {
namespace {

constexpr storage::DataFile::Texts kFileTexts{
    .noun = "the key-binding file",
    .keptAside = "The key-binding file that could not be read was kept as {kept}",
};

// "0" to "5" exactly; anything else names no model.
std::optional<std::int32_t> ModelNumberFromKey(const std::string& key) {
    if (key.size() != 1 || key[0] < '0' || key[0] > '5') {
        return std::nullopt;
    }
    return key[0] - '0';
}

// The member's codes when they fit the model: an array of numbers no longer than its slots.
std::optional<std::vector<std::int32_t>> CodesForModel(const nlohmann::json& value,
                                                       std::int32_t slotCount) {
    if (!value.is_array() || value.size() > static_cast<std::size_t>(slotCount)) {
        return std::nullopt;
    }
    std::vector<std::int32_t> codes;
    for (const nlohmann::json& element : value) {
        if (!element.is_number()) {
            return std::nullopt;
        }
        codes.push_back(ProfileFile::ToInt32(element));
    }
    return codes;
}

}  // namespace

KeyBindingStore::KeyBindingStore(std::filesystem::path folder, storage::Console console)
    : file_(std::move(folder), kFileName, kFileTexts, std::move(console)) {}

bool KeyBindingStore::LoadBindings() {
    // A document that is no object holds no bindings, and the next save would replace it unseen.
    const FirstJsonValue read = ReadFirstJsonValue(file_, true);
    switch (read.found) {
        case storage::DataFile::Found::kNothing:
            return false;
        case storage::DataFile::Found::kUnopenable:
            SetAsideUnreadable("Failed to open file for reading keybind_data.",
                               "Failed to open file for reading keybind_data.");
            return false;
        case storage::DataFile::Found::kText:
            break;
    }
    if (!read.error.empty()) {
        keybindDocument = nullptr;
        SetAsideUnreadable("Exception thrown during keybind data file read\n" + read.error,
                           read.error);
        return false;
    }
    keybindDocument = read.value;
    return true;
}

void KeyBindingStore::SetAsideUnreadable(const std::string& line, const std::string& reason) {
    file_.Messages().err << line << "\n";
    file_.SetAside(reason);
}

void KeyBindingStore::ApplyBindings(BoxModels& models) const {
    if (!keybindDocument.is_object()) {
        return;
    }
    for (const auto& [key, value] : keybindDocument.items()) {
        const std::optional<std::int32_t> model = ModelNumberFromKey(key);
        if (!model) {
            continue;
        }
        if (const auto codes = CodesForModel(value, models.SlotCount(*model))) {
            models.ReplaceBindings(*model, *codes);
        }
    }
}

bool KeyBindingStore::SaveBindings() {
    const storage::WriteResult result = file_.Write(keybindDocument.dump(4) + "\n");
    if (result.status == storage::WriteResult::kOpenFailed) {
        file_.Messages().err << "Failed to open file for writing keybind_data.\n";
        return false;
    }
    if (!result.ok()) {
        file_.Messages().err << result.reason << "\n";
        return false;
    }
    return true;
}

bool KeyBindingStore::UpdateBindings(BoxModels& models, std::int32_t modelNumber,
                                     const std::vector<std::int32_t>& codes) {
    nlohmann::json patch = nlohmann::json::object();
    patch[std::to_string(modelNumber)] = codes;
    keybindDocument.merge_patch(patch);
    ApplyBindings(models);
    return SaveBindings();
}

bool BuildBoxModels(BoxModels& models, KeyBindingStore& store) {
    models.Reset();
    if (!store.LoadBindings()) {
        return false;
    }
    store.ApplyBindings(models);
    return true;
}

}  // namespace Tambo
