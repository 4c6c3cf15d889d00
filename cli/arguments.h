#pragma once

// Reading the command line of cievka-cli into one request, or into what to print instead (help,
// the version, or one line naming the option at fault) with its exit code. Never exits and never
// prints, so that tests and the fuzz target can call it as often as they like.

#include <QStringList>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cievka::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitOutputFailed = 1; // the results could not be written
inline constexpr int kExitUsage = 2;        // bad command line
inline constexpr int kExitFault = 3;        // an arithmetic fault of the calculation

inline constexpr const char* kProgramName = "cievka-cli";

enum class Format { Text, Csv, Json };

// A number as the window reads it. `text` is the argument with ',' as '.', so that a pass
// running with '.' reads the same value.
struct Number {
    double value = 0;
    std::string text;
};

struct CoilRequest {
    Number wire;     // fi, outer diameter of the wire
    Number length;   // V
    Number diameter; // D, inner diameter
    // Exactly one of the two: the wanted inductance (the turns are searched) or the turns.
    std::optional<Number> inductance;
    std::optional<Number> turns;
    std::optional<double> copper; // bare copper diameter when it is less than fi
};

struct TableRequest {
    double length = 0;
    double diameter = 0;
    double inductance = 0;
    std::vector<double> wires; // empty: the standard diameters
    double enamel = 0;
};

struct WindingRequest {
    double inner = 0;
    double length = 0;
    double depth = 0;            // radial depth, from --depth or (--outer − --inner) / 2
    std::optional<double> outer; // as measured, when given
    double turns = 0;
    std::optional<double> wire;
    std::optional<double> copper;
};

using Request = std::variant<CoilRequest, TableRequest, WindingRequest>;

struct Invocation {
    Request request;
    Format format = Format::Text;
};

// Help, the version or an error: the text to print (with its final newline) and the exit code.
// Errors go to standard error, help and the version to standard output.
struct EarlyExit {
    std::string text;
    int exitCode = kExitSuccess;
    bool toStandardError = false;
};

using ArgumentReading = std::variant<Invocation, EarlyExit>;

// `arguments` as a program receives them, the program's own name first.
ArgumentReading ReadArguments(const QStringList& arguments);

} // namespace cievka::cli
