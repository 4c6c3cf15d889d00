// The field calculation over arbitrary doubles (raw bytes): D, V, t, N, fi and a wanted Lw. The
// inductance is finite or nothing, never NaN; the search ends with a design whose inductance
// exceeds Lw while the turn count before it does not, or with one of its two notices.

#include "calc/field_design.h"
#include "calc/field_inductance.h"
#include "calc/internal/coil_p.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

double take(const std::uint8_t*& data, std::size_t& size) {
    double v = 0;
    const std::size_t n = size < sizeof v ? size : sizeof v;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

double fieldAt(double N, double fi, double V, double D) {
    const std::int64_t layers = cievka::layersAs<cievka::Extended>(N, fi, V);
    const double t =
        (cievka::Extended::fromInt(layers) * cievka::Extended::fromDouble(fi)).toDouble();
    return cievka::FieldInductance({D, V, t}, N)->microhenries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double D = take(data, size);
    const double V = take(data, size);
    const double t = take(data, size);
    const double N = take(data, size);
    const double fi = take(data, size);
    const double Lw = take(data, size);

    if (const auto L = cievka::FieldInductance({D, V, t}, N)) {
        check(std::isfinite(L->microhenries) && L->microhenries >= 0, "a finite inductance");
        check(L->relativeAccuracy >= 1e-5 && L->relativeAccuracy <= 1, "a stated accuracy");
    }
    const cievka::WindingDetails w = cievka::DescribeWinding(N, fi, V, D, t, fi);
    check(w.turnsPerLayer >= 0, "whole wires across the length");

    const cievka::FieldTurnsSearch s = cievka::SearchFieldTurns(Lw, fi, V, D, fi);
    if (const auto* d = std::get_if<cievka::FieldDesign>(&s)) {
        check(d->N >= 1 && d->N <= cievka::kMaxSearchTurns, "turns within the bound");
        check(std::isfinite(d->L) && d->L > Lw, "the design exceeds the wanted inductance");
        check(d->L == fieldAt(static_cast<double>(d->N), fi, V, D), "the design's own inductance");
        if (d->N > 1)
            check(!(fieldAt(static_cast<double>(d->N - 1), fi, V, D) > Lw),
                  "one turn fewer does not exceed it");
    }
    return 0;
}
