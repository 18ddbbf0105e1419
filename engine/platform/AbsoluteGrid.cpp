#include "AbsoluteGrid.h"

#include <cmath>
#include <limits>

namespace Tambo {

std::int32_t AbsoluteGridCoordinate(float sizeMinusOne, std::int32_t pixel) {
    const float grid = 65535.0f / sizeMinusOne * static_cast<float>(pixel) + 1.0f;
    if (std::isnan(grid)) {
        return 0;
    }
    // 2^31 is exactly representable as a float; anything at or beyond it saturates.
    constexpr float kLimit = 2147483648.0f;
    if (grid >= kLimit) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (grid <= -kLimit) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(std::trunc(grid));
}

}  // namespace Tambo
