#include "turns_search.h"

namespace cievka {

TurnsSearch SearchTurns(double Lw, double fi, double V, double D) {
    return searchTurnsAs<Extended>(Lw, fi, V, D);
}

TurnsSearch CountTurns(double Lw, double fi, double V, double D) {
    return countTurnsAs<Extended>(Lw, fi, V, D);
}

} // namespace cievka
