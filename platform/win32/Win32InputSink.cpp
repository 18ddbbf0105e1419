#include "Win32InputSink.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <variant>
#include <vector>

// The engine names its flags as the system does, and windows.h defines those names as macros:
// the engine's values are taken before windows.h is included, and never named after it.
namespace platform_win32 {
namespace {
namespace engine = Tambo::platform;
constexpr std::uint32_t kEngineFlags[] = {
    engine::KEYEVENTF_EXTENDEDKEY, engine::KEYEVENTF_KEYUP,      engine::KEYEVENTF_SCANCODE,
    engine::MOUSEEVENTF_MOVE,      engine::MOUSEEVENTF_LEFTDOWN, engine::MOUSEEVENTF_LEFTUP,
    engine::MOUSEEVENTF_RIGHTDOWN, engine::MOUSEEVENTF_RIGHTUP,  engine::MOUSEEVENTF_ABSOLUTE,
};
}  // namespace
}  // namespace platform_win32

#include <windows.h>

namespace platform_win32 {
namespace {

using Tambo::platform::InputRecord;
using Tambo::platform::KeyboardRecord;
using Tambo::platform::MouseRecord;

// The engine's flag values are the system's own, so records pass through unchanged.
constexpr std::uint32_t kSystemFlags[] = {
    KEYEVENTF_EXTENDEDKEY, KEYEVENTF_KEYUP,      KEYEVENTF_SCANCODE,
    MOUSEEVENTF_MOVE,      MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
    MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP,  MOUSEEVENTF_ABSOLUTE,
};
static_assert(std::equal(std::begin(kEngineFlags), std::end(kEngineFlags), std::begin(kSystemFlags),
                         std::end(kSystemFlags)));

INPUT ToInput(const KeyboardRecord& record) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = record.virtualKey;
    input.ki.wScan = record.scanCode;
    input.ki.dwFlags = record.flags;
    return input;
}

INPUT ToInput(const MouseRecord& record) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = record.dx;
    input.mi.dy = record.dy;
    input.mi.dwFlags = record.flags;
    return input;
}

class Win32InputSink final : public Tambo::platform::InputSink {
public:
    // One SendInput call per group: the system inserts its records into the input stream
    // together, never interleaved with input from elsewhere. SendInput may be called from any
    // thread. What the system refuses (UIPI, a secure desktop) is lost, as the engine expects.
    void Send(std::span<const InputRecord> records) override {
        if (records.empty()) {
            return;
        }
        std::vector<INPUT> inputs;
        inputs.reserve(records.size());
        for (const InputRecord& record : records) {
            inputs.push_back(std::visit([](const auto& r) { return ToInput(r); }, record));
        }
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }

    std::uint16_t ScanCodeForVirtualKey(std::uint32_t virtualKey) const override {
        return static_cast<std::uint16_t>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }

    int ScreenWidth() const override { return ::GetSystemMetrics(SM_CXSCREEN); }
    int ScreenHeight() const override { return ::GetSystemMetrics(SM_CYSCREEN); }
};

}  // namespace

std::shared_ptr<Tambo::platform::InputSink> OpenWin32InputSink(std::string& whyNot) {
    if (::GetSystemMetrics(SM_CXSCREEN) <= 0 || ::GetSystemMetrics(SM_CYSCREEN) <= 0) {
        whyNot = "this session has no screen (is it a service?)";
        return nullptr;
    }
    return std::make_shared<Win32InputSink>();
}

}  // namespace platform_win32
