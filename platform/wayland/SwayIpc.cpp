#include "SwayIpc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace platform_wayland {
namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t kGetTree = 4;
constexpr std::size_t kHeaderSize = sizeof kMagic + 2 * sizeof(std::uint32_t);
// sway answers at once; a compositor that hangs must not hang the watcher for long.
constexpr int kTimeoutMs = 2000;

std::string StringMember(const nlohmann::json& node, const char* name) {
    const auto found = node.find(name);
    return found != node.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void CollectWindows(const nlohmann::json& node, std::vector<SwayWindow>& windows) {
    if (!node.is_object()) {
        return;
    }
    const auto pid = node.find("pid");
    if (pid != node.end() && pid->is_number_unsigned()) {
        SwayWindow window;
        window.pid = pid->get<std::uint32_t>();
        window.appId = StringMember(node, "app_id");
        window.title = StringMember(node, "name");
        window.xwayland = StringMember(node, "shell") == "xwayland";
        if (const auto properties = node.find("window_properties");
            properties != node.end() && properties->is_object()) {
            window.xClass = StringMember(*properties, "class");
        }
        const auto focused = node.find("focused");
        window.focused = focused != node.end() && focused->is_boolean() && focused->get<bool>();
        windows.push_back(std::move(window));
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        if (const auto list = node.find(children); list != node.end() && list->is_array()) {
            for (const nlohmann::json& child : *list) {
                CollectWindows(child, windows);
            }
        }
    }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, kTimeoutMs) <= 0) {
            return false;
        }
        const ssize_t got = read(fd, data, size);
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// One request and its reply's payload; empty when sway cannot be asked.
std::optional<std::string> Ask(std::uint32_t type) {
    const char* path = std::getenv("SWAYSOCK");
    sockaddr_un address{};
    if (path == nullptr || std::strlen(path) >= sizeof address.sun_path) {
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> payload;
    char header[kHeaderSize];
    std::memcpy(header, kMagic, sizeof kMagic);
    const std::uint32_t noPayload = 0;
    std::memcpy(header + sizeof kMagic, &noPayload, sizeof noPayload);
    std::memcpy(header + sizeof kMagic + sizeof noPayload, &type, sizeof type);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        WriteAll(fd, header, sizeof header) && ReadAll(fd, header, sizeof header) &&
        std::memcmp(header, kMagic, sizeof kMagic) == 0) {
        std::uint32_t length = 0;
        std::memcpy(&length, header + sizeof kMagic, sizeof length);
        std::string text(length, '\0');
        if (ReadAll(fd, text.data(), text.size())) {
            payload = std::move(text);
        }
    }
    close(fd);
    return payload;
}

}  // namespace

std::vector<SwayWindow> SwayWindowsInTree(std::string_view treeJson) {
    std::vector<SwayWindow> windows;
    const nlohmann::json tree = nlohmann::json::parse(treeJson, nullptr, false);
    if (!tree.is_discarded()) {
        CollectWindows(tree, windows);
    }
    return windows;
}

const SwayWindow* SwayWindowForToplevel(const std::vector<SwayWindow>& windows,
                                        std::string_view appId, std::string_view title,
                                        bool activated) {
    const SwayWindow* only = nullptr;
    int matches = 0;
    for (const SwayWindow& window : windows) {
        if (window.ToplevelAppId() != appId || window.title != title) {
            continue;
        }
        if (activated && window.focused) {
            return &window;
        }
        only = &window;
        ++matches;
    }
    return matches == 1 ? only : nullptr;
}

std::optional<std::vector<SwayWindow>> SwayIpc::Windows() {
    const std::optional<std::string> tree = Ask(kGetTree);
    if (!tree) {
        return std::nullopt;
    }
    return SwayWindowsInTree(*tree);
}

}  // namespace platform_wayland
