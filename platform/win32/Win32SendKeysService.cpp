#include "Win32SendKeysService.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/SendKeysNotation.h"

namespace platform_win32 {
namespace {

// How long one answer of the foreground thread is waited for; a hung program is not waited for.
constexpr UINT kAnswerTimeoutMs = 1000;

// The keys whose scan code has the E0 prefix among those send-keys texts name.
bool IsExtendedKey(std::uint32_t virtualKey) {
    return virtualKey >= VK_LEFT && virtualKey <= VK_DOWN;
}

INPUT KeyInput(std::uint32_t virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0u) | (up ? KEYEVENTF_KEYUP : 0u);
    return input;
}

// Each stroke: its modifiers down in order, the key down and up, the modifiers up in reverse.
std::vector<INPUT> ToInputs(const std::vector<Tambo::platform::KeyStroke>& strokes) {
    std::vector<INPUT> inputs;
    for (const Tambo::platform::KeyStroke& stroke : strokes) {
        for (const std::uint32_t modifier : stroke.modifiers) {
            inputs.push_back(KeyInput(modifier, false));
        }
        inputs.push_back(KeyInput(stroke.key, false));
        inputs.push_back(KeyInput(stroke.key, true));
        for (auto modifier = stroke.modifiers.rbegin(); modifier != stroke.modifiers.rend();
             ++modifier) {
            inputs.push_back(KeyInput(*modifier, true));
        }
    }
    return inputs;
}

// Windows delivers injected input to the foreground thread's queue and offers no way to see it
// processed there. What it does guarantee: a thread handles every message sent to it before it
// retrieves its next queued message. So once it has answered 2n + 1 sent messages (WM_NULL, which
// does nothing), it has retrieved and dispatched the n key messages and the characters
// TranslateMessage made of them. When the foreground window is this thread's own, its messages
// can only be handled after we return, so nothing is waited for.
void WaitForForegroundThread(std::size_t keyMessages) {
    const HWND foreground = ::GetForegroundWindow();
    if (!foreground || ::GetWindowThreadProcessId(foreground, nullptr) == ::GetCurrentThreadId()) {
        return;
    }
    for (std::size_t i = 0; i < 2 * keyMessages + 1; ++i) {
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutW(foreground, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT,
                                   kAnswerTimeoutMs, &answer)) {
            return;  // hung, gone or refusing (a higher integrity level): not waited for
        }
    }
}

class Win32SendKeysService final : public Tambo::platform::SendKeysService {
public:
    void SendWait(std::u16string_view text) override {
        std::string error;
        const auto strokes = Tambo::platform::ParseSendKeys(text, error);
        if (!strokes) {
            std::fprintf(stderr, "keyposter: cannot send \"%s\": %s; nothing sent\n",
                         Tambo::platform::PrintableSendKeysText(text).c_str(), error.c_str());
            return;
        }
        std::vector<INPUT> inputs = ToInputs(*strokes);
        if (inputs.empty()) {
            return;
        }
        // One call: the keys enter the input stream together and in order. It returns once they
        // have been inserted.
        const UINT inserted =
            ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        if (inserted != inputs.size()) {
            std::fprintf(stderr, "keyposter: the system refused \"%s\" (error %lu)\n",
                         Tambo::platform::PrintableSendKeysText(text).c_str(), ::GetLastError());
            return;
        }
        WaitForForegroundThread(inputs.size());
    }
};

}  // namespace

std::unique_ptr<Tambo::platform::SendKeysService> OpenWin32SendKeysService() {
    return std::make_unique<Win32SendKeysService>();
}

}  // namespace platform_win32

namespace Tambo::platform {

// On Windows the keys are typed into the input stream of the desktop this process runs on.
std::unique_ptr<SendKeysService> OpenPlatformSendKeysService(std::string& /*reason*/) {
    return platform_win32::OpenWin32SendKeysService();
}

}  // namespace Tambo::platform
