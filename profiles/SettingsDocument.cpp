#include "SettingsDocument.h"

#include <cmath>
#include <limits>
#include <utility>

#include "storage/PathText.h"

namespace Tambo {
namespace {

std::int64_t Saturate(double value) {
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(std::trunc(value));
}

std::int32_t SaturateTo32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

std::string Serialise(const nlohmann::json& document) {
    return document.dump(4) + "\n";
}

constexpr storage::DataFile::Texts kFileTexts{
    .noun = "the settings file",
    .keptAside = "The settings file that could not be read was kept as {kept}",
};

}  // namespace

SettingsDocument::SettingsDocument(std::filesystem::path folder, storage::Console console)
    : file_(std::move(folder), kFileName, kFileTexts, std::move(console)) {}

void SettingsDocument::LoadSettings() {
    if (ReadFile()) {
        return;
    }
    if (!readError_.empty()) {
        file_.SetAside(readError_);
    }
    WriteDefaults();
}

bool SettingsDocument::ReadFile() {
    readError_.clear();
    const storage::DataFile::Contents contents = file_.Read();
    const std::string path = storage::PathText(FilePath());
    switch (contents.found) {
        case storage::DataFile::Found::kNothing:
            return false;
        case storage::DataFile::Found::kUnopenable:
            ReportReadError("Error: Unable to open file: " + path);
            return false;
        case storage::DataFile::Found::kText:
            break;
    }
    try {
        nlohmann::json parsed = nlohmann::json::parse(contents.text);
        document_ = std::move(parsed);
    } catch (const std::exception& exception) {
        ReportReadError("Error while parsing JSON file " + path + ": " + exception.what());
        return false;
    }
    // Null, or a value that holds no settings at all (an array, a number): the file is of no
    // use, and writing the defaults over it would lose it unseen.
    if (!document_.is_object()) {
        ReportReadError("Error: Empty or invalid JSON file: " + path);
        return false;
    }
    return true;
}

void SettingsDocument::ReportReadError(const std::string& line) {
    file_.Messages().err << line << "\n";
    readError_ = line;
}

void SettingsDocument::WriteDefaults() {
    if (!document_.is_object()) {
        document_ = nlohmann::json::object();
    }
    document_[SettingsKeys::kActionsMs] = 0;
    document_[SettingsKeys::kPressReleaseMs] = 50;
    document_[SettingsKeys::kUpKeyOnRepeat] = false;
    document_[SettingsKeys::kRepeatPressReleaseMs] = 20;
    document_[SettingsKeys::kControllerExclusive] = true;

    const storage::WriteResult result = file_.Write(Serialise(document_));
    if (!result.ok()) {
        file_.Messages().err << "Error while writing JSON file " << storage::PathText(FilePath())
                             << ": " << result.reason << "\n";
    }
}

bool SettingsDocument::SaveSettings() {
    try {
        const storage::WriteResult result = file_.Write(Serialise(document_));
        if (!result.ok()) {
            file_.Messages().out << "Error writing configurations file: " << result.reason << "\n";
            return false;
        }
    } catch (const std::exception& exception) {
        file_.Messages().out << "Error writing configurations file: " << exception.what() << "\n";
        return false;
    }
    return true;
}

std::optional<std::int64_t> SettingsDocument::ReadNumber(const std::string& key) const {
    if (!document_.is_object()) {
        return std::nullopt;
    }
    const auto member = document_.find(key);
    if (member == document_.end()) {
        return std::nullopt;
    }
    switch (member->type()) {
        case nlohmann::json::value_t::number_integer:
            return member->get<std::int64_t>();
        case nlohmann::json::value_t::number_unsigned: {
            const std::uint64_t value = member->get<std::uint64_t>();
            constexpr auto kMax =
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            return static_cast<std::int64_t>(value > kMax ? kMax : value);
        }
        case nlohmann::json::value_t::number_float:
            return Saturate(member->get<double>());
        case nlohmann::json::value_t::boolean:
            return member->get<bool>() ? 1 : 0;
        default:
            return std::nullopt;  // a value of the wrong type counts as absent
    }
}

std::int64_t SettingsDocument::ReadInt64(const std::string& key, std::int64_t fallback) const {
    return ReadNumber(key).value_or(fallback);
}

std::int32_t SettingsDocument::ReadInt32(const std::string& key, std::int32_t fallback) const {
    const std::optional<std::int64_t> number = ReadNumber(key);
    return number ? SaturateTo32(*number) : fallback;
}

std::optional<std::int32_t> SettingsDocument::ReadOptionalInt32(const std::string& key) const {
    const std::optional<std::int64_t> number = ReadNumber(key);
    if (!number) {
        return std::nullopt;
    }
    return SaturateTo32(*number);
}

bool SettingsDocument::ReadBool(const std::string& key, bool fallback) const {
    if (!document_.is_object()) {
        return fallback;
    }
    const auto member = document_.find(key);
    if (member == document_.end() || !member->is_boolean()) {
        return fallback;
    }
    return member->get<bool>();
}

void SettingsDocument::Assign(const std::string& key, nlohmann::json value) {
    if (!document_.is_object()) {
        document_ = nlohmann::json::object();
    }
    document_[key] = std::move(value);
}

void SettingsDocument::CopyTimingsTo(EngineTimings& timings) const {
    timings.actionsMs = ReadInt64(SettingsKeys::kActionsMs, EngineTimings::kDefaultActionsMs);
    timings.pressReleaseMs =
        ReadInt64(SettingsKeys::kPressReleaseMs, EngineTimings::kDefaultPressReleaseMs);
    timings.sendUpKeyOnKeyRepeat = ReadBool(SettingsKeys::kUpKeyOnRepeat, false);
    timings.repeatPressReleaseMs =
        ReadInt64(SettingsKeys::kRepeatPressReleaseMs, EngineTimings::kDefaultRepeatPressReleaseMs);
}

}  // namespace Tambo
