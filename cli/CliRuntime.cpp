#include "CliRuntime.h"

#include <chrono>
#include <ostream>
#include <string>
#include <utility>

#include "EmergencyRelease.h"
#include "platform/fake/RecordingPlatform.h"
#include "storage/DataFolder.h"
#include "storage/PathText.h"

namespace pindeckctl {

storage::Console MessagesConsole(CliContext& cli, bool json) {
    return storage::Console{json ? cli.err : cli.out, cli.err};
}

std::unique_ptr<Pindeck::Runtime> OpenRuntime(CliContext& cli, Pindeck::RuntimeServices services) {
    const std::filesystem::path folder =
        cli.dataDir.empty() ? storage::DefaultDataFolder() : storage::PathFromUtf8(cli.dataDir);
    std::string reason;
    if (!storage::EnsureDataFolder(folder, reason)) {
        cli.err << "pindeckctl: " << reason << '\n';
        return nullptr;
    }
    services.dataFolder = folder;
    return std::make_unique<Pindeck::Runtime>(std::move(services));
}

std::unique_ptr<Pindeck::Runtime> OpenFileRuntime(CliContext& cli, storage::Console console) {
    platform_fake::RecordingPlatform platform;
    return OpenRuntime(cli,
                       Pindeck::RuntimeServices{.play = platform.Services(), .console = console});
}

PlaysEndOnInterrupt::PlaysEndOnInterrupt(CliContext& cli, Pindeck::Runtime& runtime)
    : onStop_(cli.stop.OnRequest([&runtime] { runtime.StopPlays(); })) {
    SetEmergencyRelease(
        [&runtime] { runtime.ReleaseHeldInputNow(std::chrono::milliseconds(500)); });
}

PlaysEndOnInterrupt::~PlaysEndOnInterrupt() {
    SetEmergencyRelease({});
}

void ShutDown(Pindeck::Runtime& runtime, CliContext& cli) {
    if (!runtime.Shutdown()) {
        cli.endAtOnce = true;
    }
}

}  // namespace pindeckctl
