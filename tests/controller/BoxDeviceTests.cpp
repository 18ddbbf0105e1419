// Polling ticks: state changes, presses between two reads, axis ends, auto-repeat, device loss
// and which controller is the box, on a scripted joystick and a clock the test controls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

#include "engine/BoxDevice.h"

namespace {

using Tambo::BoxDevice;
using Tambo::ControllerEvent;
using Tambo::platform::JoystickState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

Tambo::platform::JoystickInfo Controller(const std::string& name, bool gamepad = false) {
    return {
        {name, "03000000" + std::string(24, name.size() % 2 ? 'a' : 'b'), "", 0}, 14, 2, gamepad};
}

// Reads return the scripted state and the edges given since the last read; a read can be made
// to fail, and re-acquiring to fail. Whichever controller is opened reads the same state.
class ScriptedJoystick : public Tambo::platform::Joystick {
public:
    std::vector<Tambo::platform::JoystickInfo> List() override {
        return present ? plugged : std::vector<Tambo::platform::JoystickInfo>{};
    }
    bool Open(const Tambo::platform::JoystickIdentity& which, bool) override {
        for (const auto& info : List()) {
            if (info.identity == which) {
                opened = which;
                return true;
            }
        }
        return false;
    }
    bool Reacquire() override { return present; }
    std::optional<Tambo::platform::JoystickReading> Read() override {
        if (!present)
            return std::nullopt;
        return Tambo::platform::JoystickReading{state, std::exchange(edges, {})};
    }
    void Close() override { opened.reset(); }

    JoystickState state;
    std::vector<Tambo::platform::ButtonEdge> edges;
    bool present = true;
    std::vector<Tambo::platform::JoystickInfo> plugged{Controller("Box")};
    std::optional<Tambo::platform::JoystickIdentity> opened;
};

class BoxDeviceTest : public ::testing::Test {
protected:
    // Runs one tick at `ms` after the start and returns the events it appended.
    std::vector<ControllerEvent> TickAt(int ms) {
        device.RunTick(start + std::chrono::milliseconds(ms));
        // Only what this tick appended: the wait ends at once.
        return queue.WaitAndTake(Tambo::EventQueue::Consumer::kDispatcher, neverStopped,
                                 BoxDevice::Clock::now());
    }

    std::shared_ptr<ScriptedJoystick> joystick = std::make_shared<ScriptedJoystick>();
    Tambo::EventQueue queue;
    Tambo::platform::StopSignal neverStopped;
    BoxDevice device{joystick, queue, [] { return true; }};
    BoxDevice::Clock::time_point start = BoxDevice::Clock::now();
};

ControllerEvent Down(std::uint32_t code) {
    return {ControllerEvent::kDown, code};
}
ControllerEvent Up(std::uint32_t code) {
    return {ControllerEvent::kUp, code};
}
ControllerEvent Repeat(std::uint32_t code) {
    return {ControllerEvent::kRepeat, code};
}

TEST_F(BoxDeviceTest, ButtonChangesBecomeEventsAndBlipsWithinATickAreUnseen) {
    ASSERT_TRUE(device.Connect());
    joystick->state.buttons[5] = true;
    joystick->state.buttons[0] = true;
    EXPECT_THAT(TickAt(0), ElementsAre(Down(0), Down(5)));
    EXPECT_THAT(TickAt(16), IsEmpty());
    joystick->state.buttons[5] = false;
    EXPECT_THAT(TickAt(32), ElementsAre(Up(5)));
}

TEST_F(BoxDeviceTest, AxisEndsCountOnlyAtTheExactEnds) {
    ASSERT_TRUE(device.Connect());
    struct Step {
        std::int32_t x;
        std::int32_t y;
        std::vector<ControllerEvent> expected;
    };
    const Step steps[] = {
        {0, 32767, {Down(32)}},
        {1, 32767, {Up(32)}},
        {65535, 32767, {Down(33)}},
        {0, 32767, {Up(33), Down(32)}},  // one end straight to the other in one tick
        {65535, 32767, {Down(33), Up(32)}},
        {32767, 65535, {Up(33), Down(34)}},
        {32767, 0, {Up(34), Down(35)}},
        {32767, 65534, {Up(35)}},
    };
    int ms = 0;
    for (const Step& step : steps) {
        joystick->state.x = step.x;
        joystick->state.y = step.y;
        EXPECT_EQ(TickAt(ms += 16), step.expected) << "x " << step.x << " y " << step.y;
    }
}

TEST_F(BoxDeviceTest, HeldButtonRepeatsAfterHalfASecondThenEveryThirtyMilliseconds) {
    ASSERT_TRUE(device.Connect());
    joystick->state.buttons[3] = true;
    EXPECT_THAT(TickAt(0), ElementsAre(Down(3)));
    std::vector<int> repeatTimes;
    for (int ms = 16; ms <= 640; ms += 16) {
        for (const ControllerEvent& event : TickAt(ms)) {
            EXPECT_EQ(event, Repeat(3));
            repeatTimes.push_back(ms);
        }
    }
    // Each repeat moves its time stamp on by 30 ms, so with 16 ms ticks the gaps are 32 or 16 ms.
    EXPECT_THAT(repeatTimes, ElementsAre(544, 576, 592, 624));
    joystick->state.buttons[3] = false;
    EXPECT_THAT(TickAt(656), ElementsAre(Up(3)));
    EXPECT_THAT(TickAt(1200), IsEmpty());
}

TEST_F(BoxDeviceTest, ButtonsHeldWhenPollingStartsGiveNoDownButTheirUp) {
    joystick->state.buttons[7] = true;
    ASSERT_TRUE(device.Connect());
    EXPECT_THAT(TickAt(0), IsEmpty());
    joystick->state.buttons[7] = false;
    EXPECT_THAT(TickAt(16), ElementsAre(Up(7)));
}

TEST_F(BoxDeviceTest, LossIsReportedOnceAndReacquisitionOnce) {
    ASSERT_TRUE(device.Connect());
    joystick->present = false;
    EXPECT_THAT(TickAt(0), ElementsAre(Down(36)));
    EXPECT_FALSE(device.Acquired());
    EXPECT_THAT(TickAt(16), IsEmpty());
    EXPECT_THAT(TickAt(32), IsEmpty());
    joystick->present = true;
    joystick->state.buttons[2] = true;
    EXPECT_THAT(TickAt(48), ElementsAre(Down(37), Down(2)));
    EXPECT_TRUE(device.Acquired());
}

TEST_F(BoxDeviceTest, ConnectFailsWithoutADeviceAndPollingNeedsOne) {
    joystick->present = false;
    EXPECT_FALSE(device.Connect());
    EXPECT_FALSE(device.StartPolling());
    joystick->present = true;
    EXPECT_TRUE(device.Connect());
    EXPECT_TRUE(device.StartPolling());
    device.Disconnect();
    EXPECT_FALSE(device.Acquired());
    EXPECT_FALSE(device.Polling());
}

// Presses that went down and came up between two reads, from the edges the device reports: each
// gives its down and its up event, in the order they happened, in that tick; the state still
// counts for what the edges do not tell.
TEST(BoxDeviceEdges, EdgesBetweenTwoReadsBecomeEventsInTheirOrder) {
    using Edge = Tambo::platform::ButtonEdge;
    struct Case {
        const char* what;
        std::vector<Edge> edges;
        std::vector<int> downAfter;  // the buttons down in the state read
        std::vector<ControllerEvent> expected;
    };
    const Case cases[] = {
        {"a tap shorter than a tick", {{4, true}, {4, false}}, {}, {Down(4), Up(4)}},
        {"two taps",
         {{4, true}, {4, false}, {4, true}, {4, false}},
         {},
         {Down(4), Up(4), Down(4), Up(4)}},
        {"presses on two buttons, interleaved",
         {{4, true}, {6, true}, {4, false}},
         {6},
         {Down(4), Down(6), Up(4)}},
        {"a press the state shows too, once", {{2, true}}, {2}, {Down(2)}},
        {"a switch that bounces",
         {{1, true}, {1, false}, {1, true}},
         {1},
         {Down(1), Up(1), Down(1)}},
        {"edges lost: the state still counts", {}, {7}, {Down(7)}},
        {"a lost release: the state ends it", {{3, true}}, {}, {Down(3), Up(3)}},
        {"an edge of a button that already was so: nothing", {{9, false}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto joystick = std::make_shared<ScriptedJoystick>();
        Tambo::EventQueue queue;
        BoxDevice device{joystick, queue, [] { return true; }};
        ASSERT_TRUE(device.Connect());
        joystick->edges = c.edges;
        for (const int button : c.downAfter) {
            joystick->state.buttons[static_cast<std::size_t>(button)] = true;
        }
        device.RunTick(BoxDevice::Clock::now());
        const Tambo::platform::StopSignal neverStopped;
        EXPECT_EQ(queue.WaitAndTake(Tambo::EventQueue::Consumer::kDispatcher, neverStopped,
                                    BoxDevice::Clock::now()),
                  c.expected);
    }
}

// A tap while another button repeats: the tap's two events come in the tick they were read, the
// repeats go on as before.
TEST_F(BoxDeviceTest, ATapWhileAButtonRepeatsLeavesTheRepeatsAsTheyWere) {
    ASSERT_TRUE(device.Connect());
    joystick->state.buttons[3] = true;
    EXPECT_THAT(TickAt(0), ElementsAre(Down(3)));
    for (int ms = 16; ms <= 528; ms += 16) {
        TickAt(ms);
    }
    joystick->edges = {{5, true}, {5, false}};
    EXPECT_THAT(TickAt(544), ElementsAre(Down(5), Up(5), Repeat(3)));
    EXPECT_THAT(TickAt(576), ElementsAre(Repeat(3)));
}

// The chooser says which controller is the box: the one it picks is opened; choosing another
// while polling lets go of the first at once ("lost") and opens the new one at the next tick
// ("back"); when it picks none, none is read.
TEST_F(BoxDeviceTest, TheChooserSaysWhichControllerIsReadAndAChangeAppliesAtOnce) {
    joystick->plugged = {Controller("Pad", true), Controller("Box"), Controller("Other")};
    const auto pick = [](const std::string& name) {
        return [name](const std::vector<Tambo::platform::JoystickInfo>& plugged)
                   -> std::optional<Tambo::platform::JoystickIdentity> {
            for (const auto& info : plugged) {
                if (info.identity.name == name) {
                    return info.identity;
                }
            }
            return std::nullopt;
        };
    };
    device.SetChooser(pick("Box"));
    ASSERT_TRUE(device.Connect());
    ASSERT_TRUE(joystick->opened);
    EXPECT_EQ(joystick->opened->name, "Box");
    EXPECT_EQ(device.CurrentBox()->identity.name, "Box");
    ASSERT_TRUE(device.StartPolling());

    device.SetChooser(pick("Other"));
    std::vector<ControllerEvent> told;
    const auto deadline = BoxDevice::Clock::now() + 20s;
    while (told.size() < 2 && BoxDevice::Clock::now() < deadline) {
        for (const ControllerEvent& event :
             queue.WaitAndTake(Tambo::EventQueue::Consumer::kDispatcher, neverStopped, deadline)) {
            told.push_back(event);
        }
    }
    EXPECT_THAT(told, ElementsAre(Down(36), Down(37)));
    device.StopPolling();
    EXPECT_EQ(joystick->opened->name, "Other");
    EXPECT_EQ(device.CurrentBox()->identity.name, "Other");

    device.SetChooser(pick("Nothing"));
    device.Disconnect();
    EXPECT_FALSE(device.Connect());
}

}  // namespace
