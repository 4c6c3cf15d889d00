#pragma once

// Bisection over turn counts, shared by the table method's and the field calculation's turns
// searches.

#include "calc/fault.h"

#include <cstdint>
#include <optional>

namespace cievka::search_detail {

// The largest m in [from, to] with holds(m), given holds(from) and that holds is true up to some
// point and false after it. Gallops first, so a short stretch costs few probes.
template <class Holds> std::int64_t lastHolding(std::int64_t from, std::int64_t to, Holds holds) {
    std::int64_t good = from;
    std::int64_t bad = to + 1;
    for (std::int64_t step = 1; good + step < bad; step *= 2) {
        if (!holds(good + step)) {
            bad = good + step;
            break;
        }
        good += step;
    }
    while (bad - good > 1) {
        const std::int64_t middle = good + (bad - good) / 2;
        (holds(middle) ? good : bad) = middle;
    }
    return good;
}

// The smallest m in [from, to] with holds(m), given that holds is false up to some point and
// true after it.
template <class Holds>
std::optional<std::int64_t> firstHolding(std::int64_t from, std::int64_t to, Holds holds) {
    if (!holds(to))
        return std::nullopt;
    std::int64_t bad = from - 1;
    std::int64_t good = to;
    while (good - bad > 1) {
        const std::int64_t middle = bad + (good - bad) / 2;
        (holds(middle) ? good : bad) = middle;
    }
    return good;
}

template <class Step> bool faults(Step step) {
    try {
        step();
        return false;
    } catch (const CalcFault&) {
        return true;
    }
}

} // namespace cievka::search_detail
