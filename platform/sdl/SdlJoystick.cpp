#include "SdlJoystick.h"

#include <SDL2/SDL.h>

#include <map>
#include <mutex>
#include <utility>

namespace platform_sdl {
namespace {

using Tambo::platform::ButtonEdge;
using Tambo::platform::JoystickIdentity;
using Tambo::platform::JoystickInfo;
using Tambo::platform::JoystickReading;
using Tambo::platform::JoystickState;

// SDL's axes run from -32768 to 32767; the box reports 0 to 65535 with both ends exact.
std::int32_t ToBoxAxis(Sint16 value) {
    return static_cast<std::int32_t>(value) + 32768;
}

std::string GuidText(SDL_JoystickGUID guid) {
    char text[33] = {};
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return text;
}

// The identities of the controllers SDL lists now, by list position.
std::vector<JoystickIdentity> Identities() {
    std::vector<JoystickIdentity> identities;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        JoystickIdentity identity;
        const char* name = SDL_JoystickNameForIndex(i);
        const char* path = SDL_JoystickPathForIndex(i);
        identity.name = name ? name : "";
        identity.guid = GuidText(SDL_JoystickGetDeviceGUID(i));
        identity.path = path ? path : "";
        for (const JoystickIdentity& earlier : identities) {
            if (earlier.name == identity.name && earlier.guid == identity.guid &&
                earlier.path == identity.path) {
                ++identity.occurrence;
            }
        }
        identities.push_back(std::move(identity));
    }
    return identities;
}

class SdlJoystick final : public Tambo::platform::Joystick {
public:
    SdlJoystick() = default;
    ~SdlJoystick() override {
        Close();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    std::vector<JoystickInfo> List() override {
        std::lock_guard lock(mutex_);
        SDL_JoystickUpdate();  // takes in controllers plugged in or out since
        std::vector<JoystickInfo> plugged;
        const std::vector<JoystickIdentity> identities = Identities();
        for (int i = 0; i < static_cast<int>(identities.size()); ++i) {
            JoystickInfo info{identities[i], 0, 0, SDL_IsGameController(i) == SDL_TRUE};
            CountsOf(i, info);
            plugged.push_back(std::move(info));
        }
        DrainEvents();
        return plugged;
    }

    // On Linux SDL always opens the device shared: other programs keep receiving the box's
    // input, so `exclusive` has no effect here.
    bool Open(const JoystickIdentity& which, bool /*exclusive*/) override {
        std::lock_guard lock(mutex_);
        return OpenLocked(which);
    }

    bool Reacquire() override {
        std::lock_guard lock(mutex_);
        return opened_ && OpenLocked(*opened_);
    }

    std::optional<JoystickReading> Read() override {
        std::lock_guard lock(mutex_);
        SDL_JoystickUpdate();
        JoystickReading reading;
        DrainEvents();
        reading.edges = std::exchange(pendingEdges_, {});
        if (!joystick_ || !SDL_JoystickGetAttached(joystick_)) {
            return std::nullopt;
        }
        JoystickState& state = reading.state;
        const int buttons = SDL_JoystickNumButtons(joystick_);
        for (int i = 0; i < static_cast<int>(state.buttons.size()) && i < buttons; ++i) {
            state.buttons[i] = SDL_JoystickGetButton(joystick_, i) != 0;
        }
        const int axes = SDL_JoystickNumAxes(joystick_);
        if (axes > 0)
            state.x = ToBoxAxis(SDL_JoystickGetAxis(joystick_, 0));
        if (axes > 1)
            state.y = ToBoxAxis(SDL_JoystickGetAxis(joystick_, 1));
        return reading;
    }

    void Close() override {
        std::lock_guard lock(mutex_);
        CloseHandle();
    }

private:
    // A handle is closed before a device is opened again, so a replugged box gets a fresh one.
    bool OpenLocked(const JoystickIdentity& which) {
        CloseHandle();
        SDL_JoystickUpdate();
        const std::vector<JoystickIdentity> identities = Identities();
        for (int i = 0; i < static_cast<int>(identities.size()); ++i) {
            if (identities[i] == which) {
                joystick_ = SDL_JoystickOpen(i);
                break;
            }
        }
        DrainEvents();
        pendingEdges_.clear();  // what happened before it was opened is no edge of the box's
        if (joystick_) {
            opened_ = which;
        }
        return joystick_ != nullptr;
    }

    void CloseHandle() {
        if (joystick_) {
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
        }
    }

    // Buttons and axes are known once a device is opened: counted once per device SDL knows.
    void CountsOf(int index, JoystickInfo& info) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        auto known = counts_.find(id);
        if (known == counts_.end()) {
            std::pair<int, int> counts{0, 0};
            if (SDL_Joystick* opened = SDL_JoystickOpen(index)) {
                counts = {SDL_JoystickNumButtons(opened), SDL_JoystickNumAxes(opened)};
                SDL_JoystickClose(opened);
            }
            known = counts_.emplace(id, counts).first;
        }
        info.buttons = known->second.first;
        info.axes = known->second.second;
    }

    // Takes every joystick event SDL queued since the last time; the open box's button edges are
    // kept, in order, for the next read (the rest only must not pile up).
    void DrainEvents() {
        const SDL_JoystickID box = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
        SDL_Event events[64];
        int taken = 0;
        do {
            taken = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_JOYAXISMOTION,
                                   SDL_CONTROLLERSENSORUPDATE);
            for (int i = 0; i < taken; ++i) {
                const SDL_JoyButtonEvent& button = events[i].jbutton;
                const bool isButton =
                    events[i].type == SDL_JOYBUTTONDOWN || events[i].type == SDL_JOYBUTTONUP;
                if (isButton && button.which == box && button.button < 32) {
                    pendingEdges_.push_back({button.button, button.state == SDL_PRESSED});
                }
            }
        } while (taken == 64);
    }

    std::mutex mutex_;
    SDL_Joystick* joystick_ = nullptr;
    std::optional<JoystickIdentity> opened_;  // the controller opened last
    std::map<SDL_JoystickID, std::pair<int, int>> counts_;
    std::vector<ButtonEdge> pendingEdges_;  // the box's, since the last read
};

}  // namespace

std::shared_ptr<Tambo::platform::Joystick> OpenSdlJoystick(std::string& whyNot) {
    // SDL must not install its own SIGINT/SIGTERM handlers: the program handles those itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        whyNot = std::string("cannot start SDL's joystick support: ") + SDL_GetError();
        return nullptr;
    }
    // The box's button events give the presses that go down and up between two reads; every
    // read drains them, so they never pile up.
    SDL_JoystickEventState(SDL_ENABLE);
    return std::make_shared<SdlJoystick>();
}

}  // namespace platform_sdl
