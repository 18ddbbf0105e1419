#pragma once

#include <cstdint>

namespace Tambo {

// A screen pixel on the 0..65535 absolute grid of mouse records: trunc(65535 / (size - 1) *
// pixel + 1), computed in single precision. Values beyond the signed 32-bit range saturate.
std::int32_t AbsoluteGridCoordinate(float sizeMinusOne, std::int32_t pixel);

}  // namespace Tambo
