#pragma once

#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "platform/InputRecord.h"

namespace Tambo {

// The keys and mouse buttons that were sent down and not yet up, so that whatever a play left
// held can be released when the program ends. A key sent by virtual key is known by its virtual
// key (that is what the up record names too); one sent by scan code by its scan code and extended
// bit. Not thread-safe: its owner serialises the sends it follows.
class HeldInput {
public:
    // Follows one group of records as they are sent.
    void Track(std::span<const platform::InputRecord> records);
    // Keeps only the records that release something held, in order, and follows them. Used once
    // the program is shutting down: nothing new may be pressed then.
    std::vector<platform::InputRecord> ReleasesOnly(std::span<const platform::InputRecord> records);
    // The records that release everything held, in the order it was pressed; afterwards nothing
    // is held.
    std::vector<platform::InputRecord> TakeReleases();

    bool Empty() const { return keys_.empty() && !leftButton_ && !rightButton_; }

private:
    struct KeyId {
        bool byScanCode = false;
        bool extended = false;
        std::uint16_t code = 0;

        friend auto operator<=>(const KeyId&, const KeyId&) = default;
    };
    struct HeldKey {
        platform::KeyboardRecord down;  // the record that pressed it
        std::uint64_t order = 0;
    };

    static KeyId IdOf(const platform::KeyboardRecord& record);
    // True when the record releases something held now.
    bool Releases(const platform::InputRecord& record) const;
    void Follow(const platform::InputRecord& record);

    std::map<KeyId, HeldKey> keys_;
    bool leftButton_ = false;
    bool rightButton_ = false;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Tambo
