#pragma once

// The three commands: each calculates its results for a request read from the command line and
// renders them in the wanted format. Nothing is printed here; main writes the texts.

#include "cli/arguments.h"
#include "cli/report.h"

#include <string>

namespace cievka::cli {

struct CommandOutput {
    std::string out;    // the results, for standard output
    std::string errors; // one line per fault, for standard error
    int exitCode = kExitSuccess;
};

// Said when the field calculation gives no value for a winding (see FieldInductance).
inline constexpr const char* kFieldUnavailable =
    "The field calculation cannot give a value for these dimensions";

CommandOutput RunCoil(const CoilRequest& request, Format format);
CommandOutput RunTable(const TableRequest& request, Format format);
CommandOutput RunWinding(const WindingRequest& request, Format format);
CommandOutput RunCommand(const Invocation& invocation);

// A report in the wanted format.
std::string Render(const Report& report, Format format);

// An arithmetic fault: its text as the window shows it, and exit code 3.
CommandOutput FaultOutput(const char* faultText);

} // namespace cievka::cli
