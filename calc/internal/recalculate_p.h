#pragma once

// The pass with the turns search as a parameter, so that a benchmark can run a whole keystroke
// with the plain count beside it. Recalculate is this with SearchTurns.

#include "calc/recalculate.h"
#include "calc/turns_search.h"

namespace cievka {

using TurnsSearchFunction = TurnsSearch (*)(double Lw, double fi, double V, double D);

void recalculateWith(PassWindow& window, char32_t decimalSeparator,
                     TurnsSearchFunction searchTurns);

} // namespace cievka
