// libpindeck_virtual_joysticks.so: SDL virtual joysticks for a program that is started as it is
// (the window, pindeckctl), driven from outside by a test. Preloaded (LD_PRELOAD), it stands in
// front of SDL's own SDL_Init, SDL_InitSubSystem and SDL_JoystickUpdate:
//
// - PINDECK_VIRTUAL_JOYSTICKS="Xbox Pad:gamepad;Golf Button Box:box" names the controllers, in
//   the order they are plugged in as soon as the program starts SDL's joystick support. "box" is a
//   plain joystick with 32 buttons and 2 axes, as a button box is; "gamepad" is a game controller
//   with 15 buttons and 6 axes. Their index in that list (from 0) names them below.
// - PINDECK_VIRTUAL_JOYSTICK_CONTROL names a FIFO (made by the test) whose lines change them:
//   "press I B", "release I B" (button B of controller I), "axis I A VALUE" (-32768..32767),
//   "unplug I" and "plug I" (plugged in again, at the end of SDL's list, as a real one would be).
//   Once the FIFO is open for writing, the controllers are plugged in.
//
// SDL applies a virtual joystick's values at its next SDL_JoystickUpdate only, so a press and
// its release given at once would never be seen. The lines are therefore queued and applied on
// the thread that calls SDL_JoystickUpdate (the program's own, under its own lock), one SDL update
// after each, so that every change becomes an SDL event of its own, in order.
//
// Pindeck reaches SDL through a module it loads at run time; the module's calls to these three
// functions still land here, as a preloaded library comes before the module's own dependencies
// when the dynamic linker looks a symbol up.

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Controller {
    std::string name;
    bool gamepad = false;
    bool plugged = true;
    SDL_Joystick* handle = nullptr;  // ours, kept open while plugged in
};

struct Command {
    std::string verb;
    int controller = -1;
    int number = -1;  // button or axis
    int value = 0;
};

// Shared with the FIFO's reader thread, which lives as long as the process: never destroyed, so
// that no exit handler frees what that thread may still use.
// Lock order: `controllersMutex` before `queueMutex`.
struct State {
    std::mutex queueMutex;
    std::deque<Command> queued;   // from the FIFO, not yet applied
    std::mutex controllersMutex;  // the program may start SDL on one thread and read on another
    std::vector<Controller> controllers;
    bool parsed = false;
    std::once_flag readerStarted;
};

State& Shared() {
    static State* state = new State;
    return *state;
}

template <typename Function>
Function Real(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "pindeck virtual joysticks: SDL has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

using InitFunction = int (*)(Uint32);
using UpdateFunction = void (*)();

void RealUpdate() {
    static const UpdateFunction update = Real<UpdateFunction>("SDL_JoystickUpdate");
    update();
}

void Complain(const std::string& what) {
    std::fprintf(stderr, "pindeck virtual joysticks: %s\n", what.c_str());
}

std::vector<Controller> ParseControllers(const char* text) {
    std::vector<Controller> controllers;
    std::stringstream list(text ? text : "");
    std::string entry;
    while (std::getline(list, entry, ';')) {
        if (entry.empty()) {
            continue;
        }
        const std::size_t colon = entry.rfind(':');
        const std::string kind = colon == std::string::npos ? "" : entry.substr(colon + 1);
        if (kind != "box" && kind != "gamepad") {
            Complain("\"" + entry + "\" is not NAME:box or NAME:gamepad; left out");
            continue;
        }
        controllers.push_back({entry.substr(0, colon), kind == "gamepad"});
    }
    return controllers;
}

void Plug(Controller& controller) {
    SDL_VirtualJoystickDesc description;
    SDL_zero(description);
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type =
        controller.gamepad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    description.naxes = controller.gamepad ? 6 : 2;
    description.nbuttons = controller.gamepad ? 15 : 32;
    description.name = controller.name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&description);
    controller.handle = index < 0 ? nullptr : SDL_JoystickOpen(index);
    controller.plugged = controller.handle != nullptr;
    if (!controller.plugged) {
        Complain("cannot plug in " + controller.name + ": " + SDL_GetError());
    }
}

void Unplug(Controller& controller) {
    controller.plugged = false;
    if (!controller.handle) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(controller.handle);
    SDL_JoystickClose(controller.handle);
    controller.handle = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
}

bool ParseCommand(const std::string& line, Command& command) {
    std::istringstream words(line);
    if (!(words >> command.verb >> command.controller)) {
        return false;
    }
    if (command.verb == "plug" || command.verb == "unplug") {
        return true;
    }
    if (command.verb == "press" || command.verb == "release") {
        return static_cast<bool>(words >> command.number);
    }
    return command.verb == "axis" && static_cast<bool>(words >> command.number >> command.value);
}

// Reads the FIFO's lines for as long as the process runs. The FIFO is opened for reading and
// writing, so a test that closes its end and opens it again is no end of file.
void ReadCommands(int fifo) {
    std::string pending;
    char buffer[256];
    for (;;) {
        const ssize_t got = read(fifo, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            Command command;
            if (!ParseCommand(line, command)) {
                Complain("cannot understand \"" + line + "\"");
                continue;
            }
            State& state = Shared();
            std::lock_guard lock(state.queueMutex);
            state.queued.push_back(command);
        }
    }
}

void StartReader() {
    const char* path = std::getenv("PINDECK_VIRTUAL_JOYSTICK_CONTROL");
    if (!path || !*path) {
        return;
    }
    const int fifo = open(path, O_RDWR | O_CLOEXEC);
    if (fifo < 0) {
        Complain(std::string("cannot open ") + path);
        return;
    }
    std::thread(ReadCommands, fifo).detach();
}

// After SDL's joystick support started anew (the first time, or again after it was quit, which
// detaches every virtual joystick): the controllers that are plugged in are attached again.
void JoysticksStarted() {
    State& state = Shared();
    std::lock_guard lock(state.controllersMutex);
    if (!state.parsed) {
        state.controllers = ParseControllers(std::getenv("PINDECK_VIRTUAL_JOYSTICKS"));
        state.parsed = true;
    }
    for (Controller& controller : state.controllers) {
        controller.handle = nullptr;  // SDL closed it when it quit
        if (controller.plugged) {
            Plug(controller);
        }
    }
    std::call_once(state.readerStarted, StartReader);
}

// With `controllersMutex` held.
void Apply(const Command& command) {
    std::vector<Controller>& controllers = Shared().controllers;
    if (command.controller < 0 || command.controller >= static_cast<int>(controllers.size())) {
        Complain("no controller " + std::to_string(command.controller));
        return;
    }
    Controller& controller = controllers[static_cast<std::size_t>(command.controller)];
    if (command.verb == "plug") {
        if (!controller.plugged) {
            Plug(controller);
        }
    } else if (command.verb == "unplug") {
        Unplug(controller);
    } else if (!controller.handle) {
        Complain(controller.name + " is not plugged in; \"" + command.verb + "\" is dropped");
    } else if (command.verb == "axis") {
        SDL_JoystickSetVirtualAxis(controller.handle, command.number,
                                   static_cast<Sint16>(command.value));
    } else {
        SDL_JoystickSetVirtualButton(controller.handle, command.number,
                                     command.verb == "press" ? SDL_PRESSED : SDL_RELEASED);
    }
}

template <typename Start>
int StartingJoysticks(Uint32 flags, Start start) {
    const bool before = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
    const int result = start(flags);
    if (result == 0 && !before && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        JoysticksStarted();
    }
    return result;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int SDL_Init(Uint32 flags) {
    static const InitFunction init = Real<InitFunction>("SDL_Init");
    return StartingJoysticks(flags, init);
}

__attribute__((visibility("default"))) int SDL_InitSubSystem(Uint32 flags) {
    static const InitFunction init = Real<InitFunction>("SDL_InitSubSystem");
    return StartingJoysticks(flags, init);
}

__attribute__((visibility("default"))) void SDL_JoystickUpdate(void) {
    State& state = Shared();
    std::lock_guard applying(state.controllersMutex);
    for (;;) {
        Command command;
        {
            std::lock_guard lock(state.queueMutex);
            if (state.queued.empty()) {
                break;
            }
            command = state.queued.front();
            state.queued.pop_front();
        }
        Apply(command);
        RealUpdate();
    }
    RealUpdate();
}

}  // extern "C"
