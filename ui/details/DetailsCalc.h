#pragma once

// What the details window shows, worked out without the toolkit: the coil the main window shows
// with its winding and field inductance (cheap, done on every pass), and the field design and the
// plot's curves (up to some tens of milliseconds, done off the window's thread).

#include "calc/coil.h"
#include "calc/fault.h"
#include "calc/field_design.h"
#include "calc/field_inductance.h"
#include "calc/turns_search.h"
#include "calc/winding.h"
#include "ui/CoilInputs.h"

#include <optional>
#include <vector>

namespace cievka {

enum class MainInput { Inductance, Turns, Wire, Length, Diameter };

// Why the main window's pass stops before computing: an input that is not a number, or one that
// is empty or zero. It then leaves the results of earlier inputs on show.
struct PassStop {
    MainInput input;
    bool notANumber; // else empty or zero
};

struct CoilSnapshot {
    CoilInputs inputs;
    // The inputs that read as numbers.
    std::optional<double> L, N, fi, V, D;
    // How the main window's pass ended: stopped, in a fault, or with results.
    std::optional<PassStop> stop;
    std::optional<FaultKind> fault;
    // Inductance mode: the turns search found nothing.
    std::optional<NoTurns> tableNotice;
    // The coil the main window shows: the given N, or the N found for L.
    std::optional<double> turns;
    std::optional<CoilGeometry> geometry;
    std::optional<WindingDetails> winding;
    // The field inductance of that coil; empty with a geometry when it cannot be calculated.
    std::optional<FieldInductanceValue> field;
    double copper = 0;
};

// `copper` is the bare copper diameter; empty means the wire's own.
CoilSnapshot DescribeCoil(const CoilInputs& inputs, std::optional<double> copper);

struct PlotPoint {
    double N = 0;
    double L = 0;
    bool operator==(const PlotPoint&) const = default;
};

struct PlotData {
    // The table method, point by point with its jumps, only where the coefficient table
    // covers the coil.
    std::vector<PlotPoint> table;
    std::vector<PlotPoint> field;
    // The wanted (or shown) L, drawn across.
    std::optional<double> level;
    std::optional<PlotPoint> tableMark;
    std::optional<PlotPoint> fieldMark;
    double maxTurns = 0;
};

// The heavy part for one set of inputs.
struct FieldRequest {
    double fi = 0, V = 0, D = 0, copper = 0;
    // Inductance mode: the wanted L, for the field design and the plot's level.
    std::optional<double> wanted;
    // Turns mode: the level and the marks of the coil shown.
    std::optional<double> shownLevel;
    std::optional<PlotPoint> tableMark;
    std::optional<PlotPoint> fieldMark;
    bool operator==(const FieldRequest&) const = default;
};

struct FieldResult {
    // Inductance mode only.
    std::optional<FieldTurnsSearch> design;
    std::optional<FaultKind> fault;
    PlotData plot;
};

FieldResult ComputeField(const FieldRequest& request);

// The plot's curves from 1 turn to a little beyond the marks (or to the turn bound without any).
PlotData ComputePlot(double fi, double V, double D, std::optional<double> level,
                     std::optional<PlotPoint> tableMark, std::optional<PlotPoint> fieldMark);

struct DesignRequest {
    double L = 0, V = 0, D = 0, enamel = 0;
    bool operator==(const DesignRequest&) const = default;
};

struct DesignResult {
    DesignRequest request;
    std::vector<DesignRow> rows;
    std::optional<FaultKind> fault;
};

DesignResult ComputeDesignTable(const DesignRequest& request);

} // namespace cievka
