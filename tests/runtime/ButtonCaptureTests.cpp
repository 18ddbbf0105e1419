// Capturing the box's buttons: while a capture runs the box plays nothing and every press goes to
// the capture; when it ends, the box plays again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "RuntimeFixture.h"
#include "WaitUntil.h"
#include "runtime/ButtonCapture.h"

namespace {

using Pindeck::ButtonCapture;
using Tambo::ControllerEvent;
using test_support::PlayingRuntimeTest;
using test_support::WaitUntil;

TEST_F(PlayingRuntimeTest, PressesGoToTheCaptureAndNothingPlaysUntilItEnds) {
    std::mutex mutex;
    std::vector<std::int32_t> pressed;
    auto capture = runtime->BeginCapture(ButtonCapture::PressesOnly([&](std::int32_t code) {
        std::lock_guard lock(mutex);
        pressed.push_back(code);
    }));
    EXPECT_TRUE(runtime->DispatchPaused());
    Press(11);
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        return !pressed.empty();
    }));
    joystick->SetButton(11, false);
    ASSERT_TRUE(runtime->Queue().WaitUntilDrained(std::chrono::steady_clock::now() +
                                                  std::chrono::seconds(20)));
    EXPECT_EQ(CountLines("send key vk=65 scan=30 flags=0"), 0u);

    capture.reset();
    EXPECT_FALSE(runtime->DispatchPaused());
    Press(11);
    EXPECT_TRUE(WaitUntil([&] { return CountLines("send key vk=65 scan=30 flags=0") == 1; }));
    std::lock_guard lock(mutex);
    EXPECT_THAT(pressed, ::testing::ElementsAre(11));
}

// Presses only: ups and repeats are left out, and what arrives behind a device report is stale.
TEST(ButtonCapture, PressesOnlyTakesTheDownsBeforeADeviceReport) {
    std::vector<std::int32_t> pressed;
    const ButtonCapture::Events events =
        ButtonCapture::PressesOnly([&pressed](std::int32_t code) { pressed.push_back(code); });
    events({{ControllerEvent::kDown, 3},
            {ControllerEvent::kRepeat, 3},
            {ControllerEvent::kUp, 3},
            {ControllerEvent::kDown, 33},
            {ControllerEvent::kDown, Tambo::C_Code::kDeviceLost},
            {ControllerEvent::kDown, 5}});
    EXPECT_THAT(pressed, ::testing::ElementsAre(3, 33));
}

}  // namespace
