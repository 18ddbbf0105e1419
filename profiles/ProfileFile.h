#pragma once

// The JSON shape of profile_data.json, member by member.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Profile.h"
#include "storage/DataFile.h"

namespace Tambo::ProfileFile {

// The document for a list of profiles: {"user_profiles":[...]} with every slot written.
nlohmann::json ToDocument(const std::vector<ProfilePtr>& profiles);

// The file's text for a list of profiles: exactly ToDocument(profiles).dump(4) and a line break,
// written straight out without building the document first.
std::string ToText(const std::vector<ProfilePtr>& profiles);

// Reads a member the way the library's non-const operator[] would: null when absent or when the
// value itself is null; the library's type error when the value is not an object.
const nlohmann::json& Member(const nlohmann::json& object, const char* key);

// A 32-bit integer from any JSON number (fractions truncated, beyond the range saturated) or a
// boolean; the library's type error for anything else.
std::int32_t ToInt32(const nlohmann::json& value);

// The profile file read and parsed, before it is turned into profiles. Reading and parsing are
// most of the work for a large file and touch nothing but the file, so they may run on another
// thread while the program starts.
struct Parsed {
    bool exists = false;      // something is at the path
    bool opened = false;      // it is a regular file and could be opened
    nlohmann::json document;  // the file's first JSON value (text after it is ignored)
    std::string error;        // why parsing failed; empty when it did not
};
Parsed Parse(const storage::DataFile& file);

// The hold actions of one profile's object ("hold_sequences", shaped like "sequences"; absent:
// none) into `profile`, whose box model must already be set. Strict: a list that is not one, a
// sequence_id that is no button of the box model, a slot given twice, a code `rebuild` does not
// know (it returns null) or an empty action each throw, naming what is wrong.
void ReadHoldSequences(const nlohmann::json& element, Profile& profile,
                       const std::function<CommandPtr(const std::string& code)>& rebuild);

// profile_data.json in `folder`, with the profile file's own words for a file kept aside.
std::shared_ptr<const storage::DataFile> OpenDataFile(std::filesystem::path folder,
                                                      storage::Console console);

}  // namespace Tambo::ProfileFile
