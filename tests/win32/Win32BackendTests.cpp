// The Win32 backends on a real desktop (Wine's under CI): input injected with the sink and the
// send-keys service reaches a window of the test's own as the right messages; GetAsyncKeyState and
// GetCursorPos see it; keyposter.dll's exports post keys; DirectInput without a controller.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The engine's headers come before windows.h, whose macros share names with engine constants.
#include <chrono>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "Pindeckctl.h"
#include "engine/BoxDevice.h"
#include "engine/CommandContext.h"
#include "engine/MakeCommand.h"
#include "keyposter/LibraryKeyPoster.h"
#include "platform/desktop/SteadySleeper.h"
#include "platform/win32/DirectInputJoystick.h"
#include "platform/win32/Win32InputSink.h"
#include "platform/win32/Win32KeyStateSource.h"
#include "platform/win32/Win32SendKeysService.h"

#include "TempFolder.h"
#include "TestWindow.h"
#include "runtime/BoxChoice.h"
#include "runtime/Preferences.h"

namespace {

using Message = test_support::TestWindow::Message;
using Tambo::platform::InputRecord;
using Tambo::platform::KeyboardRecord;

std::uint32_t ScanCodeOf(const Message& message) {
    return (static_cast<std::uint32_t>(message.lParam) >> 16) & 0xFF;
}
bool ExtendedBitOf(const Message& message) {
    return ((static_cast<std::uint32_t>(message.lParam) >> 24) & 1) != 0;
}
POINT PointOf(const Message& message) {
    return {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
}

// Whether a message of this kind (and, when given, this key) has arrived.
auto Has(UINT kind, WPARAM key = 0) {
    return [kind, key](const std::vector<Message>& messages) {
        for (const Message& message : messages) {
            if (message.message == kind && (key == 0 || message.wParam == key)) {
                return true;
            }
        }
        return false;
    };
}

std::vector<Message> OfKinds(const std::vector<Message>& messages, std::vector<UINT> kinds) {
    std::vector<Message> selected;
    for (const Message& message : messages) {
        if (std::find(kinds.begin(), kinds.end(), message.message) != kinds.end()) {
            selected.push_back(message);
        }
    }
    return selected;
}

class Win32DesktopTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(window.InFront()) << "the test window could not be brought to the front";
        std::string whyNot;
        sink = platform_win32::OpenWin32InputSink(whyNot);
        ASSERT_TRUE(sink) << whyNot;
    }

    void Send(std::vector<InputRecord> records) { sink->Send(records); }

    test_support::TestWindow window;
    std::shared_ptr<Tambo::platform::InputSink> sink;
};

struct KeyCase {
    const char* name;
    KeyboardRecord down;  // the up record is the same with KEYEVENTF_KEYUP added
    WPARAM expectedKey;   // what WM_KEYDOWN carries (the generic key for a left/right one)
    std::uint32_t expectedScanCode;
    bool expectedExtended;
};

class Win32InputSinkKeyTest : public Win32DesktopTest,
                              public ::testing::WithParamInterface<KeyCase> {};

// Records go to SendInput exactly as the engine made them: the virtual key and its scan code,
// the extended flag, or a scan code alone.
TEST_P(Win32InputSinkKeyTest, KeyArrivesWithItsKeyScanCodeAndExtendedBit) {
    const KeyCase& c = GetParam();
    KeyboardRecord up = c.down;
    up.flags |= KEYEVENTF_KEYUP;
    Send({c.down, up});
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, c.expectedKey)));
    const auto keys = OfKinds(window.Messages(), {WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 2u);
    for (const Message& key : keys) {
        EXPECT_EQ(key.wParam, c.expectedKey);
        EXPECT_EQ(ScanCodeOf(key), c.expectedScanCode);
        EXPECT_EQ(ExtendedBitOf(key), c.expectedExtended);
    }
    EXPECT_EQ(keys[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(keys[1].message, static_cast<UINT>(WM_KEYUP));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Win32InputSinkKeyTest,
    ::testing::Values(KeyCase{"LetterA", {65, 0x1E, 0}, 65, 0x1E, false},
                      KeyCase{
                          "LeftArrowExtended", {37, 0x4B, KEYEVENTF_EXTENDEDKEY}, 37, 0x4B, true},
                      KeyCase{"LeftCtrl", {162, 0x1D, 0}, VK_CONTROL, 0x1D, false},
                      KeyCase{"EnterByScanCode", {13, 0x1C, KEYEVENTF_SCANCODE}, 13, 0x1C, false},
                      KeyCase{"F5", {116, 0x3F, 0}, 116, 0x3F, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32DesktopTest, ScanCodesComeFromTheSystem) {
    EXPECT_EQ(sink->ScanCodeForVirtualKey(65), 0x1E);
    EXPECT_EQ(sink->ScanCodeForVirtualKey(13), 0x1C);
    EXPECT_EQ(sink->ScanCodeForVirtualKey(162), 0x1D);
    EXPECT_EQ(sink->ScanCodeForVirtualKey(37), 0x4B);
    EXPECT_EQ(sink->ScanCodeForVirtualKey(0), 0);
}

// The engine's own commands, played through the Win32 sink: a chord, and clicks at points whose
// absolute-grid coordinates the engine computed from GetSystemMetrics.
class Win32EnginePlayTest : public Win32DesktopTest {
protected:
    void SetUp() override {
        Win32DesktopTest::SetUp();
        context = std::make_shared<Tambo::CommandContext>(Tambo::PlatformServices{
            sink, keyposter::MakeLibraryKeyPoster(), platform_desktop::MakeSteadySleeper()});
        context->timings.pressReleaseMs = 0;
    }

    void Execute(std::string_view code) {
        const auto command = Tambo::MakeCommand(context, code);
        ASSERT_TRUE(command) << code;
        command->Execute();
    }

    std::shared_ptr<Tambo::CommandContext> context;
};

TEST_F(Win32EnginePlayTest, DualKeyPressesBothKeysThenReleasesBoth) {
    Execute("DU 162 77");
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, 'M')));
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, VK_CONTROL)));
    const auto keys = OfKinds(window.Messages(), {WM_KEYDOWN, WM_KEYUP});
    std::vector<std::pair<UINT, WPARAM>> sequence;
    for (const Message& key : keys) {
        sequence.emplace_back(key.message, key.wParam);
    }
    EXPECT_THAT(sequence, ::testing::ElementsAre(std::pair<UINT, WPARAM>{WM_KEYDOWN, VK_CONTROL},
                                                 std::pair<UINT, WPARAM>{WM_KEYDOWN, 'M'},
                                                 std::pair<UINT, WPARAM>{WM_KEYUP, VK_CONTROL},
                                                 std::pair<UINT, WPARAM>{WM_KEYUP, 'M'}));
}

struct ClickCase {
    const char* code;
    UINT down;
    UINT up;
    int x;
    int y;
};

// Like the key state, the cursor position GetCursorPos reports may trail the messages the window
// has already seen (Wine refreshes its copy from the server lazily), so it is waited for.
Tambo::platform::CursorPosition WaitForCursor(Tambo::platform::KeyStateSource& cursor, int x,
                                              int y) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Tambo::platform::CursorPosition position = cursor.QueryCursor();
    while ((position.x != x || position.y != y) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        position = cursor.QueryCursor();
    }
    return position;
}

TEST_F(Win32EnginePlayTest, MouseCommandsMoveToTheirPixelAndClickThere) {
    const int right = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int bottom = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    const std::string corner = "MC 1 " + std::to_string(right) + " " + std::to_string(bottom);
    const ClickCase cases[] = {
        {"MC 1 100 200", WM_LBUTTONDOWN, WM_LBUTTONUP, 100, 200},
        {"MC 2 640 360", WM_RBUTTONDOWN, WM_RBUTTONUP, 640, 360},
        {"MC 1 0 0", WM_LBUTTONDOWN, WM_LBUTTONUP, 0, 0},
        {corner.c_str(), WM_LBUTTONDOWN, WM_LBUTTONUP, right, bottom},
    };
    const auto cursor = platform_win32::OpenWin32KeyStateSource();
    for (const ClickCase& c : cases) {
        window.Clear();
        // Played on the window's thread: see RunOnWindowThread for what Wine does otherwise.
        window.RunOnWindowThread([&] { Execute(c.code); });
        ASSERT_TRUE(window.WaitUntil(Has(c.up))) << c.code;
        const auto clicks = OfKinds(window.Messages(), {c.down, c.up});
        ASSERT_EQ(clicks.size(), 2u) << c.code;
        for (const Message& click : clicks) {
            EXPECT_EQ(PointOf(click).x, c.x) << c.code;
            EXPECT_EQ(PointOf(click).y, c.y) << c.code;
        }
        const auto position = WaitForCursor(*cursor, c.x, c.y);
        EXPECT_EQ(position.x, c.x) << c.code;
        EXPECT_EQ(position.y, c.y) << c.code;
    }
}

// A key state that the window has already seen may reach GetAsyncKeyState a moment later (Wine
// keeps a copy for up to 50 ms), so each state is waited for, up to a generous deadline.
Tambo::platform::AsyncKeyState WaitForKeyState(
    Tambo::platform::KeyStateSource& keys, std::uint32_t key, bool down,
    std::chrono::steady_clock::duration patience = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    Tambo::platform::AsyncKeyState state = keys.QueryKey(key);
    while (state.downNow != down && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state = keys.QueryKey(key);
    }
    return state;
}

// Wine sets its key state to the X server's keyboard when one of its windows gains the X focus,
// and the X server never saw an injected key: a focus change that lands just after the press
// (the test window has just been brought to the front) wipes it. Such a press is made again.
Tambo::platform::AsyncKeyState PressUntilSeen(Win32DesktopTest& test,
                                              Tambo::platform::KeyStateSource& keys) {
    Tambo::platform::AsyncKeyState pressed;
    for (int attempt = 0; attempt < 3 && !pressed.downNow; ++attempt) {
        keys.QueryKey('K');  // forgets any earlier press
        test.Send({KeyboardRecord{'K', 0x25, 0}});
        if (!test.window.WaitUntil(Has(WM_KEYDOWN, 'K'))) {
            break;
        }
        pressed = WaitForKeyState(keys, 'K', true, std::chrono::seconds(3));
    }
    return pressed;
}

TEST_F(Win32DesktopTest, AsyncKeyStateFollowsInjectedPresses) {
    auto keys = platform_win32::OpenWin32KeyStateSource();
    const auto pressed = PressUntilSeen(*this, *keys);
    EXPECT_TRUE(pressed.downNow);
    EXPECT_TRUE(pressed.pressedSinceLastQuery) << "the query that sees it down sees the press";
    EXPECT_FALSE(keys->QueryKey('K').pressedSinceLastQuery) << "reported once per press";
    Send({KeyboardRecord{'K', 0x25, KEYEVENTF_KEYUP}});
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, 'K')));
    EXPECT_FALSE(WaitForKeyState(*keys, 'K', false).downNow);
}

// The service types a chord as the system's own keyboard would: the modifier around the key,
// and the character TranslateMessage makes of it. SendWait gives the foreground thread (here
// the window's, another thread) its chance before it returns, but under Wine that thread may
// answer the service's sent messages before it takes the keys, so the keys are waited for.
TEST_F(Win32DesktopTest, SendKeysServiceTypesAChordAsTheKeyboardWould) {
    // First make sure keys reach the window at all (after a change of foreground window Wine
    // routes the keyboard to it a moment later).
    Send({KeyboardRecord{VK_F24, 0, 0}, KeyboardRecord{VK_F24, 0, KEYEVENTF_KEYUP}});
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, VK_F24)));
    window.Clear();
    auto service = platform_win32::OpenWin32SendKeysService();
    service->SendWait(u"^m");
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, VK_CONTROL)));
    const auto keys = OfKinds(window.Messages(), {WM_KEYDOWN, WM_KEYUP, WM_CHAR});
    std::vector<std::pair<UINT, WPARAM>> sequence;
    for (const Message& key : keys) {
        sequence.emplace_back(key.message, key.wParam);
    }
    EXPECT_THAT(sequence, ::testing::ElementsAre(std::pair<UINT, WPARAM>{WM_KEYDOWN, VK_CONTROL},
                                                 std::pair<UINT, WPARAM>{WM_KEYDOWN, 'M'},
                                                 std::pair<UINT, WPARAM>{WM_CHAR, '\r'},
                                                 std::pair<UINT, WPARAM>{WM_KEYUP, 'M'},
                                                 std::pair<UINT, WPARAM>{WM_KEYUP, VK_CONTROL}));
}

TEST_F(Win32DesktopTest, SendKeysServiceSendsArrowsAsExtendedKeysAndSkipsWhatItCannotRead) {
    auto service = platform_win32::OpenWin32SendKeysService();
    service->SendWait(u"{HOME}");
    service->SendWait(u"{LEFT}");
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, VK_LEFT)));
    const auto keys = OfKinds(window.Messages(), {WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 2u) << "only the arrow's two messages";
    for (const Message& key : keys) {
        EXPECT_EQ(key.wParam, static_cast<WPARAM>(VK_LEFT));
        EXPECT_TRUE(ExtendedBitOf(key));
    }
}

// keyposter.dll as a program loads it: both exports by name, the same functions at ordinals 1
// and 2, posting through the Win32 service.
TEST_F(Win32DesktopTest, KeyposterDllPostsThroughItsExports) {
    HMODULE library = ::LoadLibraryW(L"keyposter.dll");
    ASSERT_TRUE(library);
    using SendKeyFunction = void(__cdecl*)(std::uint32_t);
    using SendKeysFunction = void(__cdecl*)(std::uint32_t, std::uint32_t);
    // Through void*: FARPROC's own type is no function type of ours.
    auto sendKey = reinterpret_cast<SendKeyFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, "SendKey")));
    auto sendKeys = reinterpret_cast<SendKeysFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, "SendKeys")));
    ASSERT_TRUE(sendKey && sendKeys);
    EXPECT_EQ(reinterpret_cast<void*>(sendKey),
              reinterpret_cast<void*>(::GetProcAddress(library, MAKEINTRESOURCEA(1))));
    EXPECT_EQ(reinterpret_cast<void*>(sendKeys),
              reinterpret_cast<void*>(::GetProcAddress(library, MAKEINTRESOURCEA(2))));

    sendKey(65);  // not in the table: nothing
    sendKeys(162, 77);
    sendKey(38);
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, VK_UP)));
    std::vector<WPARAM> downs;
    for (const Message& key : OfKinds(window.Messages(), {WM_KEYDOWN})) {
        downs.push_back(key.wParam);
    }
    EXPECT_THAT(downs, ::testing::ElementsAre(VK_CONTROL, 'M', VK_UP));
}

// pindeckctl.exe's real play chooses the Win32 backends: keys through the sink, posted keys
// through keyposter.dll.
TEST_F(Win32DesktopTest, PindeckctlPlayInjectsThroughTheDesktopAndTheLibrary) {
    std::ostringstream out;
    std::ostringstream err;
    const char* const argv[] = {"pindeckctl", "play", "KC 65", "PK 37", "DP 162 77"};
    ASSERT_EQ(pindeckctl::Run(5, argv, out, err), 0) << err.str();
    ASSERT_TRUE(window.WaitUntil(Has(WM_KEYUP, 'M')));
    std::vector<WPARAM> downs;
    for (const Message& key : OfKinds(window.Messages(), {WM_KEYDOWN})) {
        downs.push_back(key.wParam);
    }
    EXPECT_THAT(downs, ::testing::ElementsAre('A', VK_LEFT, VK_CONTROL, 'M'));
}

// Wine has no game controller: this is the path of a PC without a box.
TEST(DirectInputJoystick, WithoutAControllerNothingOpensAndTheDeviceDoesNotConnect) {
    std::string whyNot;
    auto joystick = platform_win32::OpenDirectInputJoystick(whyNot);
    ASSERT_TRUE(joystick) << whyNot;
    EXPECT_TRUE(joystick->List().empty());
    const Tambo::platform::JoystickIdentity box{"Golf Button Box",
                                                "0123456789abcdef0123456789abcdef", "", 0};
    EXPECT_FALSE(joystick->Open(box, true));
    EXPECT_FALSE(joystick->Open(box, false));
    EXPECT_FALSE(joystick->Reacquire());
    EXPECT_FALSE(joystick->Read().has_value());
    joystick->Close();

    Tambo::EventQueue queue;
    Tambo::BoxDevice device(joystick, queue, [] { return true; });
    device.SetChooser(Pindeck::BoxChooser(Pindeck::BoxChoice::Of(box)));
    EXPECT_FALSE(device.Connect());
    EXPECT_FALSE(device.StartPolling());
    EXPECT_FALSE(device.CurrentBox().has_value());
}

// The box chosen on Windows is kept in preferences.json under a folder with a non-ASCII name,
// read back as it was stored, and named by pindeckctl boxes when it is not plugged in.
TEST(DirectInputJoystick, AChosenBoxIsStoredAndReadBackAndNamedWhenAbsent) {
    test_support::TempFolder folder;
    const auto data = folder.Path() / std::filesystem::path(u8"Golfer Müller");
    std::filesystem::create_directories(data);
    const Pindeck::BoxChoice chosen{"Golf Button Box", "0123456789abcdef0123456789abcdef", "", 1};
    {
        Pindeck::Preferences preferences(data);
        preferences.Load();
        preferences.SetBox(chosen);
        std::string whyNot;
        ASSERT_TRUE(preferences.Save(whyNot)) << whyNot;
    }
    EXPECT_EQ(Pindeck::Preferences::StoredBox(data), chosen);
    Pindeck::Preferences again(data);
    again.Load();
    EXPECT_EQ(again.Box(), chosen);

    const std::u8string folderUtf8 = data.u8string();
    const std::string folderArgument(folderUtf8.begin(), folderUtf8.end());
    std::ostringstream out;
    std::ostringstream err;
    const char* const argv[] = {"pindeckctl", "--data-dir", folderArgument.c_str(), "boxes",
                                "--json"};
    ASSERT_EQ(pindeckctl::Run(5, argv, out, err), 0) << err.str();
    const auto document = nlohmann::json::parse(out.str());
    EXPECT_TRUE(document["boxes"].empty());
    EXPECT_EQ(document["chosen"]["name"], "Golf Button Box");
    EXPECT_TRUE(document["reading"].is_null());
}

}  // namespace
