#include "HeldInput.h"

#include <algorithm>

namespace Tambo {

using namespace platform;

HeldInput::KeyId HeldInput::IdOf(const KeyboardRecord& record) {
    if (record.flags & KEYEVENTF_SCANCODE) {
        return KeyId{true, (record.flags & KEYEVENTF_EXTENDEDKEY) != 0, record.scanCode};
    }
    return KeyId{false, false, record.virtualKey};
}

void HeldInput::Track(std::span<const InputRecord> records) {
    for (const InputRecord& record : records) {
        Follow(record);
    }
}

std::vector<InputRecord> HeldInput::ReleasesOnly(std::span<const InputRecord> records) {
    std::vector<InputRecord> releases;
    for (const InputRecord& record : records) {
        if (Releases(record)) {
            Follow(record);
            releases.push_back(record);
        }
    }
    return releases;
}

bool HeldInput::Releases(const InputRecord& record) const {
    if (const auto* key = std::get_if<KeyboardRecord>(&record)) {
        return (key->flags & KEYEVENTF_KEYUP) && keys_.contains(IdOf(*key));
    }
    const auto& mouse = std::get<MouseRecord>(record);
    return ((mouse.flags & MOUSEEVENTF_LEFTUP) && leftButton_) ||
           ((mouse.flags & MOUSEEVENTF_RIGHTUP) && rightButton_);
}

void HeldInput::Follow(const InputRecord& record) {
    if (const auto* key = std::get_if<KeyboardRecord>(&record)) {
        if (key->flags & KEYEVENTF_KEYUP) {
            keys_.erase(IdOf(*key));
        } else {
            keys_.insert_or_assign(IdOf(*key), HeldKey{*key, nextOrder_++});
        }
        return;
    }
    const auto& mouse = std::get<MouseRecord>(record);
    // A record may carry a down and an up together; the later one in this order wins, as it
    // does for the system.
    if (mouse.flags & MOUSEEVENTF_LEFTDOWN)
        leftButton_ = true;
    if (mouse.flags & MOUSEEVENTF_LEFTUP)
        leftButton_ = false;
    if (mouse.flags & MOUSEEVENTF_RIGHTDOWN)
        rightButton_ = true;
    if (mouse.flags & MOUSEEVENTF_RIGHTUP)
        rightButton_ = false;
}

std::vector<InputRecord> HeldInput::TakeReleases() {
    std::vector<const HeldKey*> pressed;
    for (const auto& [id, held] : keys_) {
        pressed.push_back(&held);
    }
    std::ranges::sort(pressed, {}, &HeldKey::order);
    std::vector<InputRecord> releases;
    for (const HeldKey* held : pressed) {
        // The up as the commands write it: a key sent by scan code is released by the same scan
        // code (and extended bit), one sent by virtual key by that key with the up flag alone.
        KeyboardRecord up = held->down;
        const std::uint32_t byScanCode = KEYEVENTF_SCANCODE | KEYEVENTF_EXTENDEDKEY;
        up.flags = (up.flags & KEYEVENTF_SCANCODE ? up.flags & byScanCode : 0) | KEYEVENTF_KEYUP;
        releases.emplace_back(up);
    }
    if (leftButton_)
        releases.emplace_back(MouseRecord{0, 0, MOUSEEVENTF_LEFTUP});
    if (rightButton_)
        releases.emplace_back(MouseRecord{0, 0, MOUSEEVENTF_RIGHTUP});
    keys_.clear();
    leftButton_ = rightButton_ = false;
    return releases;
}

}  // namespace Tambo
