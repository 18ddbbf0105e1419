#include "BoxChoice.h"

#include <algorithm>

namespace Pindeck {

BoxChoice BoxChoice::Of(const Tambo::platform::JoystickIdentity& identity) {
    return BoxChoice{identity.name, identity.guid, identity.path, identity.occurrence};
}

namespace {

std::optional<std::size_t> ChosenIndex(const std::vector<Tambo::platform::JoystickInfo>& plugged,
                                       const BoxChoice& chosen) {
    std::vector<std::size_t> sameKind;
    for (std::size_t i = 0; i < plugged.size(); ++i) {
        const Tambo::platform::JoystickIdentity& identity = plugged[i].identity;
        if (identity.name == chosen.name && identity.guid == chosen.guid) {
            sameKind.push_back(i);
        }
    }
    if (sameKind.size() <= 1) {
        // The one of its kind, whatever its path now (another USB port gives another path).
        return sameKind.empty() ? std::nullopt : std::optional(sameKind.front());
    }
    if (!chosen.path.empty()) {
        for (const std::size_t i : sameKind) {
            if (plugged[i].identity.path == chosen.path) {
                return i;
            }
        }
    }
    return sameKind[std::min(chosen.occurrence, sameKind.size() - 1)];
}

}  // namespace

std::optional<std::size_t> BoxIndex(const std::vector<Tambo::platform::JoystickInfo>& plugged,
                                    const std::optional<BoxChoice>& chosen) {
    if (chosen) {
        return ChosenIndex(plugged, *chosen);
    }
    const auto plain = std::find_if(plugged.begin(), plugged.end(),
                                    [](const auto& info) { return !info.gamepad; });
    if (plain != plugged.end()) {
        return static_cast<std::size_t>(plain - plugged.begin());
    }
    return plugged.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

Tambo::BoxDevice::Chooser BoxChooser(std::optional<BoxChoice> chosen) {
    return [chosen = std::move(chosen)](const std::vector<Tambo::platform::JoystickInfo>& plugged)
               -> std::optional<Tambo::platform::JoystickIdentity> {
        const std::optional<std::size_t> index = BoxIndex(plugged, chosen);
        if (!index) {
            return std::nullopt;
        }
        return plugged[*index].identity;
    };
}

}  // namespace Pindeck
