#include "ActiveWindowCommand.h"

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "LinePrinter.h"
#include "engine/platform/Text.h"
#include "platform/desktop/DesktopPlatform.h"

namespace pindeckctl {
namespace {

using Tambo::platform::ForegroundWindow;

struct ActiveWindowOptions {
    bool json = false;
    bool follow = false;
};

// On a Wayland desktop watched through Xwayland only, no X window in front is a Wayland
// program's window in front (or none), which that watcher cannot name.
constexpr const char* kWaylandWindowText =
    "a Wayland program's window is in front; this desktop does not tell Pindeck which";

// {"executable": ..., "window_class": ..., "title": ..., "pid": ...} in this order, null, or
// {"wayland_window": true}.
std::string WindowJson(const std::optional<ForegroundWindow>& window) {
    if (!window) {
        return platform_desktop::WaylandWindowInFrontUnseen() ? R"({"wayland_window":true})"
                                                              : "null";
    }
    nlohmann::ordered_json object;
    object["executable"] = Tambo::Utf16ToUtf8(window->executable);
    object["window_class"] = Tambo::Utf16ToUtf8(window->windowClass);
    object["title"] = Tambo::Utf16ToUtf8(window->title);
    object["pid"] = window->pid;
    return object.dump();
}

// xterm  class XTerm  pid 1234  "title"
std::string WindowText(const std::optional<ForegroundWindow>& window) {
    if (!window) {
        return platform_desktop::WaylandWindowInFrontUnseen() ? kWaylandWindowText
                                                              : "no window in front";
    }
    return Tambo::Utf16ToUtf8(window->executable) + "  class " +
           Tambo::Utf16ToUtf8(window->windowClass) + "  pid " + std::to_string(window->pid) + "  " +
           nlohmann::json(Tambo::Utf16ToUtf8(window->title)).dump();
}

// Prints the window in front once, and with --follow every later one. A change the watcher
// reports while the current window is being printed waits for it, and is not printed when it is
// that same window.
class WindowLines {
public:
    WindowLines(const ActiveWindowOptions& options, std::ostream& out)
        : json_(options.json), printer_(out) {}

    void PrintCurrent(Tambo::platform::ForegroundWatcher& watcher, bool follow) {
        std::lock_guard lock(mutex_);
        if (follow) {
            watcher.Start([this](const ForegroundWindow& window) { PrintChange(window); });
        }
        last_ = watcher.Current();
        Print(last_);
    }

private:
    void PrintChange(const ForegroundWindow& window) {
        std::lock_guard lock(mutex_);
        if (last_ != window) {
            last_ = window;
            Print(last_);
        }
    }

    void Print(const std::optional<ForegroundWindow>& window) {
        printer_.Print(json_ ? WindowJson(window) : WindowText(window));
    }

    const bool json_;
    LinePrinter printer_;
    std::mutex mutex_;  // guards last_; the watcher's thread waits on it, never the other way
    std::optional<ForegroundWindow> last_;
};

int RunActiveWindow(const ActiveWindowOptions& options, CliContext& cli) {
    std::string whyNot;
    const auto watcher = platform_desktop::OpenDesktopForegroundWatcher(whyNot);
    if (!watcher) {
        cli.err << "pindeckctl active-window: " << whyNot << '\n';
        return kNoBackend;
    }
    WindowLines lines(options, cli.out);
    lines.PrintCurrent(*watcher, options.follow);
    if (options.follow) {
        cli.stop.WaitUntil(std::chrono::steady_clock::time_point::max());
        watcher->Stop();
    }
    return kSuccess;
}

}  // namespace

void AddActiveWindowCommand(CLI::App& app, CliContext& cli) {
    auto options = std::make_shared<ActiveWindowOptions>();
    CLI::App* command = app.add_subcommand(
        "active-window", "Print the program whose window is in front (executable, class, title)");
    command->add_flag("--json", options->json,
                      "One JSON object per line (null when no window is in front)");
    command->add_flag("--follow", options->follow,
                      "Then print one more line each time another window comes to the front, "
                      "until Ctrl+C");
    command->callback([options, &cli] { cli.exitCode = RunActiveWindow(*options, cli); });
}

}  // namespace pindeckctl
