#pragma once

// The main window's inputs as its pass left them, for views that follow the main window.

#include <string>

namespace cievka {

struct CoilInputs {
    bool inductanceMode = true;
    // The field texts, UTF-8: L (µH), N, the wire fi, the length V and the inner diameter D (mm).
    std::string inductance;
    std::string turns;
    std::string wire;
    std::string length;
    std::string diameter;
    char32_t separator = U'.';
    // False until the main window has run its first pass: it shows no results before that.
    bool passRan = true;

    bool operator==(const CoilInputs&) const = default;
};

} // namespace cievka
