#pragma once

#include <cstdint>

namespace kivtest {

// Ids of sieves among the rows a new schema starts with.
inline constexpr int32_t kSieve38 = 44;   // 38.1 mm
inline constexpr int32_t kSieve19 = 41;   // 19.1 mm
inline constexpr int32_t kSieve12 = 39;   // 12.7 mm
inline constexpr int32_t kSieve9 = 37;    // 9.5 mm
inline constexpr int32_t kSieve4 = 32;    // 4.75 mm
inline constexpr int32_t kSieve2 = 28;    // 2.36 mm
inline constexpr int32_t kSieve1 = 23;    // 1.00 mm
inline constexpr int32_t kSieve600u = 20; // 0.6 mm
inline constexpr int32_t kSieve300u = 16; // 0.3 mm
inline constexpr int32_t kSieve150u = 12; // 0.15 mm
inline constexpr int32_t kSieve75u = 8;   // 0.075 mm

} // namespace kivtest
