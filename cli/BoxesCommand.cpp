#include "BoxesCommand.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "BoxConnection.h"
#include "CliRuntime.h"
#include "platform/fake/RecordingPlatform.h"

namespace pindeckctl {
namespace {

struct BoxesOptions {
    bool json = false;
    std::optional<long long> choose;
    bool forget = false;
};

nlohmann::ordered_json PathJson(const std::string& path) {
    return path.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(path);
}

nlohmann::ordered_json ChoiceJson(const std::optional<Pindeck::BoxChoice>& chosen) {
    if (!chosen) {
        return nullptr;
    }
    nlohmann::ordered_json object;
    object["name"] = chosen->name;
    object["guid"] = chosen->guid;
    object["path"] = PathJson(chosen->path);
    return object;
}

// {"boxes":[{"index","name","guid","path","buttons","axes","gamepad"}],"chosen":...,
// "reading":INDEX|null}, on one line.
std::string BoxesJson(const Pindeck::ProgramState::Boxes& boxes) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < boxes.plugged.size(); ++i) {
        const Tambo::platform::JoystickInfo& info = boxes.plugged[i];
        nlohmann::ordered_json box;
        box["index"] = i;
        box["name"] = info.identity.name;
        box["guid"] = info.identity.guid;
        box["path"] = PathJson(info.identity.path);
        box["buttons"] = info.buttons;
        box["axes"] = info.axes;
        box["gamepad"] = info.gamepad;
        list.push_back(std::move(box));
    }
    nlohmann::ordered_json document;
    document["boxes"] = std::move(list);
    document["chosen"] = ChoiceJson(boxes.chosen);
    document["reading"] =
        boxes.reading ? nlohmann::ordered_json(*boxes.reading) : nlohmann::ordered_json();
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PrintBoxes(const Pindeck::ProgramState::Boxes& boxes, std::ostream& out) {
    for (std::size_t i = 0; i < boxes.plugged.size(); ++i) {
        const Tambo::platform::JoystickInfo& info = boxes.plugged[i];
        out << i << ": " << info.identity.name << ", " << info.buttons << " buttons, " << info.axes
            << " axes" << (info.gamepad ? ", gamepad" : "")
            << (boxes.reading == i ? "  <- read as the box" : "") << '\n';
    }
    if (boxes.plugged.empty()) {
        out << "No controller is plugged in.\n";
    }
    out << WhichBoxText(boxes) << '\n';
}

int Choose(Pindeck::Runtime& runtime, const BoxesOptions& options, CliContext& cli) {
    std::optional<Pindeck::BoxChoice> box;
    if (options.choose) {
        const Pindeck::ProgramState::Boxes boxes = runtime.State().ListBoxes();
        const long long index = *options.choose;
        if (index < 0 || index >= static_cast<long long>(boxes.plugged.size())) {
            cli.err << "pindeckctl boxes: no controller has the index " << index << " (there "
                    << (boxes.plugged.size() == 1 ? "is " : "are ") << boxes.plugged.size()
                    << (boxes.plugged.size() == 1 ? " controller" : " controllers") << ")\n";
            return kOperationFailed;
        }
        box = Pindeck::BoxChoice::Of(boxes.plugged[static_cast<std::size_t>(index)].identity);
    }
    std::string whyNot;
    if (!runtime.State().ChooseBox(box, Pindeck::ChangeSource::kUser, whyNot)) {
        return kOperationFailed;  // the preferences file said why on standard error
    }
    cli.out << (box ? "The box is now " + box->name + "."
                    : std::string("The box is chosen "
                                  "automatically again."))
            << '\n';
    return kSuccess;
}

int RunBoxes(const BoxesOptions& options, CliContext& cli) {
    auto joystick = OpenJoystick(cli);
    if (!joystick) {
        return kOperationFailed;
    }
    // Nothing is played: the controllers are only listed.
    platform_fake::RecordingPlatform platform;
    const auto runtime =
        OpenRuntime(cli, Pindeck::RuntimeServices{.play = platform.Services(),
                                                  .joystick = std::move(joystick),
                                                  .console = MessagesConsole(cli, options.json)});
    if (!runtime) {
        return kOperationFailed;
    }
    runtime->LoadPreferences();
    if (options.choose || options.forget) {
        return Choose(*runtime, options, cli);
    }
    const Pindeck::ProgramState::Boxes boxes = runtime->State().ListBoxes();
    if (options.json) {
        cli.out << BoxesJson(boxes) << '\n';
    } else {
        PrintBoxes(boxes, cli.out);
    }
    return kSuccess;
}

}  // namespace

void AddBoxesCommand(CLI::App& app, CliContext& cli) {
    auto options = std::make_shared<BoxesOptions>();
    CLI::App* boxes = app.add_subcommand(
        "boxes", "List the controllers plugged in and which one is read as the button box");
    boxes->add_flag("--json", options->json, "One line of JSON");
    auto* choose = boxes->add_option("--choose", options->choose,
                                     "Read the controller of this index as the box from now on");
    auto* forget = boxes->add_flag("--forget", options->forget,
                                   "Forget the choice: the box is chosen automatically again");
    choose->excludes(forget);
    boxes->callback([options, &cli] { cli.exitCode = RunBoxes(*options, cli); });
}

}  // namespace pindeckctl
