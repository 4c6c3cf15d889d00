// `table`: designs for one wanted inductance over a list of wire diameters.

#include "cli/commands.h"
#include "cli/report.h"

#include "calc/fault.h"
#include "calc/field_design.h"
#include "calc/pass_texts.h"
#include "calc/recalculate.h"

#include <optional>

namespace cievka::cli {
namespace {

// The table method's turns of one row, or why there are none.
struct TableCell {
    std::optional<double> N;
    std::optional<double> L;
    std::optional<std::string> notice; // a notice or a fault text
    bool fault = false;
};

TableCell tableCell(const TableAnswer& answer) {
    TableCell cell;
    if (const auto* found = std::get_if<FoundTurns>(&answer)) {
        cell.N = static_cast<double>(found->N);
        cell.L = found->geometry.L;
    } else if (const auto* none = std::get_if<NoTurns>(&answer)) {
        cell.notice =
            std::string(*none == NoTurns::OutsideTable ? kOutsideTableNotice : kTurnBoundNotice);
    } else {
        cell.notice = CalcFault(std::get<FaultKind>(answer)).what();
        cell.fault = true;
    }
    return cell;
}

std::optional<std::string> fieldNotice(const FieldTurnsSearch& search) {
    if (const auto* none = std::get_if<NoFieldTurns>(&search))
        return std::string(*none == NoFieldTurns::BoundReached ? kTurnBoundNotice
                                                               : kFieldUnavailable);
    return std::nullopt;
}

Value value(const std::optional<double>& number) {
    return number ? Value{*number} : Value{};
}

Value value(const std::optional<std::string>& text) {
    return text ? Value{*text} : Value{};
}

// One row's quantities, in the order of the columns.
std::vector<Item> rowItems(const DesignRow& row) {
    const TableCell table = tableCell(row.table);
    const auto* design = std::get_if<FieldDesign>(&row.field);
    const auto get = [&](auto member) {
        return design ? Value{double((*design).*member)} : Value{};
    };
    const auto wire = [&](auto member) {
        return design ? Value{double(design->winding.*member)} : Value{};
    };
    return {
        {"wire_mm", "wire", "mm", row.wire, 3},
        {"copper_mm", "copper", "mm", row.copper, 3},
        {"turns_table", "N table", "", value(table.N), 0},
        {"inductance_table_uH", "L table", "µH", value(table.L), 3},
        {"notice_table", "", "", value(table.notice)},
        {"turns_field", "N field", "", get(&FieldDesign::N), 0},
        {"layers", "layers", "", get(&FieldDesign::layers), 0},
        {"thickness_mm", "t", "mm", get(&FieldDesign::t), 2},
        {"outer_diameter_mm", "D'", "mm", get(&FieldDesign::outerDiameter), 2},
        {"inductance_field_uH", "L field", "µH", get(&FieldDesign::L), 3},
        {"wire_length_m", "wire length", "m", wire(&WindingDetails::wireLength), 3},
        {"resistance_ohm", "R 20 °C", "Ω", wire(&WindingDetails::resistance), 4},
        {"copper_mass_g", "mass", "g", wire(&WindingDetails::copperMass), 2},
        {"notice_field", "", "", value(fieldNotice(row.field))},
        {"inductance_field_of_table_design_uH", "L field at N table", "µH",
         value(row.fieldInductanceOfTableDesign), 3},
    };
}

std::string textTable(const TableRequest& r, const std::vector<DesignRow>& rows) {
    std::string out = "Designs for L " + TextNumber(r.inductance, -1) + " µH on length V " +
                      TextNumber(r.length, -1) + " mm, inner diameter D " +
                      TextNumber(r.diameter, -1) + " mm";
    if (r.enamel > 0)
        out += ", enamel " + TextNumber(r.enamel, -1) + " mm";
    out += "\n(table: the window's method; field: the field calculation)\n\n";

    // Notices are listed under the table, where their length does not stretch a column.
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> cells;
    bool first = true;
    for (const DesignRow& row : rows) {
        const std::vector<Item> items = rowItems(row);
        std::vector<std::string> line;
        for (const Item& item : items) {
            if (item.key.starts_with("notice_"))
                continue;
            if (item.key == "copper_mm" && r.enamel == 0)
                continue;
            if (first)
                columns.push_back(Column{item.label, item.unit, false});
            const auto* number = std::get_if<double>(&item.value);
            line.push_back(number ? TextNumber(*number, item.decimals) : "-");
        }
        cells.push_back(std::move(line));
        first = false;
    }
    out += RenderColumns(columns, cells);

    std::string notes;
    for (const DesignRow& row : rows) {
        for (const Item& item : rowItems(row))
            if (item.key.starts_with("notice_"))
                if (const auto* text = std::get_if<std::string>(&item.value))
                    notes += "  wire " + TextNumber(row.wire, 3) + " mm, " +
                             (item.key == "notice_table" ? "table" : "field") + ": " + *text + "\n";
    }
    if (!notes.empty())
        out += "\nNotices:\n" + notes;
    return out;
}

std::string jsonTable(const TableRequest& r, const std::vector<DesignRow>& rows) {
    std::string out = "{\n  \"inductance_wanted_uH\": " + JsonNumber(r.inductance) +
                      ",\n  \"length_mm\": " + JsonNumber(r.length) +
                      ",\n  \"inner_diameter_mm\": " + JsonNumber(r.diameter) +
                      ",\n  \"enamel_mm\": " + JsonNumber(r.enamel) + ",\n  \"designs\": [";
    bool firstRow = true;
    for (const DesignRow& row : rows) {
        out += firstRow ? "\n    {" : ",\n    {";
        firstRow = false;
        bool firstItem = true;
        for (const Item& item : rowItems(row)) {
            out += firstItem ? "\n      " : ",\n      ";
            firstItem = false;
            out += JsonString(item.key) + ": " + JsonValue(item.value);
        }
        out += "\n    }";
    }
    return out + (rows.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace

CommandOutput RunTable(const TableRequest& r, Format format) {
    const std::span<const double> wires =
        r.wires.empty() ? StandardWireDiameters() : std::span<const double>(r.wires);
    const std::vector<DesignRow> rows =
        DesignTable(r.inductance, r.length, r.diameter, wires, r.enamel);

    CommandOutput output;
    switch (format) {
    case Format::Text:
        output.out = textTable(r, rows);
        break;
    case Format::Csv:
        output.out = DesignTableCsv(rows);
        break;
    case Format::Json:
        output.out = jsonTable(r, rows);
        break;
    }
    // The table is printed whole; a row the table method could not calculate is an error.
    for (const DesignRow& row : rows)
        if (const auto* fault = std::get_if<FaultKind>(&row.table)) {
            output.errors += std::string(kProgramName) + ": wire " + TextNumber(row.wire, 3) +
                             " mm: " + CalcFault(*fault).what() + "\n";
            output.exitCode = kExitFault;
        }
    return output;
}

} // namespace cievka::cli
