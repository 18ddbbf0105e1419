#pragma once

// Before X11's headers, whose Status macro would meet the data files' own.
#include "runtime/Runtime.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/Joystick.h"
#include "platform/fake/RecordingPlatform.h"
#include "platform/x11/X11InputSink.h"

namespace e2e {

// A runtime that injects into the X display `display` (the recording platform serves the rest),
// reads `joystick` as the box and keeps its data in `folder`, its saved state loaded. Null, with
// the reason, when the display takes no injected input.
inline std::unique_ptr<Pindeck::Runtime> OpenDesktopRuntime(
    const std::string& display, platform_fake::RecordingPlatform& recording,
    std::shared_ptr<Tambo::platform::Joystick> joystick, const std::filesystem::path& folder,
    std::ostream& messages, std::string& whyNot) {
    Tambo::PlatformServices services = recording.Services();
    services.inputSink = platform_x11::OpenX11InputSink(display.c_str(), whyNot);
    if (!services.inputSink) {
        return nullptr;
    }
    auto runtime = std::make_unique<Pindeck::Runtime>(
        Pindeck::RuntimeServices{.play = std::move(services),
                                 .joystick = std::move(joystick),
                                 .dataFolder = folder,
                                 .console = storage::Console{messages, messages}});
    runtime->LoadSavedState();
    return runtime;
}

}  // namespace e2e
