// `winding`: a coil that exists, measured with a calliper.

#include "cli/commands.h"
#include "cli/report.h"

#include "calc/coil.h"
#include "calc/fault.h"
#include "calc/field_inductance.h"
#include "calc/pass_texts.h"
#include "calc/recalculate.h"
#include "calc/winding.h"

#include <optional>

namespace cievka::cli {

CommandOutput RunWinding(const WindingRequest& r, Format format) {
    const double D = r.inner;
    const double V = r.length;
    const double t = r.depth;
    const double N = r.turns;

    Report report;
    try {
        const std::optional<double> table = TableInductanceOfWinding(N, V, D, t);
        const std::optional<FieldInductanceValue> field = FieldInductance(WindingShape{D, V, t}, N);
        std::optional<WindingDetails> wire;
        if (r.wire)
            wire = DescribeWinding(N, *r.wire, V, D, t, r.copper.value_or(*r.wire));

        const auto wireValue = [&](auto member) {
            return wire ? Value{double((*wire).*member)} : Value{};
        };
        report = {
            Section{"Winding",
                    "",
                    {
                        {"inner_diameter_mm", "inner diameter D", "mm", D, 2},
                        {"outer_diameter_mm", "outer diameter D'", "mm",
                         r.outer.value_or(D + 2 * t), 2},
                        {"depth_mm", "depth t", "mm", t, 2},
                        {"length_mm", "length V", "mm", V, 2},
                        {"turns", "turns N", "", N, 0},
                    }},
            Section{
                "Inductance",
                "",
                {
                    {"inductance_field_uH", "field calculation", "µH",
                     field ? Value{field->microhenries} : Value{}},
                    {"inductance_field_accuracy", "relative accuracy", "",
                     field ? Value{field->relativeAccuracy} : Value{}, -1},
                    {"field_notice", "notice", "",
                     field ? Value{} : Value{std::string(kFieldUnavailable)}},
                    {"inductance_table_uH", "table method", "µH", table ? Value{*table} : Value{}},
                    {"notice", "notice", "",
                     table ? Value{} : Value{std::string(kOutsideTableNotice)}},
                }},
            Section{"Wire",
                    "",
                    {
                        {"wire_mm", "wire fi", "mm", r.wire ? Value{*r.wire} : Value{}, 3},
                        {"copper_mm", "copper", "mm",
                         r.wire ? Value{r.copper.value_or(*r.wire)} : Value{}, 3},
                        {"turns_per_layer", "turns per layer", "",
                         wireValue(&WindingDetails::turnsPerLayer), 0},
                        {"mean_turn_length_mm", "mean turn length", "mm",
                         wireValue(&WindingDetails::meanTurnLength), 1},
                        {"wire_length_m", "wire length", "m",
                         wireValue(&WindingDetails::wireLength), 3},
                        {"resistance_ohm", "resistance at 20 °C", "Ω",
                         wireValue(&WindingDetails::resistance), 4},
                        {"copper_mass_g", "copper mass", "g",
                         wireValue(&WindingDetails::copperMass), 2},
                    },
                    wire.has_value()},
        };
    } catch (const CalcFault& fault) {
        return FaultOutput(fault.what());
    }

    return CommandOutput{Render(report, format), {}, kExitSuccess};
}

} // namespace cievka::cli
