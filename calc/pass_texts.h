#pragma once

// The texts a recalculation pass writes into the window's layer line. The window starts with
// the bare caption; a pass appends the layer count or replaces it with a notice.

#include <cstdint>
#include <string>
#include <string_view>

namespace cievka {

inline constexpr std::string_view kLayerCaption = "Počet vrstiev";
inline constexpr std::string_view kOutsideTableNotice = "Mimo rozsahu tabuľky koeficientov";
inline constexpr std::string_view kTurnBoundNotice = "Viac ako 10 000 000 závitov";

// "Počet vrstiev 6".
inline std::string LayerCaption(std::int64_t layers) {
    return std::string(kLayerCaption) + ' ' + std::to_string(layers);
}

} // namespace cievka
