// The Wayland input sink on sway: keys typed into foot (a Wayland program) and into xterm (an X
// program, which sway hands the keys on to through Xwayland), in the user's own layout; the
// mouse moved, placed and clicked over the outputs' extent.

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <memory>
#include <string>
#include <vector>

#include "SwayTest.h"
#include "TestDisplay.h"
#include "engine/platform/AbsoluteGrid.h"
#include "engine/platform/InputRecord.h"
#include "platform/wayland/WaylandInputSink.h"

namespace {

using Tambo::platform::InputRecord;
using Tambo::platform::KeyboardRecord;
using Tambo::platform::KEYEVENTF_KEYUP;
using Tambo::platform::KEYEVENTF_SCANCODE;
using Tambo::platform::MouseRecord;

constexpr std::uint16_t kShift = 0xA0;

std::vector<InputRecord> Tap(std::uint16_t virtualKey) {
    return {KeyboardRecord{virtualKey, 0, 0}, KeyboardRecord{virtualKey, 0, KEYEVENTF_KEYUP}};
}

std::vector<InputRecord> TapScanCode(std::uint16_t scanCode) {
    return {KeyboardRecord{0, scanCode, KEYEVENTF_SCANCODE},
            KeyboardRecord{0, scanCode, KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP}};
}

std::shared_ptr<Tambo::platform::InputSink> OpenSink(const e2e::SwayDesktop& desktop) {
    std::string whyNot;
    auto sink = platform_wayland::OpenWaylandInputSink(desktop.WaylandDisplay().c_str(), whyNot);
    EXPECT_TRUE(sink) << whyNot;
    return sink;
}

class WaylandInputSinkTest : public e2e::SwayTest {};

TEST_F(WaylandInputSinkTest, TypesIntoWaylandAndXProgramsFromTheFirstKeyOn) {
    const auto typed = folder.File("foot.txt");
    const auto typedX = folder.File("xterm.txt");
    const struct {
        const char* name;
        bool wayland;
    } cases[] = {{"foot, a Wayland program", true}, {"xterm, under Xwayland", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = c.wayland ? typed : typedX;
        const auto program = c.wayland ? desktop->LaunchFoot("pindeck-foot", "Pindeck foot", file)
                                       : desktop->LaunchXterm("Pindeck xterm", file);
        ASSERT_NE(program.pid, 0) << "the program showed no window";
        // A sink of its own for each program: its very first key must arrive too.
        const auto sink = OpenSink(*desktop);
        ASSERT_TRUE(sink);
        std::vector<InputRecord> records = Tap('A');
        records.push_back(KeyboardRecord{kShift, 0, 0});
        for (const InputRecord& r : Tap('Z')) {
            records.push_back(r);
        }
        records.push_back(KeyboardRecord{kShift, 0, KEYEVENTF_KEYUP});
        for (const InputRecord& r : Tap('1')) {
            records.push_back(r);
        }
        for (const InputRecord& r : TapScanCode(0x10)) {  // the key right of Tab: q on US
            records.push_back(r);
        }
        sink->Send(records);
        sink->Send(Tap(0xBD));  // OEM minus, a group of its own
        EXPECT_EQ(TypedOnceItIs(file, "aZ1q-"), "aZ1q-");
    }
}

// Pindeck's keys follow the layout of the keyboard the user typed on last, and that keyboard
// types in its own layout afterwards. The user's keyboard here has a German layout, on which the
// key right of T (AD06) types "z" and the key left of X (AB01) "y".
class UsersGermanKeyboardTest : public e2e::SwayTest {
protected:
    const char* KeyboardLayout() const override { return "de"; }
};

TEST_F(UsersGermanKeyboardTest, PindecksKeysKeepToTheUsersLayout) {
    const auto file = folder.File("foot.txt");
    ASSERT_NE(desktop->LaunchFoot("pindeck-foot", "Pindeck foot", file).pid, 0);
    Tambo::platform::InputSink* usersKeyboard = &desktop->UsersKeyboard();
    usersKeyboard->Send(TapScanCode(0x2C));  // AB01
    ASSERT_EQ(TypedOnceItIs(file, "y"), "y");

    const auto pindeck = OpenSink(*desktop);
    ASSERT_TRUE(pindeck);
    pindeck->Send(TapScanCode(0x15));  // AD06: "z" in the user's German layout, "y" in a US one
    pindeck->Send(Tap('Y'));           // the virtual key Y types "y" whatever the layout
    ASSERT_EQ(TypedOnceItIs(file, "yzy"), "yzy");

    usersKeyboard->Send(TapScanCode(0x2C));
    EXPECT_EQ(TypedOnceItIs(file, "yzyy"), "yzyy");
}

// The pointer as Xwayland sees it over xterm, which covers the only output.
TEST_F(WaylandInputSinkTest, MovesPlacesAndClicksThePointer) {
    ASSERT_NE(desktop->LaunchXterm("Pindeck xterm", folder.File("xterm.txt")).pid, 0);
    const auto sink = OpenSink(*desktop);
    ASSERT_TRUE(sink);
    EXPECT_EQ(sink->ScreenWidth(), 1024);
    EXPECT_EQ(sink->ScreenHeight(), 768);
    const auto observer = e2e::TestDisplay::Open(desktop->XDisplay().c_str());
    ASSERT_TRUE(observer) << "Xwayland has no XTEST or XInput 2.1";

    const auto grid = [](int size, int pixel) {
        return Tambo::AbsoluteGridCoordinate(static_cast<float>(size - 1), pixel);
    };
    const struct {
        const char* name;
        MouseRecord record;
        e2e::PointerPosition expected;
    } moves[] = {
        {"absolute",
         {grid(1024, 300), grid(768, 200),
          Tambo::platform::MOUSEEVENTF_MOVE | Tambo::platform::MOUSEEVENTF_ABSOLUTE},
         {300, 200}},
        {"relative", {25, -10, Tambo::platform::MOUSEEVENTF_MOVE}, {325, 190}},
        {"the far corner",
         {65535, 65535, Tambo::platform::MOUSEEVENTF_MOVE | Tambo::platform::MOUSEEVENTF_ABSOLUTE},
         {1023, 767}},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        sink->Send(std::vector<InputRecord>{move.record});
        EXPECT_TRUE(test_support::WaitUntil([&] { return observer->Pointer() == move.expected; }))
            << observer->Pointer().x << "," << observer->Pointer().y;
    }

    observer->Discard();
    sink->Send(std::vector<InputRecord>{
        MouseRecord{0, 0,
                    Tambo::platform::MOUSEEVENTF_LEFTDOWN | Tambo::platform::MOUSEEVENTF_LEFTUP},
        MouseRecord{0, 0, Tambo::platform::MOUSEEVENTF_RIGHTDOWN},
        MouseRecord{0, 0, Tambo::platform::MOUSEEVENTF_RIGHTUP}});
    EXPECT_EQ(observer->Events(4),
              (std::vector<std::string>{"press button 1", "release button 1", "press button 3",
                                        "release button 3"}));
}

TEST(WaylandInputSinkWithoutCompositor, SaysWhyInOneLine) {
    std::string whyNot;
    EXPECT_FALSE(platform_wayland::OpenWaylandInputSink("/nonexistent/wayland-9", whyNot));
    EXPECT_EQ(whyNot, "cannot connect to the Wayland compositor \"/nonexistent/wayland-9\"");
}

}  // namespace
