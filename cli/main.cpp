// cievka-cli: the calculator's results on the command line.

#include "cli/arguments.h"
#include "cli/commands.h"

#include <QStringList>

#include <cstdio>

namespace {

bool write(std::FILE* stream, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace cievka::cli;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const ArgumentReading reading = ReadArguments(arguments);
    if (const auto* early = std::get_if<EarlyExit>(&reading)) {
        write(early->toStandardError ? stderr : stdout, early->text);
        return early->exitCode;
    }
    const CommandOutput output = RunCommand(std::get<Invocation>(reading));
    if (!write(stdout, output.out)) {
        write(stderr, std::string(kProgramName) + ": cannot write the results\n");
        return kExitOutputFailed;
    }
    write(stderr, output.errors);
    return output.exitCode;
}
