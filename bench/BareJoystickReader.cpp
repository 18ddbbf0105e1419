// A plain SDL program that reads one joystick every 16 ms, the least any program that polls a
// controller at Pindeck's rate does: SDL's joystick support, the first joystick opened, then on a
// fixed cadence SDL's update and its first 32 buttons and two axes. pindeck_idle_box_cpu holds
// Pindeck's idle polling against it.
//
//   pindeck_bare_joystick_reader [--seconds S]
//
// Prints one line once it reads, then reads until SIGTERM or SIGINT, or for S seconds.

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

namespace {

volatile std::sig_atomic_t stopped = 0;

void Stop(int) {
    stopped = 1;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc == 3 && std::strcmp(argv[1], "--seconds") == 0
                               ? std::atof(argv[2])
                               : std::numeric_limits<double>::infinity();
    // The program ends on the signals itself, as Pindeck does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Joystick* joystick = SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr;
    if (!joystick) {
        std::fprintf(stderr, "no joystick to read\n");
        SDL_Quit();
        return 1;
    }
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    std::printf("Reading %s every 16 ms.\n", SDL_JoystickName(joystick));
    std::fflush(stdout);

    constexpr std::chrono::milliseconds kPeriod{16};
    unsigned pressed = 0;  // kept, so the reads are not optimised away
    auto next = std::chrono::steady_clock::now();
    const auto deadline = next + std::chrono::duration<double>(std::min(seconds, 1e9));
    while (!stopped && next < deadline) {
        SDL_JoystickUpdate();
        for (int button = 0; button < 32 && button < SDL_JoystickNumButtons(joystick); ++button) {
            pressed += SDL_JoystickGetButton(joystick, button);
        }
        pressed += static_cast<unsigned>(SDL_JoystickGetAxis(joystick, 0) == SDL_JOYSTICK_AXIS_MAX);
        pressed += static_cast<unsigned>(SDL_JoystickGetAxis(joystick, 1) == SDL_JOYSTICK_AXIS_MAX);
        next += kPeriod;
        std::this_thread::sleep_until(next);
    }
    SDL_JoystickClose(joystick);
    SDL_Quit();
    std::printf("Stopped; %u readings of a button or an axis end were down.\n", pressed);
    return 0;
}
