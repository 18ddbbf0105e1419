#include "Win32KeyStateSource.h"

#include <windows.h>

namespace platform_win32 {
namespace {

class Win32KeyStateSource final : public Tambo::platform::KeyStateSource {
public:
    // The system keeps the "pressed since the previous query" bit itself. It is shared with
    // every other caller of GetAsyncKeyState, so a program that polls the same key at the same
    // time can take a press away from us; the recorder samples every key every 75 ms, which
    // keeps that window small.
    Tambo::platform::AsyncKeyState QueryKey(std::uint32_t virtualKey) override {
        const SHORT state = ::GetAsyncKeyState(static_cast<int>(virtualKey));
        return {(state & 0x8000) != 0, (state & 0x0001) != 0};
    }

    // (0, 0) when the system refuses (the desktop is locked).
    Tambo::platform::CursorPosition QueryCursor() override {
        POINT point{};
        if (!::GetCursorPos(&point)) {
            return {};
        }
        return {point.x, point.y};
    }
};

}  // namespace

std::shared_ptr<Tambo::platform::KeyStateSource> OpenWin32KeyStateSource() {
    return std::make_shared<Win32KeyStateSource>();
}

}  // namespace platform_win32
