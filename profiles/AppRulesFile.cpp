#include "AppRulesFile.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "engine/platform/Text.h"
#include "storage/PathText.h"

namespace Tambo {
namespace {

constexpr storage::DataFile::Texts kFileTexts{
    .noun = "the rules file",
    .keptAside = "The rules file that could not be read was kept as {kept}",
    .notKept = "The rules file that could not be read could not be kept beside it",
};

constexpr const char* kRulesKey = "rules";
constexpr const char* kFallbackKey = "fallback";
constexpr const char* kExecutableKey = "executable";
constexpr const char* kWindowClassKey = "window_class";
constexpr const char* kTitleContainsKey = "title_contains";
constexpr const char* kProfileKey = "profile";
constexpr const char* kBringToFrontKey = "bring_to_front";

// What makes a file not a rules file, in words for the user.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::u16string RequiredText(const nlohmann::json& object, const char* key,
                            const std::string& where) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string()) {
        throw FormatError(where + ": \"" + key + "\" must be a text");
    }
    return Utf8ToUtf16(member->get_ref<const std::string&>());
}

// Absent and null both mean "not given".
std::optional<std::u16string> OptionalText(const nlohmann::json& object, const char* key,
                                           const std::string& where) {
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) {
        return std::nullopt;
    }
    if (!member->is_string()) {
        throw FormatError(where + ": \"" + key + "\" must be a text or null");
    }
    return Utf8ToUtf16(member->get_ref<const std::string&>());
}

nlohmann::json OtherMembers(const nlohmann::json& object,
                            std::initializer_list<const char*> known) {
    nlohmann::json others = object;
    for (const char* key : known) {
        others.erase(key);
    }
    return others;
}

// Absent means false.
bool OptionalFlag(const nlohmann::json& object, const char* key, const std::string& where) {
    const auto member = object.find(key);
    if (member == object.end()) {
        return false;
    }
    if (!member->is_boolean()) {
        throw FormatError(where + ": \"" + key + "\" must be true or false");
    }
    return member->get<bool>();
}

AppRule RuleFromJson(const nlohmann::json& object, std::size_t position) {
    const std::string where = "rule " + std::to_string(position + 1);
    if (!object.is_object()) {
        throw FormatError(where + " is not an object");
    }
    return AppRule{
        .executable = RequiredText(object, kExecutableKey, where),
        .windowClass = OptionalText(object, kWindowClassKey, where),
        .titleContains = OptionalText(object, kTitleContainsKey, where),
        .profile = RequiredText(object, kProfileKey, where),
        .bringToFront = OptionalFlag(object, kBringToFrontKey, where),
        .otherMembers = OtherMembers(object, {kExecutableKey, kWindowClassKey, kTitleContainsKey,
                                              kProfileKey, kBringToFrontKey}),
    };
}

AppRules RulesFromJson(const nlohmann::json& document) {
    if (!document.is_object()) {
        throw FormatError("the file does not hold a JSON object");
    }
    AppRules rules;
    const auto list = document.find(kRulesKey);
    if (list != document.end()) {
        if (!list->is_array()) {
            throw FormatError("\"rules\" must be a list");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            rules.rules.push_back(RuleFromJson((*list)[i], i));
        }
    }
    rules.fallback = OptionalText(document, kFallbackKey, "the file");
    rules.otherMembers = OtherMembers(document, {kRulesKey, kFallbackKey});
    return rules;
}

// The unknown members to start an object from: only an object's own members count.
nlohmann::json StartingObject(const nlohmann::json& otherMembers) {
    return otherMembers.is_object() ? otherMembers : nlohmann::json::object();
}

nlohmann::json OptionalJson(const std::optional<std::u16string>& text) {
    return text ? nlohmann::json(Utf16ToUtf8(*text)) : nlohmann::json(nullptr);
}

}  // namespace

AppRulesFile::AppRulesFile(std::filesystem::path folder, storage::Console console)
    : file_(std::move(folder), kFileName, kFileTexts, std::move(console)) {}

std::optional<AppRules> AppRulesFile::Parse(std::string_view text, std::string& error) {
    try {
        return RulesFromJson(nlohmann::json::parse(text));
    } catch (const std::exception& exception) {
        error = exception.what();
        return std::nullopt;
    }
}

std::string AppRulesFile::ToText(const AppRules& rules) {
    nlohmann::json document = StartingObject(rules.otherMembers);
    nlohmann::json list = nlohmann::json::array();
    for (const AppRule& rule : rules.rules) {
        nlohmann::json object = StartingObject(rule.otherMembers);
        object[kExecutableKey] = Utf16ToUtf8(rule.executable);
        object[kWindowClassKey] = OptionalJson(rule.windowClass);
        object[kTitleContainsKey] = OptionalJson(rule.titleContains);
        object[kProfileKey] = Utf16ToUtf8(rule.profile);
        // Only a rule with the flag has the member, so files that never set it keep their bytes.
        if (rule.bringToFront) {
            object[kBringToFrontKey] = true;
        }
        list.push_back(std::move(object));
    }
    document[kRulesKey] = std::move(list);
    document[kFallbackKey] = OptionalJson(rules.fallback);
    return document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

AppRulesFile::Loaded AppRulesFile::Load() const {
    const storage::DataFile::Contents contents = file_.Read();
    std::string reason = "it cannot be opened";
    switch (contents.found) {
        case storage::DataFile::Found::kNothing:
            return Loaded{};
        case storage::DataFile::Found::kUnopenable:
            break;
        case storage::DataFile::Found::kText:
            if (std::optional<AppRules> rules = Parse(contents.text, reason)) {
                return Loaded{std::move(*rules), Loaded::Status::kRead};
            }
            break;
    }
    SetAside(reason);
    return Loaded{AppRules{}, Loaded::Status::kSetAside};
}

void AppRulesFile::SetAside(const std::string& reason) const {
    const std::string readerLine =
        "Error while reading the rules file " + storage::PathText(FilePath()) + ": " + reason;
    file_.Messages().err << readerLine << "\n";
    file_.SetAside(readerLine);
}

bool AppRulesFile::Save(const AppRules& rules) const {
    const storage::WriteResult result = file_.Write(ToText(rules));
    if (!result.ok()) {
        file_.Messages().err << "Error writing the rules file " << storage::PathText(FilePath())
                             << ": " << result.reason << "\n";
    }
    return result.ok();
}

}  // namespace Tambo
