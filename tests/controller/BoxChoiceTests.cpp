// Which controller is the box: the rule itself, then through the real SDL backend with virtual
// joysticks of the test's own (a gamepad before the box, a chosen box read wherever it sits or
// waited for, identical boxes), the runtime and the dispatcher into the recording platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "EventText.h"
#include "TempFolder.h"
#include "VirtualBox.h"
#include "WaitUntil.h"
#include "platform/fake/RecordingPlatform.h"
#include "platform/sdl/SdlJoystick.h"
#include "runtime/BoxChoice.h"
#include "runtime/Runtime.h"

namespace {

using namespace std::chrono_literals;
using Pindeck::BoxChoice;
using Pindeck::BoxIndex;
using Pindeck::ChangeSource;
using Pindeck::ControllerState;
using Pindeck::ProgramState;
using Tambo::platform::JoystickInfo;
using test_support::VirtualBox;
using test_support::WaitUntil;

JoystickInfo Info(std::string name, std::string guid, std::string path, bool gamepad,
                  std::size_t occurrence = 0) {
    return {{std::move(name), std::move(guid), std::move(path), occurrence}, 14, 2, gamepad};
}

TEST(BoxIndexRule, PicksTheChosenControllerOrTheFirstThatIsNoGamepad) {
    const JoystickInfo pad = Info("Pad", "aa", "/dev/input/event3", true);
    const JoystickInfo box = Info("Box", "bb", "/dev/input/event5", false);
    const JoystickInfo boxElsewhere = Info("Box", "bb", "/dev/input/event9", false);
    const JoystickInfo twinA = Info("Twin", "cc", "", false, 0);
    const JoystickInfo twinB = Info("Twin", "cc", "", false, 1);
    const JoystickInfo pathTwinA = Info("Twin", "cc", "/dev/input/event1", false);
    const JoystickInfo pathTwinB = Info("Twin", "cc", "/dev/input/event2", false);
    struct Case {
        const char* what;
        std::vector<JoystickInfo> plugged;
        std::optional<BoxChoice> chosen;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"nothing plugged in", {}, std::nullopt, std::nullopt},
        {"automatic: a gamepad before the box", {pad, box}, std::nullopt, 1},
        {"automatic: only gamepads, the first", {pad, pad}, std::nullopt, 0},
        {"chosen: wherever it sits now", {box, pad}, BoxChoice::Of(box.identity), 0},
        {"chosen: at another port, the one of its kind",
         {pad, boxElsewhere},
         BoxChoice::Of(box.identity),
         1},
        {"chosen, not plugged in: no other stands in",
         {pad, Info("Other", "dd", "", false)},
         BoxChoice::Of(box.identity),
         std::nullopt},
        {"chosen gamepad", {box, pad}, BoxChoice::Of(pad.identity), 1},
        {"identical boxes by their order", {twinA, twinB}, BoxChoice::Of(twinB.identity), 1},
        {"identical boxes by their path",
         {pathTwinA, pathTwinB},
         BoxChoice::Of(pathTwinB.identity),
         1},
        {"the second of two identical boxes when only one is left",
         {twinA},
         BoxChoice::Of(twinB.identity),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoxIndex(c.plugged, c.chosen), c.expected);
    }
}

// "Range" on the wired box: button 11 (its slot 0) types A.
constexpr const char* kProfile = R"({"user_profiles": [
    {"profile_name": "Range", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "a"}]}]})";
const std::string kADown = "send key vk=65 scan=30 flags=0";

// Controllers of the test's own are plugged in first; then a runtime reads SDL's list.
class BoxChoiceOnSdl : public ::testing::Test {
protected:
    void Start() {
        folder.Write("profile_data.json", kProfile);
        folder.Write("user_session_data.json", R"({"selected_profile":"Range"})");
        std::string whyNot;
        auto joystick = platform_sdl::OpenSdlJoystick(whyNot);
        ASSERT_TRUE(joystick) << whyNot;
        runtime = std::make_unique<Pindeck::Runtime>(
            Pindeck::RuntimeServices{.play = platform.Services(),
                                     .joystick = std::move(joystick),
                                     .dataFolder = folder.Path(),
                                     .console = storage::Console{out, err}});
        runtime->LoadSavedState();
        runtime->LoadPreferences();
        runtime->StartDispatcher();
    }

    std::size_t ADowns() const {
        const auto lines = test_support::EventLines(platform);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), kADown));
    }

    // A press of `box`'s button 11 that plays must show within the deadline; one that plays
    // nothing is proven by a later press of `reader` that does play (events play in order).
    void ExpectOnlyThisBoxPlays(VirtualBox& ignored, VirtualBox& reader) {
        const std::size_t before = ADowns();
        ignored.Tap(11);
        reader.Tap(11);
        ASSERT_TRUE(WaitUntil([&] { return ADowns() > before; }, 20s));
        EXPECT_EQ(ADowns(), before + 1) << "the other controller played too";
    }

    std::ostringstream out;
    std::ostringstream err;
    test_support::TempFolder folder;
    platform_fake::RecordingPlatform platform;
    std::unique_ptr<Pindeck::Runtime> runtime;
};

TEST_F(BoxChoiceOnSdl, AGamepadPluggedInBeforeTheBoxNeverPlays) {
    VirtualBox pad("Xbox Pad", VirtualBox::Kind::kGamepad);
    VirtualBox box("Golf Button Box");
    Start();
    const ProgramState::Boxes boxes = runtime->State().ListBoxes();
    ASSERT_EQ(boxes.plugged.size(), 2u);
    EXPECT_TRUE(boxes.plugged[0].gamepad);
    EXPECT_FALSE(boxes.plugged[1].gamepad);
    EXPECT_EQ(boxes.plugged[1].buttons, 32);
    EXPECT_EQ(boxes.reading, 1u);
    ASSERT_EQ(runtime->State().SwitchControllerOn(ChangeSource::kUser),
              ProgramState::SwitchOutcome::kOn);
    ExpectOnlyThisBoxPlays(pad, box);
}

// A tap shorter than one tick (down and up between two reads) still plays, from SDL's events.
TEST_F(BoxChoiceOnSdl, ATapBetweenTwoReadsPlays) {
    VirtualBox box("Golf Button Box");
    Start();
    ASSERT_EQ(runtime->State().SwitchControllerOn(ChangeSource::kUser),
              ProgramState::SwitchOutcome::kOn);
    box.Tap(11);
    ASSERT_TRUE(WaitUntil([&] { return ADowns() == 1; }, 20s));
}

// A chosen box that is not plugged in is waited for: no other controller stands in; plugged in,
// it is read without a restart, wherever it sits in the list.
TEST_F(BoxChoiceOnSdl, AChosenBoxIsWaitedForAndReadWhereverItSits) {
    VirtualBox other("Flight Stick");
    VirtualBox box("Golf Button Box");
    Start();
    std::string whyNot;
    ASSERT_TRUE(
        runtime->State().ChooseBox(BoxChoice::Of(runtime->State().ListBoxes().plugged[1].identity),
                                   ChangeSource::kUser, whyNot))
        << whyNot;
    box.Unplug();
    EXPECT_EQ(runtime->State().SwitchControllerOn(ChangeSource::kUser),
              ProgramState::SwitchOutcome::kAwaitingBox);
    EXPECT_EQ(runtime->State().Controller(), ControllerState::kBoxMissing);
    other.Tap(11);

    box.Plug();  // now after the stick, again
    ASSERT_TRUE(
        WaitUntil([&] { return runtime->State().Controller() == ControllerState::kOn; }, 20s));
    ExpectOnlyThisBoxPlays(other, box);
    EXPECT_EQ(ADowns(), 1u) << "the stick's press while the box was missing played";

    // The choice is in preferences.json for the next start.
    auto reread = Pindeck::Preferences::StoredBox(folder.Path());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->name, "Golf Button Box");
}

TEST_F(BoxChoiceOnSdl, IdenticalBoxesAreToldApartByTheirOrder) {
    VirtualBox first("Golf Button Box");
    VirtualBox second("Golf Button Box");
    Start();
    const ProgramState::Boxes boxes = runtime->State().ListBoxes();
    ASSERT_EQ(boxes.plugged.size(), 2u);
    EXPECT_EQ(boxes.plugged[1].identity.occurrence, 1u);
    std::string whyNot;
    ASSERT_TRUE(runtime->State().ChooseBox(BoxChoice::Of(boxes.plugged[1].identity),
                                           ChangeSource::kUser, whyNot));
    ASSERT_EQ(runtime->State().SwitchControllerOn(ChangeSource::kUser),
              ProgramState::SwitchOutcome::kOn);
    ExpectOnlyThisBoxPlays(first, second);
}

// Choosing another box while the controller is on lets go of the one read and reads the new
// one at once.
TEST_F(BoxChoiceOnSdl, AChoiceAppliesAtOnceWhileTheControllerIsOn) {
    VirtualBox left("Left Box");
    VirtualBox right("Right Box");
    Start();
    ASSERT_EQ(runtime->State().SwitchControllerOn(ChangeSource::kUser),
              ProgramState::SwitchOutcome::kOn);
    ExpectOnlyThisBoxPlays(right, left);
    std::string whyNot;
    ASSERT_TRUE(
        runtime->State().ChooseBox(BoxChoice::Of(runtime->State().ListBoxes().plugged[1].identity),
                                   ChangeSource::kUser, whyNot));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return runtime->State().Controller() == ControllerState::kOn &&
                   runtime->Emissary().Device().CurrentBox()->identity.name == "Right Box";
        },
        20s));
    ExpectOnlyThisBoxPlays(left, right);
}

}  // namespace
