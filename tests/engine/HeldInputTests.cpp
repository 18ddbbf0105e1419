// What is held down: followed through every send, released in the order it was pressed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/HeldInput.h"

namespace {

using namespace Tambo::platform;
using Tambo::HeldInput;

KeyboardRecord Key(std::uint16_t vk, std::uint16_t scan, std::uint32_t flags) {
    return KeyboardRecord{vk, scan, flags};
}
MouseRecord Mouse(std::uint32_t flags) {
    return MouseRecord{0, 0, flags};
}

struct HeldCase {
    const char* name;
    std::vector<InputRecord> sent;
    std::vector<InputRecord> releases;
};

class HeldInputCases : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldInputCases, ReleasesWhatWasSentDownAndNotUp) {
    HeldInput held;
    held.Track(GetParam().sent);
    EXPECT_EQ(held.TakeReleases(), GetParam().releases);
    EXPECT_TRUE(held.Empty());
    EXPECT_TRUE(held.TakeReleases().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sends, HeldInputCases,
    ::testing::Values(
        HeldCase{"NothingSent", {}, {}},
        HeldCase{"KeyDownAndUp", {Key(65, 30, 0), Key(65, 30, KEYEVENTF_KEYUP)}, {}},
        // A chord's downs carry the extended flag, its ups do not: the same keys all the same.
        HeldCase{"ChordLeftDown",
                 {Key(162, 29, KEYEVENTF_EXTENDEDKEY), Key(77, 50, KEYEVENTF_EXTENDEDKEY)},
                 {Key(162, 29, KEYEVENTF_KEYUP), Key(77, 50, KEYEVENTF_KEYUP)}},
        HeldCase{"ChordReleased",
                 {Key(162, 29, KEYEVENTF_EXTENDEDKEY), Key(162, 29, KEYEVENTF_KEYUP)},
                 {}},
        // A key sent by scan code is released by the same scan code.
        HeldCase{"ScanCodeKey",
                 {Key(13, 28, KEYEVENTF_SCANCODE)},
                 {Key(13, 28, KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP)}},
        HeldCase{"ExtendedScanCodeIsAnotherKey",
                 {Key(13, 28, KEYEVENTF_SCANCODE | KEYEVENTF_EXTENDEDKEY),
                  Key(13, 28, KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP)},
                 {Key(13, 28, KEYEVENTF_SCANCODE | KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP)}},
        HeldCase{"PressedTwiceReleasedOnce",
                 {Key(65, 30, 0), Key(65, 30, 0)},
                 {Key(65, 30, KEYEVENTF_KEYUP)}},
        HeldCase{"InPressOrder",
                 {Key(66, 48, 0), Key(65, 30, 0)},
                 {Key(66, 48, KEYEVENTF_KEYUP), Key(65, 30, KEYEVENTF_KEYUP)}},
        HeldCase{"MouseButtons",
                 {Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_RIGHTDOWN),
                  Mouse(MOUSEEVENTF_RIGHTUP), Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE)},
                 {Mouse(MOUSEEVENTF_LEFTUP)}},
        HeldCase{"UpWithoutDown", {Key(65, 30, KEYEVENTF_KEYUP), Mouse(MOUSEEVENTF_LEFTUP)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeldInput, OnceShuttingDownOnlyReleasesOfHeldInputGoOut) {
    HeldInput held;
    held.Track(
        std::vector<InputRecord>{Key(160, 42, KEYEVENTF_EXTENDEDKEY), Mouse(MOUSEEVENTF_LEFTDOWN)});
    const std::vector<InputRecord> attempt{Key(65, 30, 0), Key(160, 42, KEYEVENTF_KEYUP),
                                           Key(66, 48, KEYEVENTF_KEYUP), Mouse(MOUSEEVENTF_MOVE),
                                           Mouse(MOUSEEVENTF_LEFTUP)};
    EXPECT_EQ(held.ReleasesOnly(attempt),
              (std::vector<InputRecord>{Key(160, 42, KEYEVENTF_KEYUP), Mouse(MOUSEEVENTF_LEFTUP)}));
    EXPECT_TRUE(held.Empty());
}

}  // namespace
