#include "cli/arguments.h"

#include "calc/fault.h"
#include "calc/field_design.h"
#include "calc/number_text.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cievka::cli {
namespace {

// Thrown inside the reading and turned into an EarlyExit at its top.
struct Problem {
    std::string line;
    int exitCode = kExitUsage;
};

[[noreturn]] void fail(const std::string& subject, const std::string& what,
                       int exitCode = kExitUsage) {
    throw Problem{std::string(kProgramName) + ": " + subject + ": " + what, exitCode};
}

// The user's text with control characters escaped, so that a message stays on one line.
std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

std::string quoted(std::string_view text) {
    return "'" + printable(text) + "'";
}

std::string optionName(std::string_view name) {
    return "--" + std::string(name);
}

constexpr const char* kFormatValues = "text|csv|json";

const char* const kUsage =
    "Usage: cievka-cli coil    --wire MM --length MM --diameter MM (--inductance UH | --turns N)\n"
    "                          [--copper MM] [--format text|csv|json]\n"
    "       cievka-cli table   --length MM --diameter MM --inductance UH [--wires MM,MM,...]\n"
    "                          [--enamel MM] [--format text|csv|json]\n"
    "       cievka-cli winding --inner MM --length MM (--outer MM | --depth MM) --turns N\n"
    "                          [--wire MM] [--copper MM] [--format text|csv|json]\n"
    "       cievka-cli --help | --version\n";

const char* const kNumbers =
    "Lengths are in millimetres, inductances in microhenries. Numbers are read as the window\n"
    "reads them, with '.' or ',' as the decimal point and an optional exponent (2.5e3).\n";

const char* const kExitStatus =
    "Exit status:\n"
    "  0  results printed, also when the result is a notice\n"
    "     (\"Mimo rozsahu tabuľky koeficientov\": outside the table of\n"
    "     coefficients; \"Viac ako 10 000 000 závitov\": more than ten\n"
    "     million turns)\n"
    "  1  the results could not be written\n"
    "  2  bad command line: a missing, unknown or repeated option or\n"
    "     command, or a value that is not a number or out of range\n"
    "  3  an arithmetic fault (the window's fault text is printed,\n"
    "     e.g. \"Floating point overflow\")\n";

struct OptionDefinition {
    const char* name;
    const char* valueName;
    const char* description;
};

enum class CommandKind { Coil, Table, Winding };

struct CommandDefinition {
    CommandKind kind;
    const char* name;
    const char* summary;
    const char* description;
    std::vector<OptionDefinition> options;
};

const OptionDefinition kFormatOption{"format", "FORMAT",
                                     "Output: text (aligned columns, default), csv or json."};

const std::vector<CommandDefinition>& commands() {
    static const std::vector<CommandDefinition> definitions = {
        {CommandKind::Coil,
         "coil",
         "the window's results for one coil, its wire, and its field inductance",
         "Prints what the window shows for these inputs (the table method), the wire of that\n"
         "winding, its inductance by the field calculation and, given --inductance, the design\n"
         "the field calculation finds for that inductance.",
         {{"wire", "MM", "Wire diameter fi (outer, with enamel)."},
          {"length", "MM", "Winding length V."},
          {"diameter", "MM", "Inner diameter D of the former."},
          {"inductance", "UH", "Wanted inductance L: the turns are searched."},
          {"turns", "N", "Number of turns N (a whole number): the inductance is calculated."},
          {"copper", "MM", "Bare copper diameter, for resistance and mass (default: --wire)."},
          kFormatOption}},
        {CommandKind::Table,
         "table",
         "designs for a wanted inductance over a list of wire diameters",
         "Prints one design per wire diameter: the turns by the table method, the turns by the\n"
         "field calculation with that design's layers, thickness, outer diameter, wire length,\n"
         "resistance and copper mass, and the field inductance of the table method's design.",
         {{"length", "MM", "Winding length V."},
          {"diameter", "MM", "Inner diameter D of the former."},
          {"inductance", "UH", "Wanted inductance L."},
          {"wires", "MM,MM,...",
           "Wire diameters (default: IEC 60317 nominal diameters 0.10 to 2.50 mm). Separate\n"
           "them with ';' to write decimal commas: 0,5;0,63."},
          {"enamel", "MM",
           "The part of each wire diameter that is enamel, not copper (default 0); it is\n"
           "subtracted for the resistance and the mass."},
          kFormatOption}},
        {CommandKind::Winding,
         "winding",
         "the inductance of an existing coil from its measured dimensions",
         "Prints the field inductance of a winding measured with a calliper, its inductance by\n"
         "the table method where the table covers it and, given --wire, its wire length,\n"
         "resistance and copper mass.",
         {{"inner", "MM", "Inner diameter D of the winding."},
          {"length", "MM", "Winding length V."},
          {"outer", "MM", "Outer diameter D' of the winding."},
          {"depth", "MM", "Radial depth t of the winding, instead of --outer (0: one thin layer)."},
          {"turns", "N", "Number of turns N (a whole number)."},
          {"wire", "MM", "Wire diameter fi, for the wire length, resistance and mass."},
          {"copper", "MM", "Bare copper diameter, for resistance and mass (default: --wire)."},
          kFormatOption}},
    };
    return definitions;
}

std::string generalHelp() {
    std::string text = kUsage;
    text += "\nMultilayer air-core coils: the window's table method beside the inductance the\n"
            "winding's magnetic field really gives, and the wire a winding needs.\n\nCommands:\n";
    for (const CommandDefinition& definition : commands()) {
        text += "  " + std::string(definition.name);
        text.append(9 - std::char_traits<char>::length(definition.name), ' ');
        text += std::string(definition.summary) + "\n";
    }
    text += "\n";
    text += kNumbers;
    text += "Run 'cievka-cli COMMAND --help' for the options of a command.\n\n"
            "Options:\n"
            "  -h, --help     Displays this help.\n"
            "  -v, --version  Displays version information.\n\n";
    text += kExitStatus;
    return text;
}

std::string commandHelp(const CommandDefinition& definition, const QCommandLineParser& parser) {
    std::string text = kUsage;
    text += "\n" + std::string(definition.description) + "\n\n" + kNumbers + "\n";
    // The option list as QCommandLineParser lays it out; its usage line names no command.
    const std::string generated = parser.helpText().toStdString();
    const auto options = generated.find("Options:");
    if (options != std::string::npos)
        text += generated.substr(options);
    text += "\n";
    text += kExitStatus;
    return text;
}

// QCommandLineParser's own error texts, as one line naming the option.
[[noreturn]] void failParse(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const std::string name = printable(unknown.first().toStdString());
        fail((name.size() == 1 ? "-" : "--") + name, "unknown option");
    }
    std::string error = printable(parser.errorText().toStdString());
    const auto open = error.find('\'');
    const auto close = error.rfind('\'');
    if (open != std::string::npos && close > open) {
        const std::string name = error.substr(open + 1, close - open - 1);
        if (error.starts_with("Missing value"))
            fail(name, "missing value");
        if (error.starts_with("Unexpected value"))
            fail(name, "takes no value");
    }
    if (error.ends_with('.'))
        error.pop_back();
    throw Problem{std::string(kProgramName) + ": " + error, kExitUsage};
}

class CommandArguments {
public:
    explicit CommandArguments(const QCommandLineParser& parser) : parser_(parser) {}

    bool has(const char* name) const { return parser_.isSet(QString::fromLatin1(name)); }

    std::string text(const char* name) const {
        return parser_.value(QString::fromLatin1(name)).toStdString();
    }

    void require(const char* name) const {
        if (!has(name))
            fail(optionName(name), "required option is missing");
    }

    Number number(const char* name) const {
        require(name);
        return readNumber(optionName(name), text(name));
    }

    Number positive(const char* name) const {
        Number n = number(name);
        if (!(n.value > 0))
            fail(optionName(name), quoted(n.text) + " must be greater than zero");
        return n;
    }

    Number nonNegative(const char* name) const {
        Number n = number(name);
        if (n.value < 0)
            fail(optionName(name), quoted(n.text) + " must not be negative");
        return n;
    }

    Number turns(const char* name) const {
        Number n = positive(name);
        if (std::floor(n.value) != n.value)
            fail(optionName(name), quoted(n.text) + " is not a whole number");
        return n;
    }

    std::optional<double> optionalPositive(const char* name) const {
        if (!has(name))
            return std::nullopt;
        return positive(name).value;
    }

    static Number readNumber(const std::string& option, const std::string& text) {
        // The window reads a text without digits ("", "-", ".") as 0; here it is no number.
        if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            fail(option, quoted(text) + " is not a number");
        std::optional<double> value;
        try {
            value = ParseFieldNumber(text, U',');
        } catch (const CalcFault& fault) {
            fail(option, quoted(text) + ": " + fault.what(), kExitFault);
        }
        if (!value)
            fail(option, quoted(text) + " is not a number");
        if (!std::isfinite(*value))
            fail(option, quoted(text) + ": " + CalcFault(FaultKind::Overflow).what(), kExitFault);
        std::string pointText = text;
        std::replace(pointText.begin(), pointText.end(), ',', '.');
        return Number{*value, pointText};
    }

private:
    const QCommandLineParser& parser_;
};

CoilRequest readCoil(const CommandArguments& args) {
    CoilRequest r;
    r.wire = args.positive("wire");
    r.length = args.positive("length");
    r.diameter = args.positive("diameter");
    const bool inductance = args.has("inductance");
    const bool turns = args.has("turns");
    if (inductance && turns)
        fail("--inductance, --turns", "give only one of them");
    if (!inductance && !turns)
        fail("--inductance or --turns", "one of them is required");
    if (inductance)
        r.inductance = args.positive("inductance");
    else
        r.turns = args.turns("turns");
    if (args.has("copper")) {
        const Number copper = args.positive("copper");
        if (copper.value > r.wire.value)
            fail("--copper", quoted(copper.text) + " must not be larger than --wire");
        r.copper = copper.value;
    }
    return r;
}

// Items are separated by ',' unless the list holds a ';', which frees ',' for decimal commas.
std::vector<double> readWireList(const std::string& text) {
    const char separator = text.find(';') != std::string::npos ? ';' : ',';
    std::vector<double> wires;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::string item = text.substr(start, end - start);
        const Number wire = CommandArguments::readNumber("--wires", item);
        if (!(wire.value > 0))
            fail("--wires", quoted(item) + " must be greater than zero");
        wires.push_back(wire.value);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return wires;
}

TableRequest readTable(const CommandArguments& args) {
    TableRequest r;
    r.length = args.positive("length").value;
    r.diameter = args.positive("diameter").value;
    r.inductance = args.positive("inductance").value;
    if (args.has("wires"))
        r.wires = readWireList(args.text("wires"));
    if (args.has("enamel")) {
        const Number enamel = args.nonNegative("enamel");
        const std::span<const double> wires =
            r.wires.empty() ? StandardWireDiameters() : std::span<const double>(r.wires);
        const double thinnest = wires.empty() ? 0 : *std::min_element(wires.begin(), wires.end());
        if (enamel.value >= thinnest) {
            char limit[64];
            std::snprintf(limit, sizeof limit, "%g", thinnest);
            fail("--enamel",
                 quoted(enamel.text) + " must be less than the thinnest wire, " + limit + " mm");
        }
        r.enamel = enamel.value;
    }
    return r;
}

WindingRequest readWinding(const CommandArguments& args) {
    WindingRequest r;
    r.inner = args.positive("inner").value;
    r.length = args.positive("length").value;
    const bool outer = args.has("outer");
    const bool depth = args.has("depth");
    if (outer && depth)
        fail("--outer, --depth", "give only one of them");
    if (!outer && !depth)
        fail("--outer or --depth", "one of them is required");
    if (outer) {
        const Number measured = args.positive("outer");
        if (measured.value < r.inner)
            fail("--outer", quoted(measured.text) + " must not be less than --inner");
        r.outer = measured.value;
        r.depth = (measured.value - r.inner) / 2;
    } else {
        r.depth = args.nonNegative("depth").value;
    }
    r.turns = args.turns("turns").value;
    r.wire = args.optionalPositive("wire");
    if (args.has("copper")) {
        if (!r.wire)
            fail("--copper", "needs --wire");
        const Number copper = args.positive("copper");
        if (copper.value > *r.wire)
            fail("--copper", quoted(copper.text) + " must not be larger than --wire");
        r.copper = copper.value;
    }
    return r;
}

Format readFormat(const CommandArguments& args) {
    if (!args.has("format"))
        return Format::Text;
    const std::string value = args.text("format");
    if (value == "text")
        return Format::Text;
    if (value == "csv")
        return Format::Csv;
    if (value == "json")
        return Format::Json;
    fail("--format", quoted(value) + " is not one of " + kFormatValues);
}

ArgumentReading readCommand(const CommandDefinition& definition, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    for (const OptionDefinition& option : definition.options)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name),
                                            QString::fromUtf8(option.description),
                                            QString::fromLatin1(option.valueName)));
    if (!parser.parse(arguments))
        failParse(parser);
    if (parser.isSet(help))
        return EarlyExit{commandHelp(definition, parser), kExitSuccess, false};
    const QStringList extra = parser.positionalArguments();
    if (!extra.isEmpty())
        fail(quoted(extra.first().toStdString()), "unexpected argument");
    for (const OptionDefinition& option : definition.options)
        if (parser.values(QString::fromLatin1(option.name)).size() > 1)
            fail(optionName(option.name), "given more than once");

    const CommandArguments args(parser);
    Invocation invocation;
    switch (definition.kind) {
    case CommandKind::Coil:
        invocation.request = readCoil(args);
        break;
    case CommandKind::Table:
        invocation.request = readTable(args);
        break;
    case CommandKind::Winding:
        invocation.request = readWinding(args);
        break;
    }
    invocation.format = readFormat(args);
    return invocation;
}

} // namespace

ArgumentReading ReadArguments(const QStringList& arguments) {
    try {
        if (arguments.size() < 2 || arguments.at(1).startsWith(QLatin1Char('-'))) {
            const QString first = arguments.value(1);
            if (first == QLatin1String("-h") || first == QLatin1String("--help") ||
                first == QLatin1String("-help") || first == QLatin1String("-?"))
                return EarlyExit{generalHelp(), kExitSuccess, false};
            if (first == QLatin1String("-v") || first == QLatin1String("--version") ||
                first == QLatin1String("-version"))
                return EarlyExit{std::string(kProgramName) + " " + CIEVKA_VERSION + "\n",
                                 kExitSuccess, false};
            return EarlyExit{std::string(kProgramName) + ": missing command\n" + kUsage, kExitUsage,
                             true};
        }
        const std::string name = arguments.at(1).toStdString();
        for (const CommandDefinition& definition : commands()) {
            if (name == definition.name) {
                QStringList rest = arguments.mid(2);
                rest.prepend(arguments.at(0));
                return readCommand(definition, rest);
            }
        }
        fail(quoted(name), "unknown command (coil, table or winding)");
    } catch (const Problem& problem) {
        return EarlyExit{problem.line + "\n", problem.exitCode, true};
    }
}

} // namespace cievka::cli
