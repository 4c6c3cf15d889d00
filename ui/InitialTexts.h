#pragma once

// The texts the window's fields hold when it opens; the fields not listed start empty. Without
// Qt, so that the toolkit-free window of the tests starts the same way.

#include <string_view>

namespace cievka {

inline constexpr std::string_view kInitialInductance = "1000"; // Edit6, L
inline constexpr std::string_view kInitialWire = "0.5";        // Edit8, fi
inline constexpr std::string_view kInitialLength = "20";       // Edit2, V
inline constexpr std::string_view kInitialDiameter = "40";     // Edit4, D

} // namespace cievka
