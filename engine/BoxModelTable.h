#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tambo {

// The two sizes of box: the ten-button boxes share one drawing and one profile shape, the
// fourteen-button boxes another (their profiles have 14 slots).
enum class BoxFamily { kTenButtons, kFourteenButtons };

// Which drawing of the box the pages show: every ten-button model looks the same; each
// fourteen-button model has its own.
enum class BoxLayout { kTenButtons, kTav14, kDex14 };

// One box model: its number as profiles and settings store it, the name the user sees, how many
// buttons it has, its family and the drawing of it.
struct BoxModelInfo {
    std::int32_t number;
    std::u16string_view name;
    std::int32_t buttonCount;
    BoxFamily family;
    BoxLayout layout;
};

// The six box models in number order: every question about a model is answered here.
class BoxModelTable {
public:
    static constexpr std::int32_t kModelCount = 6;

    static const std::array<BoxModelInfo, kModelCount>& All();
    // The model of that number; null for a number outside 0 to 5.
    static const BoxModelInfo* Find(std::int32_t number);
    static bool IsModelNumber(std::int32_t number) { return Find(number) != nullptr; }
    // The name the user sees ("Wired", ...); empty outside 0 to 5.
    static std::u16string_view Name(std::int32_t number);
    // True for Tav-14 and Dex-14.
    static bool IsFourteenButtonModel(std::int32_t number);
    // The slot count of a profile made for the model: 14 for the fourteen-button family, 10 for
    // every other number (unknown numbers included, as the builder treats them).
    static std::int32_t ProfileSlotCount(std::int32_t number);
    // The drawing the pages show for a model; empty for an unknown number (each page decides
    // what it draws then).
    static std::optional<BoxLayout> LayoutOf(std::int32_t number);
};

}  // namespace Tambo
