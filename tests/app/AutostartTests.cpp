// "Start with the computer" on this system: the entry written, read back and removed, entries
// that are not Pindeck's left alone, and entries switched off by the desktop counted as off.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "TempFolder.h"
#include "app/Autostart.h"

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#include <optional>
#else
#include <cstdio>
#include <cstdlib>
#endif

namespace {

using Pindeck::Autostart;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

#ifndef _WIN32

constexpr const char* kProgram = "/opt/Pindeck Beta/bin/pindeck";

class XdgAutostartTest : public ::testing::Test {
protected:
    std::unique_ptr<Autostart> Entry(const QString& program = kProgram) const {
        return Pindeck::MakeXdgAutostart(QString::fromStdString(folderPath()), program);
    }
    std::string folderPath() const { return folder.File("config/autostart").string(); }
    std::string filePath() const { return folderPath() + "/pindeck.desktop"; }
    void WriteEntry(const std::string& text) const {
        std::filesystem::create_directories(folderPath());
        folder.Write("config/autostart/pindeck.desktop", text);
    }
    std::string ReadEntry() const { return folder.Read("config/autostart/pindeck.desktop"); }
    bool EntryExists() const { return std::filesystem::exists(filePath()); }

    test_support::TempFolder folder;
};

// desktop-file-validate's verdict on a file; empty when it has nothing to say.
std::string Validate(const std::string& path) {
    const std::string command = std::string(PINDECK_DESKTOP_FILE_VALIDATE) + " '" + path + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "cannot run desktop-file-validate";
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = ::pclose(pipe);
    return status == 0 ? output : "exit status " + std::to_string(status) + ": " + output;
}

TEST_F(XdgAutostartTest, EnablingWritesAValidEntryThatDisablingRemoves) {
    auto autostart = Entry();
    EXPECT_FALSE(autostart->IsEnabled());
    EXPECT_EQ(autostart->Location().toStdString(), filePath());
    QString whyNot;
    ASSERT_TRUE(autostart->Enable(whyNot)) << whyNot.toStdString();  // the folder is made too
    EXPECT_TRUE(autostart->IsEnabled());
    EXPECT_TRUE(Entry()->IsEnabled());  // read from the file, not remembered
    EXPECT_EQ(ReadEntry(),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Pindeck\n"
              "Comment=Play your golf simulator from a button box\n"
              "Exec=\"/opt/Pindeck Beta/bin/pindeck\" --hidden\n"
              "Icon=pindeck\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n"
              "X-Pindeck-Autostart=true\n");
    EXPECT_THAT(Validate(filePath()), IsEmpty());
    ASSERT_TRUE(autostart->Enable(whyNot));  // again: the same file
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folderPath()), {}), 1);

    ASSERT_TRUE(autostart->Disable(whyNot));
    EXPECT_FALSE(autostart->IsEnabled());
    EXPECT_FALSE(EntryExists());
    EXPECT_TRUE(std::filesystem::is_directory(folderPath()));
    EXPECT_TRUE(autostart->Disable(whyNot));  // nothing left to remove
    EXPECT_THAT(whyNot.toStdString(), IsEmpty());
}

TEST_F(XdgAutostartTest, ProgramPathsAreQuotedForExec) {
    struct Case {
        QString program;
        QString exec;  // as the file holds it
    };
    const Case cases[] = {
        {"/usr/bin/pindeck", R"("/usr/bin/pindeck")"},
        {"/opt/Pindeck Beta/pindeck", R"("/opt/Pindeck Beta/pindeck")"},
        {"/home/a$b/pindeck", R"("/home/a\\$b/pindeck")"},
        {"/home/a\\b/pindeck", R"("/home/a\\\\b/pindeck")"},
        {"/home/\"q\"/pindeck", R"("/home/\\"q\\"/pindeck")"},
        {"/home/a`b`/pindeck", R"("/home/a\\`b\\`/pindeck")"},
        {"/home/100%/pindeck", R"("/home/100%%/pindeck")"},
        {"/home/a'b ~;&|*?#()<>/pindeck", R"("/home/a'b ~;&|*?#()<>/pindeck")"},
        {"/home/a\tb/pindeck", R"("/home/a\tb/pindeck")"},
        {QString::fromUtf8("/home/Z\u00fcrich \u26f3/pindeck"),
         QString::fromUtf8("\"/home/Z\u00fcrich \u26f3/pindeck\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(Pindeck::QuoteExecArgument(c.program), c.exec);
        std::filesystem::remove_all(folderPath());
        QString whyNot;
        ASSERT_TRUE(Entry(c.program)->Enable(whyNot));
        EXPECT_THAT(ReadEntry(), HasSubstr("\nExec=" + c.exec.toStdString() + " --hidden\n"));
        EXPECT_THAT(Validate(filePath()), IsEmpty());
    }
}

TEST_F(XdgAutostartTest, ItsOwnEntrySwitchedOffByTheDesktopCountsAsOffUntilEnabledAgain) {
    for (const char* off : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
        SCOPED_TRACE(off);
        auto autostart = Entry();
        QString whyNot;
        ASSERT_TRUE(autostart->Enable(whyNot));
        WriteEntry(ReadEntry() + off + "\n");
        EXPECT_FALSE(autostart->IsEnabled());
        ASSERT_TRUE(autostart->Enable(whyNot));
        EXPECT_TRUE(autostart->IsEnabled());
        EXPECT_THAT(ReadEntry(), ::testing::Not(HasSubstr(off)));
    }
}

// A pindeck.desktop without Pindeck's mark is the user's: never rewritten nor removed.
TEST_F(XdgAutostartTest, AnEntryOfTheUsersOwnIsLeftAlone) {
    struct Case {
        std::string text;
        bool starts;
    };
    const std::string head = "[Desktop Entry]\nType=Application\nName=Mine\nExec=pindeck\n";
    const Case cases[] = {
        {head, true},
        {head + "X-Pindeck-Autostart=false\n", true},
        {head + "Hidden = true\n", false},
        {head + "X-GNOME-Autostart-enabled=false\n", false},
        {head + "Hidden=false\nX-GNOME-Autostart-enabled=true\n", true},
        {"# no group\nExec=pindeck\n", false},
        {"[Other Group]\nX-Pindeck-Autostart=true\n" + head, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteEntry(c.text);
        auto autostart = Entry();
        EXPECT_EQ(autostart->IsEnabled(), c.starts);

        QString whyNot;
        EXPECT_EQ(autostart->Disable(whyNot), !c.starts);
        EXPECT_EQ(whyNot.isEmpty(), !c.starts);
        if (c.starts) {
            EXPECT_THAT(whyNot.toStdString(), HasSubstr(filePath()));
        }
        whyNot.clear();
        EXPECT_EQ(autostart->Enable(whyNot), c.starts);
        EXPECT_EQ(whyNot.isEmpty(), c.starts);
        EXPECT_EQ(ReadEntry(), c.text);
        EXPECT_EQ(autostart->IsEnabled(), c.starts);
    }
}

TEST_F(XdgAutostartTest, AFolderThatCannotBeMadeIsReported) {
    folder.Write("config", "a file where the folder would be");
    auto autostart = Entry();
    QString whyNot;
    EXPECT_FALSE(autostart->Enable(whyNot));
    EXPECT_THAT(whyNot.toStdString(), HasSubstr(folderPath()));
    EXPECT_FALSE(autostart->IsEnabled());
    EXPECT_TRUE(autostart->Disable(whyNot));
}

#else  // _WIN32

// Keys of the test's own under HKEY_CURRENT_USER, removed afterwards.
class RunKeyAutostartTest : public ::testing::Test {
protected:
    RunKeyAutostartTest()
        : base_(L"Software\\PindeckTests\\Autostart-" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::to_wstring(++counter_)) {}
    ~RunKeyAutostartTest() override { RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str()); }

    std::unique_ptr<Autostart> Entry() const {
        return Pindeck::MakeRunKeyAutostart(QString::fromStdWString(RunKey()),
                                            QString::fromStdWString(ApprovedKey()),
                                            QString::fromWCharArray(kProgram));
    }
    std::wstring RunKey() const { return base_ + L"\\Run"; }
    std::wstring ApprovedKey() const { return base_ + L"\\StartupApproved\\Run"; }

    std::optional<std::wstring> RunValue() const {
        wchar_t text[1024] = {};
        DWORD bytes = sizeof text;
        if (RegGetValueW(HKEY_CURRENT_USER, RunKey().c_str(), L"Pindeck",
                         RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, text,
                         &bytes) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return std::wstring(text);
    }
    void SetValue(const std::wstring& key, DWORD type, const void* data, DWORD bytes) const {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Pindeck", type, data, bytes),
                  ERROR_SUCCESS);
    }
    void SetRunValue(const std::wstring& command, DWORD type = REG_SZ) const {
        SetValue(RunKey(), type, command.c_str(),
                 static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    }
    // Task Manager's record: 02 on, 03 off, then a time stamp.
    void SetTaskManagerSwitch(BYTE first) const {
        const BYTE data[12] = {first};
        SetValue(ApprovedKey(), REG_BINARY, data, sizeof data);
    }
    bool TaskManagerSwitchExists() const {
        return RegGetValueW(HKEY_CURRENT_USER, ApprovedKey().c_str(), L"Pindeck", RRF_RT_ANY,
                            nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

    static constexpr const wchar_t* kProgram = L"C:\\Program Files\\Pindeck\\pindeck.exe";
    static constexpr const wchar_t* kCommand =
        L"\"C:\\Program Files\\Pindeck\\pindeck.exe\" --hidden";

private:
    static inline std::atomic<int> counter_{0};
    const std::wstring base_;
};

TEST_F(RunKeyAutostartTest, EnablingWritesTheRunValueThatDisablingRemoves) {
    auto autostart = Entry();
    EXPECT_FALSE(autostart->IsEnabled());
    QString whyNot;
    ASSERT_TRUE(autostart->Enable(whyNot)) << whyNot.toStdString();
    EXPECT_EQ(RunValue(), std::wstring(kCommand));
    EXPECT_TRUE(autostart->IsEnabled());
    EXPECT_TRUE(Entry()->IsEnabled());
    EXPECT_THAT(autostart->Location().toStdString(), ::testing::EndsWith("\\Run\\Pindeck"));
    ASSERT_TRUE(autostart->Disable(whyNot));
    EXPECT_EQ(RunValue(), std::nullopt);
    EXPECT_FALSE(autostart->IsEnabled());
    EXPECT_TRUE(autostart->Disable(whyNot));
    EXPECT_THAT(whyNot.toStdString(), IsEmpty());
}

// The same program however the command spells it: case, slashes, quotes, variables.
TEST_F(RunKeyAutostartTest, AValueStartingThisProgramIsRemovedHoweverItIsSpelt) {
    struct Case {
        std::wstring command;
        DWORD type;
    };
    const Case cases[] = {
        {L"\"C:\\Program Files\\Pindeck\\pindeck.exe\"", REG_SZ},
        {L"\"c:\\program files\\pindeck\\PINDECK.EXE\" --hidden --other", REG_SZ},
        {L"C:/Program Files/Pindeck/pindeck.exe --hidden", REG_SZ},
        {L"\"%ProgramFiles%\\Pindeck\\pindeck.exe\" --hidden", REG_EXPAND_SZ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdWString(c.command).toStdString());
        SetRunValue(c.command, c.type);
        auto autostart = Entry();
        EXPECT_TRUE(autostart->IsEnabled());
        QString whyNot;
        EXPECT_TRUE(autostart->Disable(whyNot)) << whyNot.toStdString();
        EXPECT_EQ(RunValue(), std::nullopt);
    }
}

TEST_F(RunKeyAutostartTest, AValueStartingAnotherProgramIsNotRemoved) {
    const std::wstring other = L"\"D:\\Portable\\Pindeck\\pindeck.exe\" --hidden";
    SetRunValue(other);
    auto autostart = Entry();
    EXPECT_TRUE(autostart->IsEnabled());
    QString whyNot;
    EXPECT_FALSE(autostart->Disable(whyNot));
    EXPECT_THAT(whyNot.toStdString(), HasSubstr("D:\\Portable\\Pindeck\\pindeck.exe"));
    EXPECT_EQ(RunValue(), other);

    // Switched off in Task Manager, it is off: nothing to do.
    SetTaskManagerSwitch(0x03);
    EXPECT_FALSE(autostart->IsEnabled());
    whyNot.clear();
    EXPECT_TRUE(autostart->Disable(whyNot));
    EXPECT_EQ(RunValue(), other);

    // Asked for from this copy, it starts this copy.
    ASSERT_TRUE(autostart->Enable(whyNot));
    EXPECT_EQ(RunValue(), std::wstring(kCommand));
    EXPECT_TRUE(autostart->IsEnabled());
}

TEST_F(RunKeyAutostartTest, TaskManagersSwitchIsReadAndEnablingClearsItsOff) {
    auto autostart = Entry();
    QString whyNot;
    ASSERT_TRUE(autostart->Enable(whyNot));
    SetTaskManagerSwitch(0x02);
    EXPECT_TRUE(autostart->IsEnabled());
    SetTaskManagerSwitch(0x03);
    EXPECT_FALSE(autostart->IsEnabled());
    ASSERT_TRUE(autostart->Enable(whyNot));
    EXPECT_TRUE(autostart->IsEnabled());
    EXPECT_FALSE(TaskManagerSwitchExists());
    SetTaskManagerSwitch(0x02);  // on: left as it is
    ASSERT_TRUE(autostart->Enable(whyNot));
    EXPECT_TRUE(TaskManagerSwitchExists());
}

#endif

}  // namespace
