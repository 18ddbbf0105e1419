#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Profile.h"

namespace Tambo {

// The working state the profile authoring pages share while a profile is built or edited. The
// profile manager keeps one; each page takes a copy when it is shown and writes it back before it
// moves to another authoring page. Copies point at the working profile without owning it: the
// manager's context owns it.
struct BuilderContext {
    static constexpr std::int32_t kNoSlot = 16;
    static constexpr std::int32_t kNewProfile = 0;         // mode: the save adds a new profile
    static constexpr std::int32_t kEditActiveProfile = 1;  // mode: the save rewrites the edited one

    Profile* workingProfile = nullptr;
    std::int32_t slot = kNoSlot;  // the slot "Preset" or "Custom" was chosen for
    std::int32_t mode = kNewProfile;
    std::int32_t buttonStyleIndex = 0;  // in the appearance catalogue's buttons
    std::int32_t backgroundIndex = 0;   // in the appearance catalogue's backgrounds
    std::u16string name;
    std::int32_t boxConfiguration = 0;

    // Beside the seven fields: whether "Preset" or "Custom" was chosen for the slot's hold action
    // (else for the slot itself).
    bool hold = false;
    // The profile an edit began on. A save in edit mode writes into it
    // even when a profile switch from the box made another profile active meanwhile; empty for a
    // new profile, and expired when that profile was deleted.
    std::weak_ptr<Profile> editedProfile;
};

// The slot count of a profile the builder makes for a box configuration: 14 for the two
// 14-button models (4 and 5), 10 otherwise.
std::size_t BuilderSlotCount(std::int32_t boxConfiguration);

}  // namespace Tambo
