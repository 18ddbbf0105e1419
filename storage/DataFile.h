#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "Console.h"

namespace storage {

// One file of the data folder, as every document of the program (settings, profiles, key
// bindings, session, preferences, rules) reads and writes it: its text read whole, a file that
// cannot be used kept aside beside itself and reported, and every write an atomic replacement.
// What a document makes of the text, and the words it uses, stay the document's own.
//
// A file that exists but cannot be used is never replaced unseen: SetAside keeps it first, and
// when even that fails, writes refuse to replace it for the rest of the run.
//
// Thread safety: every operation may be called from any thread (a save thread writes while the
// user-interface thread reads another file).
class DataFile {
public:
    static constexpr std::string_view kKeptSuffix = ".bad";

    // What the document says about its file, in its own words. "{file}" stands for the file's
    // path, "{kept}" for the kept copy's path and "{reason}" for what the reader said.
    struct Texts {
        // Names the file in a sentence: "the settings file".
        std::string_view noun;
        // Said on the err stream once an unusable file was kept aside.
        std::string_view keptAside;
        // Said on the err stream when it could not be kept either; nothing when empty.
        std::string_view notKept = {};
    };

    DataFile(std::filesystem::path folder, std::string fileName, Texts texts,
             Console console = Console::Standard());
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    enum class Found {
        kNothing,     // no file at the path
        kUnopenable,  // something is there, but not a file that can be read (a folder, no rights)
        kText,        // the file's whole text
    };
    struct Contents {
        Found found = Found::kNothing;
        std::string text;
    };
    // Never throws.
    Contents Read() const;

    // The document could not use the file, for `reason` (the reader's own line about it): keeps
    // it beside itself as NAME.bad (a copy, or the file itself when it cannot be read), says so
    // on the err stream and reports a FileProblem. False when it could not be kept: then the file
    // is left as it is, and Write refuses to replace it.
    bool SetAside(const std::string& reason) const;
    // The unusable file could not be kept aside, so it is not to be written over.
    bool LeftAsItIs() const { return leftAsItIs_; }

    // Replaces the file with `text` atomically (see WriteFileAtomically); refused, with the
    // reason, while the file is left as it is.
    WriteResult Write(std::string_view text) const;

    const std::filesystem::path& Path() const { return path_; }
    const std::string& FileName() const { return fileName_; }
    const Console& Messages() const { return console_; }

private:
    std::string Say(std::string_view text, const std::string& kept,
                    const std::string& reason) const;

    const std::filesystem::path path_;
    const std::string fileName_;
    const Texts texts_;
    const Console console_;
    mutable std::atomic<bool> leftAsItIs_{false};
};

}  // namespace storage
