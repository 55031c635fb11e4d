#pragma once

#include <cstdint>

namespace kivtest {

// Ids of sieves among the rows a new schema starts with.
inline constexpr int32_t kSieve38 = 44;  // 38.1 mm
inline constexpr int32_t kSieve19 = 41;  // 19.1 mm
inline constexpr int32_t kSieve9 = 37;   // 9.5 mm
inline constexpr int32_t kSieve4 = 32;   // 4.75 mm
inline constexpr int32_t kSieve1 = 23;   // 1.00 mm
inline constexpr int32_t kSieve75u = 8;  // 0.075 mm

} // namespace kivtest
